#pragma once
// Numbers and polynomials as the command line writes them, in the form C, awk, Python, jq and
// the common calculators read back: a zero before the point, `e` and a signed exponent of at
// least two digits (`0.5`, `1e+20`, `-1.25e-07`), never a negative zero, and a double with the
// fewest digits that read back as that same double. Polynomial texts put a `*` between a
// coefficient and x (`3*x^2 - 2*x + 1`). The screens keep their own form (NumberText.h).

#include <span>
#include <string>
#include <string_view>

namespace kaldex {

// The fewest digits that read back as the same double: "0.30000000000000004", "1e+20",
// "1000000", "0" for both zeros. A value that is not finite raises the overflow error.
std::string CNumberText(double value);

// A value given by its significant digits (the first not 0; "0" or none for zero) and the
// decimal exponent of the first: value = d1.d2d3... times ten to the exponent, which may lie
// beyond the range of a double ("1e+600"). Fixed from 0.0001 up to below 1e+16 (as Python
// writes a float), with an exponent beyond.
std::string CDecimalText(bool negative, std::string_view digits, long exponent);

// A polynomial from the texts of its coefficients (power 0 first, each a C-form number or
// integer such as "-3" or "1.5e+20"; "0" or "-0" terms are left out), the highest power first:
// "3*x^2 - 2*x + 1", "-x", "0" when every coefficient is 0.
std::string CPolynomialText(std::span<const std::string> coefficients);
// The same for doubles, each written by CNumberText.
std::string CPolynomialText(std::span<const double> coefficients);

}  // namespace kaldex
