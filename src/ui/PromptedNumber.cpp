// Prompted input of a number: the answer must be written in the number syntax the conversion to
// double reads, with nothing after the number.

#include <cctype>
#include <string>

#include "text/NumberText.h"
#include "ui/Interaction.h"

namespace kaldex {

namespace {

bool IsDigitIn(char c, int base) {
    const auto u = static_cast<unsigned char>(c);
    if (base == 16) return std::isxdigit(u) != 0;
    return c >= '0' && c <= '7';
}

// &H followed by hexadecimal digits, &O (or & alone) followed by octal digits.
bool IsRadixNumber(std::string_view text) {
    std::size_t i = 1;
    int base = 8;
    if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) {
        base = 16;
        ++i;
    } else if (i < text.size() && (text[i] == 'O' || text[i] == 'o')) {
        ++i;
    }
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (!IsDigitIn(text[i], base)) return false;
    }
    return true;
}

// Blanks and tabs anywhere in a typed number are ignored.
bool IsDecimalNumber(std::string_view typed) {
    std::string text;
    for (char c : typed) {
        if (c != ' ' && c != '\t') text += c;
    }
    return IsDecimalNumberText(text);
}

bool IsNumberSyntax(std::string_view text) {
    if (text.empty()) return true;  // an empty answer counts as 0
    if (text.front() == '&') return IsRadixNumber(text);
    return IsDecimalNumber(text);
}

}  // namespace

double PromptedNumber(Console& console, std::string_view prompt) {
    for (;;) {
        const std::string answer = PromptedInput(console, prompt);
        if (IsNumberSyntax(answer)) {
            const ParsedNumber parsed = ParseNumber(answer);
            if (!parsed.overflow) return parsed.value;
        }
        console.screen.WriteLine("");
        console.screen.WriteLine("Redo from start");
    }
}

}  // namespace kaldex
