#pragma once
// The line most often typed or fed to the command line, a plain sum of terms such as
// `-4.6x^10 + 5x^3 - 2.5`, read without the general expression reader's exact polynomial
// arithmetic: each coefficient is one small integer scaled by a power of ten.

#include <string_view>

#include "text/TypedPolynomial.h"

namespace kaldex {

// True, with `read` filled exactly as the expression reader fills it, when the line is such a
// sum: terms c, x, cx, x^n and cx^n with c digits and at most one point (18 digits at most) and
// n whole, each power named once, a + or - between terms and at most one before the first,
// blanks only at the ends and around those signs. False, `read` untouched, for any other line,
// which the expression reader then reads (or refuses).
bool ReadPlainSum(std::string_view line, int maxDegree, TypedPolynomial& read);

}  // namespace kaldex
