#include "console/KeyTranslation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace kaldex {
namespace {

// Key codes spelt out as bytes, so that a table here does not lean on the constants it checks.
KeyCode Extended(char scanCode) {
    return KeyCode{'\0', scanCode};
}

std::string Shown(const KeyCode& key) {
    std::string text;
    for (const char c : key) text += c == '\0' ? "NUL " : std::string(1, c) + " ";
    return text;
}

TEST(KeyTranslation, DecodedKeys) {
    struct Case {
        TerminalKey key;
        KeyCode code;
    };
    const Case cases[] = {
        {TerminalKey::None, ""},
        {TerminalKey::Up, Extended('H')},
        {TerminalKey::Down, Extended('P')},
        {TerminalKey::Left, Extended('K')},
        {TerminalKey::Right, Extended('M')},
        {TerminalKey::Insert, Extended('R')},
        {TerminalKey::Delete, Extended('S')},
        {TerminalKey::Home, Extended('G')},
        {TerminalKey::End, Extended('O')},
        {TerminalKey::PageUp, Extended('I')},
        {TerminalKey::PageDown, Extended('Q')},
        {TerminalKey::BackTab, Extended('\x0f')},
        {TerminalKey::Backspace, "\b"},
        {TerminalKey::Enter, "\r"},
        {TerminalKey::F1, Extended(59)},
        {TerminalKey::F2, Extended(60)},
        {TerminalKey::F5, Extended(63)},
        {TerminalKey::F9, Extended(67)},
        {TerminalKey::F10, Extended(68)},
        {TerminalKey::F11, ""},
        {TerminalKey::F12, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TranslateTerminalKey(c.key), c.code)
            << "key " << static_cast<int>(c.key) << " gave " << Shown(TranslateTerminalKey(c.key));
    }
}

TEST(KeyTranslation, TypedCharacters) {
    struct Case {
        char32_t typed;
        bool utf8;
        KeyCode code;
    };
    const Case cases[] = {
        {U'\n', true, "\r"},
        {U'\r', true, "\r"},
        {8, true, "\b"},
        {127, true, "\b"},
        {127, false, "\b"},
        {U'\t', true, "\t"},
        {27, true, "\x1b"},
        {U'a', false, "a"},
        {U'Q', true, "Q"},
        {U'\u00E9', true, "\x82"},
        {U'\u2502', true, "\xB3"},
        // The code page's own ² and ■ come through as themselves; a character it lacks comes
        // as ■, so that the answer shows where something was typed and no reader takes it.
        {U'\u00B2', true, "\xFD"},
        {U'\u25A0', true, "\xFE"},
        {U'\u00B3', true, "\xFE"},
        {U'\u2074', true, "\xFE"},
        {U'\u20AC', true, "\xFE"},
        {U'\u263A', true, "\xFE"},
        {U'\U0001F600', true, "\xFE"},
        {U'\u00E9', false, "\xFE"},
        {U'\u00B2', false, "\xFE"},
        // The minus sign is the hyphen-minus, in any locale.
        {U'\u2212', true, "-"},
        {U'\u2212', false, "-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TranslateCharacter(c.typed, c.utf8), c.code)
            << "U+" << std::hex << static_cast<unsigned>(c.typed) << " utf8 " << c.utf8;
    }
}

// A UTF-8 text as the bytes of the same characters typed: one byte per character, so that a
// column counts characters; a byte that begins no character is one the code page lacks.
TEST(KeyTranslation, TypedText) {
    struct Case {
        std::string utf8;
        std::string typed;
    };
    const Case cases[] = {
        {"3x^2 - 2x + 1", "3x^2 - 2x + 1"},
        {"x\u00B2\u22121", "x\xFD-1"},
        {"x\u00B3+\u00E9\U0001F600", "x\xFE+\x82\xFE"},
        {"x\xFF+1", "x\xFE+1"},                    // no character begins with FF
        {"\xC0\xAFx", "\xFE\xFEx"},                // an overlong "/"
        {"\xED\xA0\x80", "\xFE\xFE\xFE"},          // a surrogate
        {"x\xE2\x88", "x\xFE\xFE"},                // cut short
        {"\xF4\x90\x80\x80", "\xFE\xFE\xFE\xFE"},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypedText(c.utf8), c.typed) << c.utf8;
    }
}

// Esc and what was waiting after it: a digit makes Alt+digit, F1..F9 and F10 for 0; a complete
// control sequence is its key, or dropped whole when the program does not know it; anything
// else, or nothing, leaves the Esc alone and the rest to be read again.
TEST(KeyTranslation, EscapeAndWhatFollows) {
    struct Case {
        std::u32string_view waiting;
        KeyCode code;
        std::size_t taken;
    };
    const Case cases[] = {
        {U"", "\x1b", 0},
        {U"1", Extended(59), 1},
        {U"5", Extended(63), 1},
        {U"9", Extended(67), 1},
        {U"0", Extended(68), 1},
        {U"12", Extended(59), 1},
        {U"a", "\x1b", 0},
        {U"[", "\x1b", 0},
        {U"O", "\x1b", 0},
        {U"\x1b", "\x1b", 0},
        {U"\uFF11", "\x1b", 0},  // a fullwidth digit is not a digit key
        // Sequences the terminal's description may lack: VT100 under xterm's F5 and F6.
        {U"[15~", Extended(63), 4},
        {U"[17~x", Extended(64), 4},
        {U"OP", Extended(59), 2},
        {U"[[A", Extended(59), 3},
        {U"[2~", Extended('R'), 3},
        {U"[Z", Extended('\x0f'), 2},
        // Unknown ones go whole: Ctrl+Up, Shift+F5, F11, the start of a paste, an SS3 key.
        {U"[1;5A", "", 5},
        {U"[15;2~", "", 6},
        {U"[23~", "", 4},
        {U"[200~text", "", 5},
        {U"Ou", "", 2},
        {U"[?1;2c", "", 6},
        // A sequence not complete yet stays what it is.
        {U"[1;5", "\x1b", 0},
        {U"[\x1b[A", "\x1b", 0},
    };
    for (const Case& c : cases) {
        const EscapeKey escape = TranslateEscape(c.waiting);
        std::string waiting;
        for (char32_t w : c.waiting) waiting += w < 128 ? static_cast<char>(w) : '?';
        EXPECT_EQ(escape.key, c.code) << "after \"" << waiting << "\": " << Shown(escape.key);
        EXPECT_EQ(escape.taken, c.taken) << "after \"" << waiting << '"';
    }
}

// The sequences taught to curses and recognised after Esc: the function keys and the editing
// keys of the xterm, VT220, rxvt and Linux console families.
TEST(KeyTranslation, ExtraSequences) {
    struct Case {
        std::string_view bytes;
        KeyCode code;
    };
    const Case cases[] = {
        {"\033OP", Extended(59)},   {"\033OQ", Extended(60)},   {"\033OR", Extended(61)},
        {"\033OS", Extended(62)},   {"\033[11~", Extended(59)}, {"\033[12~", Extended(60)},
        {"\033[13~", Extended(61)}, {"\033[14~", Extended(62)}, {"\033[[A", Extended(59)},
        {"\033[[B", Extended(60)},  {"\033[[C", Extended(61)},  {"\033[[D", Extended(62)},
        {"\033[[E", Extended(63)},  {"\033[15~", Extended(63)}, {"\033[17~", Extended(64)},
        {"\033[18~", Extended(65)}, {"\033[19~", Extended(66)}, {"\033[20~", Extended(67)},
        {"\033[21~", Extended(68)}, {"\033[23~", ""},           {"\033[24~", ""},
        {"\033[A", Extended('H')},  {"\033[B", Extended('P')},  {"\033[C", Extended('M')},
        {"\033[D", Extended('K')},  {"\033OA", Extended('H')},  {"\033OB", Extended('P')},
        {"\033OC", Extended('M')},  {"\033OD", Extended('K')},  {"\033[1~", Extended('G')},
        {"\033[2~", Extended('R')}, {"\033[3~", Extended('S')}, {"\033[4~", Extended('O')},
        {"\033[5~", Extended('I')}, {"\033[6~", Extended('Q')}, {"\033[7~", Extended('G')},
        {"\033[8~", Extended('O')}, {"\033[H", Extended('G')},  {"\033[F", Extended('O')},
        {"\033OH", Extended('G')},  {"\033OF", Extended('O')},  {"\033[Z", Extended('\x0f')},
        {"\033OM", "\r"},           {"\033Ow", Extended('G')},  {"\033Oq", Extended('O')},
        {"\033Oy", Extended('I')},  {"\033Os", Extended('Q')},  {"\033Op", Extended('R')},
        {"\033On", Extended('S')},  {"\033Ox", Extended('H')},  {"\033Or", Extended('P')},
        {"\033Ov", Extended('M')},  {"\033Ot", Extended('K')},  {"\033Ou", ""},
    };
    EXPECT_EQ(std::size(cases), kExtraKeySequences.size());
    std::set<std::string_view> seen;
    for (const KeySequence& sequence : kExtraKeySequences) {
        EXPECT_TRUE(seen.insert(sequence.bytes).second) << "twice: " << sequence.bytes + 1;
    }
    for (const Case& c : cases) {
        const KeySequence* found = nullptr;
        for (const KeySequence& sequence : kExtraKeySequences) {
            if (sequence.bytes == c.bytes) found = &sequence;
        }
        ASSERT_NE(found, nullptr) << "missing: " << c.bytes.substr(1);
        EXPECT_EQ(TranslateTerminalKey(found->key), c.code) << c.bytes.substr(1);
        // Read after an Esc, the same sequence gives the same key, all of it taken.
        std::u32string waiting(c.bytes.begin() + 1, c.bytes.end());
        const EscapeKey escape = TranslateEscape(waiting);
        EXPECT_EQ(escape.key, c.code) << c.bytes.substr(1);
        EXPECT_EQ(escape.taken, c.bytes.size() - 1) << c.bytes.substr(1);
    }
}

}  // namespace
}  // namespace kaldex
