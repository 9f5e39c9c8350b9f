#include "ui/MenuSelector.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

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
    // F1 from here on, and at the pauses of the screens the menu runs, helps with this menu.
    kaldex.helpPlace = menuNumber;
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
                screen.SetColours(kHighlightColours);
            } else {
                screen.SetColours(kNormalColours);
            }
            screen.MoveCursor(topRow + i, column);
            screen.Write(lit ? "> " : "  ");
            screen.Write(line);
            screen.WriteBlanks(static_cast<int>(width - line.size()));
            screen.Write(lit ? " <" : "  ");
        }
        screen.SetColours(kNormalColours);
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

namespace {

// Far more than 39 short lines take; a longer file is not a menu file and is not read whole.
constexpr std::size_t kMenuFileLimit = 64 * 1024;

std::string KindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

std::string Refusal(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return "Not a regular file (" + KindOfFile(status.st_mode) + ")";
    return "File too large (" + std::to_string(status.st_size) + " bytes, more than " +
           std::to_string(kMenuFileLimit) + ")";
}

bool Acceptable(const struct stat& status) {
    return S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) <= kMenuFileLimit;
}

// The whole file, opened only when it is a regular file of at most kMenuFileLimit bytes: a named
// pipe would block the start for ever, and a device or a huge file would fill the memory.
std::string ReadMenuText(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) throw MenuFileError(kMenuFileNotFound);
        throw MenuFileError(std::strerror(errno));
    }
    if (!Acceptable(status)) throw MenuFileError(Refusal(status));
    // Non-blocking and without taking a terminal, in case the name was swapped after the test.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw MenuFileError(errno == ENOENT ? kMenuFileNotFound : std::strerror(errno));
    std::string text;
    std::string failure;
    if (::fstat(fd, &status) != 0) {
        failure = std::strerror(errno);
    } else if (!Acceptable(status)) {
        failure = Refusal(status);
    } else {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) failure = std::strerror(errno);
            if (got <= 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
            if (text.size() > kMenuFileLimit) {
                failure = "File too large (more than " + std::to_string(kMenuFileLimit) + " bytes)";
                break;
            }
        }
    }
    ::close(fd);
    if (!failure.empty()) throw MenuFileError(failure);
    return text;
}

}  // namespace

MenuTables LoadMenuFile(const std::string& path) {
    const std::string text = ReadMenuText(path);
    std::istringstream in(text);
    MenuTables menus;
    for (int i = 0; i < kMenuLineCount; ++i) {
        std::string line;
        if (!std::getline(in, line)) throw MenuFileError("Input past end of file");
        if (!line.empty() && line.back() == '\r') line.pop_back();
        menus.MenuTextTable[i] = line;
    }
    // Line 40 came with the input menu's fourth item; a file of 39 lines (or with an empty 40th)
    // gets the item's text built in.
    std::string line;
    if (std::getline(in, line) && !line.empty() && line.back() == '\r') line.pop_back();
    menus.MenuTextTable[kMenuLineCount] = line.empty() ? std::string(kTextEntryMenuLine) : line;
    std::copy(kMenuSizes.begin(), kMenuSizes.end(), menus.MenuSizeTable.begin());
    return menus;
}

}  // namespace kaldex
