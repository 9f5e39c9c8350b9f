// The real program on a pseudo-terminal: a polynomial typed as one line of text from the input
// menu, the result screen read back, and Esc at the next question leaving that menu at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/KaldexSteps.h"
#include "e2e/PtyHarness.h"

namespace kaldex::e2e {
namespace {

TEST(InputAsTextE2E, TypeACubicIntoLocationOneThenEscAtTheNextQuestion) {
    PtyHarness pty;
    ASSERT_TRUE(ReachMainMenu(pty));
    ChooseItem(pty, '5');
    ASSERT_TRUE(pty.WaitForTextAnywhere("Polynomial Utilities Menu"));
    ChooseItem(pty, '1');
    ASSERT_TRUE(pty.WaitForTextAt(6, 1, "  4. Input a polynomial as text"));
    ChooseItem(pty, '4');
    ASSERT_TRUE(pty.WaitForTextAt(3, 1, "Input the Location of the polynomial (0-10)-->? "));
    pty.SendText("1\r");
    ASSERT_TRUE(pty.WaitForTextAt(5, 1, "Type the polynomial, for example 3x^2 - 2x + 1? "));
    pty.SendText("x^3 - 2x + 1\r");

    ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
    const std::vector<std::string> expected = {
        std::string(11, ' ') + "Polynomial Utilities Menu: Inputting a polynomial as text",
        "",
        "Your polynomial is a 3RD DEGREE EQUATION, and has the form:",
        "",
        "f(x) = x^3 - 2x + 1",
    };
    EXPECT_TRUE(RowsAre(pty, 1, expected));

    // Location 1 is taken now, so the next entry asks whether to overwrite it; Esc there brings
    // the input menu back at once, its fourth item highlighted, with no pause between.
    pty.SendText(" ");
    ASSERT_TRUE(pty.WaitForTextAt(6, 1, "> 4."));
    ChooseItem(pty, '4');
    ASSERT_TRUE(pty.WaitForTextAt(3, 1, "Input the Location of the polynomial (0-10)-->? "));
    pty.SendText("1\r");
    ASSERT_TRUE(pty.WaitForTextAnywhere("overwrite it? (y/n)-->"));
    pty.SendKey(Key::Esc);
    ASSERT_TRUE(pty.WaitForTextAt(6, 1, "> 4. Input a polynomial as text   <"));
    ASSERT_TRUE(pty.WaitForSettled());
    EXPECT_EQ(pty.TrimmedRow(24), "") << pty.ScreenDump();

    // The polynomial is still there.
    pty.SendKey(Key::Esc);
    ASSERT_TRUE(pty.WaitForTextAt(3, 1, "> 1. Input polynomials"));
    ChooseItem(pty, '3');
    ASSERT_TRUE(pty.WaitForTextAnywhere("Display the Location from (0-10)-->? "));
    pty.SendText("1\r1\r");
    EXPECT_TRUE(pty.WaitForTextAnywhere("P(1) = x^3 - 2x + 1")) << pty.ScreenDump();
}

}  // namespace
}  // namespace kaldex::e2e
