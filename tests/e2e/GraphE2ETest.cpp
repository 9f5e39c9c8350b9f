// The graph on the real program: a parabola typed in, graphed over a typed range, zoomed, and its
// half-block cells and colours read back as the terminal shows them, on terminals of 256, 8 and
// no colours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/KaldexSteps.h"
#include "e2e/PtyHarness.h"

namespace kaldex::e2e {
namespace {

bool IsHalfBlock(const std::string& text) {
    return text == "\u2580" || text == "\u2584" || text == "\u2588";
}

// The row of the x axis, or 0 when it is not in view: above the ruler and its labels, which
// take the last two rows of the graph.
int AxisRow(const PtyHarness& pty) {
    for (int row = 2; row < pty.Rows() - 2; ++row) {
        if (pty.RowText(row).find("\u2500\u2500\u2500\u2500") != std::string::npos) return row;
    }
    return 0;
}

// From the start to the main menu with x^2 - 4 in location 1, typed at the arithmetic menu.
::testing::AssertionResult MainMenuWithXSquaredMinusFour(PtyHarness& pty) {
    if (auto menu = ReachMainMenu(pty); !menu) return menu;
    ChooseItem(pty, '1');
    if (auto entered = EnterPolynomial(pty, '1', {"-4", "0", "1"}); !entered) return entered;
    pty.SendText(" ");
    if (auto back = pty.WaitForTextAt(1, 27, "Polynomial Arithmetic Menu"); !back) return back;
    pty.SendKey(Key::Esc);
    return pty.WaitForTextAt(1, 24, kMainTitle);
}

TEST(GraphE2E, AParabolaDrawnZoomedAndLeft) {
    struct Case {
        const char* term;
        Colours curve, axis;
    };
    constexpr Colours kNone{-1, -1};
    const std::vector<Case> cases = {
        {"xterm-256color", {14, 1}, {15, 1}},
        {"xterm", {14, 1}, {15, 1}},  // yellow as bold brown
        {"vt100", kNone, kNone},      // no colours: the half blocks alone draw the curve
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        PtyOptions options;
        options.term = c.term;
        PtyHarness pty(options);
        ASSERT_TRUE(MainMenuWithXSquaredMinusFour(pty));

        ChooseItem(pty, '2');
        ASSERT_TRUE(pty.WaitForTextAt(3, 1, "Input the polynomial Loc (0-9)-->"));
        pty.SendText("1");
        ASSERT_TRUE(pty.WaitForTextAnywhere("Input the smallest x"));
        pty.SendText("-3\r3\r");
        ASSERT_TRUE(pty.WaitForTextAnywhere("Input the smallest y"));
        pty.SendText("\r\r");
        ASSERT_TRUE(pty.WaitForTextAt(25, 1, kGraphLegend));
        ASSERT_TRUE(pty.WaitForSettled());
        EXPECT_EQ(pty.TrimmedRow(1),
                  "                  Graphing a Polynomial Menu: f(x) = x^2 - 4");

        // The curve crosses the x axis at x = 2, in column 67 of [-3, 3], where the ruler
        // marks the root; the labels under the ruler run from -3 to 3.
        const int axis = AxisRow(pty);
        ASSERT_GT(axis, 2) << pty.ScreenDump();
        EXPECT_EQ(pty.TextAt(23, 67), "\u25B2") << pty.ScreenDump();
        EXPECT_EQ(pty.RowText(24).substr(0, 2), "-3") << pty.ScreenDump();
        EXPECT_TRUE(IsHalfBlock(pty.TextAt(axis, 67))) << pty.ScreenDump();
        EXPECT_EQ(pty.ColoursAt(axis, 67), c.curve);
        EXPECT_EQ(pty.TextAt(axis, 10), "\u2500");
        EXPECT_EQ(pty.ColoursAt(axis, 10), c.axis);
        EXPECT_EQ(pty.TextAt(3, 41), "\u2502") << "the y axis at x = 0";
        int blocks = 0;
        for (int row = 2; row <= 24; ++row) {
            for (int column = 1; column <= 80; ++column) {
                if (IsHalfBlock(pty.TextAt(row, column))) ++blocks;
            }
        }
        EXPECT_GT(blocks, 80);

        // Zoomed in to [-1.5, 1.5], where every value is below 0: the x axis lies above the
        // view.
        pty.SendText("+");
        EXPECT_TRUE(pty.WaitUntil(
            [&] {
                const std::string labels = pty.TrimmedRow(24);
                return labels.rfind("-1.5", 0) == 0 && labels.ends_with(" 1.5");
            },
            "the range halved to [-1.5, 1.5]"));
        EXPECT_EQ(AxisRow(pty), 0);

        pty.SendKey(Key::Esc);
        ASSERT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
        EXPECT_TRUE(pty.WaitForTextAt(4, 1, "> 2."));
        EXPECT_TRUE(pty.WaitForTextAt(25, 1, kLegend));
    }
}

// The graph follows a change of the window's size at once: from 25 rows to 12 and back, the
// ruler's labels stand on the line above the legend, which keeps the last line.
TEST(GraphE2E, ARedrawAtOnceWhenTheWindowChangesSize) {
    PtyHarness pty;
    ASSERT_TRUE(MainMenuWithXSquaredMinusFour(pty));
    ChooseItem(pty, '2');
    ASSERT_TRUE(pty.WaitForTextAnywhere("Input the polynomial Loc (0-9)-->"));
    pty.SendText("1-3\r3\r\r\r");
    ASSERT_TRUE(pty.WaitForTextAt(25, 1, kGraphLegend));
    for (const int rows : {12, 25}) {
        SCOPED_TRACE(rows);
        pty.Resize(rows, 80);
        ASSERT_TRUE(pty.WaitForTextAt(rows, 1, kGraphLegend));
        EXPECT_TRUE(pty.WaitUntil(
            [&] {
                const std::string labels = pty.TrimmedRow(rows - 1);
                return labels.rfind("-3", 0) == 0 && labels.ends_with("3");
            },
            "the x labels from -3 to 3 above the legend"));
        EXPECT_TRUE(pty.WaitForSettled());
        EXPECT_EQ(pty.TextAt(rows - 2, 67), "\u25B2") << pty.ScreenDump();
    }
}

// At 50 rows the graph fills the taller window: the roots of x^2 - 4 over [-3, 3], columns 14
// and 67, are marked on the ruler in row 48 and the x labels stand under it in row 49; the
// values above the typed y range, up to 5 at the edges, carry arrows in the top row.
TEST(GraphE2E, TheRulerAtFiftyRows) {
    PtyOptions options;
    options.rows = 50;
    PtyHarness pty(options);
    ASSERT_TRUE(MainMenuWithXSquaredMinusFour(pty));
    pty.SendKey(Key::F4);
    ASSERT_TRUE(pty.WaitForTextAt(50, 1, kLegend));

    ChooseItem(pty, '2');
    ASSERT_TRUE(pty.WaitForTextAnywhere("Input the polynomial Loc (0-9)-->"));
    pty.SendText("1-3\r3\r-5\r4\r");
    ASSERT_TRUE(pty.WaitForTextAt(50, 1, kGraphLegend));
    ASSERT_TRUE(pty.WaitForSettled());
    EXPECT_EQ(pty.TextAt(48, 14), "\u25B2") << pty.ScreenDump();
    EXPECT_EQ(pty.TextAt(48, 67), "\u25B2");
    EXPECT_EQ(pty.RowText(49).substr(0, 2), "-3");
    EXPECT_EQ(pty.TextAt(2, 1), "\u25B2") << "x^2 - 4 is 5 at -3, above the view of [-5, 4]";
    EXPECT_EQ(pty.ColoursAt(2, 1), (Colours{14, 1}));
}

}  // namespace
}  // namespace kaldex::e2e
