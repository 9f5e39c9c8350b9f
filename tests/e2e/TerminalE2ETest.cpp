// How the real terminal shows the program: the colour map on terminals of 256, 8 and no colours,
// the full-screen view entered once, a terminal that cannot show a full screen, keys whatever the
// terminal's description knows, the two cursor shapes, 50 rows only on a window of 50, and
// suspending with Ctrl-Z.

#include <gtest/gtest.h>
#include <signal.h>
#include <vterm.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "e2e/KaldexSteps.h"
#include "e2e/PtyHarness.h"
#include "e2e/Terminfo.h"

namespace kaldex::e2e {
namespace {

TEST(TerminalE2E, ColoursOnTerminalsOfManyFewAndNoColours) {
    struct Case {
        const char* term;
        const char* noColour;  // NO_COLOR's value, nullptr for unset
        Colours title, bar, status;
        bool reverseBar;  // the highlight shown in reverse video
    };
    constexpr Colours kNone{-1, -1};
    const std::vector<Case> cases = {
        // 16 foregrounds as colours of their own.
        {"xterm-256color", nullptr, {15, 1}, {1, 7}, {14, 0}, false},
        // 8 colours: the bright foregrounds are their base colour in bold.
        {"xterm", nullptr, {15, 1}, {1, 7}, {14, 0}, false},
        // No colour at all: the highlight bar in reverse video, the rest plain.
        {"vt100", nullptr, kNone, kNone, kNone, true},
        // NO_COLOR set and not empty: the same as a terminal without colours; empty, ignored.
        {"xterm-256color", "1", kNone, kNone, kNone, true},
        {"xterm-256color", "", {15, 1}, {1, 7}, {14, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.term) + ", NO_COLOR " + (c.noColour ? c.noColour : "unset"));
        PtyOptions options;
        options.term = c.term;
        if (c.noColour != nullptr) options.environment["NO_COLOR"] = c.noColour;
        PtyHarness pty(options);
        ASSERT_TRUE(ReachMainMenu(pty));
        ASSERT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
        EXPECT_EQ(pty.ColoursAt(1, 24), c.title);
        EXPECT_EQ(pty.ColoursAt(4, 1), c.title);
        EXPECT_EQ(pty.ColoursAt(3, 1), c.bar);
        EXPECT_EQ(pty.ColoursAt(3, 30), c.bar);
        EXPECT_EQ(pty.ColoursAt(25, 1), c.status);
        EXPECT_EQ(pty.ReverseAt(3, 1), c.reverseBar);
        EXPECT_FALSE(pty.ReverseAt(4, 1));
        EXPECT_FALSE(pty.ReverseAt(25, 1));
    }
}

// The full-screen view is entered once at start, and not left before the main menu: leaving it
// and entering it again costs system calls and flashes on some terminals.
TEST(TerminalE2E, TheFullScreenViewIsEnteredOnceAtStart) {
    const auto count = [](const std::string& text, const std::string& what) {
        int found = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + what.size())) {
            ++found;
        }
        return found;
    };
    for (const char* term : {"xterm-256color", "screen"}) {
        SCOPED_TRACE(term);
        PtyOptions options;
        options.term = term;
        PtyHarness pty(options);
        ASSERT_TRUE(ReachMainMenu(pty));
        const std::string smcup = TerminfoString(term, "smcup");
        const std::string rmcup = TerminfoString(term, "rmcup");
        ASSERT_FALSE(smcup.empty());
        EXPECT_EQ(count(pty.Output(), smcup), 1);
        EXPECT_EQ(count(pty.Output(), rmcup), 0);
    }
}

// LINES and COLUMNS left in the environment (exported by a shell for another window) do not
// decide the size: an 80x25 window is not taken for a narrow one, and a resize is still seen.
TEST(TerminalE2E, TheSizeComesFromTheTerminalNotFromLinesAndColumns) {
    PtyOptions options;
    options.environment = {{"LINES", "20"}, {"COLUMNS", "40"}};
    PtyHarness pty(options);
    ASSERT_TRUE(ReachMainMenu(pty));
    EXPECT_EQ(pty.Output().find("80 columns"), std::string::npos);
    pty.Resize(25, 70);
    ASSERT_TRUE(pty.WaitForText(1, "80 columns"));
    pty.Resize(25, 80);
    ASSERT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
    ASSERT_TRUE(pty.WaitForTextAt(25, 1, kLegend));
}

// The most memory the process has held so far (VmHWM), in KiB; -1 when /proc does not tell.
long PeakMemoryKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    }
    return -1;
}

