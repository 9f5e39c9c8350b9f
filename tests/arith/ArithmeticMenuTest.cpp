/*
 * Drives the polynomial arithmetic menu by simulated keys and checks what the user would see and
 * what the store holds afterwards. A test puts operands in locations 1 and 2, feeds an item's
 * digit, Enter and further keys, and lets the run stop where the keys run out. The screen is
 * therefore examined exactly where the program waits for its next key. Results are expected in
 * location 3, and division leaves its remainder in location 4. The tests also pin the refusal
 * flag, the tags of empty, zero and unkept results, and the state after an overflow.
 */
#include "arith/ArithmeticMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "store/RunTimeError.h"
#include "support/ScreenText.h"
#include "support/TestKaldex.h"
#include "ui/UnsavedChanges.h"

namespace kaldex {
namespace {

using test::ColoursAt;
using test::Dump;
using test::RowsAre;
using test::TestKaldex;
using test::TrimmedRow;

constexpr const char* kPause = "PRESS ANY KEY TO CONTINUE";
const KeyCode kEnter = keys::kEnter;

// Chooses a menu item by its digit, then types the given keys; the run ends where the keys run
// out (normally at the pause after the item).
void Choose(TestKaldex& t, const std::string& item, const std::string& typed = "") {
    // The operands must be in the store before this call, because the item runs at once. Run gives
    // false when it stops for want of keys and true when the menu itself returns, as it does on
    // Esc, so the check below also proves that the item did not leave the menu.
    t.terminal.Feed({KeyCode(item), kEnter});
    t.terminal.Type(typed);
    EXPECT_FALSE(t.Run(ArithmeticMenu));
}

bool PauseShown(const Screen& screen) {
    // Searching within the row leaves the column of the text open; only its presence on row 24
    // counts.
    return TrimmedRow(screen, 24).find(kPause) != std::string::npos;
}

// A polynomial from its coefficients (power 0 first) tagged with its degree; none: empty.
void Put(PolynomialStore& store, int location, const std::vector<double>& coefficients) {
    // Clearing first removes higher coefficients that an earlier, longer polynomial may have left,
    // and it is also what makes an empty list mean an empty location.
    ClearLocation(store, location);
    if (coefficients.empty()) return;
    for (std::size_t k = 0; k < coefficients.size(); ++k) {
        store.CoefficientTable[location][k] = coefficients[k];
    }
    // The vector's length sets the degree, even when its last coefficient is 0: {0, 0, 1} has
    // three entries, so the degree is 2 and the tag "2". Degree and tag must agree with the
    // coefficients, since a location is described by all three.
    const int degree = static_cast<int>(coefficients.size()) - 1;
    store.DegreeTable[location] = static_cast<std::int16_t>(degree);
    store.LocationTag[location] = DegreeTag(degree);
}

std::vector<double> Monomial(int degree) {
    // One entry more than the degree, because power 0 takes the first: degree 3 gives {0, 0, 0,
    // 1}.
    std::vector<double> coefficients(degree + 1, 0.0);
    coefficients[degree] = 1.0;
    return coefficients;
}

// Row 1 as the title routine writes it: from column (80 - length) / 2, a half to even.
std::string Centred(const std::string& title) {
    // The bare menu title has 26 characters, so it starts at column 27 after 26 blanks. With ":
    // Subtracting Polynomials" it has 51, and 14.5 goes to the even 14, which leaves 13 blanks.
    // nearbyint rounds this way in the default rounding mode.
    const double column = std::nearbyint((80.0 - static_cast<double>(title.size())) / 2.0);
    return std::string(static_cast<std::size_t>(column) - 1, ' ') + title;
}

// ---------------------------------------------------------------------------------------------
// The menu

TEST(ArithmeticMenu, DrawsTitleMenuAndNoteAndLeavesWithEscWithoutPause) {
    TestKaldex t;
    t.screen().SetRows(50);
    t.screen().SetScreenMode();
    t.terminal.Feed(keys::kEsc);
    EXPECT_TRUE(t.Run(ArithmeticMenu));
    // Esc is the single key read: a pause on the way out would have needed a second one.
    EXPECT_EQ(t.terminal.KeysRead(), 1);
    EXPECT_EQ(TrimmedRow(t.screen(), 1), Centred("Polynomial Arithmetic Menu"));
    const std::string widest = "6. Substitute one polynomial into another";
    const std::string first = "1. Add two polynomials";
    // The highlighted item is padded to the width of the longest item, so that the closing mark
    // stands in the same column whichever item is chosen.
    EXPECT_EQ(TrimmedRow(t.screen(), 3),
              "> " + first + std::string(widest.size() - first.size(), ' ') + " <");
    EXPECT_TRUE(
        RowsAre(t.screen(), 15,
                {"NOTE: To use the division and substitution algorithm, the computer must use the",
                 "4th location in memory. When finished, the 4th location will hold the remainder",
                 "polynomial from the division algorithm."}));
    EXPECT_FALSE(t.screen().CursorVisible());
}

TEST(ArithmeticMenu, EachItemShowsItsSubtitleAndPauses) {
    struct Case {
        std::string item;
        std::string subtitle;
    };
    // Item 5 is not in the table because it stops at its question for the power, not at the pause;
    // the power tests cover it.
    const std::vector<Case> cases = {
        {"1", ": Adding Polynomials"},
        {"2", ": Subtracting Polynomials"},
        {"3", ": Multiplying Polynomials"},
        {"4", ": Dividing Polynomials"},
        {"6", ": Substituting a Polynomial into another"},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        test::SetPolynomial(t.store(), 1, {1, 1});
        test::SetPolynomial(t.store(), 2, {2, 1});
        // The copy is taken after the operands are in place, so the change found below can come
        // only from what the item itself wrote.
        NoteSavedOrLoaded(t.kaldex);
        Choose(t, c.item);
        EXPECT_EQ(TrimmedRow(t.screen(), 1), Centred("Polynomial Arithmetic Menu" + c.subtitle))
            << c.item;
        EXPECT_TRUE(PauseShown(t.screen())) << c.item << "\n" << Dump(t.screen());
        EXPECT_TRUE(ChangedSinceSaveOrLoad(t.kaldex)) << c.item;
    }
}

TEST(ArithmeticMenu, TheChosenItemIsHighlightedWhenTheMenuReturns) {
    TestKaldex t;
    // The blank ends the pause after the item, and the run then stops in the redrawn menu. Item n
    // stands on row n + 2, so item 4 is looked for on row 6 and item 1, no longer marked, on row
    // 3.
    Choose(t, "4", " ");
    EXPECT_EQ(TrimmedRow(t.screen(), 1), Centred("Polynomial Arithmetic Menu"));
    EXPECT_EQ(TrimmedRow(t.screen(), 6).substr(0, 5), "> 4. ");
    EXPECT_EQ(TrimmedRow(t.screen(), 3).substr(0, 5), "  1. ");
    EXPECT_EQ(TrimmedRow(t.screen(), 15).substr(0, 5), "NOTE:");
}

TEST(ArithmeticMenu, AddingShowsBothOperandsTheSumAndItsClass) {
    TestKaldex t;
    // Coefficients go from power 0 upwards: {1, 0, 1} is x^2 + 1 and {2, -3} is -3x + 2. Their
    // constants add to 3, and the other terms pass through unchanged.
    test::SetPolynomial(t.store(), 1, {1, 0, 1});
    test::SetPolynomial(t.store(), 2, {2, -3});
    Choose(t, "1");
    EXPECT_TRUE(RowsAre(t.screen(), 2,
                        {"", "[x^2 + 1] +", "[- 3x + 2] =", "x^2 - 3x + 3", "",
                         "The resulting polynomial is a:", "",
                         "2ND DEGREE EQUATION, and has the form:", "", "x^2 - 3x + 3"}));
}

TEST(ArithmeticMenu, AddingTwoEmptyLocationsLeavesThreeZeroPolynomials) {
    TestKaldex t;
    Choose(t, "1");
    // The operands are checked along with the sum: an empty location used as an operand comes out
    // tagged as the zero polynomial and is no longer empty.
    for (int location : {1, 2, 3}) EXPECT_EQ(t.store().LocationTag[location], "Z") << location;
}

TEST(ArithmeticMenu, RefusedMultiplicationSaysSoAndTheNextOneClearsTheFlag) {
    TestKaldex t;
    // 60 + 41 = 101, one past the highest degree a location can take, so this is the smallest
    // product that must be refused.
    Put(t.store(), 1, Monomial(60));
    Put(t.store(), 2, Monomial(41));
    Choose(t, "3");
    EXPECT_TRUE(RowsAre(t.screen(), 2,
                        {"", "The resulting polynomial will be of a degree greater than 100 ."}));
    EXPECT_EQ(t.kaldex.flags[kRefusedFlag], 1);
    EXPECT_EQ(t.store().LocationTag[3], "");

    // The same store and flags are used again, with the flag still at 1 from the refusal. Now 60 +
    // 1 = 61 fits, and the flag must go back to 0 without help from the test.
    test::SetPolynomial(t.store(), 2, {1, 1});
    Choose(t, "3");
    EXPECT_EQ(t.kaldex.flags[kRefusedFlag], 0);
    EXPECT_EQ(t.store().LocationTag[3], "61");
}

// An overflow ends the operation, not the program: one line says so, every location it was
// writing (the result, the remainder, the work space) is as it was, the pause follows, and then
// the menu with the item highlighted. Nothing is left to take back.
TEST(ArithmeticMenu, AnOverflowEndsTheOperationWithItsLocationsPutBack) {
    struct Case {
        std::string item;
        std::vector<double> f, g;
    };
    const std::vector<Case> cases = {
        {"3", {0, 1e200}, {0, 1e200}},  // x^2 coefficient 1e400
        {"4", {0, 1e300}, {1e-300}},    // quotient 1e600
        {"6", {0, 0, 1}, {1e200, 1}},   // constant term 1e400
    };
    for (const Case& c : cases) {
        TestKaldex t;
        Put(t.store(), 1, c.f);
        Put(t.store(), 2, c.g);
        // Locations 3, 4 and 12 get contents of their own, so that a result, remainder or work
        // value left behind by the broken-off operation would show as a difference. Had they been
        // empty, a location merely cleared would pass for one put back.
        Put(t.store(), 3, {7});
        Put(t.store(), 4, {0, 8});
        Put(t.store(), 12, {9});
        // A full copy, compared below as a whole, so that a stray write to a location not named
        // here is caught too.
        const PolynomialStore before = t.store();
        Choose(t, c.item);
        EXPECT_TRUE(PauseShown(t.screen())) << c.item << Dump(t.screen());
        EXPECT_NE(
            Dump(t.screen()).find("Overflow error: a value is beyond the range of a double.\n"),
            std::string::npos)
            << c.item << Dump(t.screen());
        EXPECT_TRUE(t.store() == before) << c.item;
        EXPECT_TRUE(t.kaldex.changes.done.empty()) << c.item;

        // A second run from the same store adds the key that ends the pause; the first had to stop
        // at the pause to examine the message. The highlighted item's row is 2 plus its digit, and
        // the terminal must not have ended.
        TestKaldex after;
        after.store() = before;
        Choose(after, c.item, " ");
        EXPECT_EQ(TrimmedRow(after.screen(), 1), Centred("Polynomial Arithmetic Menu")) << c.item;
        EXPECT_TRUE(after.screen().At(2 + std::stoi(c.item), 1).character == '>') << c.item;
        EXPECT_FALSE(after.terminal.ended) << c.item;
    }
}

TEST(ArithmeticMenu, ItemsSevenToNineReachTheSharedScreens) {
    struct Case {
        std::string item, subtitle;
    };
    const std::vector<Case> cases = {
        {"7", ": Imputing by coefficients"},
        {"8", ": Changing Polynomials' Locations"},
        {"9", ": Displaying Polynomials"},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        // No further keys are typed, so each shared screen stops at its first wait for a key, and
        // its title on row 1 is enough to show that the right one was reached.
        Choose(t, c.item);
        EXPECT_EQ(TrimmedRow(t.screen(), 1), Centred("Polynomial Arithmetic Menu" + c.subtitle))
            << c.item;
    }
}

// ---------------------------------------------------------------------------------------------
// Division

TEST(DivisionScreen, RemainderFormForASyntheticDivision) {
    TestKaldex t;
    // (x^2 - 1) / (x - 1) is x + 1 with nothing over. The remainder is still written out, as (0) /
    // (x - 1), and location 4 holds a constant 0 tagged "0", not the tag "Z" that an empty operand
    // receives.
    test::SetPolynomial(t.store(), 1, {-1, 0, 1});
    test::SetPolynomial(t.store(), 2, {-1, 1});
    Choose(t, "4");
    EXPECT_TRUE(RowsAre(t.screen(), 2,
                        {"", "(x^2 - 1) /", "(x - 1) =", "", "(x + 1) + (0) / (x - 1)", "",
                         "The resulting polynomial is a", "",
                         "1ST DEGREE EQUATION, and has the form:", "", "x + 1 + R(x)/Q(x)", ""}));
    EXPECT_EQ(t.store().LocationTag[4], "0");
}

// A quotient whose text ends within a dozen columns of the line's end: the note after it goes
// whole to the next line.
TEST(DivisionScreen, TheRemainderNoteIsNotSplitAtTheEndOfALine) {
    TestKaldex t;
    // Below 2^53, so the double holds it exactly and its text has all 16 digits. Dividing by x
    // only moves each coefficient down one power, which makes the quotient's text 74 columns wide;
    // the note takes 12 more and would run past column 80.
    const double big = 1234567890123456;
    test::SetPolynomial(t.store(), 1, {1, 1234567890, big, big, big});
    test::SetPolynomial(t.store(), 2, {0, 1});
    Choose(t, "4");
    const std::string quotient =
        "1234567890123456x^3 + 1234567890123456x^2 + 1234567890123456x + 1234567890";
    EXPECT_TRUE(RowsAre(t.screen(), 14, {quotient, " + R(x)/Q(x)", ""})) << Dump(t.screen());
}

TEST(DivisionScreen, FactorMessageWithIsHighlighted) {
    TestKaldex t;
    test::SetPolynomial(t.store(), 1, {2, 0, 4});
    test::SetPolynomial(t.store(), 2, {2});
    Choose(t, "4");
    EXPECT_TRUE(
        RowsAre(t.screen(), 2,
                {"", "(4x^2 + 2) /", "(2) =", "", "(2x^2 + 1)", "", "The resulting polynomial is a",
                 "", "2ND DEGREE EQUATION, and has the form:", "", "2x^2 + 1", "",
                 "The 2nd polynomial IS a factor of the first.", ""}));
    const test::Colours normal{15, 1}, highlight{1, 7};
    // "The 2nd polynomial " takes 19 columns, so IS stands in columns 20 and 21. The blanks on
    // either side are checked as well, to show that the highlight starts and ends with the word.
    EXPECT_EQ(ColoursAt(t.screen(), 14, 19), normal);
    EXPECT_EQ(ColoursAt(t.screen(), 14, 20), highlight);
    EXPECT_EQ(ColoursAt(t.screen(), 14, 21), highlight);
    EXPECT_EQ(ColoursAt(t.screen(), 14, 22), normal);
}

TEST(DivisionScreen, ZeroDivisorsAndTheRefusal) {
    struct Case {
        std::string name;
        bool dividendEmpty;
        std::vector<std::string> rows;  // from row 2
        std::int16_t flag;
    };
    // A nonzero constant over zero is undefined, and zero over zero is indeterminate. Neither
    // counts as a refusal, so the flag is 0 in both cases.
    const std::vector<Case> cases = {
        {"5 by an empty location",
         false,
         {"", "(5) /", "(0) =", "", "(Undefined)", "", "The resulting polynomial is a", "",
          "UNDEFINED, and has the form:", "", "Undefined", ""},
         0},
        {"empty by empty",
         true,
         {"", "(0) /", "(0) =", "", "(Indeterminate)", "", "The resulting polynomial is a", "",
          "INDETERMINATE, and has the form:", "", "Indeterminate", ""},
         0},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        if (!c.dividendEmpty) test::SetPolynomial(t.store(), 1, {5});
        Choose(t, "4");
        EXPECT_TRUE(RowsAre(t.screen(), 2, c.rows)) << c.name;
        // The empty divisor and the remainder both end as zero polynomials, while location 3 stays
        // empty: the word shown as the quotient is for the screen and is not stored as a result.
        EXPECT_EQ(t.store().LocationTag[2], "Z") << c.name;
        EXPECT_EQ(t.store().LocationTag[3], "") << c.name << ": never kept";
        EXPECT_EQ(t.store().LocationTag[4], "Z") << c.name;
        EXPECT_EQ(t.kaldex.flags[kRefusedFlag], c.flag) << c.name;
    }
}

TEST(DivisionScreen, SmallerDividendIsRefused) {
    TestKaldex t;
    // Degree 1 divided by degree 2. Unlike a division by zero, this sets the flag and leaves
    // locations 3 and 4 empty, so no remainder is written either.
    test::SetPolynomial(t.store(), 1, {1, 1});
    test::SetPolynomial(t.store(), 2, {0, 0, 1});
    Choose(t, "4");
    EXPECT_TRUE(RowsAre(
        t.screen(), 2,
        {"", "The 1st polynomial's degree is smaller than the 2nd polynomial's degree.", ""}));
    EXPECT_EQ(t.kaldex.flags[kRefusedFlag], 1);
    EXPECT_EQ(t.store().LocationTag[3], "");
    EXPECT_EQ(t.store().LocationTag[4], "");
}

// ---------------------------------------------------------------------------------------------
// Power

TEST(PowerScreen, OffersTheBoundForTheKindOfPolynomial) {
    struct Case {
        std::string name;
        std::vector<double> f;  // none: location 1 is empty
        std::string offer, fText;
    };
    // For degree n the bound is the whole part of 100 / n, which keeps the result within degree
    // 100: 50 for degree 2, 33 for degree 3. For -2 it is 1023, since 2^1024 is beyond a double.
    // The constants 0 and 1 cannot outgrow the range, so a real power is offered, and an empty
    // location counts as 0.
    const std::vector<Case> cases = {
        {"x^2 + 1", {1, 0, 1}, "positive integer power from 0 to 50 .", "f(x) = x^2 + 1"},
        {"x^3", Monomial(3), "positive integer power from 0 to 33 .", "f(x) = x^3"},
        {"-2", {-2}, "positive integer power from 0 to 1023 .", "f(x) = -2"},
        {"empty", {}, "real power from -1D+308 to 1D+308 .", "f(x) = 0"},
        {"1", {1}, "real power from -1D+308 to 1D+308 .", "f(x) = 1"},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        Put(t.store(), 1, c.f);
        Choose(t, "5");
        EXPECT_TRUE(RowsAre(t.screen(), 2,
                            {"", c.fText, "", "You can raise this polynomial to a", c.offer, "",
                             "Input the power, p-->?"}))
            << c.name;
    }
}

TEST(PowerScreen, RefusalsShowTheirMessagesAndTheQuestionIsAskedAgainInPlace) {
    struct Case {
        std::string typed;
        std::vector<std::string> messages;
    };
    // With x^2 + 1 the bound is 50, so 51 is just too large. 1D+400 is beyond a double and must
    // still be refused like any large number, not end the operation. A negative and a fractional
    // power share the other message.
    const std::vector<Case> cases = {
        {"51", {"Input error!  Your value for abs(p) must be < 50", "please input again!"}},
        {"1D+400", {"Input error!  Your value for abs(p) must be < 50", "please input again!"}},
        {"-1",
         {"Input Error! Your value for p must be an integer greater than zero.  Please",
          "input again!"}},
        {"2.5",
         {"Input Error! Your value for p must be an integer greater than zero.  Please",
          "input again!"}},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        test::SetPolynomial(t.store(), 1, {1, 0, 1});
        // Kept to show that a refused power leaves tags and coefficients alone while the question
        // is still open.
        const PolynomialStore before = t.store();
        Choose(t, "5", c.typed + "\r");
        EXPECT_TRUE(RowsAre(
            t.screen(), 8, {"Input the power, p-->? " + c.typed, "", c.messages[0], c.messages[1]}))
            << c.typed;
        EXPECT_TRUE(PauseShown(t.screen())) << c.typed;
        EXPECT_EQ(t.store().LocationTag, before.LocationTag) << "nothing changes yet";
        EXPECT_EQ(t.store().CoefficientTable, before.CoefficientTable);

        // A key ends the pause: the rows below the offer are blank and the question is back.
        TestKaldex again;
        test::SetPolynomial(again.store(), 1, {1, 0, 1});
        // The blank after the Enter is the key that ends the pause. The question must return on
        // the same row 8 with the typed power gone, and the message rows under it must be wiped.
        Choose(again, "5", c.typed + "\r ");
        EXPECT_TRUE(RowsAre(again.screen(), 6,
                            {"positive integer power from 0 to 50 .", "", "Input the power, p-->?",
                             "", "", "", "", "", "", "", ""}))
            << c.typed << "\n"
            << Dump(again.screen());
        EXPECT_FALSE(PauseShown(again.screen()));
    }
}

TEST(PowerScreen, ASwitchToTwentyFiveRowsAtTheRefusalPauseKeepsTheQuestionOnTheScreen) {
    // In 50 rows a long f leaves the question below row 25; F4 at the pause after a refusal
    // takes the screen back to 25 rows, and the question must come back where it can be seen.
    const std::vector<double> f(101, 123456.789);
    // The run without F4 is the control: it proves that the question really lies below row 25 in
    // 50 rows, without which the other run would show nothing.
    for (bool switched : {false, true}) {
        TestKaldex t;
        t.screen().SetRows(50);
        t.screen().SetScreenMode();
        Put(t.store(), 1, f);
        t.terminal.Feed({KeyCode("5"), kEnter});
        t.terminal.Type("2\r");
        if (switched) t.terminal.Feed(FunctionKey(4));
        t.terminal.Type(" ");
        EXPECT_FALSE(t.Run(ArithmeticMenu));
        const Screen& screen = t.screen();
        if (!switched) {
            ASSERT_GT(screen.CursorRow(), 25) << "the case needs a question below row 25";
            continue;
        }
        ASSERT_EQ(screen.Rows(), 25);
        // The cursor must lie inside the scrolling window as well as on the screen, and the row it
        // is on must hold the question, so that the next power is typed where the user sees it.
        EXPECT_GE(screen.CursorRow(), screen.WindowTop());
        EXPECT_LE(screen.CursorRow(), screen.WindowBottom());
        EXPECT_EQ(TrimmedRow(screen, screen.CursorRow()), "Input the power, p-->?") << Dump(screen);
    }
}

TEST(PowerScreen, AcceptedPowerShowsTheResultAndEmptiesLocationTwo) {
    TestKaldex t;
    test::SetPolynomial(t.store(), 1, {1, 0, 1});
    test::SetPolynomial(t.store(), 2, {7});
    // Two refusals, each with a blank to end its pause, come before the accepted 2, so the result
    // must be drawn correctly after the question has been asked three times.
    Choose(t, "5", "51\r -1\r 2\r");
    EXPECT_TRUE(
        RowsAre(t.screen(), 2,
                {"", "(x^2 + 1) ^ 2 =", "", "(x^4 + 2x^2 + 1)", "", "The resulting polynomial is a",
                 "", "4TH DEGREE EQUATION, and has the form:", "", "x^4 + 2x^2 + 1", ""}));
    // The 7 put there beforehand is gone: the power uses location 2 for its work and leaves it
    // empty, so a polynomial kept there does not survive.
    EXPECT_EQ(t.store().LocationTag[2], "");
    EXPECT_EQ(t.store().LocationTag[3], "4");
}

TEST(PowerScreen, ZeroToThePowerZeroOrNegativeIsShownThenEmptied) {
    struct Case {
        std::string typed, shownPower, text, name;
    };
    const std::vector<Case> cases = {
        {"0", "0", "Indeterminate", "INDETERMINATE"},
        {"-1", "-1", "Undefined", "UNDEFINED"},
    };
    for (const Case& c : cases) {
        // Location 1 is left empty and so counts as 0, for which real powers are accepted. That is
        // why -1 gets through here although it is refused for x^2 + 1.
        TestKaldex t;
        Choose(t, "5", c.typed + "\r");
        EXPECT_TRUE(RowsAre(
            t.screen(), 2,
            {"", "(0) ^ " + c.shownPower + " =", "", "(" + c.text + ")", "",
             "The resulting polynomial is a", "", c.name + ", and has the form:", "", c.text, ""}))
            << c.typed;
        EXPECT_EQ(t.store().LocationTag[1], "Z");
        EXPECT_EQ(t.store().LocationTag[2], "");
        // The word is shown in place of a polynomial, but location 3 ends empty, so a later
        // operation cannot take it as an operand.
        EXPECT_EQ(t.store().LocationTag[3], "") << "never kept";
    }
}

// ---------------------------------------------------------------------------------------------
// Substitution

TEST(SubstitutionScreen, Table) {
    struct Case {
        std::string name;
        std::vector<double> f, g;  // none: the location is empty
        std::vector<std::string> rows;
        std::string resultTag;
        std::int16_t flag;
    };
    // (x + 1)^2 gives x^2 + 2x + 1. Degrees 11 and 10 multiply to 110, past 100, so that case is
    // refused and stores nothing. Putting 3 into x^2 - 1 gives 9 - 1 = 8, a constant tagged "0".
    // An empty f gives 0, also tagged "0" and not "Z".
    const std::vector<Case> cases = {
        {"x + 1 into x^2",
         {0, 0, 1},
         {1, 1},
         {"", "f(x) = x^2", "g(x) = x + 1", "f[g(x)] = x^2 + 2x + 1", "",
          "The resulting polynomial is a", "", "2ND DEGREE EQUATION, and has the form:", "",
          "x^2 + 2x + 1", ""},
         "2",
         0},
        {"degree 10 into degree 11",
         Monomial(11),
         Monomial(10),
         {"", "f(x) = x^11", "g(x) = x^10", "f[g(x)] is of a degree > 100 .", ""},
         "",
         1},
        {"the constant 3 into x^2 - 1",
         {-1, 0, 1},
         {3},
         {"", "f(x) = x^2 - 1", "g(x) = 3", "f[g(x)] = 8"},
         "0",
         0},
        {"anything into an empty f",
         {},
         {1, 1},
         {"", "f(x) = 0", "g(x) = x + 1", "f[g(x)] = 0"},
         "0",
         0},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        Put(t.store(), 1, c.f);
        Put(t.store(), 2, c.g);
        // Location 4 is filled beforehand so that the check for an empty scratch means something,
        // in the refused case too.
        test::SetPolynomial(t.store(), 4, {9, 9});
        // 7 is neither of the values expected, so a run that failed to set the flag would be
        // noticed whether 0 or 1 is due.
        t.kaldex.flags[kRefusedFlag] = 7;
        Choose(t, "6");
        EXPECT_TRUE(RowsAre(t.screen(), 2, c.rows)) << c.name;
        EXPECT_EQ(t.store().LocationTag[3], c.resultTag) << c.name;
        EXPECT_EQ(t.store().LocationTag[4], "") << c.name << ": the scratch is left empty";
        EXPECT_EQ(t.kaldex.flags[kRefusedFlag], c.flag) << c.name;
    }
}

}  // namespace
}  // namespace kaldex
