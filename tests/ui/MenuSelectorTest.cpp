/*
 * Tests choosing from a menu by keys and loading the menu texts from a file. The selection tests
 * feed keys to SelectMenuItem and check the item returned, or stop before Enter to look at the
 * highlight. The loading test writes files of different lengths to a temporary directory and
 * checks which lines are needed, which one has a built-in text, and what the errors say.
 */
#include "ui/MenuSelector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ScreenText.h"
#include "support/TestKaldex.h"

namespace kaldex::test {
namespace {

TEST(SelectMenuItem, KeysMoveTheHighlightAndEnterOrEscDecide) {
    struct Case {
        int menu;
        int defaultItem;
        std::vector<KeyCode> keys;
        int result;
    };
    // Esc returns 0 whatever item is lit. A digit beyond the menu's count is ignored, so 5 does
    // nothing in the input menu of four items, while 3 and then Up ends on 2.
    const Case cases[] = {
        {kMainMenu, 1, {keys::kEnter}, 1},
        {kMainMenu, 1, {keys::kUp, keys::kEnter}, 5},      // wraps to the last item
        {kMainMenu, 5, {keys::kDown, keys::kEnter}, 1},    // wraps to the first item
        {kMainMenu, 2, {"5", keys::kEnter}, 5},            // a digit only moves
        {kMainMenu, 2, {"6", "9", "0", keys::kEnter}, 2},  // beyond the count, or 0
        {kMainMenu, 3, {keys::kLeft, keys::kHome, keys::kPgDn, "a", keys::kTab, keys::kEnter}, 3},
        {kArithmeticMenu, 1, {"9", keys::kEnter}, 9},
        {kInputMenu, 1, {"5", keys::kEnter}, 1},
        {kInputMenu, 1, {"3", keys::kUp, keys::kEnter}, 2},
        {kMainMenu, 4, {keys::kDown, keys::kEsc}, 0},
        {kMainMenu, 1, {FunctionKey(7), keys::kEnter}, 1},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        t.terminal.Feed(c.keys);
        // Starts at -1 because 0 is a real result, the one for Esc.
        int result = -1;
        ASSERT_TRUE(
            t.Run([&](Kaldex& k) { result = SelectMenuItem(k, c.menu, 3, 1, c.defaultItem); }));
        EXPECT_EQ(result, c.result) << "menu " << c.menu << " default " << c.defaultItem;
        // The cursor ends on the row below the last item: row 8 for the five items of the main
        // menu drawn from row 3.
        EXPECT_EQ(t.screen().CursorRow(), 3 + kMenuSizes[c.menu]);
        EXPECT_EQ(t.screen().CursorColumn(), 1);
        EXPECT_EQ(t.screen().Foreground(), 15);
        EXPECT_EQ(t.screen().Background(), 1);
    }
}

TEST(SelectMenuItem, HighlightBarIsAsWideAsTheLongestLinePlusFour) {
    TestKaldex t;
    // Without Enter the selection is still open when the keys run out, so the bar stays on item 2,
    // which is on row 4.
    t.terminal.Feed("2");
    EXPECT_FALSE(t.Run([](Kaldex& k) { SelectMenuItem(k, kMainMenu, 3, 1, 1); }));
    const MenuTables& menus = t.kaldex.menus;
    std::size_t width = 0;
    for (int i = 0; i < 5; ++i) width = std::max(width, menus.MenuTextTable[i].size());
    // The 4 is for "> " before the text and " <" after the padding. With a longest line of 20 the
    // bar takes columns 1 to 24, and " <" starts at string position 22.
    const int bar = static_cast<int>(width) + 4;
    const std::string second = RowText(t.screen(), 4);
    EXPECT_EQ(second.substr(0, 2), "> ");
    EXPECT_EQ(second.substr(2, menus.MenuTextTable[1].size()), menus.MenuTextTable[1]);
    EXPECT_EQ(second.substr(bar - 2, 2), " <");
    EXPECT_EQ(ColoursAt(t.screen(), 4, 1), (Colours{1, 7}));
    EXPECT_EQ(ColoursAt(t.screen(), 4, bar), (Colours{1, 7}));
    EXPECT_NE(ColoursAt(t.screen(), 4, bar + 1), (Colours{1, 7}));
    EXPECT_EQ(RowText(t.screen(), 3).substr(0, 2), "  ") << "the first item is no longer lit";
    EXPECT_EQ(ColoursAt(t.screen(), 3, 1), (Colours{15, 1}));
}

TEST(LoadMenuFile, ReadsCrLfAndLfLinesAndNamesTheFailure) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kaldex-menu-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "KALDMENU.DAT").string();
    {
        // Binary mode keeps the mixed line ends exactly as written, and the inner block closes the
        // file before it is loaded.
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 40; ++i) out << " item " << i << (i % 2 ? "\r\n" : "\n");
        out << "never read\r\n";
    }
    const MenuTables menus = LoadMenuFile(path);
    EXPECT_EQ(menus.MenuTextTable[0], " item 0");
    EXPECT_EQ(menus.MenuTextTable[1], " item 1");
    EXPECT_EQ(menus.MenuTextTable[38], " item 38");
    EXPECT_EQ(menus.MenuTextTable[39], " item 39");
    // The lines written hold no counts, so this size does not come from the file.
    EXPECT_EQ(menus.MenuSizeTable[6], 4);
    // A file of 39 lines (as before the input menu's fourth item), or with an empty 40th, gets
    // that item's text built in.
    for (const char* end : {"", "\r\n"}) {
        {
            std::ofstream out(path, std::ios::binary);
            for (int i = 0; i < 39; ++i) out << "line\r\n";
            out << end;
        }
        EXPECT_EQ(LoadMenuFile(path).MenuTextTable[39], "4. Input a polynomial as text");
    }
    {
        std::ofstream out(path, std::ios::binary);
        // One line too few: the 40th may be absent, the 39th may not.
        for (int i = 0; i < 38; ++i) out << "line\r\n";
    }
    EXPECT_THROW(
        {
            try {
                LoadMenuFile(path);
            } catch (const MenuFileError& e) {
                EXPECT_STREQ(e.what(), "Input past end of file");
                // Thrown again so that EXPECT_THROW, which cannot see the message, still checks
                // the type.
                throw;
            }
        },
        MenuFileError);
    std::filesystem::remove_all(dir);
    try {
        LoadMenuFile(path);
        FAIL();
    } catch (const MenuFileError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
}

}  // namespace
}  // namespace kaldex::test
