// The real program on a pseudo-terminal: a change to the store taken back with F7 and done again
// with F8 at a menu, and a typed value that overflows ending its operation, not the program.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/KaldexSteps.h"
#include "e2e/PtyHarness.h"

namespace kaldex::e2e {
namespace {

constexpr std::string_view kCalculusTitle = "Calculus of Polynomials Menu";

// From a start to the calculus menu, f and g typed in by its input item.
::testing::AssertionResult ReachCalculusWith(PtyHarness& pty, const std::vector<std::string>& f,
                                             const std::vector<std::string>& g) {
    if (auto main = ReachMainMenu(pty); !main) return main;
    ChooseItem(pty, '3');
    if (auto menu = pty.WaitForTextAnywhere(kCalculusTitle); !menu) return menu;
    for (const auto& [location, coefficients] : {std::pair{'1', f}, std::pair{'2', g}}) {
        if (coefficients.empty()) continue;
        if (auto paused = EnterPolynomial(pty, location, coefficients, '4'); !paused) return paused;
        pty.SendText(" ");
        if (auto back = pty.WaitForText(6, "> 4."); !back) return back;
    }
    return pty.WaitForSettled();
}

// Displays location 2 from the calculus menu and comes back to it.
::testing::AssertionResult ShowsG(PtyHarness& pty, std::string_view g) {
    ChooseItem(pty, '6');
    if (auto asked = pty.WaitForTextAnywhere("Display the Location from"); !asked) return asked;
    pty.SendText("2\r2\r");
    if (auto shown = pty.WaitForTextAnywhere("P(2) = " + std::string(g)); !shown) return shown;
    if (auto paused = pty.WaitForTextAt(24, 28, kPause); !paused) return paused;
    pty.SendText(" ");
    return pty.WaitForText(8, "> 6.");
}

TEST(TakeBackE2E, TheDerivativeTakenBackAndDoneAgainAtTheMenu) {
    PtyHarness pty;
    ASSERT_TRUE(ReachCalculusWith(pty, {"1", "0", "1"}, {"5", "1"}));  // f = x^2 + 1, g = x + 5
    ChooseItem(pty, '2');
    ASSERT_TRUE(pty.WaitForTextAnywhere("f'(x) = 2x"));
    ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
    pty.SendText(" ");
    ASSERT_TRUE(pty.WaitForText(4, "> 2."));

    pty.SendKey(Key::F7);
    ASSERT_TRUE(
        pty.WaitForTextAnywhere("Taken back: the derivative of f, which wrote location 2."));
    ASSERT_TRUE(ShowsG(pty, "x + 5"));

    pty.SendKey(Key::F8);
    ASSERT_TRUE(
        pty.WaitForTextAnywhere("Done again: the derivative of f, which wrote location 2."));
    ASSERT_TRUE(ShowsG(pty, "2x"));

    // Taken back again, the change can be done again; nothing older than it can be taken back.
    pty.SendKey(Key::F7);
    ASSERT_TRUE(pty.WaitForTextAnywhere("Taken back: the derivative of f"));
    pty.SendKey(Key::F7);
    ASSERT_TRUE(
        pty.WaitForTextAnywhere("Taken back: input by coefficients, which wrote location 2."));
    EXPECT_TRUE(pty.Running());
}

// An overflow inside an operation: its line, the pause, the menu of the operation, and the
// locations as they were; the program goes on.
TEST(TakeBackE2E, AnOverflowEndsTheOperationNotTheProgram) {
    struct Case {
        const char* what;
        std::vector<std::string> f;
        char item;
        std::string answers;
        std::string line;
    };
    const Case cases[] = {
        // f = x^2 + 1 at location 1, x = 1D+200.
        {"a typed x",
         {"1", "0", "1"},
         '1',
         "11D+200\r",
         "Overflow error: f(1D+200) is beyond the range of a double."},
        // The derivative of 1D308 x^2 would write 2D308 x into g.
        {"a derivative",
         {"0", "0", "1D308"},
         '2',
         "",
         "Overflow error: a value is beyond the range of a double."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyHarness pty;
        ASSERT_TRUE(ReachCalculusWith(pty, c.f, {"5", "1"}));
        ChooseItem(pty, c.item);
        if (!c.answers.empty()) pty.SendText(c.answers);
        ASSERT_TRUE(pty.WaitForTextAnywhere(c.line));
        ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
        pty.SendText(" ");
        ASSERT_TRUE(pty.WaitForText(2 + (c.item - '0'), std::string("> ") + c.item + "."));
        ASSERT_TRUE(ShowsG(pty, "x + 5"));
        EXPECT_TRUE(pty.Running());
    }
}

}  // namespace
}  // namespace kaldex::e2e
