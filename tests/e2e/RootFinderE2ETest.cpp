// The real program on a pseudo-terminal: a polynomial typed from the root finder menu, then its
// complete certified root list with exact multiplicities under All methods, and the display
// screen showing that list as the location's roots.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/KaldexSteps.h"
#include "e2e/PtyHarness.h"

namespace kaldex::e2e {
namespace {

TEST(RootFinderE2E, AllMethodsListsRootsWithMultiplicitiesAndKeepsThem) {
    PtyHarness pty;
    ASSERT_TRUE(ReachMainMenu(pty));
    ChooseItem(pty, '4');
    ASSERT_TRUE(pty.WaitForTextAnywhere("Root Finder Menu"));
    // (x - 2)^2 (x^2 + 1) = x^4 - 4x^3 + 5x^2 - 4x + 4.
    ASSERT_TRUE(EnterPolynomial(pty, '1', {"4", "-4", "5", "-4", "1"}, '6'));
    pty.SendText(" ");
    ASSERT_TRUE(pty.WaitForTextAt(1, 32, "Root Finder Menu"));
    ASSERT_TRUE(pty.WaitForSettled());
    ChooseItem(pty, '5');
    ASSERT_TRUE(pty.WaitForTextAt(3, 1, "Input the polynomial Loc (0-9)-->"));
    // The Enter typed after the digit out of habit does not dismiss the list.
    pty.SendText("1\r");
    ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
    ASSERT_TRUE(pty.WaitForSettled());
    EXPECT_TRUE(pty.WaitForTextAt(24, 28, kPause));
    EXPECT_EQ(pty.TrimmedRow(1), std::string(25, ' ') + "Root Finder Menu: All Methods");
    EXPECT_EQ(pty.TrimmedRow(5), "f(x) = x^4 - 4x^3 + 5x^2 - 4x + 4,");
    EXPECT_EQ(pty.TrimmedRow(9), "Every digit proven by ball arithmetic, multiplicities exact:");
    EXPECT_EQ(pty.TrimmedRow(10), "x = 2   , M = 2");
    EXPECT_EQ(pty.TrimmedRow(11), "x = + 1i, M = 1");
    EXPECT_EQ(pty.TrimmedRow(12), "x = - 1i, M = 1");

    // Newton's method from -3: the Enter after the location's digit is not the real part.
    pty.SendText(" ");
    ASSERT_TRUE(pty.WaitForTextAt(1, 32, "Root Finder Menu"));
    ASSERT_TRUE(pty.WaitForSettled());
    ChooseItem(pty, '2');
    ASSERT_TRUE(pty.WaitForTextAt(3, 1, "Input the polynomial Loc (0-9)-->"));
    pty.SendText("1\r-3\r\r");
    ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
    int real = 0;
    for (int row = 2; row < 24 && real == 0; ++row)
        if (pty.TrimmedRow(row) == "Real part? -3") real = row;
    ASSERT_NE(real, 0) << pty.ScreenDump();
    EXPECT_EQ(pty.TrimmedRow(real + 1), "Imaginary part?");

    // Back in the menu, the display screen shows the list under location 1.
    pty.SendText(" ");
    ASSERT_TRUE(pty.WaitForTextAt(1, 32, "Root Finder Menu"));
    ASSERT_TRUE(pty.WaitForSettled());
    ChooseItem(pty, '8');
    ASSERT_TRUE(pty.WaitForTextAnywhere("Display the Location from"));
    pty.SendText("1\r1\r");
    ASSERT_TRUE(pty.WaitForTextAnywhere("x = - 1i, M = 1"));
    EXPECT_TRUE(pty.WaitForTextAnywhere("x = 2   , M = 2"));
}

}  // namespace
}  // namespace kaldex::e2e
