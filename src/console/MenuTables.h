#pragma once
// The menu texts read at start-up from KALDMENU.DAT, and the built-in count of lines of each of
// the seven menus. The file holds 39 lines, or 40 with the input menu's fourth item, which a
// file of 39 lines gets built in.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kaldex {

inline constexpr int kMenuLineCount = 39;  // the lines a menu file must have
inline constexpr std::array<std::int16_t, 8> kMenuSizes{5, 9, 1, 6, 8, 7, 4, 0};
static_assert(kMenuSizes[0] + kMenuSizes[1] + kMenuSizes[2] + kMenuSizes[3] + kMenuSizes[4] +
                  kMenuSizes[5] + kMenuSizes[6] ==
              kMenuLineCount + 1);
// Line 40, for a menu file that ends after line 39.
inline constexpr std::string_view kTextEntryMenuLine = "4. Input a polynomial as text";

inline constexpr int kMainMenu = 0;
inline constexpr int kArithmeticMenu = 1;
inline constexpr int kGraphingMenu = 2;
inline constexpr int kCalculusMenu = 3;
inline constexpr int kRootFinderMenu = 4;
inline constexpr int kUtilitiesMenu = 5;
inline constexpr int kInputMenu = 6;

struct MenuTables {
    std::array<std::string, 40> MenuTextTable{};
    std::array<std::int16_t, 8> MenuSizeTable{};
};

}  // namespace kaldex
