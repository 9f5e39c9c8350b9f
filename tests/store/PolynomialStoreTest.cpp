/*
 * Checks what the store's routines for copying, clearing and writing do to a location's
 * coefficients, degree, tag, root list and exact values. StoreWithCubicIn puts the same cubic with
 * one root into a chosen location; most tests then change it through one routine and read the
 * tables directly. Coefficients and root lists have separate routines, so a change to one must
 * leave the other alone. The last test runs a table of changes, each on a new store, to show which
 * of them let typed rational values survive beside the doubles.
 */
#include "store/PolynomialStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "store/LocationCopy.h"
#include "store/RunTimeError.h"

namespace kaldex {
namespace {

PolynomialStore StoreWithCubicIn(int location) {
    PolynomialStore store;
    store.CoefficientTable[location] = {};
    // Powers 0 to 3 get 1.5, 2.5, 3.5 and 4.5, halves that a double holds exactly and that the
    // typed fractions of the last test match.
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
    // With degree 9 in the destination, copying just the source's powers 0 to 3 would leave 9.0 in
    // powers 4 to 9; comparing the whole arrays shows it.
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
    // Nothing is expected of the result here: copying an empty list onto itself has only to
    // return.
    CopyRoots(store, 0, 0);
}

TEST(CopyRoots, CopiesCountAndEntries) {
    PolynomialStore store = StoreWithCubicIn(1);
    // Slot 2 lies past the single root being copied, so it tells clearing apart from merely
    // lowering the count.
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
    EXPECT_EQ(store.RootCountTable[3], 1);
}

TEST(StoreCoefficient, NonFiniteValueIsOverflow) {
    PolynomialStore store;
    for (double bad : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        try {
            StoreCoefficient(store, 1, 0, bad);
            FAIL() << "no error for " << bad;
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), kErrorOverflow);
        }
    }
    // After three refusals the slot still holds its initial 0, so a refused value must not stay in
    // the table.
    EXPECT_EQ(store.CoefficientTable[1][0], 0.0);
}

// All three locations hold zero coefficients, yet the one tagged "0" does not count as zero: the
// tag decides, not the numbers.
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

// What the screen that changes locations does: the polynomial with its kept values.
void ChangeLocations(PolynomialStore& store) {
    CopyLocation(store, 1, 2);
    // This has to come second: a location written over by CopyLocation loses its exact values,
    // even when the doubles are the same.
    CopyExactValues(store, 1, 2);
}

TEST(ExactValues, KeptWhileTheLocationHoldsWhatWasTypedAndCarriedByItsCopy) {
    // The first value is 3/2 plus 10^-18, far less than the spacing of doubles near 1.5, so its
    // double is just 1.5. Only a list that keeps the rationals themselves can give it back.
    const std::vector<mpq_class> typed{
        mpq_class(3, 2) + mpq_class(1, 1000000000) * mpq_class(1, 1000000000), mpq_class(5, 2),
        mpq_class(7, 2), mpq_class(9, 2)};
    struct Case {
        const char* name;
        void (*change)(PolynomialStore&);
        int location;  // where the values are looked for afterwards
        bool kept;
    };
    const Case cases[] = {
        {"nothing changed", [](PolynomialStore&) {}, 1, true},
        {"a root list stored", [](PolynomialStore& s) { NoteRootListOwner(s, 1); }, 1, true},
        {"a coefficient changed", [](PolynomialStore& s) { s.CoefficientTable[1][2] = 0.5; }, 1,
         false},
        {"the same polynomial by another degree",
         [](PolynomialStore& s) {
             // The coefficient of power 4 is 0, so the polynomial is unchanged, but the new degree
             // and tag are enough to lose the values.
             s.DegreeTable[1] = 4;
             s.LocationTag[1] = "4";
         },
         1, false},
        {"cleared", [](PolynomialStore& s) { ClearLocation(s, 1); }, 1, false},
        {"cleared and the same doubles written again",
         [](PolynomialStore& s) {
             // Coefficients, degree and tag all end as they began, so comparing them could not
             // reveal the change; the clear itself has to drop the values.
             const auto held = s.CoefficientTable[1];
             ClearLocation(s, 1);
             s.CoefficientTable[1] = held;
             s.DegreeTable[1] = 3;
             s.LocationTag[1] = "3";
         },
         1, false},
        {"changing locations", ChangeLocations, 2, true},
        {"the copy's source keeps them", ChangeLocations, 1, true},
        {"a copy of the doubles alone", [](PolynomialStore& s) { CopyLocation(s, 1, 2); }, 2,
         false},
        {"written over by a copy of the same doubles",
         [](PolynomialStore& s) {
             CopyLocation(s, 1, 2);
             CopyLocation(s, 2, 1);
         },
         1, false},
        {"given up and put back",
         [](PolynomialStore& s) {
             // Unlike rewriting the same doubles after a clear, restoring a LocationCopy brings
             // the exact values back with them.
             const LocationCopy before = CopyOfLocation(s, 1);
             ClearLocation(s, 1);
             RestoreLocation(s, before);
         },
         1, true},
    };
    for (const Case& c : cases) {
        PolynomialStore store = StoreWithCubicIn(1);
        KeepExactValues(store, 1, typed);
        c.change(store);
        // Some cases write the tables directly, with no routine called that could drop the values,
        // so the mismatch has to be noticed by this call. Lost values come back as an empty span.
        const std::span<const mpq_class> kept = ExactValuesOf(store, c.location);
        EXPECT_EQ(std::vector<mpq_class>(kept.begin(), kept.end()),
                  c.kept ? typed : std::vector<mpq_class>{})
            << c.name;
    }
    PolynomialStore store = StoreWithCubicIn(1);
    KeepExactValues(store, 1, {});
    EXPECT_TRUE(ExactValuesOf(store, 1).empty()) << "an empty list keeps nothing";
}

}  // namespace
}  // namespace kaldex
