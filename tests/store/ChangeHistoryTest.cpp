#include "store/ChangeHistory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/TestKaldex.h"

namespace kaldex::test {
namespace {

std::vector<int> LocationsOf(const ChangeStep& step) {
    std::vector<int> locations;
    for (const KeptLocation& kept : step.locations) locations.push_back(kept.location);
    return locations;
}

// Only the locations that differ are kept, a root list, the exact values typed or a work location
// counting as much as the coefficients; taking the step back and doing it again go between the two
// stores exactly.
TEST(ChangeHistory, AStepKeepsTheChangedLocationsAndGoesBothWays) {
    PolynomialStore before;
    SetPolynomial(before, 1, {-1, 0, 1});
    SetPolynomial(before, 2, {1, 1});
    SetPolynomial(before, 12, {4});
    PolynomialStore after = before;
    SetPolynomial(after, 2, {0, 2});
    after.RootCountTable[1] = 1;
    after.RootTable[1][1] = {1, 0, 1};
    NoteRootListOwner(after, 1);
    ClearLocation(after, 12);
    SetPolynomial(before, 6, {1.0 / 3});
    SetPolynomial(after, 6, {1.0 / 3});
    KeepExactValues(after, 6, {mpq_class(1, 3)});  // the same double, typed exactly
    const UserLocationContents saved = CopyUserLocations(before);

    std::optional<ChangeStep> step = StepBetween(before, after, saved, saved, "the change");
    ASSERT_TRUE(step);
    EXPECT_EQ(LocationsOf(*step), (std::vector<int>{1, 2, 6, 12}));
    EXPECT_FALSE(step->savedOrLoaded);
    EXPECT_FALSE(StepBetween(before, before, saved, CopyUserLocations(after), "a save"))
        << "a new saved copy alone is no change";

    ChangeHistory history;
    RecordStep(history, std::move(*step));
    PolynomialStore store = after;
    UserLocationContents savedNow = saved;
    ASSERT_NE(TakeBack(history, store, savedNow), nullptr);
    EXPECT_TRUE(store == before);
    EXPECT_EQ(TakeBack(history, store, savedNow), nullptr);
    ASSERT_NE(DoAgain(history, store, savedNow), nullptr);
    EXPECT_TRUE(store == after);
    EXPECT_EQ(DoAgain(history, store, savedNow), nullptr);
    EXPECT_TRUE(savedNow == saved);
}

// A load replaces the saved-or-loaded copy too: the step takes it back and brings it again.
TEST(ChangeHistory, TheSavedOrLoadedCopyTravelsWithALoad) {
    PolynomialStore before;
    SetPolynomial(before, 1, {1});
    PolynomialStore after;
    SetPolynomial(after, 5, {5});
    const UserLocationContents savedBefore{};
    const UserLocationContents savedAfter = CopyUserLocations(after);
    ChangeHistory history;
    RecordStep(history, *StepBetween(before, after, savedBefore, savedAfter, "the load"));
    PolynomialStore store = after;
    UserLocationContents saved = savedAfter;
    TakeBack(history, store, saved);
    EXPECT_TRUE(store == before);
    EXPECT_TRUE(saved == savedBefore);
    DoAgain(history, store, saved);
    EXPECT_TRUE(saved == savedAfter);
}

// A new step drops what could be done again; the oldest go first beyond 100 steps, or beyond
// 4 MiB of them however few they are.
TEST(ChangeHistory, NewStepsDropTheUndoneAndTheOldest) {
    ChangeHistory history;
    PolynomialStore store;
    UserLocationContents saved;
    const auto change = [&](int location, double value) {
        PolynomialStore before = store;
        SetPolynomial(store, location, {value});
        RecordStep(history, *StepBetween(before, store, saved, saved,
                                         std::to_string(static_cast<int>(value))));
    };
    change(3, 1);
    change(3, 2);
    TakeBack(history, store, saved);
    ASSERT_EQ(history.undone.size(), 1u);
    change(4, 9);
    EXPECT_TRUE(history.undone.empty());
    EXPECT_EQ(DoAgain(history, store, saved), nullptr);

    for (int k = 0; k < 120; ++k) change(3, 10 + k);
    EXPECT_EQ(history.done.size(), kMaxChangeSteps);
    EXPECT_EQ(history.done.front().what, "30");
    EXPECT_TRUE(history.droppedAny);

    // Steps that change every location, each full to degree 100 with a root list of 100 entries:
    // 4 MiB hold fewer than 100 of them.
    ChangeHistory wide;
    for (int k = 0; k < 100; ++k) {
        PolynomialStore before = store;
        for (int location = 0; location < kLocationCount; ++location) {
            store.CoefficientTable[location].fill(k + 1.0);
            store.RootCountTable[location] = kRootEntries - 1;
            store.RootTable[location].fill({k + 1.0, 1.0, 1});
            NoteRootListOwner(store, location);
        }
        RecordStep(wide, *StepBetween(before, store, saved, saved, "all"));
        EXPECT_LE(wide.bytes, kMaxChangeBytes);
    }
    EXPECT_LT(wide.done.size(), kMaxChangeSteps);
    EXPECT_GT(wide.done.size(), 10u);
    std::size_t bytes = 0;
    for (const ChangeStep& step : wide.done) bytes += StepBytes(step);
    EXPECT_EQ(bytes, wide.bytes);

    // One step beyond the bound alone (an exact value of 5 MB) stays, so that the last change
    // can always be taken back, until the next one comes.
    ChangeHistory huge;
    KeepExactValues(store, 2, {mpq_class(mpz_class(1) << 40'000'000)});
    for (const std::string what : {"1", "2"}) {
        PolynomialStore before = store;
        SetPolynomial(store, 2, {std::stod(what)});
        RecordStep(huge, *StepBetween(before, store, saved, saved, what));
        ASSERT_EQ(huge.done.size(), 1u);
        EXPECT_EQ(huge.done.back().what, what);
    }

    // A hundred loads of eleven small polynomials all stay: a step keeps what is in use.
    ChangeHistory loads;
    PolynomialStore loaded;
    for (int k = 0; k < 100; ++k) {
        PolynomialStore before = loaded;
        for (int location = 0; location < kUserLocationCount; ++location)
            SetPolynomial(loaded, location, {k + 1.0, 2, 3});
        RecordStep(loads, *StepBetween(before, loaded, CopyUserLocations(before),
                                       CopyUserLocations(loaded), "load"));
    }
    EXPECT_EQ(loads.done.size(), kMaxChangeSteps);
    EXPECT_FALSE(loads.droppedAny);
}

// A kept location comes back bit for bit: a -0 at the end of a table and the exact values too.
TEST(ChangeHistory, AKeptLocationComesBackWhole) {
    PolynomialStore store;
    SetPolynomial(store, 7, {1, 2, -0.0});
    store.RootCountTable[7] = 2;
    store.RootTable[7][1] = {-0.0, 1, 1};
    store.RootTable[7][2] = {-0.0, -1, 1};
    NoteRootListOwner(store, 7);
    store.CoefficientTable[7][60] = -0.0;
    KeepExactValues(store, 7, {mpq_class(1, 3), mpq_class(2), mpq_class(0)});
    const LocationCopy copy = CopyOfLocation(store, 7);
    const LocationCopy back = Unkept(Kept(copy));
    EXPECT_TRUE(back == copy);
    EXPECT_TRUE(std::signbit(back.coefficients[60]));
    EXPECT_TRUE(std::signbit(back.roots[2].real));
    EXPECT_EQ(Kept(copy).coefficients.size(), 61u);
    EXPECT_EQ(Kept(CopyOfLocation(PolynomialStore{}, 3)).roots.size(), 0u);
}

TEST(ChangeHistory, LocationsAreNamedAsTheUserReadsThem) {
    const struct {
        std::vector<int> locations;
        std::string text;
    } cases[] = {
        {{2}, "location 2"},
        {{3, 4}, "locations 3 and 4"},
        {{3, 4, 11, 12}, "locations 3 and 4"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "locations 0 to 10"},
        {{1, 3, 4, 5, 9, 10}, "locations 1, 3 to 5, 9 and 10"},
        {{0, 2, 4, 6, 8, 10}, "locations 0, 2, 4, 6, 8 and 10"},
        {{8, 9, 10, 11}, "locations 8 to 10"},
        {{12}, ""},
    };
    for (const auto& c : cases) {
        ChangeStep step;
        for (int location : c.locations) {
            KeptLocation kept;
            kept.location = location;
            step.locations.push_back(kept);
        }
        EXPECT_EQ(LocationsText(step), c.text);
    }
}

}  // namespace
}  // namespace kaldex::test
