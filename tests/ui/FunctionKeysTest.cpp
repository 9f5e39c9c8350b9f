#include "ui/FunctionKeys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "support/ScreenText.h"
#include "support/TestKaldex.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"
#include "ui/MemoryFigures.h"
#include "ui/MenuSelector.h"

namespace kaldex::test {
namespace {

const std::string kTitle = "Polynomial Program Main Menu v0.2";
const std::string kTitleRow = std::string(23, ' ') + kTitle;  // from column 24
const std::string kLegend =
    " F1=Help     F2=Shell out     F3=Explanation    F4=25/50 row mode    ESC=Cancel";
const std::string kPauseRow = std::string(27, ' ') + "PRESS ANY KEY TO CONTINUE";
const std::string kDots(80, '.');

KeyCode F(int n) {
    return FunctionKey(n);
}

// A text written over a row of dots: what the text does not cover stays dotted, so trailing
// blanks of a message show.
std::string OverDots(const std::string& text) {
    return text + kDots.substr(text.size());
}

// The lines of F7 and F8 cover a row but its last column.
std::string AllButLastColumn(std::string text) {
    text.resize(79, ' ');
    return text;
}

// A row built from texts that start at given columns, blanks between them.
std::string AtColumns(const std::vector<std::pair<int, std::string>>& pieces) {
    std::string row;
    for (const auto& [column, text] : pieces) {
        row.resize(column - 1, ' ');
        row += text;
    }
    return row;
}

enum class Place { Menu, Pause };

// The main screen as a menu leaves it while it waits for a key: title, five items on rows 3 to
// 7, dotted rows 8 to 23 (so every cell written shows), the status line. At a menu the cursor
// stands after the last item; at a pause it stands on row 12, column 1, where output had ended.
void SetUpScreen(TestKaldex& t, Place place) {
    Screen& screen = t.screen();
    t.kaldex.console.CurrentTitle = kTitle;
    screen.SetColours(15, 1);
    ShowTitle(t.kaldex.console, kTitle, "");
    DrawStatusLine(t.kaldex.console);
    for (int row = 8; row <= 23; ++row) {
        screen.MoveCursor(row, 1);
        screen.Write(kDots);
    }
    for (int i = 1; i <= 5; ++i) {
        screen.MoveCursor(2 + i, 1);
        screen.Write("  Item " + std::to_string(i));
    }
    if (place == Place::Pause) screen.MoveCursor(12, 1);
}

// Serves keys[0] where the place says: at a menu HandleFunctionKey is called with it, as the
// selector does; at a pause it is the key of a StandardPause. The other keys are what the
// services read afterwards.
bool Serve(TestKaldex& t, Place place, const std::vector<KeyCode>& keys) {
    if (place == Place::Menu) {
        t.terminal.Feed(std::vector<KeyCode>(keys.begin() + 1, keys.end()));
        return t.Run([&](Kaldex& k) { HandleFunctionKey(k, keys[0]); });
    }
    t.terminal.Feed(keys);
    return t.Run([](Kaldex& k) { StandardPause(k); });
}

struct Case {
    const char* name;
    Place place;
    std::vector<KeyCode> keys;
    std::vector<std::pair<int, std::string>> rows;  // row, trimmed text
    int screenRows;
    int keysRead;
    int shellOuts;
};

TEST(FunctionKeys, ServesEachKeyWhereItWasPressed) {
    const std::string blank;
    const std::string headings = "Stack Space   Array Space   String Space  Defraged String Space";
    const std::vector<Case> cases = {
        {"F1 at a menu: two rows below the last item",
         Place::Menu,
         {F(1)},
         {{7, "  Item 5"},
          {8, kDots},
          {9, OverDots("Sorry, help not available on that subject.")},
          {10, kDots}},
         25,
         0,
         0},
        {"F1 at a pause: two rows below the cursor, and the pause again",
         Place::Pause,
         {F(1), "x"},
         {{13, kDots}, {14, OverDots("Sorry, help not available on that subject.")}, {24, blank}},
         25,
         2,
         0},
        {"F7 with nothing to take back: a line as wide as the row",
         Place::Menu,
         {F(7)},
         {{9, OverDots(AllButLastColumn("There is no change to take back."))}},
         25,
         0,
         0},
        {"F8 at a pause with nothing to do again: the pause goes on",
         Place::Pause,
         {F(8), "x"},
         {{14, OverDots(AllButLastColumn("There is nothing taken back to do again."))},
          {24, blank}},
         25,
         2,
         0},
        {"F9",
         Place::Menu,
         {F(9)},
         {{9, OverDots("Function key F9 does nothing               ")}},
         25,
         0,
         0},
        {"F10 with its 14 trailing blanks",
         Place::Menu,
         {F(10)},
         {{9, OverDots("Function key F10 does nothing              ")}},
         25,
         0,
         0},
        {"F3 at a menu: explanation, its pause, then the title alone",
         Place::Menu,
         {F(3), "x"},
         {{1, kTitleRow}, {2, blank}, {3, blank}, {23, blank}, {24, blank}, {25, kLegend}},
         25,
         1,
         0},
        {"F3 at the pause of F3 shows the explanation again, then the pause's screen",
         Place::Pause,
         {F(3), F(3), keys::kEnter, "x"},
         {{1, kTitleRow}, {3, "  Item 1"}, {8, kDots}, {24, blank}, {25, kLegend}},
         25,
         4,
         0},
        {"F1 at the pause of F3: the message, then the title alone",
         Place::Menu,
         {F(3), F(1)},
         {{1, kTitleRow}, {2, blank}, {24, blank}},
         25,
         1,
         0},
        {"F2 at a menu: back without a pause",
         Place::Menu,
         {F(2)},
         {{1, kTitleRow}, {3, "  Item 1"}, {8, kDots}, {25, kLegend}},
         25,
         0,
         1},
        {"F2 at a pause: the pause again",
         Place::Pause,
         {F(2), "x"},
         {{1, kTitleRow}, {7, "  Item 5"}, {23, kDots}, {24, blank}, {25, kLegend}},
         25,
         2,
         1},
        {"F2 at the pause of F2, then F1",
         Place::Pause,
         {F(2), F(2), F(1), "x"},
         {{14, OverDots("Sorry, help not available on that subject.")}},
         25,
         4,
         2},
        {"F4 at a menu: 50 rows without a pause",
         Place::Menu,
         {F(4)},
         {{1, kTitleRow}, {7, "  Item 5"}, {23, kDots}, {24, blank}, {25, blank}, {50, kLegend}},
         50,
         0,
         0},
        {"F4 at a pause, F4 again at the pause that follows",
         Place::Pause,
         {F(4), F(4), "x"},
         {{1, kTitleRow}, {23, kDots}, {24, blank}, {25, kLegend}},
         25,
         3,
         0},
        {"F4 at the pause of F3: the rows switch and the pause comes again",
         Place::Menu,
         {F(3), F(4), "x"},
         {{1, kTitleRow}, {2, blank}, {50, kLegend}},
         50,
         2,
         0},
        {"F6 at a menu: headings on the row below the menu, then a pause",
         Place::Menu,
         {F(6), "x"},
         {{7, "  Item 5"}, {8, OverDots(headings)}},
         25,
         1,
         0},
        {"F6 at a pause: the report, then the pause's screen and its pause",
         Place::Pause,
         {F(6), "x", "y"},
         {{13, kDots}, {14, kDots}, {24, blank}},
         25,
         3,
         0},
        {"F5 at a pause: the dump, then the pause's screen and its pause",
         Place::Pause,
         {F(5), "3", "2", "x", "y"},
         {{16, kDots}, {17, kDots}, {24, blank}},
         25,
         5,
         0},
        {"a key after a service that is no function key is dropped",
         Place::Menu,
         {F(6), KeyCode{'\0', 'T'}, F(1)},
         {{8, OverDots(headings)}},
         25,
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestKaldex t;
        SetUpScreen(t, c.place);
        ASSERT_TRUE(Serve(t, c.place, c.keys)) << "the service waited for one key too many";
        EXPECT_EQ(t.terminal.KeysRead(), c.keysRead);
        EXPECT_EQ(t.terminal.shellOuts, c.shellOuts);
        EXPECT_EQ(t.screen().Rows(), c.screenRows);
        for (const auto& [row, text] : c.rows) EXPECT_TRUE(RowsAre(t.screen(), row, {text}));
        EXPECT_EQ(t.kaldex.flags[kTitleRedrawFlag], 0);
        EXPECT_EQ(t.kaldex.flags[kPauseKeyFlag], 0);
        EXPECT_FALSE(t.screen().CursorVisible());
    }
}

// On a window of fewer than 50 rows, F4 keeps 25 rows and says why in one line where F1's line
// would stand, without a pause of its own; from 50 rows it goes back to 25 on any window.
TEST(FunctionKeys, FiftyRowsAreRefusedOnAShorterWindow) {
    const std::string refusal = "50 rows need a window 50 rows high, not 24.";
    const struct {
        const char* what;
        Place place;
        int row;  // of the refusal
        std::vector<KeyCode> keys;
        int keysRead;
    } cases[] = {
        {"at a menu", Place::Menu, 9, {F(4)}, 0},
        // The pause comes back under the refusal.
        {"at a pause", Place::Pause, 14, {F(4), "x"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestKaldex t;
        t.terminal.windowRows = 24;
        SetUpScreen(t, c.place);
        ASSERT_TRUE(Serve(t, c.place, c.keys));
        EXPECT_EQ(t.terminal.KeysRead(), c.keysRead);
        EXPECT_EQ(t.screen().Rows(), 25);
        EXPECT_TRUE(RowsAre(t.screen(), c.row - 1, {kDots, OverDots(refusal), kDots}))
            << Dump(t.screen());
        EXPECT_TRUE(RowsAre(t.screen(), 25, {kLegend}));
    }
    // The menu puts the cursor back after its last item, so F1 then writes over the refusal:
    // nothing of the refusal may stay beside the help line, nor of the help line beside it.
    for (const bool helpFirst : {false, true}) {
        SCOPED_TRACE(helpFirst ? "F1, then F4" : "F4, then F1");
        TestKaldex t;
        t.terminal.windowRows = 9;
        SetUpScreen(t, Place::Menu);
        for (const int n : helpFirst ? std::vector{1, 4} : std::vector{4, 1}) {
            t.screen().MoveCursor(8, 1);
            ASSERT_TRUE(Serve(t, Place::Menu, {F(n)}));
        }
        const std::string last = helpFirst ? "50 rows need a window 50 rows high, not 9. "
                                           : "Sorry, help not available on that subject. ";
        EXPECT_TRUE(RowsAre(t.screen(), 10, {OverDots(last)})) << Dump(t.screen());
    }
    TestKaldex back;
    back.terminal.windowRows = 30;
    back.screen().SetRows(50);
    SetUpScreen(back, Place::Menu);
    ASSERT_TRUE(Serve(back, Place::Menu, {F(4)}));
    EXPECT_EQ(back.screen().Rows(), 25);
    EXPECT_TRUE(RowsAre(back.screen(), 25, {kLegend}));
}

TEST(FunctionKeys, OtherKeysLeaveTheScreenAsItWas) {
    const std::vector<KeyCode> others = {
        "a",         "0",         keys::kEnter, keys::kEsc, keys::kUp, keys::kShiftTab,
        "",          {'\0', 'T'},  // Shift-F1
        {'\0', ':'},               // the scan code below F1
        {'\0', 'E'},               // the scan code above F10
        {'x', ';'},                // the code of F1 without the NUL
    };
    for (const KeyCode& key : others) {
        SCOPED_TRACE(::testing::PrintToString(key));
        TestKaldex t;
        SetUpScreen(t, Place::Menu);
        const Screen before = t.screen();
        t.kaldex.flags[kTitleRedrawFlag] = 1;
        t.kaldex.flags[kPauseKeyFlag] = 1;
        t.terminal.Feed("x");
        ASSERT_TRUE(t.Run([&](Kaldex& k) { HandleFunctionKey(k, key); }));
        EXPECT_EQ(t.terminal.KeysRead(), 0);
        EXPECT_TRUE(t.screen().AllCells() == before.AllCells());
        EXPECT_EQ(t.screen().CursorRow(), before.CursorRow());
        EXPECT_EQ(t.screen().CursorColumn(), before.CursorColumn());
        EXPECT_EQ(t.kaldex.flags[kTitleRedrawFlag], 0);
        EXPECT_EQ(t.kaldex.flags[kPauseKeyFlag], 0);
    }
}

TEST(FunctionKeys, RowSwitchKeepsRowsOneToTwentyFourAndMovesThePause) {
    TestKaldex t;
    SetUpScreen(t, Place::Pause);
    Screen& screen = t.screen();
    screen.MoveCursor(24, 1);
    screen.Write("row 24 is kept");
    screen.MoveCursor(12, 1);
    const Screen before = screen;

    // At a pause, as PressAnyKey leaves it (which would have blanked row 24 first).
    t.kaldex.flags[kPauseKeyFlag] = 1;
    EXPECT_FALSE(t.Run([](Kaldex& k) { HandleFunctionKey(k, FunctionKey(4)); }));  // new pause
    EXPECT_EQ(screen.Rows(), 50);
    for (int row = 1; row <= 24; ++row) {
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(screen.At(row, column), before.At(row, column)) << row << "," << column;
        }
    }
    for (int row = 25; row <= 48; ++row) {
        EXPECT_TRUE(RowsAre(screen, row, {""}));
        EXPECT_EQ(ColoursAt(screen, row, 80), (Colours{15, 1})) << row;
    }
    EXPECT_TRUE(RowsAre(screen, 49, {kPauseRow}));
    EXPECT_TRUE(RowsAre(screen, 50, {kLegend}));
    EXPECT_EQ(ColoursAt(screen, 50, 1), (Colours{14, 0}));
    EXPECT_EQ(screen.WindowTop(), 2);
    EXPECT_EQ(screen.WindowBottom(), 49);

    TestKaldex back;
    SetUpScreen(back, Place::Pause);
    back.terminal.Feed({F(4), F(4)});
    EXPECT_FALSE(back.Run([](Kaldex& k) { StandardPause(k); }));
    EXPECT_EQ(back.screen().Rows(), 25);
    EXPECT_TRUE(RowsAre(back.screen(), 23, {kDots, kPauseRow, kLegend}));
    EXPECT_EQ(back.screen().WindowBottom(), 24);
}

TEST(FunctionKeys, MenuStaysActiveAfterAService) {
    TestKaldex t;
    t.kaldex.console.CurrentTitle = kTitle;
    ShowTitle(t.kaldex.console, kTitle, "");
    DrawStatusLine(t.kaldex.console);
    // F1's page takes the key after it ("x"); F9's message stays below the menu.
    t.terminal.Feed({F(4), F(1), "x", F(9), keys::kEnter});
    int result = 0;
    ASSERT_TRUE(t.Run([&](Kaldex& k) { result = SelectMenuItem(k, 0, 3, 1, 2); }));
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(
        RowsAre(t.screen(), 3, {"  1. Polynomial arithmetic", "> 2. Graphing a polynomial   <"}));
    EXPECT_TRUE(RowsAre(t.screen(), 9, {"Function key F9 does nothing"}));
    EXPECT_TRUE(RowsAre(t.screen(), 50, {kLegend}));
}

// The shell sees a cleared light-grey-on-black screen; afterwards every cell, the cursor and the
// text window are as before, except that a cursor on the title row comes back on row 2.
TEST(FunctionKeys, ShellOutRestoresTheScreenCellForCell) {
    struct ShellCase {
        int rows;
        int cursorRow;
        int cursorColumn;
        bool visible;
        int expectedRow;
    };
    const std::vector<ShellCase> cases = {
        {25, 12, 1, false, 12},
        {25, 1, 40, false, 2},
        {25, 7, 81, true, 7},  // past the end of row 7
        {50, 45, 3, false, 45},
    };
    for (const ShellCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rows << " rows, cursor at " << c.cursorRow << "," << c.cursorColumn);
        TestKaldex t;
        Screen& screen = t.screen();
        screen.SetRows(c.rows);
        screen.SetScreenMode();
        SetUpScreen(t, Place::Menu);
        screen.MoveCursor(c.rows - 2, 1);
        screen.SetColours(1, 15);
        screen.Write("> highlighted <");
        screen.SetColours(15, 1);
        screen.MoveCursor(c.cursorRow, c.cursorColumn, c.visible);
        const Screen before = screen;

        bool shellSawBlank = true;
        t.terminal.onShellOut = [&] {
            for (int row = 1; row <= c.rows; ++row) {
                for (int column = 1; column <= 80; ++column) {
                    if (screen.At(row, column) != Cell{' ', 0x07}) shellSawBlank = false;
                }
            }
        };
        ASSERT_TRUE(t.Run([](Kaldex& k) { HandleFunctionKey(k, FunctionKey(2)); }));
        EXPECT_EQ(t.terminal.shellOuts, 1);
        EXPECT_EQ(t.terminal.lastAnnouncement,
                  "Type exit at any time to return to kaldex.exe...\n\n");
        EXPECT_TRUE(shellSawBlank);
        EXPECT_TRUE(screen.AllCells() == before.AllCells());
        EXPECT_EQ(screen.CursorRow(), c.expectedRow);
        EXPECT_EQ(screen.CursorColumn(), c.cursorColumn);
        EXPECT_EQ(screen.CursorVisible(), c.visible);
        EXPECT_EQ(screen.WindowTop(), 2);
        EXPECT_EQ(screen.WindowBottom(), c.rows - 1);
        EXPECT_EQ(screen.Colour(), 0x1F);
    }
}

// A shell that cannot be started leaves the program running: the screen comes back with one line
// saying why, where F1's line would stand, and at a pause the pause waits again.
TEST(FunctionKeys, ShellThatCannotStartSaysWhy) {
    const std::string why =
        "The shell /nonexistent/sh could not be started: No such file or directory.";
    const struct {
        Place place;
        std::vector<KeyCode> keys;
        int row;
        int keysRead;
    } cases[] = {
        {Place::Menu, {F(2)}, 9, 0},
        {Place::Pause, {F(2), "x"}, 14, 2},
    };
    for (const auto& c : cases) {
        TestKaldex t;
        SetUpScreen(t, c.place);
        t.terminal.shellFailure = why;
        ASSERT_TRUE(Serve(t, c.place, c.keys));
        EXPECT_EQ(t.terminal.KeysRead(), c.keysRead);
        EXPECT_TRUE(RowsAre(t.screen(), 1, {kTitleRow}));
        EXPECT_TRUE(RowsAre(t.screen(), c.row - 1, {kDots, OverDots(why), kDots}))
            << Dump(t.screen());
        EXPECT_TRUE(RowsAre(t.screen(), 25, {kLegend}));
    }
}

TEST(FunctionKeys, LocationDumpShowsTheChosenPowers) {
    struct DumpCase {
        KeyCode location;
        KeyCode degree;
        std::vector<std::string> rows;  // rows 16 to 23
        std::string classification;
    };
    const std::vector<DumpCase> cases = {
        {"3",
         "2",
         {"Loc-->3", "Degree-->2", " 3", "-2       1      -7", "'5x^3 - 2x^2 + x - 7'",
          "'3RD DEGREE EQUATION'", "", ""},
         "3RD DEGREE EQUATION"},
        // Powers above the stored degree are shown too.
        {"3",
         "5",
         {"Loc-->3", "Degree-->5", " 3", " 0       0       5      -2       1      -7",
          "'5x^3 - 2x^2 + x - 7'", "'3RD DEGREE EQUATION'", "", ""},
         "3RD DEGREE EQUATION"},
        {"9",
         "0",
         {"Loc-->9", "Degree-->0", " 0", "-2.5", "'-2.5'", "'0TH DEGREE EQUATION'", "", ""},
         "0TH DEGREE EQUATION"},
        // A key that is no digit means 0; an empty location keeps the last classification.
        {"q",
         keys::kEnter,
         {"Loc-->q", "Degree-->", " 0", " 0", "''", "'2ND DEGREE EQUATION'", "", ""},
         "2ND DEGREE EQUATION"},
    };
    for (const DumpCase& c : cases) {
        SCOPED_TRACE(c.location + "/" + c.degree);
        TestKaldex t;
        SetPolynomial(t.store(), 3, {-7, 1, -2, 5});
        SetPolynomial(t.store(), 9, {-2.5});
        t.kaldex.LastClassification = "2ND DEGREE EQUATION";
        SetUpScreen(t, Place::Menu);
        const PolynomialStore before = t.store();
        t.terminal.Feed({c.location, c.degree});
        EXPECT_FALSE(t.Run([](Kaldex& k) { HandleFunctionKey(k, FunctionKey(5)); }));
        EXPECT_TRUE(RowsAre(t.screen(), 15, {kDots}));
        EXPECT_TRUE(RowsAre(t.screen(), 16, c.rows));
        EXPECT_TRUE(RowsAre(t.screen(), 24, {kPauseRow}));  // waiting at its pause
        EXPECT_EQ(t.kaldex.LastClassification, c.classification);
        EXPECT_EQ(t.store().CoefficientTable, before.CoefficientTable);
        EXPECT_EQ(t.store().DegreeTable, before.DegreeTable);
        EXPECT_EQ(t.store().LocationTag, before.LocationTag);
    }
}

// Esc at either question of the dump takes it back, at a menu and at a pause: the screen as it
// was before F5, cell for cell, with the cursor where it stood. At a menu nothing waits after
// it; at a pause the pause waits again, and its key ends it.
TEST(FunctionKeys, EscAtTheDumpsQuestionsLeavesTheScreenAsItWas) {
    for (Place place : {Place::Menu, Place::Pause}) {
        for (const std::vector<KeyCode>& answers :
             {std::vector<KeyCode>{keys::kEsc}, std::vector<KeyCode>{"3", keys::kEsc}}) {
            SCOPED_TRACE(::testing::Message() << (place == Place::Menu ? "menu" : "pause") << ", "
                                              << answers.size() << " answers");
            TestKaldex t;
            SetPolynomial(t.store(), 3, {-7, 1, -2, 5});
            t.kaldex.LastClassification = "2ND DEGREE EQUATION";
            SetUpScreen(t, place);
            const Screen before = t.screen();
            std::vector<KeyCode> keys = {F(5)};
            keys.insert(keys.end(), answers.begin(), answers.end());
            if (place == Place::Pause) {
                TestKaldex probe;
                SetPolynomial(probe.store(), 3, {-7, 1, -2, 5});
                SetUpScreen(probe, place);
                EXPECT_FALSE(Serve(probe, place, keys));
                EXPECT_TRUE(RowsAre(probe.screen(), 24, {kPauseRow})) << Dump(probe.screen());
                keys.push_back("x");
            }
            EXPECT_TRUE(Serve(t, place, keys)) << Dump(t.screen());
            EXPECT_EQ(t.terminal.KeysLeft(), 0u);
            EXPECT_TRUE(t.screen().AllCells() == before.AllCells()) << Dump(t.screen());
            EXPECT_EQ(t.screen().CursorRow(), before.CursorRow());
            EXPECT_EQ(t.screen().CursorColumn(), before.CursorColumn());
            EXPECT_FALSE(t.screen().CursorVisible());
            EXPECT_EQ(t.kaldex.LastClassification, "2ND DEGREE EQUATION");
        }
    }
}

TEST(FunctionKeys, MemoryReportPutsFiguresUnderTheirHeadings) {
    TestKaldex t;
    SetUpScreen(t, Place::Pause);
    MemoryFigures figures;
    figures.stackSpace = 1234;
    figures.arraySpace = 56789;
    figures.stringSpace = 2147483647;
    figures.compactedStringSpace = 5000000000;
    ShowMemoryReport(t.kaldex, figures);
    EXPECT_TRUE(RowsAre(t.screen(), 12, {kDots}));
    EXPECT_TRUE(
        RowsAre(t.screen(), 13,
                {OverDots(AtColumns({{1, "Stack Space"},
                                     {15, "Array Space"},
                                     {29, "String Space"},
                                     {43, "Defraged String Space"}})),
                 OverDots(AtColumns(
                     {{1, " 1234"}, {15, " 56789"}, {29, " 2147483647"}, {43, " 5000000000 "}}))}));
    EXPECT_EQ(t.screen().CursorRow(), 15);
}

TEST(FunctionKeys, MemoryFiguresOfThisSystem) {
    const MemoryFigures figures = ReadMemoryFigures();
    EXPECT_GT(figures.stackSpace, 0);
    EXPECT_GE(figures.arraySpace, 0);
    EXPECT_GT(figures.stringSpace, 0);
    EXPECT_GT(figures.compactedStringSpace, 0);

    // The report of this system: each figure a number in the integer form under its heading.
    TestKaldex t;
    SetUpScreen(t, Place::Pause);
    t.terminal.Feed("x");
    ASSERT_TRUE(t.Run([](Kaldex& k) { HandleFunctionKey(k, FunctionKey(6)); }));
    const std::string row = RowText(t.screen(), 14);
    for (int column : {1, 15, 29, 43}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(row[column - 1], ' ');
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(row[column])));
    }
}

}  // namespace
}  // namespace kaldex::test
