#include "ui/HelpPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/MenuTables.h"
#include "console/WindowView.h"
#include "shell/Shell.h"
#include "support/ScreenText.h"
#include "support/TestKaldex.h"
#include "ui/FunctionKeys.h"

namespace kaldex::test {
namespace {

// Each page fits one 25-row screen above its pause, every line whole on a row of its own, and
// ends with the function keys and the way to the manual.
TEST(HelpPages, EachPageFitsOneScreenAboveItsPause) {
    for (const HelpPage& page : HelpPages()) {
        SCOPED_TRACE(page.title);
        TestKaldex t;
        ShowHelpPage(t.kaldex.console, page);
        const Screen& s = t.screen();
        EXPECT_LE(page.lines.size(), static_cast<std::size_t>(kHelpLinesPerPage));
        EXPECT_LE(s.CursorRow(), 24) << "the pause row stays free\n" << Dump(s);
        EXPECT_NE(TrimmedRow(s, 1).find("Help: " + std::string(page.title)), std::string::npos);
        for (std::size_t k = 0; k < page.lines.size(); ++k)
            EXPECT_EQ(TrimmedRow(s, 3 + static_cast<int>(k)), page.lines[k]);
        EXPECT_NE(TrimmedRow(s, s.CursorRow() - 1).find("man kaldex"), std::string::npos);
    }
}

// F1 at each menu, at pauses and at the graph shows the page of that place; a key after it
// brings back the screen cell for cell as the shell-out of F2 does, and at a pause the pause.
TEST(HelpPages, FOneShowsThePageOfThePlaceAndGivesTheScreenBack) {
    struct Case {
        const char* place;
        std::vector<KeyCode> keys;  // from the start, up to where F1 is pressed
        const char* title;
    };
    const Case cases[] = {
        {"the pause after the explanation", {}, "Getting started"},
        {"the main menu", {"x"}, "Main Menu"},
        {"the arithmetic menu", {"x", keys::kEnter}, "Polynomial Arithmetic Menu"},
        {"the pause after an addition",
         {"x", keys::kEnter, "1", keys::kEnter},
         "Polynomial Arithmetic Menu"},
        {"the calculus menu", {"x", "3", keys::kEnter}, "Calculus of Polynomials Menu"},
        {"the root finder menu", {"x", "4", keys::kEnter}, "Root Finder Menu"},
        {"the utilities menu", {"x", "5", keys::kEnter}, "Polynomial Utilities Menu"},
        {"the input menu", {"x", "5", keys::kEnter, "1", keys::kEnter}, "Inputting Polynomials"},
        {"the pause after the explanation at a menu",
         {"x", "4", keys::kEnter, FunctionKey(3)},
         "Root Finder Menu"},
        {"the graph",
         {"x", "2", keys::kEnter, "1", keys::kEnter, keys::kEnter, keys::kEnter, keys::kEnter},
         "Graphing a Polynomial Menu"},
        {"the graph's refusal of an empty location",
         {"x", "2", keys::kEnter, "5"},
         "Graphing a Polynomial Menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        const auto start = [&](TestKaldex& t) {
            SetPolynomial(t.store(), 1, {-4, 0, 1});
            SetPolynomial(t.store(), 2, {1, 1});
            t.terminal.Feed(c.keys);
        };
        TestKaldex probe;
        start(probe);
        probe.terminal.Feed(FunctionKey(2));
        EXPECT_FALSE(probe.Run(RunKaldex));

        TestKaldex help;
        start(help);
        help.terminal.Feed(FunctionKey(1));
        EXPECT_FALSE(help.Run(RunKaldex));
        EXPECT_NE(TrimmedRow(help.screen(), 1).find(std::string("Help: ") + c.title),
                  std::string::npos)
            << Dump(help.screen());
        EXPECT_NE(RowText(help.screen(), 24).find("PRESS ANY KEY TO CONTINUE"), std::string::npos);

        TestKaldex back;
        start(back);
        back.terminal.Feed({FunctionKey(1), "x"});
        EXPECT_FALSE(back.Run(RunKaldex));
        EXPECT_TRUE(back.screen().AllCells() == probe.screen().AllCells()) << Dump(back.screen());
        EXPECT_EQ(back.screen().CursorRow(), probe.screen().CursorRow());
        EXPECT_EQ(back.screen().CursorColumn(), probe.screen().CursorColumn());
        EXPECT_EQ(back.screen().CursorVisible(), probe.screen().CursorVisible());
    }
}

// On a window lower than the screen the page is shown from its title, and the keys that move
// it, named on the last line, move it as far as its last row; any other key gives the screen
// back. A page that fits shows the pause on that line instead.
TEST(HelpPages, ALowWindowShowsThePageFromItsTitleAndScrollsIt) {
    const HelpPage& page = *HelpPageFor(kArithmeticMenu);
    const int pageRows = HelpPageRows(page);
    const int lines = 12;
    const int last = pageRows - (lines - 1) + 1;  // the top row with the page's end in view
    ASSERT_GT(last, 1) << "the page must be taller than the window";
    const struct {
        std::vector<KeyCode> keys;
        int top;
    } cases[] = {
        {{}, 1},
        {{keys::kUp}, 1},
        {{keys::kDown}, 2},
        {{keys::kDown, keys::kDown, keys::kUp}, 2},
        {{keys::kPgDn}, std::min(1 + (lines - 2), last)},
        {{keys::kPgDn, keys::kPgDn, keys::kPgDn}, last},
        {{keys::kEnd}, last},
        {{keys::kEnd, keys::kPgUp}, std::max(1, last - (lines - 2))},
        {{keys::kEnd, keys::kHome}, 1},
    };
    const std::vector<KeyCode> toThePage = {"x", keys::kEnter, FunctionKey(1)};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        TestKaldex t;
        t.terminal.windowRows = lines;
        t.terminal.Feed(toThePage);
        t.terminal.Feed(c.keys);
        EXPECT_FALSE(t.Run(RunKaldex));
        const WindowView view = ViewOnWindow(t.screen(), lines);
        EXPECT_EQ(view.rows.front(), c.top) << Dump(t.screen());
        EXPECT_EQ(
            RowText(t.screen(), 25),
            " Up, Down, PgUp, PgDn: more of this page; any other key goes back.              ");
        if (c.top == 1) {
            EXPECT_NE(TrimmedRow(t.screen(), 1).find("Help: "), std::string::npos);
        }
        if (c.top == last) {
            EXPECT_NE(TrimmedRow(t.screen(), view.rows[lines - 2]).find("man kaldex"),
                      std::string::npos);
        }
    }
    // Any other key goes back to the menu as it was.
    TestKaldex probe;
    probe.terminal.windowRows = lines;
    probe.terminal.Feed({"x", keys::kEnter});
    EXPECT_FALSE(probe.Run(RunKaldex));
    TestKaldex back;
    back.terminal.windowRows = lines;
    back.terminal.Feed(toThePage);
    back.terminal.Feed({keys::kDown, "x"});
    EXPECT_FALSE(back.Run(RunKaldex));
    EXPECT_TRUE(back.screen().AllCells() == probe.screen().AllCells()) << Dump(back.screen());

