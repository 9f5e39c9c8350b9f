/*
 * Plays scripted keystrokes into InputByCoefficients and checks the screen text and the polynomial
 * store afterwards. The dialogue asks for a location, then a degree or a whole polynomial, then
 * modify or overwrite when the location is occupied; a degree leads on to the coefficient grid,
 * which Esc ends. A run that returns true has finished and stored its result; false means the keys
 * ran out while the dialogue was still waiting, so the screen shows the question or grid it
 * stopped at. Keys and stored polynomials must be set up before the run, and a store reused for a
 * second run keeps what the first one left.
 */
#include "entry/InputByCoefficients.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/KeyCode.h"
#include "support/ScreenText.h"
#include "support/TestKaldex.h"
#include "ui/UnsavedChanges.h"

namespace kaldex {
namespace {

using test::RowsAre;
using test::SetPolynomial;
using test::TestKaldex;
using test::TrimmedRow;

// "Root Finder Menu: Imputing by coefficients" is 42 characters: centred from column 19.
const std::string kTitleRow = std::string(18, ' ') + "Root Finder Menu: Imputing by coefficients";

// GoogleTest builds a new fixture object for each test, so no store or screen carries over between
// tests. Within one test `t` does persist, which lets a test run the dialogue several times on the
// same store.
class InputByCoefficientsTest : public ::testing::Test {
  protected:
    // The title is the first half of kTitleRow. A TestKaldex made inside a test does not pass
    // through here, so a test that compares its title row sets CurrentTitle itself.
    InputByCoefficientsTest() { t.kaldex.console.CurrentTitle = "Root Finder Menu"; }
    bool Run() {
        return t.Run([](Kaldex& k) { InputByCoefficients(k); });
    }
    // A reference into the live table, so a read after Run sees the new values. The index into the
    // result is the power: [0] is the constant term.
    const auto& Coefficients(int location) { return t.store().CoefficientTable[location]; }
    TestKaldex t;
};

// Location 1 is valid here, yet a refused degree discards it too: row 3 shows the location
// question without its "1", and row 4, where the next line would start, is blank. The degrees
// cover one above the limit, a fraction, an empty answer and a negative number.
TEST_F(InputByCoefficientsTest, InvalidAnswerRepeatsBothQuestions) {
    const char* const degrees[] = {"51", "2.5", "", "-1"};
    for (const char* degree : degrees) {
        TestKaldex fresh;
        fresh.kaldex.console.CurrentTitle = "Root Finder Menu";
        fresh.terminal.Type(std::string("1\r") + degree + "\r");
        EXPECT_FALSE(fresh.Run([](Kaldex& k) { InputByCoefficients(k); }));
        EXPECT_TRUE(RowsAre(fresh.screen(), 1,
                            {kTitleRow, "", "Input the Location of the polynomial (0-10)-->?", ""}))
            << "degree \"" << degree << '"';
    }
    // The degree is still read after a location out of range. Had 11 been refused at once, the "3"
    // would have answered the repeated location question and would show on row 3.
    t.terminal.Type("11\r3\r");
    EXPECT_FALSE(Run());
    EXPECT_EQ(TrimmedRow(t.screen(), 3), "Input the Location of the polynomial (0-10)-->?");
    EXPECT_EQ(TrimmedRow(t.screen(), 4), "");
}

// Location 3 is empty, so the grid opens straight after the degree, with no modify or overwrite
// question. The scrolling window begins at row 8, the row of a(0), which keeps the instructions
// above it in place.
TEST_F(InputByCoefficientsTest, ScreenAboveTheGrid) {
    t.terminal.Type("3\r2\r");
    EXPECT_FALSE(Run());  // waits in the grid
    EXPECT_TRUE(RowsAre(t.screen(), 2,
                        {"", "Press the <Esc> key when finished editing this polynomial.",
                         "The Location is: 3 .  The general equation has the form:", "",
                         "f(x) = a(2)x^2 + a(1)x + a(0)", "", "a(0)     0"}));
    EXPECT_EQ(t.screen().WindowTop(), 8);
    EXPECT_EQ(t.screen().WindowBottom(), 24);  // 24 - top visible rows below row 8

    TestKaldex tall;
    // The top of the window stays at row 8 while its bottom follows the screen height: 50 rows
    // give a bottom of 49, leaving the last row outside the window.
    tall.screen().SetRows(50);
    tall.screen().SetScreenMode();
    tall.terminal.Type("3\r2\r");
    EXPECT_FALSE(tall.Run([](Kaldex& k) { InputByCoefficients(k); }));
    EXPECT_EQ(tall.screen().WindowTop(), 8);
    EXPECT_EQ(tall.screen().WindowBottom(), 49);
}

// The answer is a single key without Enter, so the two Enters after it step past a(0) and a(1) and
// Esc ends the grid. Nothing is typed into a cell, so a grid filled from the old 1, 2, 3 would
// leave a(2) at 3 instead of 0.
TEST_F(InputByCoefficientsTest, OverwriteStartsFromZeros) {
    for (const char* answer : {"O", "o"}) {
        TestKaldex fresh;
        SetPolynomial(fresh.store(), 2, {1, 2, 3});
        fresh.terminal.Type(std::string("2\r2\r") + answer + "\r\r\x1b");
        ASSERT_TRUE(fresh.Run([](Kaldex& k) { InputByCoefficients(k); }));
        EXPECT_EQ(fresh.store().LocationTag[2], "Z") << answer;
        EXPECT_EQ(fresh.store().CoefficientTable[2][2], 0.0);
        EXPECT_EQ(fresh.kaldex.LastClassification, "ZERO POLYNOMIAL");
    }
}

// The first run stops at the modify or overwrite question to check its wording. The second answers
// it and stops in the grid, where rows already left show their value in a wider, right-aligned
// field, while the row being edited has it five blanks after the label.
TEST_F(InputByCoefficientsTest, ModifyStartsFromStoredCoefficients) {
    SetPolynomial(t.store(), 2, {1, 2, 3});
    t.terminal.Type("2\r2\r");
    EXPECT_FALSE(Run());
    EXPECT_TRUE(RowsAre(t.screen(), 4,
                        {"Or type the polynomial itself, for example 3x^2 - 2x + 1.",
                         "Input the degree of the polynomial (0-50)-->? 2", "",
                         "There is a polynomial already at this Loc, do you wish to (M)odify it,",
                         "or (O)verwrite from scratch (M/O)-->"}));
    EXPECT_TRUE(t.screen().CursorVisible());

    TestKaldex modify;
    SetPolynomial(modify.store(), 2, {1, 2, 3});
    modify.terminal.Type("2\r2\rM\r\r");  // on to row 2
    EXPECT_FALSE(modify.Run([](Kaldex& k) { InputByCoefficients(k); }));
    const std::string blanks(28, ' ');
    EXPECT_TRUE(RowsAre(modify.screen(), 8,
                        {"a(0)" + blanks + " 1", "a(1)" + blanks + " 2", "a(2)     3"}));
}

TEST_F(InputByCoefficientsTest, ModifyKeepsUntouchedCoefficients) {
    SetPolynomial(t.store(), 2, {1, 2, 3});
    // Sets the saved state after the test's own setup, so the change reported at the end comes
    // from the edit and not from SetPolynomial.
    NoteSavedOrLoaded(t.kaldex);
    t.terminal.Type("2\r2\rm\r");
    // Enter has already passed a(0), so Delete removes the 2 of a(1) and 5 takes its place. Esc
    // accepts the cell being edited as well as ending the grid, and a(2), which the cursor does
    // not reach, keeps its 3.
    t.terminal.Feed({keys::kDelete, "5", keys::kEsc});
    ASSERT_TRUE(Run());
    EXPECT_EQ(Coefficients(2)[0], 1.0);
    EXPECT_EQ(Coefficients(2)[1], 5.0);
    EXPECT_EQ(Coefficients(2)[2], 3.0);
    EXPECT_EQ(t.store().LocationTag[2], "2");
    EXPECT_TRUE(ChangedSinceSaveOrLoad(t.kaldex));
    EXPECT_TRUE(
        RowsAre(t.screen(), 1,
                {kTitleRow, "", "Your polynomial is a 2ND DEGREE EQUATION, and has the form:", "",
                 "f(x) = 3x^2 + 5x + 1", ""}));
}

// A coefficient a double does not hold is kept as typed in the grid, and stays kept while the
// grid modifies the others; a cell typed again takes what is typed there.
TEST_F(InputByCoefficientsTest, KeepsWhatADoubleCannotHold) {
    const std::string note =
        "Some coefficients do not fit a double: stored rounded, solved as typed.";
    // The typed -1.00000000000000000001 as a reduced fraction. Doubles near 1 are about 2e-16
    // apart, so the table can hold just -1.0 and the difference survives only in the exact values.
    const std::string tiny = "-100000000000000000001/100000000000000000000";
    // The exact values as text, constant term first. GMP prints a whole number without a
    // denominator, hence "1" beside the long fraction. The list is empty when the location needs
    // no exact values.
    const auto kept = [this](int location) {
        std::vector<std::string> values;
        for (const mpq_class& v : ExactValuesOf(t.store(), location)) values.push_back(v.get_str());
        return values;
    };
    t.terminal.Type("3\r1\r-1.00000000000000000001\r1\x1b");
    ASSERT_TRUE(Run());
    EXPECT_EQ(Coefficients(3)[0], -1.0);
    EXPECT_EQ(kept(3), (std::vector<std::string>{tiny, "1"}));
    EXPECT_EQ(TrimmedRow(t.screen(), 6), note);

    // Enter passes a(0) untouched and only a(1) is retyped. Reading a(0) back from the rounded
    // table would turn the long fraction into -1.
    t.terminal.Type("3\r1\rm\r");
    t.terminal.Feed({keys::kDelete, "2", keys::kEsc});
    ASSERT_TRUE(Run());
    EXPECT_EQ(kept(3), (std::vector<std::string>{tiny, "2"}));

    // Two Deletes clear the -1 that the grid shows for a(0). With -3 in its place both
    // coefficients fit a double, so the exact values and the note on the screen go away.
    t.terminal.Type("3\r1\rm");
    t.terminal.Feed({keys::kDelete, keys::kDelete, "-3", keys::kEsc});
    ASSERT_TRUE(Run());
    EXPECT_EQ(kept(3), std::vector<std::string>{}) << "nothing left beyond a double";
    EXPECT_EQ(TrimmedRow(t.screen(), 6), "");
}

// The stored degree comes from the highest nonzero coefficient, not from the answer: degree 3 was
// asked for, but a(1) = 2 is the highest one left, so both degree and tag say 1.
TEST_F(InputByCoefficientsTest, ZeroLeadingCoefficientsAreDropped) {
    t.terminal.Type("4\r3\r5\r2\x1b");  // a(0) = 5, a(1) = 2, a(2) and a(3) left 0
    ASSERT_TRUE(Run());
    EXPECT_EQ(t.store().DegreeTable[4], 1);
    EXPECT_EQ(t.store().LocationTag[4], "1");
    EXPECT_EQ(TrimmedRow(t.screen(), 3),
              "Your polynomial is a 1ST DEGREE EQUATION, and has the form:");
    EXPECT_EQ(TrimmedRow(t.screen(), 5), "f(x) = 2x + 5");
}

// The zero polynomial has degree 0 in DegreeTable, just like a constant; the tag "Z" instead of
// "0" tells them apart.
TEST_F(InputByCoefficientsTest, AllZerosAreTheZeroPolynomial) {
    t.terminal.Type("0\r2\r0\r0\r0\x1b");
    ASSERT_TRUE(Run());
    EXPECT_EQ(t.store().DegreeTable[0], 0);
    EXPECT_EQ(t.store().LocationTag[0], "Z");
    EXPECT_EQ(TrimmedRow(t.screen(), 3), "Your polynomial is a ZERO POLYNOMIAL, and has the form:");
    EXPECT_EQ(TrimmedRow(t.screen(), 5), "f(x) = 0");
}

// Location 10 is the highest the question accepts. Degree 2 was asked for, but only a(0) is
// nonzero, so the tag is "0".
TEST_F(InputByCoefficientsTest, ConstantIsZerothDegree) {
    t.terminal.Type("10\r2\r-7\x1b");
    ASSERT_TRUE(Run());
    EXPECT_EQ(t.store().LocationTag[10], "0");
    EXPECT_EQ(TrimmedRow(t.screen(), 3),
              "Your polynomial is a 0TH DEGREE EQUATION, and has the form:");
    EXPECT_EQ(TrimmedRow(t.screen(), 5), "f(x) = -7");
}

// The tables are filled directly because the degree question stops at 50. Modifying with degree 1
// keeps a(0) = 1 and a(1) = 2, and the loop runs to kMaxDegree to catch old values left in the
// higher powers.
TEST_F(InputByCoefficientsTest, PowersAboveTheNewDegreeBecomeZero) {
    ClearLocation(t.store(), 5);
    for (int k = 0; k <= 60; ++k) t.store().CoefficientTable[5][k] = k + 1.0;
    t.store().DegreeTable[5] = 60;
    t.store().LocationTag[5] = "60";
    t.terminal.Type("5\r1\rM\x1b");
    ASSERT_TRUE(Run());
    EXPECT_EQ(Coefficients(5)[0], 1.0);
    EXPECT_EQ(Coefficients(5)[1], 2.0);
    for (int k = 2; k <= kMaxDegree; ++k) EXPECT_EQ(Coefficients(5)[k], 0.0) << k;
    EXPECT_EQ(t.store().DegreeTable[5], 1);
}

// The stored list holds the root 2 of x - 2, at index 1 because root entries count from 1.
// Overwriting leaves the constant 3, which has no roots, and the list must still be there: input
// does not touch it.
TEST_F(InputByCoefficientsTest, RootListIsKept) {
    for (const char* answer : {"M", "O"}) {
        TestKaldex fresh;
        SetPolynomial(fresh.store(), 6, {-2, 1});
        fresh.store().RootCountTable[6] = 1;
        fresh.store().RootTable[6][1] = RootEntry{2.0, 0.0, 1};
        fresh.terminal.Type(std::string("6\r1\r") + answer + "3\x1b");
        ASSERT_TRUE(fresh.Run([](Kaldex& k) { InputByCoefficients(k); }));
        EXPECT_EQ(fresh.store().RootCountTable[6], 1) << answer;
        EXPECT_EQ(fresh.store().RootTable[6][1], (RootEntry{2.0, 0.0, 1})) << answer;
    }
}

// An answer with x at the degree question is the polynomial itself: no grid, the stored
// polynomial shown as the typed entry shows it, the exact values kept; the modify or overwrite
// question comes first for an occupied location, and the root list stays.
TEST_F(InputByCoefficientsTest, PolynomialTypedAtTheDegreeQuestion) {
    // `keys` starts with the location, which must be one digit because the loop reads it from the
    // first character. `coefficients` lists powers 0 to 3, so (x-1)(x+2) = x^2 + x - 2 is {-2, 1,
    // 1, 0}. Answering M to 3x^2/4 still replaces the old -2 and x, since the typed text is the
    // whole polynomial.
    const struct {
        std::string keys;
        std::vector<double> coefficients;
        std::string name;
        std::string shown;
    } cases[] = {
        {"1\r(x-1)(x+2)\r", {-2, 1, 1, 0}, "2ND DEGREE EQUATION", "f(x) = x^2 + x - 2"},
        {"1\r  X\r", {0, 1, 0, 0}, "1ST DEGREE EQUATION", "f(x) = x"},
        {"6\r3x^2/4\rM", {0, 0, .75, 0}, "2ND DEGREE EQUATION", "f(x) = .75x^2"},
        {"6\r0x\ro", {0, 0, 0, 0}, "ZERO POLYNOMIAL", "f(x) = 0"},
    };
    for (const auto& c : cases) {
        TestKaldex fresh;
        fresh.kaldex.console.CurrentTitle = "Root Finder Menu";
        // Location 6 is filled in every case, so cases that type 6 meet the modify or overwrite
        // question and those that type 1 do not.
        SetPolynomial(fresh.store(), 6, {-2, 1});
        fresh.store().RootCountTable[6] = 1;
        fresh.store().RootTable[6][1] = RootEntry{2.0, 0.0, 1};
        fresh.terminal.Type(c.keys);
        ASSERT_TRUE(fresh.Run([](Kaldex& k) { InputByCoefficients(k); })) << c.keys;
        const int location = c.keys[0] - '0';
        const auto& stored = fresh.store().CoefficientTable[location];
        EXPECT_EQ(std::vector<double>(stored.begin(), stored.begin() + 4), c.coefficients)
            << c.keys;
        EXPECT_TRUE(
            RowsAre(fresh.screen(), 1,
                    {kTitleRow, "", "Your polynomial is a " + c.name + ", and has the form:", "",
                     c.shown, ""}))
            << c.keys;
        EXPECT_EQ(fresh.store().RootCountTable[6], 1) << c.keys;
    }

    // With the question still open nothing has been stored: the location keeps the degree of x -
    // 2, not that of x^2.
    SetPolynomial(t.store(), 6, {-2, 1});
    t.terminal.Type("6\rx^2\r");
    EXPECT_FALSE(Run());
    EXPECT_TRUE(RowsAre(t.screen(), 5,
                        {"Input the degree of the polynomial (0-50)-->? x^2", "",
                         "There is a polynomial already at this Loc, do you wish to (M)odify it,",
                         "or (O)verwrite from scratch (M/O)-->"}));
    EXPECT_EQ(t.store().DegreeTable[6], 1);

    // (x - 1/3)^2 = x^2 - 2/3x + 1/9. Neither fraction fits a double, and once one coefficient
    // needs it the exact list covers them all, including the plain 1.
    TestKaldex exact;
    exact.terminal.Type("1\r(x - 1/3)^2\r");
    ASSERT_TRUE(exact.Run([](Kaldex& k) { InputByCoefficients(k); }));
    std::vector<std::string> kept;
    for (const mpq_class& v : ExactValuesOf(exact.store(), 1)) kept.push_back(v.get_str());
    EXPECT_EQ(kept, (std::vector<std::string>{"1/9", "-2/3", "1"}));
}

// A polynomial refused at the degree question keeps the location: a marker under the column,
// and only the degree line again, with the text for mending. Above degree 50 is refused as the
// grid's limit; an invalid location asks both questions again, as a bad degree does.
TEST_F(InputByCoefficientsTest, RefusedPolynomialAsksOnlyTheDegreeLineAgain) {
    t.terminal.Type("1\rx^51 - 1\r");
    EXPECT_FALSE(Run());
    EXPECT_TRUE(RowsAre(t.screen(), 3,
                        {"Input the Location of the polynomial (0-10)-->? 1",
                         "Or type the polynomial itself, for example 3x^2 - 2x + 1.",
                         "Input the degree of the polynomial (0-50)-->? x^51 - 1",
                         "    Expected a degree of 50 at most at column 3 ^",
                         "Input the degree of the polynomial (0-50)-->? x^51 - 1"}));
    // The prompt with its blank takes 46 columns, so the text starts at 47 and its third
    // character, the 5 of 51, is at 49. The marker above points there and the cursor waits on the
    // same character.
    EXPECT_EQ(t.screen().CursorColumn(), 49);
    // A new run starts again at the location question, so the answers are typed afresh. Delete
    // then removes the 5 under the cursor, and x^1 - 1 is accepted.
    t.terminal.Type("1\rx^51 - 1\r");
    t.terminal.Feed({keys::kDelete, keys::kEnter});
    ASSERT_TRUE(Run());
    EXPECT_EQ(t.store().DegreeTable[1], 1);
    EXPECT_EQ(Coefficients(1)[1], 1.0);
    EXPECT_EQ(Coefficients(1)[0], -1.0);

    TestKaldex location;
    location.kaldex.console.CurrentTitle = "Root Finder Menu";
    location.terminal.Type("11\rx+1\r");
    EXPECT_FALSE(location.Run([](Kaldex& k) { InputByCoefficients(k); }));
    EXPECT_TRUE(RowsAre(location.screen(), 1,
                        {kTitleRow, "", "Input the Location of the polynomial (0-10)-->?", ""}));
    EXPECT_TRUE(IsEmpty(location.store(), 1));
}

}  // namespace
}  // namespace kaldex
