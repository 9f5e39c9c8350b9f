// The real program on a pseudo-terminal: a polynomial typed as one line of text from the input
// menu, the result screen read back, and Esc at the next question leaving that menu at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/KaldexSteps.h"
#include "e2e/PtyHarness.h"

namespace kaldex::e2e {
namespace {

const std::string kLocationQuestion = "Input the Location of the polynomial (0-10)-->? ";

// From the start to the location question of the typed polynomial: utilities menu, input menu,
// its fourth item.
::testing::AssertionResult ReachTextEntry(PtyHarness& pty) {
    if (auto menu = ReachMainMenu(pty); !menu) return menu;
    ChooseItem(pty, '5');
    if (auto menu = pty.WaitForTextAnywhere("Polynomial Utilities Menu"); !menu) return menu;
    ChooseItem(pty, '1');
    if (auto menu = pty.WaitForTextAt(6, 1, "  4. Input a polynomial as text"); !menu) return menu;
    ChooseItem(pty, '4');
    return pty.WaitForTextAt(3, 1, kLocationQuestion);
}

TEST(InputAsTextE2E, TypeACubicIntoLocationOneThenEscAtTheNextQuestion) {
    PtyHarness pty;
    ASSERT_TRUE(ReachTextEntry(pty));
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
    ASSERT_TRUE(pty.WaitForTextAt(3, 1, kLocationQuestion));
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

// Characters typed in UTF-8 as the terminal sends them: one the code page lacks shows as ■ and
// is refused, at a number question as at the polynomial; ² is the power 2 and the minus sign
// U+2212 is a minus.
TEST(InputAsTextE2E, CharactersBeyondTheCodePageAreShownAndRefused) {
    PtyHarness pty;
    ASSERT_TRUE(ReachTextEntry(pty));
    pty.SendText("1\u20AC\r");
    ASSERT_TRUE(pty.WaitForTextAt(3, 1, kLocationQuestion + "1\u25A0"));
    ASSERT_TRUE(pty.WaitForTextAt(5, 1, "Redo from start"));
    ASSERT_TRUE(pty.WaitForTextAt(6, 1, ")-->? "));
    pty.SendText("1\r");
    const std::string prompt = "Type the polynomial, for example 3x^2 - 2x + 1? ";
    ASSERT_TRUE(pty.WaitForTextAt(8, 1, prompt));
    pty.SendText("x\u00B3 + 1\r");
    ASSERT_TRUE(pty.WaitForTextAt(8, 1, prompt + "x\u25A0 + 1"));
    ASSERT_TRUE(pty.WaitForTextAt(9, 6, "Column 2 cannot be read: write powers as ^n ^"));
    ASSERT_TRUE(pty.WaitForTextAt(11, 1, prompt + "x\u25A0 + 1"));

    // Esc gives the question up; the location is as empty as before.
    pty.SendKey(Key::Esc);
    ASSERT_TRUE(pty.WaitForTextAt(6, 1, "> 4. Input a polynomial as text   <"));
    ChooseItem(pty, '4');
    ASSERT_TRUE(pty.WaitForTextAt(3, 1, kLocationQuestion));
    pty.SendText("1\r");
    ASSERT_TRUE(pty.WaitForTextAt(5, 1, prompt));
    pty.SendText("x\u00B2 \u2212 1");
    ASSERT_TRUE(pty.WaitForTextAt(5, 1, prompt + "x\u00B2 - 1"));
    pty.SendKey(Key::Enter);
    ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
    EXPECT_TRUE(RowsAre(
        pty, 3,
        {"Your polynomial is a 2ND DEGREE EQUATION, and has the form:", "", "f(x) = x^2 - 1"}));
}

}  // namespace
}  // namespace kaldex::e2e
