#include "console/WindowView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/Shell.h"
#include "support/ScreenText.h"
#include "support/TestKaldex.h"

namespace kaldex::test {
namespace {

const std::string kStatusLine =
    " F1=Help     F2=Shell out     F3=Explanation    F4=25/50 row mode    ESC=Cancel ";
const std::string kGraphLegend =
    " Left/Right=Pan    +=Zoom in    -=Zoom out    A=Automatic range   ESC=Main menu ";

TEST(WindowView, RowsShownAroundTheCursorWithTheStatusLineLast) {
    struct Case {
        int lines;
        int cursorRow;
        int firstRow;    // shown on the top line
        int lastRow;     // shown on the bottom line
        int cursorLine;  // from 0
    };
    const Case cases[] = {
        {25, 24, 1, 25, 23},  // as tall as the screen: all of it
        {30, 3, 1, 0, 2},     // taller: blank lines below
        {24, 3, 1, 25, 2},    // the cursor's row fits below the title
        {24, 23, 1, 25, 22},  // the last row that does
        {24, 24, 2, 25, 22},  // a pause: the rows that end at it
        {10, 15, 7, 25, 8},   // a low window: the rows that end at the cursor
        {10, 9, 1, 25, 8},    // from the title while the cursor's row fits
        {10, 25, 16, 25, 9},  // on the status line itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lines << " lines, cursor on row " << c.cursorRow);
        Screen screen;
        screen.MoveCursor(c.cursorRow, 1);
        const WindowView view = ViewOnWindow(screen, c.lines);
        ASSERT_EQ(view.rows.size(), static_cast<std::size_t>(c.lines));
        EXPECT_EQ(view.rows.front(), c.firstRow);
        EXPECT_EQ(view.rows.back(), c.lastRow);
        EXPECT_EQ(view.cursorLine, c.cursorLine);
        // The band above the last line is one run of rows.
        for (std::size_t k = 1; k + 1 < view.rows.size() && c.lines < 25; ++k)
            EXPECT_EQ(view.rows[k], view.rows[k - 1] + 1);
    }
}

// What a window of `lines` lines shows of the screen, one trimmed line each.
std::vector<std::string> WindowText(const Screen& screen, int lines) {
    const WindowView view = ViewOnWindow(screen, lines);
    Screen::Cells cells{};
    CopyView(screen, view, cells);
    std::vector<std::string> text;
    for (int line = 0; line < lines; ++line) {
        std::string row;
        for (int column = 0; column < Screen::kColumns; ++column)
            row += static_cast<char>(cells[static_cast<std::size_t>(line * 80 + column)].character);
        text.push_back(row);
    }
    return text;
}

// On a window of 24 lines every screen keeps its legend in view on the last line, with the
// cursor and what it answers above it.
TEST(WindowView, TheLegendStaysInViewOnTwentyFourLines) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;  // from the start-up pause
        int line;                   // a line of the window (from 0) and what it starts with
        std::string text;
        std::string legend;
    };
    const Case cases[] = {
        {"the main menu",
         {"x"},
         0,
         "                       Polynomial Program Main Menu v0.2",
         kStatusLine},
        {"a typed question",
         {"x", keys::kEnter, "7", keys::kEnter},
         2,
         "Input the Location of the polynomial (0-10)-->? ",
         kStatusLine},
        {"a pause",
         {"x", FunctionKey(6)},
         22,
         std::string(27, ' ') + "PRESS ANY KEY TO CONTINUE",
         kStatusLine},
        {"the graph",
         {"x", "2", keys::kEnter, "1", "-", "1", keys::kEnter, "1", keys::kEnter, keys::kEnter,
          keys::kEnter},
         0,
         "                     Graphing a Polynomial Menu: f(x) = x",
         kGraphLegend},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestKaldex t;
        t.terminal.windowRows = 24;
        SetPolynomial(t.store(), 1, {0, 1});
        t.terminal.Feed(c.keys);
        EXPECT_FALSE(t.Run(RunKaldex));
        const std::vector<std::string> window = WindowText(t.screen(), 24);
        EXPECT_EQ(window[23], c.legend) << Dump(t.screen());
        EXPECT_EQ(window[static_cast<std::size_t>(c.line)].rfind(c.text, 0), 0u)
            << window[static_cast<std::size_t>(c.line)];
        const WindowView view = ViewOnWindow(t.screen(), 24);
        EXPECT_EQ(view.rows[static_cast<std::size_t>(view.cursorLine)], t.screen().CursorRow());
    }
}

// The graph takes the rows the window shows: on 24 lines its curve ends on row 23, above the
// legend, and on 25 it fills the text window to row 24.
TEST(WindowView, TheGraphFitsTheWindow) {
    for (int lines : {24, 25, 10}) {
        SCOPED_TRACE(lines);
        TestKaldex t;
        t.terminal.windowRows = lines;
        SetPolynomial(t.store(), 1, {0, 1});
        t.terminal.Feed({"x", "2", keys::kEnter, "1"});
        t.terminal.Type("-1\r1\r\r\r");
        EXPECT_FALSE(t.Run(RunKaldex));
        const Screen& s = t.screen();
        EXPECT_NE(TrimmedRow(s, lines - 1), "") << Dump(s);
        for (int row = lines; row < 25; ++row) EXPECT_EQ(TrimmedRow(s, row), "") << row;
        EXPECT_EQ(RowText(s, 25), kGraphLegend);
    }
}

// A change of the window's size draws the graph again at once, in the rows there are now.
TEST(WindowView, TheGraphFollowsAResize) {
    TestKaldex t;
    t.terminal.windowRows = 25;
    SetPolynomial(t.store(), 1, {0, 1});
    t.terminal.Feed({"x", "2", keys::kEnter, "1"});
    t.terminal.Type("-1\r1\r\r\r");
    for (const int lines : {12, 25}) {
        SCOPED_TRACE(lines);
        t.terminal.FeedResize(lines);
        EXPECT_FALSE(t.Run(RunKaldex));
        const Screen& s = t.screen();
        // The labels of the ruler stand on the last line above the legend.
        EXPECT_NE(TrimmedRow(s, lines - 1), "") << Dump(s);
        for (int row = lines; row < 25; ++row) EXPECT_EQ(TrimmedRow(s, row), "") << row;
        EXPECT_EQ(RowText(s, 25), kGraphLegend);
        t.terminal.Feed({"x", "2", keys::kEnter, "1"});
        t.terminal.Type("-1\r1\r\r\r");
    }
}

// Whatever size a terminal reports, the program works with at most one line and one column beyond
// its largest screen: a window larger than that looks the same to it, and a smaller one is seen as
// it is, so that the notices name its real size.
TEST(WindowView, TheSizeWorkedWithStopsJustBeyondTheLargestScreen) {
    const struct {
        WindowSize reported, drawn;
    } cases[] = {
        {{25, 80}, {25, 80}},       {{24, 40}, {24, 40}},  {{50, 80}, {50, 80}},
        {{51, 81}, {51, 81}},       {{52, 132}, {51, 81}}, {{9999, 9999}, {51, 81}},
        {{65535, 65535}, {51, 81}}, {{0, 0}, {1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DrawnWindowSize(c.reported), c.drawn)
            << c.reported.lines << "x" << c.reported.columns;
    }
}

}  // namespace
}  // namespace kaldex::test
