#pragma once
// From what the terminal sends to the program's key codes. The curses session reads the
// terminal; curses decodes the sequences it knows into keys, which the session names as
// TerminalKey values, and hands every ordinary character over as it came. What each of them
// means to the program is decided here, in steps that take plain values:
// - TranslateTerminalKey: a decoded key (arrows, editing keys, F1..F10) to its key code;
// - TranslateCharacter: a typed character to its key code (Enter, Backspace, a code page byte);
// - TranslateEscape: what an Esc makes together with the characters already waiting after it
//   (Alt+digit is Esc followed at once by the digit; a control sequence is one key, or none).
// kExtraKeySequences lists the sequences of the common terminal families (xterm, VT220, rxvt,
// the Linux console), which the session teaches curses besides those the terminal's
// description names, so that the keys work whatever TERM says.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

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
    F11,  // the program has no use for F11 and F12; they are known only to be dropped whole
    F12,
};

// The key code of a decoded key; empty for TerminalKey::None.
KeyCode TranslateTerminalKey(TerminalKey key);

// The key code of a typed character: line feed and carriage return are Enter, 8 and 127
// Backspace, the minus sign U+2212 "-", anything else its code page 437 byte, or ■
// (kUnreadableCharacter) when the code page has no byte for it, so that no key vanishes.
KeyCode TranslateCharacter(char32_t typed, bool utf8);

// The byte a typed character stands for in an answer: the minus sign U+2212 "-", its code page
// 437 byte, or ■ (kUnreadableCharacter) when the code page has none.
char TypedByte(char32_t typed, bool utf8);

// The character a UTF-8 sequence at the start of `bytes` (not empty) encodes and its length,
// or length 0 where no character starts there (a stray continuation byte, a sequence cut short,
// an overlong form, a surrogate or a value beyond U+10FFFF).
std::pair<char32_t, std::size_t> Utf8Character(std::string_view bytes);

// A text given in UTF-8 (a word of the command line, a line of standard input) as the bytes an
// answer holds had it been typed at the screen, one byte per character (TypedByte), so that a
// column counts characters as typed. A byte that begins no UTF-8 character stands for one the
// code page lacks.
std::string TypedText(std::string_view utf8);

// What an Esc makes with the characters that were already waiting after it, in order.
struct EscapeKey {
    KeyCode key;            // empty: the characters taken are dropped
    std::size_t taken = 0;  // how many of the waiting characters belong to it; the rest are
                            // keys of their own
};

// Esc with a digit waiting is Alt+digit, which stands for F1..F9 and, for 0, F10: some
// terminals keep the function keys for themselves. A complete control sequence waiting after
// the Esc (Esc [ with parameter and intermediate bytes and one final byte from @ to ~, or Esc O
// and one character) is a key of kExtraKeySequences, or otherwise a key the program does not
// know, dropped whole: read as Esc and characters it would act as Esc and typed keys. Anything
// else leaves Esc on its own.
EscapeKey TranslateEscape(std::u32string_view waiting);

// A byte sequence some terminals send for a key whose entry in the terminal's description
// names another sequence.
struct KeySequence {
    const char* bytes;
    TerminalKey key;
};

inline constexpr std::array<KeySequence, 54> kExtraKeySequences = {{
    // F1..F4: VT100 and xterm (SS3), rxvt, the Linux console.
    {"\033OP", TerminalKey::F1},
    {"\033OQ", TerminalKey::F2},
    {"\033OR", TerminalKey::F3},
    {"\033OS", TerminalKey::F4},
    {"\033[11~", TerminalKey::F1},
    {"\033[12~", TerminalKey::F2},
    {"\033[13~", TerminalKey::F3},
    {"\033[14~", TerminalKey::F4},
    {"\033[[A", TerminalKey::F1},
    {"\033[[B", TerminalKey::F2},
    {"\033[[C", TerminalKey::F3},
    {"\033[[D", TerminalKey::F4},
    {"\033[[E", TerminalKey::F5},
    // F5..F12: xterm, VT220 and rxvt alike.
    {"\033[15~", TerminalKey::F5},
    {"\033[17~", TerminalKey::F6},
    {"\033[18~", TerminalKey::F7},
    {"\033[19~", TerminalKey::F8},
    {"\033[20~", TerminalKey::F9},
    {"\033[21~", TerminalKey::F10},
    {"\033[23~", TerminalKey::F11},
    {"\033[24~", TerminalKey::F12},
    // Arrows in the normal and the application mode.
    {"\033[A", TerminalKey::Up},
    {"\033[B", TerminalKey::Down},
    {"\033[C", TerminalKey::Right},
    {"\033[D", TerminalKey::Left},
    {"\033OA", TerminalKey::Up},
    {"\033OB", TerminalKey::Down},
    {"\033OC", TerminalKey::Right},
    {"\033OD", TerminalKey::Left},
    // The editing keys: VT220 (Find, Insert, Remove, Select, Prev, Next), xterm, rxvt.
    {"\033[1~", TerminalKey::Home},
    {"\033[2~", TerminalKey::Insert},
    {"\033[3~", TerminalKey::Delete},
    {"\033[4~", TerminalKey::End},
    {"\033[5~", TerminalKey::PageUp},
    {"\033[6~", TerminalKey::PageDown},
    {"\033[7~", TerminalKey::Home},
    {"\033[8~", TerminalKey::End},
    {"\033[H", TerminalKey::Home},
    {"\033[F", TerminalKey::End},
    {"\033OH", TerminalKey::Home},
    {"\033OF", TerminalKey::End},
    {"\033[Z", TerminalKey::BackTab},
    // The keypad in the application mode: Enter, and the digits' editing keys.
    {"\033OM", TerminalKey::Enter},
    {"\033Ow", TerminalKey::Home},
    {"\033Oq", TerminalKey::End},
    {"\033Oy", TerminalKey::PageUp},
    {"\033Os", TerminalKey::PageDown},
    {"\033Op", TerminalKey::Insert},
    {"\033On", TerminalKey::Delete},
    {"\033Ox", TerminalKey::Up},
    {"\033Or", TerminalKey::Down},
    {"\033Ov", TerminalKey::Right},
    {"\033Ot", TerminalKey::Left},
    {"\033Ou", TerminalKey::None},  // the keypad's 5
}};

}  // namespace kaldex
