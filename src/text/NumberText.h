#pragma once
// Numbers to text and text to numbers, each done in one place so that the screens, the save
// file and the export always agree. A number's text starts with a place for its sign (a blank
// unless it is negative), keeps at most 16 significant digits, has no zero before a decimal
// point, and turns to an exponent with the letter D once its digits would reach more than 16
// places to either side of the point.

#include <cstdint>
#include <string>
#include <string_view>

namespace kaldex {

// For example " 0", " .5", "-2.5" and " 1.5D+20". A value that is not finite raises the
// overflow error.
std::string NumberText(double value);
// The same form for a value given by its significant digits (at most 16, the first not 0) and
// the decimal exponent of the first of them: value = d1.d2d3... times ten to the exponent. The
// exponent may lie beyond the range of a double and gets as many digits as it needs
// ("1D-600"). Digits "0" (or none) give " 0".
std::string DecimalNumberText(bool negative, std::string_view digits, long exponent);
// For example " 5", "-12" and " 0".
std::string IntegerText(std::int64_t value);

// The text without the blank that number and integer text put where a minus sign would stand.
std::string WithoutLeadingBlank(std::string text);

struct ParsedNumber {
    double value = 0.0;
    // The text stood for a value beyond the range of a double; value is then 0.
    bool overflow = false;
};
// Reads as much of the text as forms a number (blanks ignored, D or E exponents, &H and &O);
// a text with no digits gives 0.
ParsedNumber ParseNumber(std::string_view text);

// Whether the whole text is a decimal number as a person types it and the save file holds it: an
// optional sign, digits with at most one point (at least one digit), and optionally D or E with
// an optional sign and at least one digit. Nothing else, blanks included, may stand in it.
bool IsDecimalNumberText(std::string_view text);

// A decimal digit 0 to 9.
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A blank between the parts of a typed line: a space or a tab.
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A double made an integer: to nearest, a half going to the even neighbour.
double RoundHalfEven(double value);

}  // namespace kaldex
