#include "store/LocationCopy.h"

namespace kaldex {

LocationCopy CopyOfLocation(const PolynomialStore& store, int location) {
    LocationCopy copy;
    copy.location = location;
    copy.coefficients = store.CoefficientTable[location];
    copy.degree = store.DegreeTable[location];
    copy.tag = store.LocationTag[location];
    copy.rootCount = store.RootCountTable[location];
    copy.roots = store.RootTable[location];
    copy.rootListOwner = store.RootListOwners[location];
    copy.exactValues = store.ExactValueTable[location];
    return copy;
}

void RestoreLocation(PolynomialStore& store, const LocationCopy& copy) {
    const int location = copy.location;
    store.CoefficientTable[location] = copy.coefficients;
    store.DegreeTable[location] = copy.degree;
    store.LocationTag[location] = copy.tag;
    store.RootCountTable[location] = copy.rootCount;
    store.RootTable[location] = copy.roots;
    store.RootListOwners[location] = copy.rootListOwner;
    store.ExactValueTable[location] = copy.exactValues;
}

}  // namespace kaldex
