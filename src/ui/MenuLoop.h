#pragma once
// One loop for the submenus: the title, the items of a menu of the menu file with the last
// choice highlighted, and after each choice its screen and, when the screen asks for it, the
// pause. Esc leaves. Each menu is a table, so adding an item or replacing a screen is one line.

#include <functional>
#include <string_view>
#include <vector>

namespace kaldex {

struct Kaldex;

// Runs an item's screen; true when the menu pauses after it.
using MenuAction = std::function<bool(Kaldex&)>;

// The action of a screen that always ends in the pause.
MenuAction Pausing(std::function<void(Kaldex&)> screen);

// The names of the changes that several menus offer.
inline constexpr std::string_view kInputByCoefficientsChange = "input by coefficients";
inline constexpr std::string_view kChangeLocationsChange = "changing locations";

struct MenuItem {
    // Put after the title on the first row before the screen runs; empty: the screen draws its
    // own title.
    std::string_view subtitle;
    MenuAction action;
    // What the screen changes, for the line that says it was taken back or done again.
    std::string_view change{};
};

struct MenuScreen {
    // Becomes the current title on entry; empty keeps the caller's (a menu within a menu).
    std::string_view title{};
    // Beside the title while the menu waits for a choice.
    std::string_view menuSubtitle{};
    int menuNumber = 0;  // in the menu file
    // Written from row 15, below the items, each time the menu is drawn.
    std::vector<std::string_view> noteLines{};
    // Where the cursor goes, hidden, after each screen and when the menu is left; 0 leaves it
    // where the screen put it.
    int cursorRowAfterItem = 0;
    // Item 1 first; a choice beyond the table runs nothing and pauses.
    std::vector<MenuItem> items{};
};

// Runs the menu until the user leaves it with Esc.
void RunMenu(Kaldex& kaldex, const MenuScreen& menu);

}  // namespace kaldex
