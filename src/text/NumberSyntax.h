#pragma once
// Whether a typed answer is a number through to its end, in the syntax the conversion to double
// reads. The questions that take a number refuse the answers that are not, rather than read as
// much of them as forms a number ("2x" as 2).

#include <string_view>

namespace kaldex {

// An answer as a person types it: blanks and tabs anywhere are set aside ("1 000" is 1000), and
// what is left is a decimal number (a sign, digits with at most one point, an exponent after D or
// E), or &H and hexadecimal digits, or &O (or & alone) and octal digits, blanks not set aside
// there. The empty text is no number.
bool IsTypedNumber(std::string_view text);

}  // namespace kaldex