    // At 24 lines the page fits above the last line: shown whole from its title, the pause there.
    TestKaldex fits;
    fits.terminal.windowRows = 24;
    fits.terminal.Feed(toThePage);
    EXPECT_FALSE(fits.Run(RunKaldex));
    EXPECT_EQ(ViewOnWindow(fits.screen(), 24).rows.front(), 1);
    EXPECT_EQ(TrimmedRow(fits.screen(), 25), std::string(27, ' ') + "PRESS ANY KEY TO CONTINUE");

    // A window as high as the screen shows the page with the pause above the status line.
    TestKaldex whole;
    whole.terminal.windowRows = 25;
    whole.terminal.Feed(toThePage);
    EXPECT_FALSE(whole.Run(RunKaldex));
    EXPECT_EQ(TrimmedRow(whole.screen(), 24), std::string(27, ' ') + "PRESS ANY KEY TO CONTINUE");
    EXPECT_EQ(TrimmedRow(whole.screen(), 25).find("PRESS ANY KEY"), std::string::npos);
}

// A place without a page of its own keeps the one sentence.
TEST(HelpPages, APlaceWithoutAPageGetsTheSentence) {
    TestKaldex t;
    t.kaldex.helpPlace = kHelpNowhere;
    EXPECT_TRUE(t.Run([](Kaldex& k) { HandleFunctionKey(k, FunctionKey(1)); }));
    EXPECT_TRUE(RowsAre(t.screen(), 3, {"Sorry, help not available on that subject."}));
}

}  // namespace
}  // namespace kaldex::test
