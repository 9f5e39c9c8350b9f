/*
 * Plays whole sessions of the roots input screen and checks what they leave on the screen, in the
 * store's tables and in the changed state. The fixture queues the answers, the key for the pause
 * and the grid's keys on one terminal, then runs InputByRoots over them. The run comes back false
 * in the tests whose keys end while the routine still waits for one, and true when the routine
 * finishes, even by refusing. A location that is to be overwritten or left alone is filled before
 * the run.
 */
#include "generate/InputByRoots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScreenText.h"
#include "support/TestKaldex.h"
#include "ui/UnsavedChanges.h"

namespace kaldex {

// Found by the test framework through the type's namespace; internal to this file.
static void PrintTo(const RootEntry& e, std::ostream* out) {
    *out << "(" << e.real << ", " << e.imaginary << ", " << e.multiplicity << ")";
}

namespace test {
namespace {

// A location's list starts at entry 1, so entry 0 is passed over, and RootCountTable alone says
// where it ends. A count of 5 gives entries 1 to 5 and a count of 0 an empty vector; leftovers
// behind the count do not show here.
std::vector<RootEntry> RootList(const PolynomialStore& store, int location) {
    const int count = store.RootCountTable[location];
    return {store.RootTable[location].begin() + 1, store.RootTable[location].begin() + 1 + count};
}

// The keys that type the rows into the root grid: each cell's text replaces the "0" or "1" it
// starts with (an empty text keeps it), Tab moves right, Enter opens the next row (in the same
// column, so two Shift-Tabs go back), Esc ends.
std::vector<KeyCode> GridKeys(const std::vector<std::vector<std::string>>& rows) {
    // For example, the rows {"-4", "", "2"} and {"1", "5", "5"} become -4 Tab Tab 2 Enter
    // Shift-Tab Shift-Tab 1 Tab 5 Tab 5 Esc.
    std::vector<KeyCode> keys;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            keys.push_back(keys::kEnter);
            keys.push_back(keys::kShiftTab);
            keys.push_back(keys::kShiftTab);
        }
        for (std::size_t column = 0; column < 3; ++column) {
            // A Tab goes before the second and third cell but not after the last, so a row ends in
            // the multiplicity column. The two Shift-Tabs above count on that.
            if (column > 0) keys.push_back(keys::kTab);
            for (const KeyCode& key : Typed(rows[i][column])) keys.push_back(key);
        }
    }
    keys.push_back(keys::kEsc);
    return keys;
}

struct RootsScreen : ::testing::Test {
    RootsScreen() { t.kaldex.console.CurrentTitle = "Input Polynomials Menu"; }
    // The answers before the explanation, a key at its pause, then the grid.
    bool Enter(const std::string& answers, const std::vector<std::vector<std::string>>& rows) {
        // The answers bring their own Enter, and a "y" too where the location is taken. They must
        // be queued before the grid's keys, or the questions would swallow those.
        t.terminal.Type(answers + " ");
        t.terminal.Feed(GridKeys(rows));
        return t.Run(InputByRoots);
    }
    TestKaldex t;
};

TEST_F(RootsScreen, ExplanationAsWritten) {
    // With just the location typed, the keys run out at the pause, which keeps the explanation on
    // the screen to be read.
    t.terminal.Type("3\r");
    EXPECT_FALSE(t.Run(InputByRoots));
    EXPECT_EQ(TrimmedRow(t.screen(), 1),
              std::string(18, ' ') + "Input Polynomials Menu: Inputting by roots");
    EXPECT_TRUE(
        RowsAre(t.screen(), 2,
                {"",
                 "This routine will enable you to create a polynomial just by specifying the",
                 "roots of the polynomial and the multiplicity's of those roots.  You can specify",
                 "real AND imaginary parts to the roots.  If the conjugate of a root is not input",
                 "then it is assumed to be a root with the same multiplicity in order to preserve",
                 "real coefficients (M stands for multiplicity, multiplicity 2 is: M = 2).  Ex:",
                 "A polynomial is input with the following roots:",
                 "x = -4, M = 2;  x = 1 + 5i, M = 5;  x = -10 + 2i, M = 1",
                 "                                    x = -10 - 2i, M = 3",
                 "The program will build an equation of 18th degree with the following roots:",
                 "x = -4, M = 2;  x = 1 + 5i, M = 5;  x = -10 + 2i, M = 3",
                 "                x = 1 - 5i, M = 5;  x = -10 - 2i, M = 3",
                 "When inputing complex conjugates, they must be exactly, character per character,",
                 "be input the same.  Ex:",
                 "x = -1 + 1.414213562373095i",
                 "x = -1 - 1.414213562373i",
                 "this example will NOT register as a complex conjugate.",
                 "",
                 "If at any time the building of an equation will result in the polynomials'",
                 "degree becoming > 100, then an alert will be displayed saying that the",
                 "polynomial cannot be created.",
                 "",
                 std::string(27, ' ') + "PRESS ANY KEY TO CONTINUE"}));
}

TEST_F(RootsScreen, EntryScreenHeadsTheGrid) {
    // The extra blank passes the pause; the keys then end in the untouched grid.
    t.terminal.Type("3\r ");
    EXPECT_FALSE(t.Run(InputByRoots));
    EXPECT_TRUE(RowsAre(
        t.screen(), 2,
        {"", "Press the <Esc> key when finished editing this polynomial.  Press <TAB> to move",
         "right, Shift-<TAB> to move left.", "The Location is: 3 .", "",
         std::string(9, ' ') + "Re[r(n)]" + std::string(22, ' ') + "Im[r(n)]" +
             std::string(22, ' ') + "M =",
         ""}));
    EXPECT_EQ(RowText(t.screen(), 5).substr(0, 21), "The Location is: 3 . ");
    EXPECT_EQ(RowText(t.screen(), 9).substr(0, 5), "n = 1") << "the grid starts on row 9";
}

TEST_F(RootsScreen, WorkedExampleShowsPolynomialAndRootList) {
    // The empty text in the third row keeps its multiplicity of 1, which the typed conjugate with
    // 3 then raises to 3. The degree is 2 for -4, 2 × 5 for 1 ± 5i and 2 × 3 for -10 ± 2i,
    // together 18.
    ASSERT_TRUE(
        Enter("3\r", {{"-4", "", "2"}, {"1", "5", "5"}, {"-10", "2", ""}, {"-10", "-2", "3"}}));
    EXPECT_EQ(t.store().DegreeTable[3], 18);
    EXPECT_EQ(t.store().LocationTag[3], "18");
    EXPECT_EQ(
        RootList(t.store(), 3),
        (std::vector<RootEntry>{{-4, 0, 2}, {1, 5, 5}, {1, -5, 5}, {-10, 2, 3}, {-10, -2, 3}}));
    EXPECT_TRUE(ChangedSinceSaveOrLoad(t.kaldex));
    // The root list follows the polynomial's text, however many lines that takes.
    int row = 6;
    while (row < 24 && TrimmedRow(t.screen(), row) != "") ++row;
    // The search above stops at the blank row behind the polynomial, so the expected rows begin
    // with "". The roots are padded to the longest, "x = -10 + 2i" with its 12 characters, which
    // puts the multiplicities in one column.
    EXPECT_TRUE(RowsAre(t.screen(), row,
                        {"", "x = -4      , M = 2", "x = 1 + 5i  , M = 5", "x = 1 - 5i  , M = 5",
                         "x = -10 + 2i, M = 3", "x = -10 - 2i, M = 3", ""}));
    EXPECT_EQ(TrimmedRow(t.screen(), 3).substr(0, 21), "Your polynomial is a ");
    EXPECT_EQ(TrimmedRow(t.screen(), 5).substr(0, 12), "f(x) = x^18 ");
}

TEST_F(RootsScreen, EscAtOnceGivesX) {
    // A new row holds 0, 0 and 1, so Esc without typing still enters the root 0 once, which gives
    // the polynomial x of degree 1.
    ASSERT_TRUE(Enter("0\r", {{"", "", ""}}));
    EXPECT_EQ(t.store().LocationTag[0], "1");
    EXPECT_EQ(RootList(t.store(), 0), (std::vector<RootEntry>{{0, 0, 1}}));
    EXPECT_TRUE(RowsAre(t.screen(), 5, {"f(x) = x", "", "x = 0, M = 1"}));
}

TEST_F(RootsScreen, AllMultiplicitiesZeroGiveTheZeroPolynomialWithoutRoots) {
    // The location starts out as 1 + x with the root -1, so that a tag, count or root entry the
    // routine failed to reset would show up below. Being taken, it also needs the "y" after the
    // location.
    SetPolynomial(t.store(), 8, {1, 1});
    t.store().RootCountTable[8] = 1;
    t.store().RootTable[8][1] = RootEntry{-1, 0, 1};
    ASSERT_TRUE(Enter("8\ry", {{"2", "", "0"}, {"1", "1", "0"}}));
    EXPECT_EQ(t.store().LocationTag[8], "Z");
    EXPECT_EQ(t.store().RootCountTable[8], 0);
    // Lowering the count to 0 is not enough: the old entry itself must be back at its default.
    EXPECT_EQ(t.store().RootTable[8][1], RootEntry{});
    EXPECT_TRUE(RowsAre(
        t.screen(), 2,
        {"", "Your polynomial is a ZERO POLYNOMIAL, and has the form:", "", "f(x) = 0", "", ""}));
}

TEST_F(RootsScreen, DegreeAbove100IsRefusedWithTheLocationAsBefore) {
    SetPolynomial(t.store(), 5, {1, 2});
    t.store().RootCountTable[5] = 1;
    t.store().RootTable[5][1] = RootEntry{4, 0, 1};
    // Declares the store as filled here to be the saved state, so that the last check sees nothing
    // but what the run itself did.
    NoteSavedOrLoaded(t.kaldex);
    const PolynomialStore before = t.store();
    // 12 lies outside 0 to 10 and is asked again, then 5 is taken and a capital Y accepted. The
    // third row keeps multiplicity 1, so the degree is 50 + 50 + 1 = 101, one more than allowed.
    ASSERT_TRUE(Enter("12\r5\rY", {{"1", "", "50"}, {"2", "", "50"}, {"3", "", ""}}));
    EXPECT_TRUE(
        RowsAre(t.screen(), 2,
                {"", "The degree of the polynomial that you are trying to create will be 101,",
                 "which is greater than the maximum allowable degree of 100.",
                 "Note: Current polynomial at location 5  has not been touched.", ""}));
    EXPECT_EQ(t.store().CoefficientTable[5], before.CoefficientTable[5]);
    EXPECT_EQ(t.store().DegreeTable[5], before.DegreeTable[5]);
    EXPECT_EQ(t.store().LocationTag[5], before.LocationTag[5]);
    EXPECT_EQ(t.store().RootCountTable[5], before.RootCountTable[5]);
    EXPECT_EQ(t.store().RootTable[5], before.RootTable[5]);
    EXPECT_FALSE(ChangedSinceSaveOrLoad(t.kaldex));
}

TEST_F(RootsScreen, NoAtOverwriteQuestionChangesNothing) {
    SetPolynomial(t.store(), 4, {1, 2, 3});
    NoteSavedOrLoaded(t.kaldex);
    const PolynomialStore before = t.store();
    // The "x" is one key too many: it must still be waiting when the "n" has ended the routine.
    t.terminal.Type("4\rnx");
    ASSERT_TRUE(t.Run(InputByRoots));
    EXPECT_TRUE(RowsAre(t.screen(), 2,
                        {"", "Input the Location of the polynomial (0-10)-->? 4", "",
                         "There is a polynomial already at this location, do you really wish to",
                         "overwrite it? (y/n)-->n", ""}));
    EXPECT_EQ(t.store().CoefficientTable, before.CoefficientTable);
    EXPECT_EQ(t.store().LocationTag, before.LocationTag);
    EXPECT_EQ(t.terminal.KeysLeft(), 1u);
    EXPECT_FALSE(ChangedSinceSaveOrLoad(t.kaldex));
}

}  // namespace
}  // namespace test
}  // namespace kaldex
