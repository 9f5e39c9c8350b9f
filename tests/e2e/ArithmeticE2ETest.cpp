// The real program on a pseudo-terminal: two polynomials typed in through the arithmetic menu's
// input item, added, and the result screen read back as the user sees it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/KaldexSteps.h"
#include "e2e/PtyHarness.h"

namespace kaldex::e2e {
namespace {

TEST(ArithmeticE2E, EnterTwoPolynomialsAndAddThem) {
    PtyHarness pty;
    pty.Start();
    ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
    pty.SendText(" ");
    ASSERT_TRUE(pty.WaitForTextAt(1, 24, "Polynomial Program Main Menu v0.2"));
    pty.SendKey(Key::Enter);
    ASSERT_TRUE(pty.WaitForTextAt(1, 27, "Polynomial Arithmetic Menu"));
    ASSERT_TRUE(pty.WaitForTextAt(15, 1, "NOTE: To use the division"));

    ASSERT_TRUE(EnterPolynomial(pty, '1', {"1", "0", "1"}));  // f = x^2 + 1
    EXPECT_TRUE(pty.WaitForTextAnywhere("f(x) = x^2 + 1"));
    pty.SendText(" ");
    ASSERT_TRUE(pty.WaitForTextAt(1, 27, "Polynomial Arithmetic Menu"));
    ASSERT_TRUE(EnterPolynomial(pty, '2', {"2", "-3"}));  // g = -3x + 2
    EXPECT_TRUE(pty.WaitForTextAnywhere("f(x) = - 3x + 2"));
    pty.SendText(" ");
    ASSERT_TRUE(pty.WaitForTextAt(1, 27, "Polynomial Arithmetic Menu"));

    ChooseItem(pty, '1');
    ASSERT_TRUE(pty.WaitForTextAt(1, 17, "Polynomial Arithmetic Menu: Adding Polynomials"));
    ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
    const std::vector<std::string> expected = {
        "",
        "[x^2 + 1] +",
        "[- 3x + 2] =",
        "x^2 - 3x + 3",
        "",
        "The resulting polynomial is a:",
        "",
        "2ND DEGREE EQUATION, and has the form:",
        "",
        "x^2 - 3x + 3",
    };
    EXPECT_TRUE(RowsAre(pty, 2, expected));
    EXPECT_EQ(pty.ColoursAt(4, 1), (Colours{15, 1}));

    // Back in the menu with the sum's item highlighted; Esc returns to the main menu.
    pty.SendText(" ");
    ASSERT_TRUE(pty.WaitForTextAt(3, 1, "> 1."));
    pty.SendKey(Key::Esc);
    EXPECT_TRUE(pty.WaitForTextAt(1, 24, "Polynomial Program Main Menu v0.2"));
}

// A polynomial typed whole at the degree question: no grid, the polynomial stored and shown.
TEST(ArithmeticE2E, PolynomialTypedAtTheDegreeQuestion) {
    PtyHarness pty;
    ASSERT_TRUE(ReachMainMenu(pty));
    pty.SendKey(Key::Enter);
    ASSERT_TRUE(pty.WaitForTextAt(1, 27, "Polynomial Arithmetic Menu"));
    ChooseItem(pty, '7');
    ASSERT_TRUE(pty.WaitForTextAt(3, 1, "Input the Location of the polynomial (0-10)-->? "));
    pty.SendText("1\r");
    ASSERT_TRUE(pty.WaitForTextAt(5, 1, "Input the degree of the polynomial (0-50)-->? "));
    EXPECT_EQ(pty.TrimmedRow(4), "Or type the polynomial itself, for example 3x^2 - 2x + 1.");
    pty.SendText("2(x+1)^2 - 3\r");
    ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
    EXPECT_TRUE(RowsAre(pty, 2,
                        {"", "Your polynomial is a 2ND DEGREE EQUATION, and has the form:", "",
                         "f(x) = 2x^2 + 4x - 1", ""}));
    EXPECT_NE(pty.TrimmedRow(1).find("Polynomial Arithmetic Menu: Imputing by coefficients"),
              std::string::npos);
}

}  // namespace
}  // namespace kaldex::e2e
