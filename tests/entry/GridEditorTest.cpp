/*
 * Checks the grid editor in two layers. MoveInGrid is called directly, without a terminal: a table
 * of key lists drives a GridState from its default and compares the resulting position and scroll
 * window. EditGrid runs on a scripted terminal over an array of RootEntry records, and those tests
 * read the drawn rows, the colours and the values stored back. Keys have to be fed before Run, and
 * an expected false from Run means that the script ended during an edit, which leaves the screen
 * as it was at that moment.
 */
#include "entry/GridEditor.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/ScreenText.h"
#include "support/TestKaldex.h"

namespace kaldex {
namespace {

using keys::kDown, keys::kEnter, keys::kEsc, keys::kPgDn, keys::kPgUp, keys::kShiftTab, keys::kTab,
    keys::kUp;
using test::Colours;
using test::ColoursAt;
using test::TestKaldex;
using test::Typed;

std::vector<KeyCode> Repeat(const KeyCode& key, int times) {
    return std::vector<KeyCode>(static_cast<std::size_t>(times), key);
}
// Extends its own copy of a, so calls can be nested to build longer scripts.
std::vector<KeyCode> Then(std::vector<KeyCode> a, const std::vector<KeyCode>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// rowLimit counts rows, so 3 lets the cursor reach row 2 at most, while visible is how many are
// shown at once. The screen tests read from row 8 on, so a change of top has to be made there too.
GridLayout Layout(GridMode mode, int rowLimit, int visible) {
    GridLayout layout;
    layout.mode = mode;
    layout.rowLimit = rowLimit;
    layout.top = 8;
    layout.visible = visible;
    return layout;
}

struct MoveCase {
    const char* name;
    GridLayout layout;
    std::vector<KeyCode> keys;
    // row counts from 0 and column from 1. last is the highest row opened so far, first the row at
    // the top of the window, and shown the smaller of last + 1 and visible. Six open rows with
    // visible 3 and the cursor on the last give last 5, first 3, shown 3.
    GridState expected;  // row, column, last, first, shown
};
void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

class GridMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(GridMoves, StateAfterKeys) {
    const MoveCase& c = GetParam();
    // The default is row 0, column 1, with only that row open.
    GridState state;
    for (const KeyCode& key : c.keys) MoveInGrid(state, key, c.layout);
    EXPECT_EQ(state.row, c.expected.row);
    EXPECT_EQ(state.column, c.expected.column);
    EXPECT_EQ(state.last, c.expected.last);
    EXPECT_EQ(state.first, c.expected.first);
    EXPECT_EQ(state.shown, c.expected.shown);
}

constexpr GridMode One = GridMode::OneColumn;
constexpr GridMode Three = GridMode::ThreeColumns;

// Enter on the last open row opens the next one; Up and Down stay among open rows and wrap. A page
// step is visible - 1, which keeps the old row in view. With visible 5, nine Enters give row 9,
// first 5, and six Ups row 3, first 3. PgDn then goes to 3 + 4 = 7 with first still 3; another
// would reach 11 and stops at 9. PgUp from row 9 goes to 5, 1, then 0.
INSTANTIATE_TEST_SUITE_P(
    Table, GridMoves,
    ::testing::Values(
        MoveCase{
            "EnterOpensRowsOneAtATime", Layout(One, 5, 10), Repeat(kEnter, 2), {2, 1, 2, 0, 3}},
        MoveCase{"EnterStopsAtTheRowLimit", Layout(One, 3, 10), Repeat(kEnter, 5), {2, 1, 2, 0, 3}},
        MoveCase{"TabIsEnterInOneColumn", Layout(One, 5, 10), {kTab, kTab}, {2, 1, 2, 0, 3}},
        MoveCase{"EnterOnOpenRowMovesWithoutOpening",
                 Layout(One, 5, 10),
                 {kEnter, kUp, kEnter},
                 {1, 1, 1, 0, 2}},
        MoveCase{"EnterScrollsPastTheVisibleRows",
                 Layout(One, 20, 3),
                 Repeat(kEnter, 5),
                 {5, 1, 5, 3, 3}},
        MoveCase{"DownWrapsToTheTop",
                 Layout(One, 20, 3),
                 Then(Repeat(kEnter, 5), {kDown}),
                 {0, 1, 5, 0, 3}},
        MoveCase{"DownNeverOpensARow", Layout(One, 5, 10), {kDown, kDown}, {0, 1, 0, 0, 1}},
        MoveCase{"DownScrollsWithinOpenRows",
                 Layout(One, 20, 3),
                 Then(Repeat(kEnter, 5), {kDown, kDown, kDown, kDown}),
                 {3, 1, 5, 1, 3}},
        MoveCase{"UpWrapsToTheLastRowScrolled",
                 Layout(One, 20, 3),
                 Then(Repeat(kEnter, 5), {kDown, kUp}),
                 {5, 1, 5, 3, 3}},
        MoveCase{"UpWrapsScrolledWithOneRowMoreThanShown",
                 Layout(One, 20, 3),
                 Then(Repeat(kEnter, 3), {kDown, kUp}),
                 {3, 1, 3, 1, 3}},
        MoveCase{"UpWrapsWithoutScrollWhenAllVisible",
                 Layout(One, 5, 10),
                 {kEnter, kEnter, kUp, kUp, kUp},
                 {2, 1, 2, 0, 3}},
        MoveCase{"UpScrollsBack",
                 Layout(One, 20, 3),
                 Then(Repeat(kEnter, 5), Repeat(kUp, 3)),
                 {2, 1, 5, 2, 3}},
        MoveCase{"ShiftTabIsUpInOneColumn",
                 Layout(One, 5, 10),
                 {kEnter, kShiftTab, kShiftTab},
                 {1, 1, 1, 0, 2}},
        MoveCase{"PgDnToLastWhenAllVisible",
                 Layout(One, 5, 5),
                 {kEnter, kEnter, kUp, kUp, kPgDn},
                 {2, 1, 2, 0, 3}},
        MoveCase{"PgDnByAPage",
                 Layout(One, 20, 5),
                 Then(Repeat(kEnter, 9), Repeat(kUp, 6)),
                 {3, 1, 9, 3, 5}},
        MoveCase{"PgDnOldRowBecomesTop",
                 Layout(One, 20, 5),
                 Then(Repeat(kEnter, 9), Then(Repeat(kUp, 6), {kPgDn})),
                 {7, 1, 9, 3, 5}},
        MoveCase{"PgDnNearEndGoesToLast",
                 Layout(One, 20, 5),
                 Then(Repeat(kEnter, 9), Then(Repeat(kUp, 6), {kPgDn, kPgDn})),
                 {9, 1, 9, 5, 5}},
        MoveCase{"PgUpKeepsFirstWhenNotAbove",
                 Layout(One, 20, 5),
                 Then(Repeat(kEnter, 9), {kPgUp}),
                 {5, 1, 9, 5, 5}},
        MoveCase{"PgUpNearTopSetsFirst",
                 Layout(One, 20, 5),
                 Then(Repeat(kEnter, 9), {kPgUp, kPgUp}),
                 {1, 1, 9, 1, 5}},
        MoveCase{"PgUpStopsAtZero",
                 Layout(One, 20, 5),
                 Then(Repeat(kEnter, 9), {kPgUp, kPgUp, kPgUp}),
                 {0, 1, 9, 0, 5}},
        MoveCase{"PgUpFarDownMovesFirstUp",
                 Layout(One, 40, 5),
                 Then(Repeat(kEnter, 29), Repeat(kUp, 4)),
                 {25, 1, 29, 25, 5}},
        MoveCase{"PgUpFarDownFollowsRow",
                 Layout(One, 40, 5),
                 Then(Repeat(kEnter, 29), Then(Repeat(kUp, 4), {kPgUp})),
                 {21, 1, 29, 21, 5}},
        MoveCase{"TabAcrossThreeColumns", Layout(Three, 5, 10), Repeat(kTab, 4), {0, 3, 0, 0, 1}},
        MoveCase{"ShiftTabBackToFirstColumn",
                 Layout(Three, 5, 10),
                 Then(Repeat(kTab, 2), Repeat(kShiftTab, 3)),
                 {0, 1, 0, 0, 1}},
        MoveCase{"EnterKeepsColumnInThreeColumns",
                 Layout(Three, 5, 10),
                 {kTab, kEnter},
                 {1, 2, 1, 0, 2}},
        MoveCase{"EscMovesNothing", Layout(One, 5, 10), {kEnter, kEsc}, {1, 1, 1, 0, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridEditor, LabelsFollowTheRecordsWhenScrolling) {
    TestKaldex t;
    std::array<RootEntry, 21> records{};
    // Each value equals its row index, so a label and a value taken from different rows would not
    // match.
    for (int k = 0; k <= 20; ++k) records[k].real = k;
    t.terminal.Feed(Repeat(kEnter, 16));
    EXPECT_FALSE(t.Run([&](Kaldex& k) { EditGrid(k.console, records, Layout(One, 21, 5)); }));
    // Rows 12 to 16 shown; the current row is at the bottom, its text being edited.
    EXPECT_TRUE(
        test::RowsAre(t.screen(), 8,
                      {"a(12)                           12", "a(13)                           13",
                       "a(14)                           14", "a(15)                           15",
                       "a(16)    16"}));

    // The window again covers rows 12 to 16 after the Enters. Five Ups lead to row 11, one above
    // it, so it scrolls by one and the row being edited is now at the top.
    TestKaldex back;
    back.terminal.Feed(Then(Repeat(kEnter, 16), Repeat(kUp, 5)));
    EXPECT_FALSE(back.Run([&](Kaldex& k) { EditGrid(k.console, records, Layout(One, 21, 5)); }));
    EXPECT_TRUE(test::RowsAre(
        back.screen(), 8,
        {"a(11)    11", "a(12)                           12", "a(13)                           13",
         "a(14)                           14", "a(15)                           15"}));
}

TEST(GridEditor, CellsRightAlignedWithCurrentCellHighlighted) {
    TestKaldex t;
    std::array<RootEntry, 3> records{};
    records[0] = {-2.5, 1.5E20, 3};
    records[1] = {0.0, 0.0, 1};
    t.terminal.Feed({kEnter, kTab});  // row 1, column 2; the script runs out while editing
    EXPECT_FALSE(t.Run([&](Kaldex& k) { EditGrid(k.console, records, Layout(Three, 3, 5)); }));
    const Screen& s = t.screen();
    auto cell = [&](int row, int column, int width) {
        return test::RowText(s, row).substr(static_cast<std::size_t>(column - 1),
                                            static_cast<std::size_t>(width));
    };
    // Three-column labels count from 1, so record 0 is n = 1, whereas one-column labels start at
    // a(0).
    EXPECT_EQ(cell(8, 1, 9), "n = 1    ");
    EXPECT_EQ(cell(8, 10, 25), std::string(21, ' ') + "-2.5");
    // The cell is 25 wide and the number takes 7, leaving 18 blanks; the exponent is shown with D.
    EXPECT_EQ(cell(8, 40, 25), std::string(18, ' ') + "1.5D+20");
    EXPECT_EQ(cell(8, 70, 5), "    3");
    EXPECT_EQ(cell(9, 1, 9), "n = 2    ");
    EXPECT_EQ(cell(9, 10, 25), std::string(24, ' ') + "0");
    EXPECT_EQ(cell(9, 40, 25), "0" + std::string(24, ' '));  // being edited: the editing text
    EXPECT_EQ(cell(9, 70, 5), "    1");
    // Column 34 is the last of the cell that starts at 10, which is no longer current. Columns 40
    // and 64 are the two ends of the current cell, so the highlight has to cover its whole width.
    EXPECT_EQ(ColoursAt(s, 8, 34), (Colours{15, 1}));
    EXPECT_EQ(ColoursAt(s, 9, 40), (Colours{1, 7}));
    EXPECT_EQ(ColoursAt(s, 9, 64), (Colours{1, 7}));
    EXPECT_EQ(ColoursAt(s, 9, 70), (Colours{15, 1}));
    EXPECT_EQ(s.CursorRow(), 9);
    EXPECT_EQ(s.CursorColumn(), 40);
}

TEST(GridEditor, StoresEachCellAsItIsLeft) {
    TestKaldex t;
    std::array<RootEntry, 4> records{};
    records[2].multiplicity = 7;
    records[3].real = 9;
    // Enter keeps the column, so rows 1 and 2 are entered in column 3 and the Tabs there stay in
    // it. Delete on row 1 empties the cell, which is stored as 1, just like the 51 on row 0.
    t.terminal.Feed(Then(Typed("1.5\t-2\t51\r"),  // row 0: multiplicity out of range
                         Then({keys::kDelete}, Typed("\t\t\b\r"))));        // row 1: empty cells
    t.terminal.Feed(Then(Typed("\t\t"), {keys::kDelete, "4", "0", kEsc}));  // row 2, Esc
    int opened = 0;
    ASSERT_TRUE(
        t.Run([&](Kaldex& k) { opened = EditGrid(k.console, records, Layout(Three, 4, 5)); }));
    EXPECT_EQ(opened, 3);  // rows opened, not rows with values
    EXPECT_EQ(records[0], (RootEntry{1.5, -2.0, 1}));
    EXPECT_EQ(records[1], (RootEntry{0.0, 0.0, 1}));
    EXPECT_EQ(records[2], (RootEntry{0.0, 0.0, 40}));
    EXPECT_EQ(records[3].real, 9.0);  // never opened
}

TEST(GridEditor, MultiplicityOutsideZeroToFiftyIsOne) {
    const char* const texts[] = {"51", "-1", "2.5", "", "x", "50", "0"};
    // The limits 0 and 50 belong to the range; a fraction or an empty cell gives 1 as well.
    const std::int16_t expected[] = {1, 1, 1, 1, 1, 50, 0};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        TestKaldex t;
        std::array<RootEntry, 1> records{};
        // 5 is none of the expected results, so a cell that was never stored would fail. Two Tabs
        // reach this column and Delete clears the 5 before the text is typed.
        records[0].multiplicity = 5;
        t.terminal.Feed({kTab, kTab, keys::kDelete});
        t.terminal.Type(texts[i]);
        t.terminal.Feed(kEsc);
        ASSERT_TRUE(t.Run([&](Kaldex& k) { EditGrid(k.console, records, Layout(Three, 1, 5)); }));
        EXPECT_EQ(records[0].multiplicity, expected[i]) << '"' << texts[i] << '"';
    }
}

TEST(GridEditor, NumberBeyondDoubleKeepsThePreviousValue) {
    TestKaldex t;
    std::array<RootEntry, 2> records{};
    records[0].real = 4;
    // This is past the largest double, about 1.8D+308, so leaving the cell puts the 4 back, and
    // the redrawn row shows it while row 1 waits for keys.
    t.terminal.Feed(Typed("1D999\r"));
    EXPECT_FALSE(t.Run([&](Kaldex& k) { EditGrid(k.console, records, Layout(One, 2, 5)); }));
    EXPECT_EQ(records[0].real, 4.0);
    EXPECT_EQ(test::TrimmedRow(t.screen(), 8), "a(0)                             4");
    // A new EditGrid call starts with only row 0 open, so Up wraps onto row 0 itself. This time
    // the number is negative, written with e, and the cell is left by Esc instead of Enter.
    t.terminal.Feed(Then({kUp}, Typed("-1e400")));
    t.terminal.Feed(kEsc);
    ASSERT_TRUE(t.Run([&](Kaldex& k) { EditGrid(k.console, records, Layout(One, 2, 5)); }));
    EXPECT_EQ(records[0].real, 4.0);
}

}  // namespace
}  // namespace kaldex