// A terminal may report any size, and the program draws 80 columns by 50 rows at most: a window
// of 9999 by 9999 costs it no more memory than its own screen (it once took gigabytes for the
// windows of curses), the graph is drawn at its top, and the window made small again gets the
// whole graph back, after which the program ends as usual.
TEST(TerminalE2E, AHugeReportedSizeCostsNoMoreThanTheScreen) {
    PtyHarness pty;
    ASSERT_TRUE(ReachMainMenu(pty));
    ChooseItem(pty, '1');
    ASSERT_TRUE(EnterPolynomial(pty, '1', {"-4", "0", "1"}));  // x^2 - 4
    pty.SendText(" ");
    ASSERT_TRUE(pty.WaitForTextAt(1, 27, "Polynomial Arithmetic Menu"));
    pty.SendKey(Key::Esc);
    ASSERT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
    const auto drawGraph = [&pty] {
        ChooseItem(pty, '2');
        ASSERT_TRUE(pty.WaitForTextAt(3, 1, "Input the polynomial Loc (0-9)-->"));
        pty.SendText("1");
        ASSERT_TRUE(pty.WaitForTextAnywhere("Input the smallest x"));
        pty.SendText("-3\r3\r\r\r");  // automatic y
        ASSERT_TRUE(pty.WaitForTextAt(25, 1, kGraphLegend));
        ASSERT_TRUE(pty.WaitForSettled());
    };
    // Once at the window's own size first: the root finder's part, loaded for the graph's first
    // marks, is no cost of the window's size.
    ASSERT_NO_FATAL_FAILURE(drawGraph());
    pty.SendKey(Key::Esc);
    ASSERT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
    ASSERT_TRUE(pty.WaitForSettled());
    const long before = PeakMemoryKiB(pty.Pid());
    ASSERT_GT(before, 0);

    pty.ReportSize(9999, 9999);
    ASSERT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
    ASSERT_NO_FATAL_FAILURE(drawGraph());
    EXPECT_LT(PeakMemoryKiB(pty.Pid()) - before, 8 * 1024);

    pty.Resize(25, 80);
    ASSERT_TRUE(pty.WaitForTextAt(25, 1, kGraphLegend));
    pty.SendKey(Key::Esc);
    ASSERT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
    pty.SendKey(Key::Esc);
    ASSERT_TRUE(pty.WaitForTextAnywhere(kQuitQuestion));
    pty.SendText("y");
    ASSERT_TRUE(pty.WaitForExit());
    EXPECT_EQ(pty.Status().code, 0);
}

// A terminal that cannot place the cursor gets a message and a failed exit, not a screen
// written as one long line.
TEST(TerminalE2E, ATerminalWithoutCursorAddressingIsRefused) {
    PtyOptions options;
    options.term = "dumb";
    PtyHarness pty(options);
    pty.Start();
    ASSERT_TRUE(pty.WaitForExit());
    EXPECT_EQ(pty.Status().code, 1);
    EXPECT_NE(pty.Output().find("kaldex: cannot use this terminal (TERM=dumb): it cannot move the "
                                "cursor"),
              std::string::npos);
    EXPECT_EQ(pty.Output().find("Explanation"), std::string::npos);
}

// An xterm-like emulator under TERM=vt100, whose description knows F1..F4 only: F6 and the
// Delete key still arrive whole, and a sequence the program does not know (Ctrl+Up) does
// nothing at all, where its Esc would have asked the quit question and its characters been
// read as keys.
TEST(TerminalE2E, KeysArriveWholeWhateverTheTerminalDescriptionKnows) {
    PtyOptions options;
    options.term = "vt100";
    PtyHarness pty(options);
    ASSERT_TRUE(ReachMainMenu(pty));
    pty.SendBytes("\033[1;5A\033[3~");
    ASSERT_TRUE(pty.WaitForSettled());
    EXPECT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
    EXPECT_TRUE(pty.WaitForTextAt(3, 1, "> 1. Polynomial arithmetic"));
    EXPECT_EQ(pty.TrimmedRow(9), "");
    pty.SendBytes("\033[17~");  // F6: the memory report, then its pause
    EXPECT_TRUE(pty.WaitForTextAt(8, 1, "Stack Space"));
    EXPECT_TRUE(pty.WaitForTextAt(24, 28, kPause));
    pty.SendBytes("\0331");  // Alt+1 is F1, as before
    EXPECT_TRUE(pty.WaitForText(1, "Help: Main Menu"));
}

