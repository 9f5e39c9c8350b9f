#pragma once
// A polynomial typed as one line of text, such as `3x^2 - 2x + 1` or the quoted line the export
// writes (`"-x^3+1.5*10^(+20)*x^2"`), read into coefficients. A line that cannot be read is
// refused with the column where reading stopped and what would have been read there.

#include <gmpxx.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "store/PolynomialStore.h"

namespace kaldex {

struct TypedPolynomial {
    enum class Outcome {
        Read,     // coefficients and degree hold the polynomial
        Empty,    // nothing but blanks (or an empty pair of quotes): no polynomial typed
        Refused,  // column and expected say why
    };
    Outcome outcome = Outcome::Empty;
    // Powers 0 to 100, each the exact coefficient rounded once to its nearest double.
    std::array<double, kMaxDegree + 1> coefficients{};
    // The exact coefficients from power 0 to degree, computed from the decimals as typed.
    std::vector<mpq_class> exact;
    // The highest power the expression names, whatever its coefficient: a power named alone, or
    // the sum of the degrees of a product.
    int degree = 0;
    // Where reading stopped, counted from 1 in the line; one past its end when more was needed.
    int column = 0;
    // What would have been read there, as in "expected " + expected.
    std::string expected;
    // The refusal in words for the user, with its column: what was expected there, or, at a
    // letter other than x or a character the code page lacks (■), what to write instead.
    std::string message;
};

// An expression in x as it is written on paper: sums, products written with `*` or side by side
// (`3x(x-1)`), brackets nested up to 100 deep, powers `^n`, `**n` or ² with n from 0 to 100 on x,
// a number or a bracket (`-2^2` is -4; a power of a power needs brackets), division by a
// non-zero constant, left to right with products (`1/3x^2` is x^2/3), and any number of signs
// before a factor (`2*-x`). Numbers are digits with one point at most and an E or D exponent, or
// the printed power of ten `10^(-20)` with any whole exponent. Blanks may stand anywhere but
// between two numbers or after x or a bracket before a number (`2 3`, `x2`); the whole line may
// be enclosed in double quotes. Everything is computed exactly; no step may go beyond degree
// `maxDegree` (at most 100), and only the final coefficients need lie within the range of a
// double.
TypedPolynomial ReadTypedPolynomial(std::string_view line, int maxDegree = kMaxDegree);

// The same through the general reader alone, without the quick path for a plain sum of terms
// that ReadTypedPolynomial takes first: the two give the same for every line.
TypedPolynomial ReadTypedExpression(std::string_view line, int maxDegree = kMaxDegree);

}  // namespace kaldex
