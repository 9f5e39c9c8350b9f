#pragma once
// The changes the user can take back and do again. A step keeps, for each location an operation
// changed (and for the copy taken at the last save or load, when a load replaced it), what it
// holds on the other side of the step: taking a step back swaps those with what the store holds
// now, and doing it again swaps them once more. Locations an operation left alone are not
// copied, and the steps kept are bounded in number and in bytes, the oldest dropped first.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "store/LocationCopy.h"
#include "store/PolynomialStore.h"

namespace kaldex {

inline constexpr std::size_t kMaxChangeSteps = 100;
inline constexpr std::size_t kMaxChangeBytes = std::size_t{4} << 20;

// A location as a step keeps it: all a LocationCopy holds, without the zeros that fill its tables
// beyond what is in use, so that a step of small polynomials stays small.
struct KeptLocation {
    int location = 0;
    std::vector<double> coefficients;  // up to the last that is not +0
    std::int16_t degree = 0;
    std::string tag;
    std::int16_t rootCount = 0;
    std::vector<RootEntry> roots;  // entries from 0 up to the last that is not blank
    std::vector<double> ownerCoefficients;
    std::int16_t ownerDegree = 0;
    std::string ownerTag;
    ExactValues exactValues;
};

KeptLocation Kept(const LocationCopy& copy);
LocationCopy Unkept(const KeptLocation& kept);

struct ChangeStep {
    std::string what;  // "the derivative of f"
    std::vector<KeptLocation> locations;
    std::optional<UserLocationContents> savedOrLoaded;
};

struct ChangeHistory {
    std::deque<ChangeStep> done;     // oldest first
    std::vector<ChangeStep> undone;  // the step taken back last at the end
    std::size_t bytes = 0;           // what the steps of both lists hold
    bool droppedAny = false;         // an old step made way for newer ones
};

// What an operation changed between the two states, as they were before it; nothing when it
// changed nothing in the store (a save, which only takes a new copy, is no change).
std::optional<ChangeStep> StepBetween(const PolynomialStore& before, const PolynomialStore& after,
                                      const UserLocationContents& savedBefore,
                                      const UserLocationContents& savedAfter, std::string what);

// The memory a step holds, as the bound counts it.
std::size_t StepBytes(const ChangeStep& step);

// A new change: nothing taken back can be done again after it.
void RecordStep(ChangeHistory& history, ChangeStep step);

// Takes the last step back, or does the last step taken back again; the step concerned, or null
// when there is none.
const ChangeStep* TakeBack(ChangeHistory& history, PolynomialStore& store,
                           UserLocationContents& savedOrLoaded);
const ChangeStep* DoAgain(ChangeHistory& history, PolynomialStore& store,
                          UserLocationContents& savedOrLoaded);

// The step's user locations as the user reads them: "location 2", "locations 3 and 4",
// "locations 0 to 10", "locations 1, 3 to 5 and 9"; empty when it changed work space alone.
std::string LocationsText(const ChangeStep& step);

}  // namespace kaldex