// 50 rows on a window of fewer: F4 keeps 25 rows and says why; a window that shrinks below 50
// rows in 50-row mode gets a notice, as a narrow one does, until it is tall enough again, and
// keys typed blind meanwhile are dropped.
TEST(TerminalE2E, FiftyRowsOnlyOnAWindowOfFiftyRows) {
    for (int lines : {25, 24}) {
        SCOPED_TRACE(lines);
        PtyOptions options;
        options.rows = lines;
        PtyHarness pty(options);
        ASSERT_TRUE(ReachMainMenu(pty));
        pty.SendKey(Key::F4);
        EXPECT_TRUE(pty.WaitForTextAt(
            9, 1, "50 rows need a window 50 rows high, not " + std::to_string(lines) + "."));
        if (lines == 25) {
            EXPECT_TRUE(pty.WaitForTextAt(25, 1, kLegend));
        }
    }

    PtyOptions options;
    options.rows = 50;
    PtyHarness pty(options);
    ASSERT_TRUE(ReachMainMenuInFiftyRows(pty));
    pty.Resize(30, 80);
    ASSERT_TRUE(pty.WaitForTextAnywhere("KALDEX in 50-row mode needs a window 50 rows high."));
    EXPECT_TRUE(pty.WaitForTextAnywhere("This one has 30: please make it taller."));
    pty.SendText("3");
    pty.SendKey(Key::Enter);
    ASSERT_TRUE(pty.WaitForSettled());
    pty.Resize(50, 80);
    ASSERT_TRUE(pty.WaitForTextAt(50, 1, kLegend));
    EXPECT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
    EXPECT_TRUE(pty.WaitForTextAt(3, 1, "> 1. Polynomial arithmetic"));
}

// A window that shrinks below 50 rows in 50-row mode and cannot grow again does not keep the
// user at the notice: F4 there goes back to 25 rows, at a menu, at the graph and at a question,
// and the screen is drawn at 25 rows where it was; other keys are still dropped.
TEST(TerminalE2E, FFourAtTheFiftyRowNoticeGoesBackToTwentyFiveRows) {
    struct Case {
        const char* name;
        std::function<::testing::AssertionResult(PtyHarness&)> reach;  // in 50-row mode
        std::function<::testing::AssertionResult(PtyHarness&)> back;   // at 25 rows again
        std::string_view legend;                                       // on row 25 then
    };
    const std::vector<Case> cases = {
        {"the main menu", [](PtyHarness&) { return ::testing::AssertionSuccess(); },
         [](PtyHarness& pty) { return pty.WaitForTextAt(3, 1, "> 1. Polynomial arithmetic"); },
         kLegend},
        {"the graph",
         [](PtyHarness& pty) {
             // x^2 - 4 into location 1; the pause stands on row 49.
             ChooseItem(pty, '1');
             ChooseItem(pty, '7');
             if (auto grid = pty.WaitForTextAnywhere("(0-10)-->? "); !grid) return grid;
             pty.SendText("1\r2\r");
             if (auto grid = pty.WaitForTextAnywhere("a(0)"); !grid) return grid;
             pty.SendText("-4\r0\r1");
             pty.SendKey(Key::Esc);
             if (auto paused = pty.WaitForTextAt(49, 28, kPause); !paused) return paused;
             pty.SendText(" ");
             pty.SendKey(Key::Esc);
             if (auto menu = pty.WaitForTextAt(1, 24, kMainTitle); !menu) return menu;
             ChooseItem(pty, '2');
             // The Enter after the location's digit is not an answer: four more follow it.
             pty.SendText("1\r\r\r\r\r");
             return pty.WaitForTextAnywhere("Left/Right=Pan");
         },
         [](PtyHarness& pty) {
             return pty.WaitForText(1, "Graphing a Polynomial Menu: f(x) = x^2 - 4");
         },
         kGraphLegend},
        {"a question",
         [](PtyHarness& pty) {
             ChooseItem(pty, '1');
             ChooseItem(pty, '7');
             return pty.WaitForTextAnywhere("Input the Location of the polynomial (0-10)-->? ");
         },
         [](PtyHarness& pty) {
             // The x typed at the notice was dropped: the answer is the 1 typed now.
             if (auto asked = pty.WaitForTextAnywhere("(0-10)-->? "); !asked) return asked;
             pty.SendText("1\r");
             return pty.WaitForTextAnywhere("Input the degree of the polynomial (0-50)-->? ");
         },
         kLegend},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyOptions options;
        options.rows = 50;
        PtyHarness pty(options);
        ASSERT_TRUE(ReachMainMenuInFiftyRows(pty));
        ASSERT_TRUE(c.reach(pty));
        ASSERT_TRUE(pty.WaitForSettled());
        pty.Resize(30, 80);
        ASSERT_TRUE(pty.WaitForTextAnywhere("KALDEX in 50-row mode needs a window 50 rows high."));
        EXPECT_TRUE(pty.WaitForTextAnywhere("F4 goes back to 25 rows."));
        pty.SendText("x");
        pty.SendKey(Key::F4);
        EXPECT_TRUE(c.back(pty));
        EXPECT_TRUE(pty.WaitForTextAt(25, 1, c.legend));
    }
}

