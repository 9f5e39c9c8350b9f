// The real program on a pseudo-terminal: a polynomial typed into the grid editor from the root
// finder menu, with the field's cursor changing shape in insert mode, and the result screen read
// back as the user sees it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/KaldexSteps.h"
#include "e2e/PtyHarness.h"

namespace kaldex::e2e {
namespace {

TEST(InputByCoefficientsE2E, EnterAQuadraticFromTheRootFinderMenu) {
    PtyHarness pty;
    pty.Start();
    ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
    pty.SendText(" ");
    ASSERT_TRUE(pty.WaitForTextAt(1, 24, "Polynomial Program Main Menu v0.2"));
    pty.SendText("4\r");
    ASSERT_TRUE(pty.WaitForTextAnywhere("Root Finder Menu"));
    pty.SendText("6\r");
    ASSERT_TRUE(pty.WaitForTextAt(3, 1, "Input the Location of the polynomial (0-10)-->? "));
    pty.SendText("1\r2\r");
    ASSERT_TRUE(pty.WaitForTextAt(8, 1, "a(0)     0"));
    EXPECT_EQ(pty.TrimmedRow(4), "The Location is: 1 .  The general equation has the form:");
    EXPECT_EQ(pty.TrimmedRow(6), "f(x) = a(2)x^2 + a(1)x + a(0)");
    EXPECT_EQ(pty.ColoursAt(8, 10), (Colours{1, 7}));  // the cell being edited

    // x^2 - 3x + 3: a(0) = 3, a(1) = -3, a(2) = 1. The Insert key changes the cursor's shape.
    pty.SendText("3\r");
    ASSERT_TRUE(pty.WaitForTextAt(9, 1, "a(1)     0"));
    EXPECT_TRUE(pty.WaitForTextAt(8, 34, "3"));
    ASSERT_TRUE(pty.WaitForSettled());
    const CursorState overwrite = pty.Cursor();
    EXPECT_TRUE(overwrite.visible);
    EXPECT_EQ(overwrite.row, 9);
    EXPECT_EQ(overwrite.column, 10);
    pty.SendKey(Key::Insert);
    // Where the terminal has cursor styles the shape changes; elsewhere the blinking does.
    ASSERT_TRUE(pty.WaitUntil(
        [&] {
            const CursorState insert = pty.Cursor();
            return insert.visible &&
                   (insert.shape != overwrite.shape || insert.blinking != overwrite.blinking);
        },
        "insert mode shows another cursor"));
    pty.SendText("-");
    ASSERT_TRUE(pty.WaitForTextAt(9, 10, "-0"));
    pty.SendKey(Key::Delete);
    pty.SendText("3\r1");
    ASSERT_TRUE(pty.WaitForTextAt(10, 10, "1"));
    pty.SendKey(Key::Esc);

    ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
    const std::vector<std::string> expected = {
        std::string(18, ' ') + "Root Finder Menu: Imputing by coefficients",
        "",
        "Your polynomial is a 2ND DEGREE EQUATION, and has the form:",
        "",
        "f(x) = x^2 - 3x + 3",
    };
    EXPECT_TRUE(RowsAre(pty, 1, expected));

    // Back in the root finder menu with the input item highlighted.
    pty.SendText(" ");
    EXPECT_TRUE(pty.WaitForTextAt(8, 1, "> 6."));
}

}  // namespace
}  // namespace kaldex::e2e
