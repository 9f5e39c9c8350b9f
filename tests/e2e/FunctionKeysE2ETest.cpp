// The function keys on the real program: a shell-out taken at a pause comes back to the same
// screen and the same pause.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/KaldexSteps.h"
#include "e2e/PtyHarness.h"

namespace kaldex::e2e {
namespace {

TEST(FunctionKeysE2E, ShellOutAtAPauseRestoresTheScreenAndThePause) {
    // The user's shell, as SHELL names it: leaves a marker file and exits at once.
    PtyOptions options;
    options.environment["SHELL"] = "./marker-shell";
    PtyHarness pty(options);
    pty.WriteExecutable("marker-shell", "#!/bin/sh\necho done > shell-marker\n");

    pty.Start();
    ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));  // the pause after the explanation
    std::vector<std::string> before;
    for (int row = 1; row <= 25; ++row) before.push_back(pty.RowText(row));
    const Colours explanationColours = pty.ColoursAt(2, 3);

    pty.SendKey(Key::F2);
    ASSERT_TRUE(pty.WaitUntil([&] { return pty.ReadFile("shell-marker") == "done\n"; },
                              "the shell to leave its marker"));
    ASSERT_TRUE(pty.WaitUntil(
        [&] {
            for (int row = 1; row <= 25; ++row) {
                if (pty.RowText(row) != before[row - 1]) return false;
            }
            return true;
        },
        "the screen of before, the pause included"));
    EXPECT_EQ(pty.ColoursAt(2, 3), explanationColours);
    EXPECT_EQ(pty.ColoursAt(1, 34), explanationColours);
    ASSERT_TRUE(pty.WaitForSettled());
    EXPECT_TRUE(pty.Cursor().visible);
    EXPECT_TRUE(pty.Running());

    // The pause shown again waits for its key.
    pty.SendText("x");
    EXPECT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
}

}  // namespace
}  // namespace kaldex::e2e
