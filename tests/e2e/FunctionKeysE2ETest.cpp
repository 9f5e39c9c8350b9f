// The function keys on the real program: each one taken at a pause comes back to the same
// screen and the same pause, at 25 rows and on a window of 24.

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

// A help page taller than a window of 12 rows starts at its title and scrolls to its last line
// and back; another key gives the menu back.
TEST(FunctionKeysE2E, AHelpPageScrollsOnALowWindow) {
    PtyOptions options;
    options.rows = 12;
    PtyHarness pty(options);
    ASSERT_TRUE(ReachMainMenu(pty));
    ChooseItem(pty, '1');
    ASSERT_TRUE(pty.WaitForTextAt(1, 27, "Polynomial Arithmetic Menu"));
    const std::string legend = " Up, Down, PgUp, PgDn: more of this page; any other key goes back.";
    const std::string title = "Help: Polynomial Arithmetic Menu";
    pty.SendKey(Key::F1);
    ASSERT_TRUE(pty.WaitForTextAnywhere(title));
    EXPECT_NE(pty.RowText(1).find(title), std::string::npos) << pty.ScreenDump();
    EXPECT_TRUE(pty.WaitForTextAt(12, 1, legend));
    pty.SendKey(Key::End);
    EXPECT_TRUE(
        pty.WaitUntil([&] { return pty.RowText(11).find("More: man kaldex") != std::string::npos; },
                      "the page's last line above the legend"));
    pty.SendKey(Key::PgUp);
    pty.SendKey(Key::Home);
    EXPECT_TRUE(pty.WaitUntil([&] { return pty.RowText(1).find(title) != std::string::npos; },
                              "the page's title on the first line again"));
    pty.SendText("x");
    EXPECT_TRUE(pty.WaitForTextAt(1, 27, "Polynomial Arithmetic Menu"));
    EXPECT_TRUE(pty.WaitForTextAt(12, 1, kLegend));
}

// At the pause under a listing, every function key's service ends with that listing and its
// pause again: the keys with a screen of their own after their key, the others at once.
TEST(FunctionKeysE2E, EveryFunctionKeyAtAPauseBringsThePauseBack) {
    const struct {
        Key key;
        const char* shown;  // what the service shows first, or nothing
        const char* answers;
        const char* bytes = nullptr;  // sent instead of the key's own
    } services[] = {
        {Key::F1, "Items 1 to 6 read f", "x"},
        {Key::F2, nullptr, ""},
        {Key::F3, "Explanation", "x"},
        {Key::F4, "50 rows need a window 50 rows high", ""},
        {Key::F5, "Loc-->", "10x"},
        {Key::F6, "Stack Space", "x"},
        {Key::F9, "Function key F9 does nothing", "",
         "\x1b"
         "9"},  // as Alt+9
    };
    for (const int rows : {25, 24}) {
        SCOPED_TRACE(rows);
        PtyOptions options;
        options.rows = rows;
        options.environment["SHELL"] = "/bin/true";  // a shell that is left at once
        PtyHarness pty(options);
        ASSERT_TRUE(ReachMainMenu(pty));
        ChooseItem(pty, '1');
        ChooseItem(pty, '9');
        ASSERT_TRUE(pty.WaitForTextAnywhere("Display the Location from"));
        pty.SendText("0\r0\r");
        const int pauseRow = rows - 1;
        const auto atThePause = [&] {
            if (auto paused = pty.WaitForTextAt(pauseRow, 28, kPause); !paused) return paused;
            if (auto listed = pty.WaitForTextAnywhere("P(0) ="); !listed) return listed;
            if (auto legend = pty.WaitForTextAt(rows, 1, kLegend); !legend) return legend;
            return pty.WaitForSettled();
        };
        ASSERT_TRUE(atThePause());
        for (const auto& service : services) {
            SCOPED_TRACE(static_cast<int>(service.key));
            if (service.bytes != nullptr) {
                pty.SendBytes(service.bytes);
            } else {
                pty.SendKey(service.key);
            }
            if (service.shown != nullptr) {
                ASSERT_TRUE(pty.WaitForTextAnywhere(service.shown));
            }
            if (*service.answers != '\0') pty.SendText(service.answers);
            ASSERT_TRUE(atThePause());
            EXPECT_TRUE(pty.WaitForTextAnywhere("Display the Location from"));
        }
        pty.SendText("x");
        EXPECT_TRUE(
            pty.WaitUntil([&] { return pty.RowText(pauseRow).find(kPause) == std::string::npos; },
                          "the pause to end"));
    }
}

}  // namespace
}  // namespace kaldex::e2e
