#include "store/LocationCopy.h"

#include <gtest/gtest.h>

#include "support/TestKaldex.h"

namespace kaldex::test {
namespace {

// A copy puts back everything of its own location, root list included, and nothing else.
TEST(LocationCopy, RestoresItsLocationWholeAndNoOther) {
    PolynomialStore store;
    SetPolynomial(store, 4, {-1, 0, 1});
    store.RootCountTable[4] = 2;
    store.RootTable[4][1] = {1, 0, 1};
    store.RootTable[4][2] = {-1, 0, 1};
    SetPolynomial(store, 5, {7});
    const PolynomialStore before = store;
    const LocationCopy copy = CopyOfLocation(store, 4);

    ClearLocation(store, 4);
    ClearRoots(store, 4);
    SetPolynomial(store, 4, {3, 3, 3, 3});
    SetPolynomial(store, 5, {8});
    RestoreLocation(store, copy);

    EXPECT_EQ(store.CoefficientTable[4], before.CoefficientTable[4]);
    EXPECT_EQ(store.DegreeTable[4], 2);
    EXPECT_EQ(store.LocationTag[4], "2");
    EXPECT_EQ(store.RootCountTable[4], 2);
    EXPECT_EQ(store.RootTable[4], before.RootTable[4]);
    EXPECT_EQ(store.CoefficientTable[5][0], 8);  // another location keeps its change
    EXPECT_EQ(CopyOfLocation(store, 4), copy);
}

}  // namespace
}  // namespace kaldex::test
