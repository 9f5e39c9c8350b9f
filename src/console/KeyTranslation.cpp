/*
 * Turns decoded keys, typed characters and the characters waiting after an Esc into key codes, and
 * UTF-8 text into the bytes of an answer. The functions keep no state of their own and build on
 * one another: an ordinary character goes through TypedByte whether it arrives as a key press or
 * inside a text, so both ways lead to the same byte. For an Esc, the waiting characters are first
 * measured as a control sequence, then looked up in the table of extra sequences, and the key
 * found goes through the same translation as one that arrived decoded.
 */
#include "console/KeyTranslation.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "console/CodePage437.h"
#include "text/TypedCharacters.h"

namespace kaldex {

KeyCode TranslateTerminalKey(TerminalKey key) {
    switch (key) {
        case TerminalKey::None:
            return {};
        case TerminalKey::Up:
            return keys::kUp;
        case TerminalKey::Down:
            return keys::kDown;
        case TerminalKey::Left:
            return keys::kLeft;
        case TerminalKey::Right:
            return keys::kRight;
        case TerminalKey::Insert:
            return keys::kInsert;
        case TerminalKey::Delete:
            return keys::kDelete;
        case TerminalKey::Home:
            return keys::kHome;
        case TerminalKey::End:
            return keys::kEnd;
        case TerminalKey::PageUp:
            return keys::kPgUp;
        case TerminalKey::PageDown:
            return keys::kPgDn;
        case TerminalKey::BackTab:
            return keys::kShiftTab;
        case TerminalKey::Backspace:
            return keys::kBackspace;
        case TerminalKey::Enter:
            return keys::kEnter;
        default:
            break;
    }
    // This relies on F1 to F10 being consecutive in TerminalKey: F3 lies two after F1 and gives 2
    // + 1 = 3. F11 and F12 lie past the range and end in the empty code below.
    if (key >= TerminalKey::F1 && key <= TerminalKey::F10) {
        return FunctionKey(static_cast<int>(key) - static_cast<int>(TerminalKey::F1) + 1);
    }
    return {};
}

KeyCode TranslateCharacter(char32_t typed, bool utf8) {
    switch (typed) {
        case 10:
        case 13:
            return keys::kEnter;
        case 8:
        case 127:
            return keys::kBackspace;
        default:
            break;
    }
    // The string has length one even for a zero byte, so it stays distinct from the two-character
    // codes that begin with NUL.
    return KeyCode(1, TypedByte(typed, utf8));
}

char TypedByte(char32_t typed, bool utf8) {
    // The minus sign some keyboards and pasted text give is the hyphen-minus of every reader.
    if (typed == U'\u2212') return '-';
    const int byte = CodePageByte(typed, utf8);
    // The sign is tested while the value is still an int: as a char, a byte from 128 up may itself
    // be negative.
    return byte < 0 ? kUnreadableCharacter : static_cast<char>(byte);
}

std::pair<char32_t, std::size_t> Utf8Character(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
    } else {
        return {0, 0};
    }
    // The least value of each length: a smaller one is an overlong form.
    constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
    // Keeps the payload bits of the lead byte: five, four or three for lengths 2, 3 and 4. For E2
    // 88 92 the value starts as 2, becomes 0x88 and ends as 0x2212.
    char32_t value = lead & (0x7Fu >> length);
    if (bytes.size() < length) return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) return {0, 0};
        value = (value << 6) | (next & 0x3F);
    }
    // C0 80, for example, decodes to 0, below the 0x80 that two bytes must reach, and is refused.
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {0, 0};
    return {value, length};
}

std::string TypedText(std::string_view utf8) {
    std::string text;
    while (!utf8.empty()) {
        const auto [typed, length] = Utf8Character(utf8);
        text += length == 0 ? kUnreadableCharacter : TypedByte(typed, true);
        // At least one byte is taken, or the loop would never end on a bad one. E2 88, cut short,
        // thus gives two unreadable characters.
        utf8.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return text;
}

namespace {

bool Within(char32_t c, char32_t low, char32_t high) {
    return c >= low && c <= high;
}

// The length of the control sequence that the waiting characters start with (after its Esc),
// or 0 when they start none, or only part of one.
std::size_t ControlSequenceLength(std::u32string_view waiting) {
    if (waiting.size() >= 2 && waiting[0] == U'O') return Within(waiting[1], 0x20, 0x7E) ? 2 : 0;
    if (waiting.empty() || waiting[0] != U'[') return 0;
    // The Linux console's F1..F5: Esc [ [ and a letter.
    if (waiting.size() >= 3 && waiting[1] == U'[' && Within(waiting[2], 0x40, 0x7E)) return 3;
    // A second [ is itself in the range of final bytes, so without the test above this scan would
    // stop there and leave the letter to be read as a typed key.
    std::size_t k = 1;
    while (k < waiting.size() && Within(waiting[k], 0x30, 0x3F)) ++k;  // parameters
    while (k < waiting.size() && Within(waiting[k], 0x20, 0x2F)) ++k;  // intermediates
    // For [15~ the scan stops at k = 3 on the ~ and the length is 4; for [15 it runs off the end
    // and gives 0.
    return k < waiting.size() && Within(waiting[k], 0x40, 0x7E) ? k + 1 : 0;
}

// The key of a sequence of kExtraKeySequences, written without its Esc.
const KeySequence* KnownSequence(std::u32string_view sequence) {
    for (const KeySequence& known : kExtraKeySequences) {
        const std::string_view bytes = std::string_view(known.bytes).substr(1);
        // The sizes must match before std::equal runs, since it reads as many characters of the
        // sequence as the table entry has.
        if (bytes.size() == sequence.size() &&
            std::equal(bytes.begin(), bytes.end(), sequence.begin(),
                       [](char byte, char32_t c) { return static_cast<char32_t>(byte) == c; })) {
            return &known;
        }
    }
    return nullptr;
}

}  // namespace

EscapeKey TranslateEscape(std::u32string_view waiting) {
    if (!waiting.empty() && waiting[0] >= U'0' && waiting[0] <= U'9') {
        const char32_t digit = waiting[0];
        return {FunctionKey(digit == U'0' ? 10 : static_cast<int>(digit - U'0')), 1};
    }
    const std::size_t length = ControlSequenceLength(waiting);
    if (length == 0) return {keys::kEsc, 0};
    const KeySequence* known = KnownSequence(waiting.substr(0, length));
    // An unknown sequence and one listed as None both give an empty key but still report their
    // length, so the caller can drop them whole. With [15~x waiting, the result is F5 with 4
    // taken, and the x remains a key of its own.
    return {known != nullptr ? TranslateTerminalKey(known->key) : KeyCode{}, length};
}

}  // namespace kaldex
