/*
 * Checks which edits to the polynomial store count as unsaved changes. Each case builds a store,
 * records it with NoteSavedOrLoaded, applies one edit and asks ChangedSinceSaveOrLoad for the
 * verdict. Edits to locations 0 to 10 count, while work locations and root lists do not.
 */
#include "ui/UnsavedChanges.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/TestKaldex.h"

namespace kaldex::test {
namespace {

TEST(ChangedSinceSaveOrLoad, OnlyTheUserLocationsPolynomialsCount) {
    const struct {
        const char* what;
        std::function<void(PolynomialStore&)> edit;
        bool changed;
    } cases[] = {
        {"nothing", [](PolynomialStore&) {}, false},
        {"a coefficient of location 0", [](PolynomialStore& s) { s.CoefficientTable[0][1] = 7; },
         true},
        {"a coefficient above the degree",
         [](PolynomialStore& s) { s.CoefficientTable[2][50] = 1; }, true},
        {"the degree of location 10", [](PolynomialStore& s) { s.DegreeTable[10] = 3; }, true},
        {"the tag of location 5", [](PolynomialStore& s) { s.LocationTag[5] = "I"; }, true},
        {"a location cleared", [](PolynomialStore& s) { ClearLocation(s, 2); }, true},
        {"a copy onto another location", [](PolynomialStore& s) { CopyLocation(s, 2, 6); }, true},
        {"a copy onto itself", [](PolynomialStore& s) { CopyLocation(s, 2, 2); }, false},
        {"work locations 11 to 13",
         [](PolynomialStore& s) {
             // Location 12 already holds {3}, so this covers overwriting a work location as well
             // as filling empty ones.
             for (int location = 11; location <= 13; ++location) SetPolynomial(s, location, {4, 4});
         },
         false},
        {"a root list",
         [](PolynomialStore& s) {
             s.RootTable[2][1] = {1, 0, 1};
         },
         false},
        {"a change undone",
         [](PolynomialStore& s) {
             // Coefficient 0 goes from 1 to 9 and back to 1, so the answer must depend on the
             // contents now, not on whether a write took place.
             s.CoefficientTable[2][0] = 9;
             s.CoefficientTable[2][0] = 1;
         },
         false},
    };
    for (const auto& c : cases) {
        TestKaldex t;
        // Location 2 gives the clear and copy cases something to act on; without it, clearing
        // would change nothing.
        SetPolynomial(t.store(), 2, {1, 2});
        SetPolynomial(t.store(), 12, {3});
        EXPECT_TRUE(ChangedSinceSaveOrLoad(t.kaldex)) << "a fresh start holds nothing";
        NoteSavedOrLoaded(t.kaldex);
        c.edit(t.store());
        EXPECT_EQ(ChangedSinceSaveOrLoad(t.kaldex), c.changed) << c.what;
        // Noting again must make the edited store the new baseline, so even the cases that
        // reported a change now report none.
        NoteSavedOrLoaded(t.kaldex);
        EXPECT_FALSE(ChangedSinceSaveOrLoad(t.kaldex)) << c.what;
    }
}

}  // namespace
}  // namespace kaldex::test
