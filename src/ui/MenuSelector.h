#pragma once
// The menu selector: draws one menu of the menu text file with a highlight bar, moves it with the
// arrows and digit keys, serves the function keys, and returns the item chosen.

#include <stdexcept>
#include <string>

#include "console/MenuTables.h"

namespace kaldex {

struct Kaldex;

// 0 for Esc, otherwise the item (1..count) highlighted when Enter was pressed. Leaves the cursor
// at row topRow + count in the given column, in the normal colours.
int SelectMenuItem(Kaldex& kaldex, int menuNumber, int topRow, int column, int defaultItem);

// The first line of a menu in the menu text table.
int FirstMenuLine(const MenuTables& menus, int menuNumber);

// Reads the first 39 lines of the menu text file (CR LF or LF line ends) and the 40th when there
// is one, and fills the size table. Throws MenuFileError naming the failure: "File not found",
// "Input past end of file", a file that is not a regular one (a named pipe, a device) or one too
// large to be a menu file.
inline constexpr const char* kMenuFileNotFound = "File not found";
class MenuFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
MenuTables LoadMenuFile(const std::string& path);

}  // namespace kaldex
