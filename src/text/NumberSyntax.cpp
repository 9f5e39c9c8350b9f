/*
 * Decides whether a whole answer is a number. The first character that is not a blank or tab picks
 * the path: & goes to the radix check, others to IsDecimalNumberText with blanks and tabs removed.
 */
#include "text/NumberSyntax.h"

#include <cctype>
#include <string>

#include "text/NumberText.h"

namespace kaldex {

namespace {

bool IsDigitIn(char c, int base) {
    // std::isxdigit is undefined for negative values, which a plain char may have.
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

}  // namespace

bool IsTypedNumber(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return false;
    // Only leading blanks are cut, so a trailing one fails the digit check: "&HFF " is refused.
    if (text[start] == '&') return IsRadixNumber(text.substr(start));
    std::string decimal;
    for (char c : text) {
        if (c != ' ' && c != '\t') decimal += c;
    }
    return IsDecimalNumberText(decimal);
}

}  // namespace kaldex
