/*
 * Feeds typed answers to ChangeLocations and checks both the screen and the polynomial store it
 * leaves. A copy has to carry coefficients, degree, tag, root list and kept exact values together,
 * so the tests compare these at the destination. GoogleTest builds a new fixture for each test,
 * and the tests that loop over cases make their own TestKaldex per case, so no copy leaks into the
 * next. The checks for unsaved changes measure against NoteSavedOrLoaded, which therefore has to
 * run after the store is filled.
 */
#include "ui/ChangeLocations.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "support/ScreenText.h"
#include "support/TestKaldex.h"
#include "ui/DisplayPolynomials.h"
#include "ui/UnsavedChanges.h"

namespace kaldex {
namespace {

using test::RowsAre;
using test::SetPolynomial;
using test::TestKaldex;

// "Arithmetic: Changing Polynomials' Locations" is 43 characters: centred from column 18.
const std::string kTitleRow = std::string(17, ' ') + "Arithmetic: Changing Polynomials' Locations";

// Locations 1 and 5 differ in degree, tag and number of roots, so a field left behind by a copy
// between them shows up as a mismatch.
class ChangeLocationsTest : public ::testing::Test {
  protected:
    ChangeLocationsTest() {
        t.kaldex.console.CurrentTitle = "Arithmetic";
        // Coefficients run from the constant upwards: {1, 0, 1} is x^2 + 1, and {-2, 1} below is x
        // - 2.
        SetPolynomial(t.store(), 1, {1, 0, 1});
        t.store().RootCountTable[1] = 2;
        // A root is real part, imaginary part, multiplicity, and the entries start at index 1:
        // here i and -i, each once.
        t.store().RootTable[1][1] = RootEntry{0.0, 1.0, 1};
        t.store().RootTable[1][2] = RootEntry{0.0, -1.0, 1};
        SetPolynomial(t.store(), 5, {-2, 1});
        t.store().RootCountTable[5] = 1;
        t.store().RootTable[5][1] = RootEntry{2.0, 0.0, 1};
        NoteSavedOrLoaded(t.kaldex);
    }
    // True when ChangeLocations returned using just these keys; false when it still waited for
    // another one.
    bool Copy(const std::string& from, const std::string& to) {
        t.terminal.Type(from + "\r" + to + "\r");
        return t.Run([](Kaldex& k) { ChangeLocations(k); });
    }
    TestKaldex t;
};

TEST_F(ChangeLocationsTest, InvalidAnswersAskBothAgain) {
    const std::pair<const char*, const char*> answers[] = {{"11", "2"}, {"2", "-1"}, {"2.5", "2"},
                                                           {"x", "2"},  {"", "2"},   {"2", ""}};
    for (const auto& [from, to] : answers) {
        TestKaldex fresh;
        fresh.kaldex.console.CurrentTitle = "Arithmetic";
        SetPolynomial(fresh.store(), 2, {3});
        NoteSavedOrLoaded(fresh.kaldex);
        // Both answers are read before either is judged. If "11" were refused at once, the "2"
        // would land in a new From question instead of leaving it blank.
        fresh.terminal.Type(std::string(from) + "\r" + to + "\r");
        EXPECT_FALSE(fresh.Run([](Kaldex& k) { ChangeLocations(k); }));
        EXPECT_TRUE(RowsAre(fresh.screen(), 1, {kTitleRow, "", "From Location (0-10)-->?", ""}))
            << '"' << from << "\" to \"" << to << '"';
        // The tag is the degree as text, so the constant 3 has "0", while an empty location has
        // "".
        EXPECT_EQ(fresh.store().LocationTag[2], "0");
        EXPECT_FALSE(ChangedSinceSaveOrLoad(fresh.kaldex));
    }
}

TEST_F(ChangeLocationsTest, CopyFromOneToFiveShowsBeforeAndAfter) {
    ASSERT_TRUE(Copy("1", "5"));
    EXPECT_TRUE(RowsAre(t.screen(), 1,
                        {kTitleRow, "", "From Location (0-10)-->? 1", "To   Location (0-10)-->? 5",
                         "", "Before:", "", "P(1) = x^2 + 1", "", "P(5) = x - 2", "After:", "",
                         "P(1) = x^2 + 1", "", "P(5) = x^2 + 1"}));
    const PolynomialStore& s = t.store();
    EXPECT_EQ(s.CoefficientTable[5], s.CoefficientTable[1]);
    EXPECT_EQ(s.DegreeTable[5], 2);
    EXPECT_EQ(s.LocationTag[5], "2");
    EXPECT_EQ(s.RootCountTable[5], 2);
    EXPECT_EQ(s.RootTable[5], s.RootTable[1]);
    EXPECT_EQ(s.LocationTag[1], "2");  // the source keeps its polynomial
    EXPECT_TRUE(ChangedSinceSaveOrLoad(t.kaldex));
}

TEST_F(ChangeLocationsTest, SourceWithoutRootsEmptiesTheTargetRootList) {
    SetPolynomial(t.store(), 2, {4, 4});
    ASSERT_TRUE(Copy("2", "5"));
    EXPECT_EQ(t.store().RootCountTable[5], 0);
    // The count alone would not show a stale entry, so the old root 2 must be gone from the table
    // too.
    EXPECT_EQ(t.store().RootTable[5][1], RootEntry{});
}

TEST_F(ChangeLocationsTest, SameLocationChangesNothing) {
    const PolynomialStore before = t.store();
    // Location 10 is the top of the range and empty here; the rows checked below come from the
    // second copy.
    ASSERT_TRUE(Copy("10", "10") && Copy("1", "1"));
    EXPECT_TRUE(RowsAre(t.screen(), 5,
                        {"", "Before:", "", "P(1) = x^2 + 1", "", "P(1) = x^2 + 1", "After:", "",
                         "P(1) = x^2 + 1", "", "P(1) = x^2 + 1"}));
    EXPECT_EQ(t.store().CoefficientTable, before.CoefficientTable);
    EXPECT_EQ(t.store().RootTable, before.RootTable);
    EXPECT_EQ(t.store().RootCountTable, before.RootCountTable);
    EXPECT_FALSE(ChangedSinceSaveOrLoad(t.kaldex));
}

// The root list takes along the polynomial it was stored for: it belongs at the destination
// exactly when it belonged at the source, and the display says so when it does not.
TEST_F(ChangeLocationsTest, RootListKeepsThePolynomialItWasStoredFor) {
    for (const bool changedAtSource : {false, true}) {
        TestKaldex fresh;
        SetPolynomial(fresh.store(), 1, {1, 0, 1});
        fresh.store().RootCountTable[1] = 1;
        fresh.store().RootTable[1][1] = RootEntry{0.0, 1.0, 1};
        // The owner must be noted before the polynomial changes; noted afterwards, the list would
        // belong to x^2 + 2 and the mismatch would vanish.
        NoteRootListOwner(fresh.store(), 1);
        if (changedAtSource) SetPolynomial(fresh.store(), 1, {2, 0, 1});
        // The first two answers are for ChangeLocations, the last two for DisplayPolynomials.
        fresh.terminal.Type("1\r5\r5\r5\r");
        ASSERT_TRUE(fresh.Run([](Kaldex& k) {
            ChangeLocations(k);
            DisplayPolynomials(k);
        }));
        EXPECT_EQ(RootListBelongs(fresh.store(), 5), !changedAtSource);
        std::vector<std::string> listing = {changedAtSource ? "P(5) = x^2 + 2" : "P(5) = x^2 + 1",
                                            "x = + 1i, M = 1"};
        if (changedAtSource) {
            listing.insert(listing.begin() + 1,
                           "These roots belong to an earlier polynomial of location 5:");
        }
        EXPECT_TRUE(RowsAre(fresh.screen(), 6, listing)) << changedAtSource;
    }
}

// Values kept beside the doubles go with the copy; the location written over loses its own.
TEST_F(ChangeLocationsTest, KeptExactValuesGoWithTheCopy) {
    // This is 1 + 10^-19, which a double can only hold as 1, so a copy made through the doubles
    // would fail the comparison. The fraction is already in lowest terms, which matters because
    // mpq_class does not reduce a string and its == expects reduced values.
    const std::vector<mpq_class> typed{mpq_class("10000000000000000001/10000000000000000000"), 0,
                                       1};
    KeepExactValues(t.store(), 1, typed);
    KeepExactValues(t.store(), 5, {mpq_class("-20000000000000000001/10000000000000000000"), 1});
    ASSERT_TRUE(Copy("1", "5"));
    const std::span<const mpq_class> kept = ExactValuesOf(t.store(), 5);
    EXPECT_EQ(std::vector<mpq_class>(kept.begin(), kept.end()), typed);
    // Location 0 is empty, so the copy brings no exact values and those of location 1 must go.
    ASSERT_TRUE(Copy("0", "1"));
    EXPECT_TRUE(ExactValuesOf(t.store(), 1).empty());
}

TEST_F(ChangeLocationsTest, EmptySourceEmptiesTheTarget) {
    ASSERT_TRUE(Copy("7", "5"));
    EXPECT_TRUE(RowsAre(
        t.screen(), 5,
        {"", "Before:", "", "P(7) =", "", "P(5) = x - 2", "After:", "", "P(7) =", "", "P(5) ="}));
    // A polynomial's text would start in column 8, so a blank there shows nothing is printed after
    // the equals sign.
    EXPECT_EQ(test::RowText(t.screen(), 15).substr(0, 8), "P(5) =  ");
    const PolynomialStore& s = t.store();
    EXPECT_EQ(s.LocationTag[5], "");
    EXPECT_EQ(s.DegreeTable[5], 0);
    // The outer parentheses keep the macro from splitting its argument at the comma in the
    // template list.
    EXPECT_EQ(s.CoefficientTable[5], (std::array<double, kMaxDegree + 1>{}));
    EXPECT_EQ(s.RootCountTable[5], 0);
    EXPECT_EQ(s.RootTable[5][1], RootEntry{});
}

}  // namespace
}  // namespace kaldex
