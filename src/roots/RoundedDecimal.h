#pragma once
// A number rounded to the 16 significant digits of the number text, as plain digits: what the
// root finder hands back for a rational root, an end point of a ball or a discriminant, and its
// text.

#include <string>

namespace kaldex {

struct RoundedDecimal {
    bool negative = false;
    std::string digits = "0";  // 1 to 16 digits, the first not 0 and the last not 0; "0" for 0
    long exponent = 0;         // value = d1.d2d3... times ten to this power
    bool operator==(const RoundedDecimal&) const = default;
};

// The number text of a rounded value: sign position, fixed or D exponent form.
std::string RoundedText(const RoundedDecimal& value);

// -1, 0 or 1 as a is below, equal to or above b.
int Compare(const RoundedDecimal& a, const RoundedDecimal& b);

}  // namespace kaldex
