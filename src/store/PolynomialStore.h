#pragma once
// The calculator's whole working memory: fourteen locations, each a polynomial of degree up to
// 100 with a tag saying what it holds, and a list of roots as they were entered. Locations 0 to
// 10 are the user's, 11 to 13 work space.

#include <gmpxx.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "store/Locations.h"

namespace kaldex {

inline constexpr int kMaxDegree = 100;
inline constexpr int kRootEntries = 101;  // entries 0..100; entry 0 is never used

struct RootEntry {
    double real = 0.0;
    double imaginary = 0.0;
    std::int16_t multiplicity = 0;
    bool operator==(const RootEntry&) const = default;
};

// What a location held when its root list was stored: the list belongs to the location's
// polynomial for as long as the location still holds this.
struct RootListOwner {
    std::array<double, kMaxDegree + 1> coefficients{};
    std::int16_t degree = 0;
    std::string tag;
    bool operator==(const RootListOwner&) const = default;
};

// A location's coefficients as typed where a double cannot hold one of them (more digits than a
// double keeps, an integer off the doubles' grid): the exact values from power 0 up, beside the
// doubles that hold them rounded. They stand for the location's polynomial only while it holds
// what it held when they were kept; clearing or loading the location drops them, and changing
// locations carries them with the copy, as it carries the root list. Never saved: a save file
// holds the doubles' 16-digit text.
struct ExactValues {
    std::vector<mpq_class> coefficients;  // empty: nothing kept
    RootListOwner keptWith;               // the doubles, degree and tag they were kept with
    bool operator==(const ExactValues&) const = default;
};

// Tag values: "" empty, "Z" zero polynomial, "I" indeterminate, "U" undefined, otherwise the
// degree as decimal text.
struct PolynomialStore {
    std::array<std::array<double, kMaxDegree + 1>, kLocationCount> CoefficientTable{};
    std::array<std::int16_t, kLocationCount> DegreeTable{};
    std::array<std::string, kLocationCount> LocationTag{};
    std::array<std::int16_t, kLocationCount> RootCountTable{};
    std::array<std::array<RootEntry, kRootEntries>, kLocationCount> RootTable{};
    // Root lists are kept apart from the coefficients, which may change under them; this says
    // which polynomial each list was stored for. It travels with the list and is never saved.
    std::array<RootListOwner, kLocationCount> RootListOwners{};
    // What was typed beyond the doubles, location by location.
    std::array<ExactValues, kLocationCount> ExactValueTable{};
    bool operator==(const PolynomialStore&) const = default;
};

// What the user locations hold without their root lists: all a save file keeps of them. A copy
// taken at a save or a load tells later whether anything the user would lose has changed.
struct UserLocationContents {
    std::array<std::array<double, kMaxDegree + 1>, kUserLocationCount> coefficients{};
    std::array<std::int16_t, kUserLocationCount> degrees{};
    std::array<std::string, kUserLocationCount> tags{};
    bool operator==(const UserLocationContents&) const = default;
};

UserLocationContents CopyUserLocations(const PolynomialStore& store);
// True when the user locations' coefficients, degrees and tags are those of the copy.
bool SameUserLocations(const PolynomialStore& store, const UserLocationContents& copy);

void ClearLocation(PolynomialStore& store, int location);
void ClearRoots(PolynomialStore& store, int location);
// Does nothing at all when source and destination are equal; root lists are not touched.
void CopyLocation(PolynomialStore& store, int source, int destination);
// The root list with the polynomial it was stored for.
void CopyRoots(PolynomialStore& store, int source, int destination);

// Keeps the exact values (from power 0 up) beside the polynomial the location holds now; an empty
// list keeps none.
void KeepExactValues(PolynomialStore& store, int location, std::vector<mpq_class> values);
// The kept values while the location still holds what they were kept with; otherwise none.
std::span<const mpq_class> ExactValuesOf(const PolynomialStore& store, int location);
// The highest power whose value is not 0: the kept values' where there are any (a typed leading
// value that rounds to 0 is kept above the stored degree), else the stored doubles'; -1 for 0.
int SolvedDegree(const PolynomialStore& store, int location);
// The kept values with the polynomial they were kept with, for changing locations.
void CopyExactValues(PolynomialStore& store, int source, int destination);

// Records that the location's root list, just stored, is that of the polynomial it holds now.
void NoteRootListOwner(PolynomialStore& store, int location);
// False once the location holds another polynomial than the one its root list was stored for.
bool RootListBelongs(const PolynomialStore& store, int location);

// Raises the overflow error. Out of line and never returning, so that the check below stays a
// compare and a branch where each value is stored, and the loops around it stay tight.
[[noreturn]] void ThrowOverflow();

// A computed value that is not finite is an overflow: it raises the overflow error.
inline double CheckedValue(double value) {
    if (!std::isfinite(value)) ThrowOverflow();
    return value;
}

// Stores a computed coefficient, raising the overflow error instead of storing a value that is
// not finite, so that no routine has to check for itself.
inline void StoreCoefficient(PolynomialStore& store, int location, int power, double value) {
    store.CoefficientTable[location][power] = CheckedValue(value);
}

bool IsEmpty(const PolynomialStore& store, int location);           // tag ""
bool IsZeroPolynomial(const PolynomialStore& store, int location);  // tag "Z" or ""
// The tag that records a degree: its decimal digits.
std::string DegreeTag(int degree);

}  // namespace kaldex
