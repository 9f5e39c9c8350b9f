/*
 * Drives the utilities menu through scripted keys and looks at the title, the highlighted line and
 * the pause text in row 24. An item such as saving is followed by a pause before the menu returns;
 * the nested input menu is not.
 */
#include "files/UtilitiesMenu.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ScreenText.h"
#include "support/TempDirectory.h"
#include "support/TestKaldex.h"

namespace kaldex::test {
namespace {

// A highlighted item: its line padded to the longest line of the menu (38 characters).
std::string Highlighted(const std::string& line) {
    // "1. Input polynomials" has 20 characters and gets 18 blanks. The line must not exceed 38
    // characters, since the subtraction is unsigned.
    return "> " + line + std::string(38 - line.size(), ' ') + " <";
}

const std::string kPause = std::string(27, ' ') + "PRESS ANY KEY TO CONTINUE";

struct MenuScreen {
    TestKaldex t;
    TempDirectory dir;
    bool Run() {
        return t.Run([this](Kaldex& k) { UtilitiesMenu(k, dir.path()); });
    }
};

TEST(UtilitiesMenu, EscAtOnceRunsNothing) {
    MenuScreen s;
    s.t.terminal.Feed(keys::kEsc);
    EXPECT_TRUE(s.Run());
    EXPECT_EQ(TrimmedRow(s.t.screen(), 1), std::string(27, ' ') + "Polynomial Utilities Menu");
    EXPECT_EQ(TrimmedRow(s.t.screen(), 3), Highlighted("1. Input polynomials"));
    EXPECT_EQ(TrimmedRow(s.t.screen(), 24), "");
}

TEST(UtilitiesMenu, PausesAfterAnItemAndComesBackToIt) {
    MenuScreen s;
    s.t.terminal.Type("4\r");
    EXPECT_FALSE(s.Run());
    EXPECT_EQ(TrimmedRow(s.t.screen(), 1),
              std::string(16, ' ') + "Polynomial Utilities Menu: Saving coefficients");
    EXPECT_EQ(TrimmedRow(s.t.screen(), 3),
              "There are no polynomials in memory.  Please input a polynomial first.");
    EXPECT_EQ(TrimmedRow(s.t.screen(), 24), kPause);

    // The second run starts the menu over, so the item is chosen again. The blank then ends the
    // pause, and Esc leaves the menu with item 4 still highlighted.
    s.t.terminal.Type("4\r ");
    s.t.terminal.Feed(keys::kEsc);
    EXPECT_TRUE(s.Run());
    EXPECT_EQ(TrimmedRow(s.t.screen(), 6), Highlighted("4. Save polynomials to a file"));
    EXPECT_EQ(TrimmedRow(s.t.screen(), 24), "");
}

TEST(UtilitiesMenu, NoPauseAfterTheInputMenu) {
    MenuScreen s;
    s.t.terminal.Type("1\r");
    s.t.terminal.Feed(keys::kEsc);  // leaves the input menu
    // The only Esc was used up by the input menu, so the run is left waiting in the outer menu. A
    // pause would have shown its text in row 24.
    EXPECT_FALSE(s.Run());
    EXPECT_EQ(TrimmedRow(s.t.screen(), 1), std::string(27, ' ') + "Polynomial Utilities Menu");
    EXPECT_EQ(TrimmedRow(s.t.screen(), 3), Highlighted("1. Input polynomials"));
    EXPECT_EQ(TrimmedRow(s.t.screen(), 24), "");
}

}  // namespace
}  // namespace kaldex::test
