#pragma once
// One location kept whole, apart from the store: its coefficients, degree, tag, root list (with
// the polynomial the list was stored for) and the exact values kept beside its doubles. Taken
// before an entry changes a location, it puts the location back exactly as it was (an entry given
// up) or stands for the location where the store no longer shows it (a rescue file written while
// the entry is under way).

#include <array>
#include <cstdint>
#include <string>

#include "store/PolynomialStore.h"

namespace kaldex {

// A field added here is kept by a step of the change history too (KeptLocation).
struct LocationCopy {
    int location = 0;
    std::array<double, kMaxDegree + 1> coefficients{};
    std::int16_t degree = 0;
    std::string tag;
    std::int16_t rootCount = 0;
    std::array<RootEntry, kRootEntries> roots{};
    RootListOwner rootListOwner;
    ExactValues exactValues;
    bool operator==(const LocationCopy&) const = default;
};

LocationCopy CopyOfLocation(const PolynomialStore& store, int location);
// Puts everything the copy holds back into its location; no other location changes.
void RestoreLocation(PolynomialStore& store, const LocationCopy& copy);

}  // namespace kaldex
