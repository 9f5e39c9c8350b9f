#pragma once
// A key as the whole program compares it: the character itself for an ordinary key; for an
// arrow, an editing key or F1 to F10, a NUL and then the key's scan code, so that every key is a
// short string that the screens compare with the named constants below.

#include <string>
#include <string_view>

namespace kaldex {

using KeyCode = std::string;

namespace keys {
inline const KeyCode kEnter = "\r";
inline const KeyCode kBackspace = "\b";
inline const KeyCode kEsc = "\x1b";
inline const KeyCode kTab = "\t";
inline const KeyCode kShiftTab{'\0', '\x0f'};
inline const KeyCode kUp{'\0', 'H'};
inline const KeyCode kDown{'\0', 'P'};
inline const KeyCode kLeft{'\0', 'K'};
inline const KeyCode kRight{'\0', 'M'};
inline const KeyCode kInsert{'\0', 'R'};
inline const KeyCode kDelete{'\0', 'S'};
inline const KeyCode kHome{'\0', 'G'};
inline const KeyCode kEnd{'\0', 'O'};
inline const KeyCode kPgUp{'\0', 'I'};
inline const KeyCode kPgDn{'\0', 'Q'};
// No key: the window's size changed (see Terminal::ReadKeyOrResize).
inline const KeyCode kWindowResized{'\0', '\xff'};
}  // namespace keys

// F1..F10 are NUL followed by the characters 59..68.
inline KeyCode FunctionKey(int n) {
    return KeyCode{'\0', static_cast<char>(58 + n)};
}

// 1..10 for F1..F10, 0 for any other key.
inline int FunctionKeyNumber(std::string_view key) {
    if (key.size() == 2 && key[0] == '\0' && key[1] >= 59 && key[1] <= 68) return key[1] - 58;
    return 0;
}

}  // namespace kaldex
