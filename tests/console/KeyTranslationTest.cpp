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
        {U'\n', true, "\r"},       {U'\r', true, "\r"},    {8, true, "\b"},
        {127, true, "\b"},         {127, false, "\b"},     {U'\t', true, "\t"},
        {27, true, "\x1b"},        {U'a', false, "a"},     {U'Q', true, "Q"},
        {U'\u00E9', true, "\x82"}, {U'\u00E9', false, ""}, {U'\u2502', true, "\xB3"},
        {U'\u20AC', true, ""},     {U'\u263A', true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TranslateCharacter(c.typed, c.utf8), c.code)
            << "U+" << std::hex << static_cast<unsigned>(c.typed) << " utf8 " << c.utf8;
    }
}

// Esc and what was waiting after it: a digit makes Alt+digit, F1..F9 and F10 for 0; anything
// else, or nothing, leaves the Esc alone and the rest to be read again.
TEST(KeyTranslation, EscapeAndWhatFollows) {
    struct Case {
        std::u32string_view waiting;
        KeyCode code;
        std::size_t taken;
    };
    const Case cases[] = {
        {U"", "\x1b", 0},        {U"1", Extended(59), 1}, {U"5", Extended(63), 1},
        {U"9", Extended(67), 1}, {U"0", Extended(68), 1}, {U"12", Extended(59), 1},
        {U"a", "\x1b", 0},       {U"[", "\x1b", 0},       {U"O", "\x1b", 0},
        {U"\x1b", "\x1b", 0},    {U"\uFF11", "\x1b", 0},  // a fullwidth digit is not a digit key
    };
    for (const Case& c : cases) {
        const EscapeKey escape = TranslateEscape(c.waiting);
        EXPECT_EQ(escape.key, c.code)
            << "after " << c.waiting.size() << " waiting, first U+" << std::hex
            << (c.waiting.empty() ? 0u : unsigned(c.waiting[0]));
        EXPECT_EQ(escape.taken, c.taken);
    }
}

// The sequences taught to curses: the function keys of the VT100 and of the rxvt family, and
// the Home and End of the xterm, VT220 and rxvt families.
TEST(KeyTranslation, ExtraSequences) {
    struct Case {
        std::string_view bytes;
        KeyCode code;
    };
    const Case cases[] = {
        {"\033[11~", Extended(59)}, {"\033[12~", Extended(60)}, {"\033[13~", Extended(61)},
        {"\033[14~", Extended(62)}, {"\033OP", Extended(59)},   {"\033OQ", Extended(60)},
        {"\033OR", Extended(61)},   {"\033OS", Extended(62)},   {"\033[H", Extended('G')},
        {"\033[F", Extended('O')},  {"\033[1~", Extended('G')}, {"\033[4~", Extended('O')},
        {"\033[7~", Extended('G')}, {"\033[8~", Extended('O')},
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
    }
}

}  // namespace
}  // namespace kaldex