// The field editor shows a blinking underline while overwriting and a blinking block while
// inserting; the terminal's usual cursor comes back at the end.
TEST(TerminalE2E, CursorShapesOfTheFieldEditor) {
    PtyHarness pty;
    pty.Start();
    ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
    ASSERT_TRUE(pty.WaitForSettled());
    EXPECT_EQ(pty.Cursor().shape, VTERM_PROP_CURSORSHAPE_UNDERLINE);
    pty.SendText(" ");
    ASSERT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
    // Arithmetic menu, input by coefficients into location 1 with degree 2: the grid editor.
    pty.SendKey(Key::Enter);
    ASSERT_TRUE(pty.WaitForText(1, "Polynomial Arithmetic Menu"));
    pty.SendText("7");
    pty.SendKey(Key::Enter);
    ASSERT_TRUE(pty.WaitForText(3, "Location"));
    pty.SendText("1\r");
    ASSERT_TRUE(pty.WaitForText(5, "degree"));
    pty.SendText("2\r");
    ASSERT_TRUE(pty.WaitForTextAnywhere("a(0)"));
    ASSERT_TRUE(pty.WaitForSettled());
    const CursorState cursor = pty.Cursor();
    EXPECT_TRUE(cursor.visible);
    EXPECT_NE(pty.RowText(cursor.row).find("a(0)"), std::string::npos);
    EXPECT_EQ(cursor.shape, VTERM_PROP_CURSORSHAPE_UNDERLINE);
    EXPECT_TRUE(cursor.blinking);

    pty.SendKey(Key::Insert);
    ASSERT_TRUE(pty.WaitUntil([&] { return pty.Cursor().shape == VTERM_PROP_CURSORSHAPE_BLOCK; },
                              "a block cursor"));
    EXPECT_TRUE(pty.Cursor().visible);
    EXPECT_TRUE(pty.Cursor().blinking);
    pty.Signal(SIGTERM);
    ASSERT_TRUE(pty.WaitForExit());
    // The cursor style reset (Se) follows the last style the program chose.
    const std::string reset = TerminfoString(pty.Options().term, "Se");
    ASSERT_FALSE(reset.empty());
    const std::size_t resetAt = pty.Output().rfind(reset);
    ASSERT_NE(resetAt, std::string::npos);
    EXPECT_EQ(pty.Output().find(" q", resetAt + reset.size()), std::string::npos);
    EXPECT_TRUE(pty.Cursor().visible);
}

// Ctrl-Z gives the terminal back before the program stops and draws the whole screen again when
// it goes on. (Started on a pseudo-terminal of its own, the program is never actually stopped:
// the system ignores a stop request from an orphaned process group, so it goes on at once.)
TEST(TerminalE2E, SuspendGivesTheTerminalBackAndRedrawsOnReturn) {
    PtyHarness pty;
    ASSERT_TRUE(ReachMainMenu(pty));
    const std::string rmcup = TerminfoString(pty.Options().term, "rmcup");
    const std::string smcup = TerminfoString(pty.Options().term, "smcup");
    // Twice: the second suspend must leave the full-screen mode as the first did.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const std::size_t before = pty.Output().size();
        pty.SendText("\x1a");
        ASSERT_TRUE(
            pty.WaitUntil([&] { return pty.Output().find(rmcup, before) != std::string::npos; },
                          "the full-screen mode left"));
        ASSERT_TRUE(pty.WaitForSettled());
        const std::string after = pty.Output().substr(before);
        const std::size_t back = after.find(smcup, after.find(rmcup));
        ASSERT_NE(back, std::string::npos);
        EXPECT_NE(after.find(kMainTitle, back), std::string::npos);
        EXPECT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
        EXPECT_TRUE(pty.WaitForTextAt(25, 2, "F1=Help"));
    }
    pty.SendKey(Key::Down);
    EXPECT_TRUE(pty.WaitForTextAt(4, 1, "> 2."));
}

}  // namespace
}  // namespace kaldex::e2e
