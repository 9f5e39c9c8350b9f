#pragma once
// From what the terminal sends to the program's key codes. The curses session reads the
// terminal; curses decodes the sequences it knows into keys, which the session names as
// TerminalKey values, and hands every ordinary character over as it came. What each of them
// means to the program is decided here, in steps that take plain values:
// - TranslateTerminalKey: a decoded key (arrows, editing keys, F1..F10) to its key code;
// - TranslateCharacter: a typed character to its key code (Enter, Backspace, a code page byte);
// - TranslateEscape: what an Esc makes together with the characters already waiting after it
//   (Alt+digit is Esc followed at once by the digit).
// kExtraKeySequences lists the sequences the session teaches curses besides those the
// terminal's description names.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/KeyCode.h"

namespace kaldex {

enum class TerminalKey : std::uint8_t {
    None,  // a key the program has no use for
    Up,
    Down,
    Left,
    Right,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    BackTab,  // Shift+Tab
    Backspace,
    Enter,  // the keypad's Enter
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
};

// The key code of a decoded key; empty for TerminalKey::None.
KeyCode TranslateTerminalKey(TerminalKey key);

// The key code of a typed character: line feed and carriage return are Enter, 8 and 127
// Backspace, anything else its code page 437 byte; empty when the code page has no byte for it.
KeyCode TranslateCharacter(char32_t typed, bool utf8);

// What an Esc makes with the characters that were already waiting after it, in order.
struct EscapeKey {
    KeyCode key;            // empty: the characters taken are dropped
    std::size_t taken = 0;  // how many of the waiting characters belong to it; the rest are
                            // keys of their own
};

// Esc with a digit waiting is Alt+digit, which stands for F1..F9 and, for 0, F10: some
// terminals keep the function keys for themselves. Anything else leaves Esc on its own.
EscapeKey TranslateEscape(std::u32string_view waiting);

// A byte sequence some terminals send for a key whose entry in the terminal's description
// names another sequence.
struct KeySequence {
    const char* bytes;
    TerminalKey key;
};

inline constexpr std::array<KeySequence, 14> kExtraKeySequences = {{
    {"\033[11~", TerminalKey::F1},
    {"\033[12~", TerminalKey::F2},
    {"\033[13~", TerminalKey::F3},
    {"\033[14~", TerminalKey::F4},
    {"\033OP", TerminalKey::F1},
    {"\033OQ", TerminalKey::F2},
    {"\033OR", TerminalKey::F3},
    {"\033OS", TerminalKey::F4},
    {"\033[H", TerminalKey::Home},
    {"\033[F", TerminalKey::End},
    {"\033[1~", TerminalKey::Home},
    {"\033[4~", TerminalKey::End},
    {"\033[7~", TerminalKey::Home},
    {"\033[8~", TerminalKey::End},
}};

}  // namespace kaldex
