#include "store/PolynomialStore.h"

#include <algorithm>

#include "store/RunTimeError.h"

namespace kaldex {

UserLocationContents CopyUserLocations(const PolynomialStore& store) {
    UserLocationContents copy;
    for (int location = 0; location < kUserLocationCount; ++location) {
        copy.coefficients[location] = store.CoefficientTable[location];
        copy.degrees[location] = store.DegreeTable[location];
        copy.tags[location] = store.LocationTag[location];
    }
    return copy;
}

bool SameUserLocations(const PolynomialStore& store, const UserLocationContents& copy) {
    for (int location = 0; location < kUserLocationCount; ++location) {
        if (store.DegreeTable[location] != copy.degrees[location] ||
            store.LocationTag[location] != copy.tags[location] ||
            store.CoefficientTable[location] != copy.coefficients[location]) {
            return false;
        }
    }
    return true;
}

void ClearLocation(PolynomialStore& store, int location) {
    store.CoefficientTable[location].fill(0.0);
    store.DegreeTable[location] = 0;
    store.LocationTag[location].clear();
    store.ExactValueTable[location] = ExactValues{};
}

// The blank owner matches a location emptied by ClearLocation, so RootListBelongs is then true,
// with a count of 0.
void ClearRoots(PolynomialStore& store, int location) {
    store.RootCountTable[location] = 0;
    store.RootTable[location].fill(RootEntry{});
    store.RootListOwners[location] = RootListOwner{};
}

void CopyLocation(PolynomialStore& store, int source, int destination) {
    // Clearing the destination would otherwise wipe the source before it is read.
    if (source == destination) return;
    ClearLocation(store, destination);
    const int degree = store.DegreeTable[source];
    // Powers above the degree keep the 0 from the clearing: degree 2 copied over degree 5 leaves 0
    // at powers 3 to 5.
    for (int k = 0; k <= degree && k <= kMaxDegree; ++k) {
        store.CoefficientTable[destination][k] = store.CoefficientTable[source][k];
    }
    store.DegreeTable[destination] = store.DegreeTable[source];
    store.LocationTag[destination] = store.LocationTag[source];
}

void CopyRoots(PolynomialStore& store, int source, int destination) {
    if (source == destination) return;
    ClearRoots(store, destination);
    const int count = store.RootCountTable[source];
    store.RootCountTable[destination] = store.RootCountTable[source];
    // Entries start at 1, so a count of 100 reaches the last one; a larger count stops there.
    for (int i = 1; i <= count && i < kRootEntries; ++i) {
        store.RootTable[destination][i] = store.RootTable[source][i];
    }
    // The owner is copied, not taken afresh, so the list belongs to the destination only if that
    // holds the same polynomial.
    store.RootListOwners[destination] = store.RootListOwners[source];
}

namespace {

RootListOwner HeldPolynomial(const PolynomialStore& store, int location) {
    return {store.CoefficientTable[location], store.DegreeTable[location],
            store.LocationTag[location]};
}

bool Holds(const PolynomialStore& store, int location, const RootListOwner& held) {
    return held.degree == store.DegreeTable[location] && held.tag == store.LocationTag[location] &&
           held.coefficients == store.CoefficientTable[location];
}

}  // namespace

void KeepExactValues(PolynomialStore& store, int location, std::vector<mpq_class> values) {
    ExactValues& kept = store.ExactValueTable[location];
    kept = ExactValues{};
    if (values.empty()) return;
    kept.coefficients = std::move(values);
    kept.keptWith = HeldPolynomial(store, location);
}

std::span<const mpq_class> ExactValuesOf(const PolynomialStore& store, int location) {
    const ExactValues& kept = store.ExactValueTable[location];
    if (kept.coefficients.empty() || !Holds(store, location, kept.keptWith)) return {};
    return kept.coefficients;
}

int SolvedDegree(const PolynomialStore& store, int location) {
    const std::span<const mpq_class> kept = ExactValuesOf(store, location);
    for (int k = static_cast<int>(kept.size()) - 1; k >= 0; --k)
        if (kept[static_cast<std::size_t>(k)] != 0) return k;
    if (!kept.empty()) return -1;
    const auto& c = store.CoefficientTable[location];
    for (int k = std::clamp<int>(store.DegreeTable[location], 0, kMaxDegree); k >= 0; --k)
        if (c[static_cast<std::size_t>(k)] != 0.0) return k;
    return -1;
}

void CopyExactValues(PolynomialStore& store, int source, int destination) {
    if (source != destination) store.ExactValueTable[destination] = store.ExactValueTable[source];
}

void NoteRootListOwner(PolynomialStore& store, int location) {
    store.RootListOwners[location] = HeldPolynomial(store, location);
}

bool RootListBelongs(const PolynomialStore& store, int location) {
    return Holds(store, location, store.RootListOwners[location]);
}

void ThrowOverflow() {
    throw RunTimeError(kErrorOverflow);
}

bool IsEmpty(const PolynomialStore& store, int location) {
    return store.LocationTag[location].empty();
}

bool IsZeroPolynomial(const PolynomialStore& store, int location) {
    const std::string& tag = store.LocationTag[location];
    return tag.empty() || tag == "Z";
}

std::string DegreeTag(int degree) {
    return std::to_string(degree);
}

}  // namespace kaldex
