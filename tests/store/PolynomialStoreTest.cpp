/*
 * The rules for copying, clearing and testing store locations are checked on small stores built by
 * hand. A location's coefficients, degree and tag belong together, while its root list is handled
 * by separate calls, so several tests check that one side changes without the other. Stale values
 * are planted beyond the copied range to show that a copy replaces the whole destination.
 */
#include "store/PolynomialStore.h"

#include <gtest/gtest.h>

#include <cmath>

#include "store/RunTimeError.h"

namespace kaldex {
namespace {

// Gives the location coefficients 1.5, 2.5, 3.5 and 4.5 for powers 0 to 3, and one root. Root
// entries count from 1, so the single root is at index 1.
PolynomialStore StoreWithCubicIn(int location) {
    PolynomialStore store;
    store.CoefficientTable[location] = {};
    for (int k = 0; k <= 3; ++k) store.CoefficientTable[location][k] = k + 1.5;
    store.DegreeTable[location] = 3;
    store.LocationTag[location] = "3";
    store.RootCountTable[location] = 1;
    store.RootTable[location][1] = RootEntry{2.0, -1.0, 3};
    return store;
}

TEST(CopyLocation, SameLocationChangesNothing) {
    PolynomialStore store = StoreWithCubicIn(5);
    store.CoefficientTable[5][9] = 7.0;  // beyond the degree: a copy would clear it
    CopyLocation(store, 5, 5);
    EXPECT_EQ(store.CoefficientTable[5][9], 7.0);
    EXPECT_EQ(store.LocationTag[5], "3");
}

TEST(CopyLocation, LeavesNoTraceOfOldHigherPowers) {
    PolynomialStore store = StoreWithCubicIn(1);
    // Powers 4 to 9 lie above the cubic's degree, so a copy that stopped at degree 3 would leave
    // nines there.
    for (int k = 0; k <= 9; ++k) store.CoefficientTable[2][k] = 9.0;
    store.DegreeTable[2] = 9;
    store.LocationTag[2] = "9";
    CopyLocation(store, 1, 2);
    EXPECT_EQ(store.CoefficientTable[2], store.CoefficientTable[1]);
    EXPECT_EQ(store.DegreeTable[2], 3);
    EXPECT_EQ(store.LocationTag[2], "3");
    EXPECT_EQ(store.RootCountTable[2], 0) << "root lists are not copied with the coefficients";
}

TEST(CopyLocation, EmptySourceEmptiesDestination) {
    PolynomialStore store = StoreWithCubicIn(4);
    // Location 0 was never filled, so it serves as the empty source.
    CopyLocation(store, 0, 4);
    EXPECT_EQ(store.LocationTag[4], "");
    EXPECT_EQ(store.DegreeTable[4], 0);
    EXPECT_EQ(store.CoefficientTable[4], PolynomialStore{}.CoefficientTable[4]);
}

TEST(CopyRoots, FromLocationWithoutRootsEmptiesDestination) {
    PolynomialStore store = StoreWithCubicIn(5);
    CopyRoots(store, 0, 5);
    EXPECT_EQ(store.RootCountTable[5], 0);
    EXPECT_EQ(store.RootTable[5][1], RootEntry{});
    // Copying an empty list onto itself has no result to check; the call just has to return
    // normally.
    CopyRoots(store, 0, 0);
}

TEST(CopyRoots, CopiesCountAndEntries) {
    PolynomialStore store = StoreWithCubicIn(1);
    // This entry lies beyond the one root that is copied, so it is cleared only if the whole list
    // is replaced.
    store.RootTable[6][2] = RootEntry{9.0, 9.0, 9};
    CopyRoots(store, 1, 6);
    EXPECT_EQ(store.RootCountTable[6], 1);
    EXPECT_EQ(store.RootTable[6][1], (RootEntry{2.0, -1.0, 3}));
    EXPECT_EQ(store.RootTable[6][2], RootEntry{}) << "old entries are cleared";
}

TEST(ClearLocation, KeepsRootList) {
    PolynomialStore store = StoreWithCubicIn(3);
    ClearLocation(store, 3);
    EXPECT_TRUE(IsEmpty(store, 3));
    // Code that wants the roots gone as well has to clear them separately.
    EXPECT_EQ(store.RootCountTable[3], 1);
}

TEST(StoreCoefficient, NonFiniteValueIsOverflow) {
    PolynomialStore store;
    // Both infinities and NaN are tried, since a plain comparison with a largest value would let
    // NaN through.
    for (double bad : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        try {
            StoreCoefficient(store, 1, 0, bad);
            FAIL() << "no error for " << bad;
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), kErrorOverflow);
        }
    }
    // The error has to come before the write, so a rejected value leaves the old coefficient in
    // place.
    EXPECT_EQ(store.CoefficientTable[1][0], 0.0);
}

// The tag decides, not the coefficients: location 2 has no coefficient set, yet its tag "0" makes
// it a nonzero constant. An empty tag is both empty and zero, while "Z" is zero but occupied.
TEST(ZeroTests, EmptyAndZCountAsZeroOnlyEmptyIsEmpty) {
    PolynomialStore store;
    store.LocationTag[1] = "Z";
    store.LocationTag[2] = "0";
    EXPECT_TRUE(IsZeroPolynomial(store, 0));
    EXPECT_TRUE(IsZeroPolynomial(store, 1));
    EXPECT_FALSE(IsZeroPolynomial(store, 2));
    EXPECT_TRUE(IsEmpty(store, 0));
    EXPECT_FALSE(IsEmpty(store, 1));
}

}  // namespace
}  // namespace kaldex
