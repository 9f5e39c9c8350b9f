#include "console/KeyTranslation.h"

#include "console/CodePage437.h"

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
    const int byte = CodePageByte(typed, utf8);
    if (byte < 0) return {};
    return KeyCode(1, static_cast<char>(byte));
}

EscapeKey TranslateEscape(std::u32string_view waiting) {
    if (!waiting.empty() && waiting[0] >= U'0' && waiting[0] <= U'9') {
        const char32_t digit = waiting[0];
        return {FunctionKey(digit == U'0' ? 10 : static_cast<int>(digit - U'0')), 1};
    }
    return {keys::kEsc, 0};
}

}  // namespace kaldex
