#include "ui/MenuSelector.h"

#include <algorithm>
#include <fstream>

#include "ui/FunctionKeys.h"
#include "ui/Kaldex.h"

namespace kaldex {

int FirstMenuLine(const MenuTables& menus, int menuNumber) {
    int first = 0;
    for (int k = 0; k < menuNumber; ++k) first += menus.MenuSizeTable[k];
    return first;
}

int SelectMenuItem(Kaldex& kaldex, int menuNumber, int topRow, int column, int defaultItem) {
    const MenuTables& menus = kaldex.menus;
    Screen& screen = kaldex.console.screen;
    const int first = FirstMenuLine(menus, menuNumber);
    const int count = menus.MenuSizeTable[menuNumber];
    std::size_t width = 0;
    for (int i = 0; i < count; ++i) width = std::max(width, menus.MenuTextTable[first + i].size());

    int highlight = defaultItem - 1;
    KeyCode key;
    do {
        for (int i = 0; i < count; ++i) {
            const std::string& line = menus.MenuTextTable[first + i];
            const bool lit = i == highlight;
            if (lit) {
                screen.SetColours(1, 15);
            } else {
                screen.SetColours(15, 1);
            }
            screen.MoveCursor(topRow + i, column);
            screen.Write(lit ? "> " : "  ");
            screen.Write(line);
            screen.WriteBlanks(static_cast<int>(width - line.size()));
            screen.Write(lit ? " <" : "  ");
        }
        screen.SetColours(15, 1);
        key = kaldex.console.ReadKey();
        HandleFunctionKey(kaldex, key);
        if (key == keys::kUp) {
            highlight = highlight > 0 ? highlight - 1 : count - 1;
        } else if (key == keys::kDown) {
            highlight = highlight < count - 1 ? highlight + 1 : 0;
        } else if (!key.empty()) {
            const int code = static_cast<unsigned char>(key[0]);
            if (code > '0' && code < count + '1') highlight = code - '1';
        }
    } while (key != keys::kEnter && key != keys::kEsc);

    const int result = key == keys::kEnter ? highlight + 1 : 0;
    screen.MoveCursor(topRow + count, column);
    return result;
}

MenuTables LoadMenuFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw MenuFileError("File not found");
    MenuTables menus;
    for (int i = 0; i < kMenuLineCount; ++i) {
        std::string line;
        if (!std::getline(in, line)) throw MenuFileError("Input past end of file");
        if (!line.empty() && line.back() == '\r') line.pop_back();
        menus.MenuTextTable[i] = line;
    }
    std::copy(kMenuSizes.begin(), kMenuSizes.end(), menus.MenuSizeTable.begin());
    return menus;
}

}  // namespace kaldex
