#pragma once
// A polynomial typed as one line of text, such as `3x^2 - 2x + 1` or the quoted line the export
// writes (`"-x^3+1.5*10^(+20)*x^2"`), read into coefficients. A line that cannot be read is
// refused with the column where reading stopped and what would have been read there.

#include <array>
#include <string>
#include <string_view>

#include "store/PolynomialStore.h"

namespace kaldex {

struct TypedPolynomial {
    enum class Outcome {
        Read,     // coefficients and degree hold the polynomial
        Empty,    // nothing but blanks (or an empty pair of quotes): no polynomial typed
        Refused,  // column and expected say why
    };
    Outcome outcome = Outcome::Empty;
    // Powers 0 to 100; a power named more than once has its coefficients added.
    std::array<double, kMaxDegree + 1> coefficients{};
    // The highest power named, whatever its coefficient.
    int degree = 0;
    // Where reading stopped, counted from 1 in the line; one past its end when more was needed.
    int column = 0;
    // What would have been read there, as in "expected " + expected.
    std::string expected;
    // The refusal in words for the user, with its column: what was expected there, or, at a
    // letter other than x or a character the code page lacks (■), what to write instead.
    std::string message;
};

// Terms with an optional sign (the first) or a sign (every other), an optional coefficient in the
// number syntax (digits with one point at most, an E or D exponent, or the export's `*10^(+20)`),
// an optional "*", then x, x^n, x**n for n from 0 to 100 or x² (the code page's ²), or no x for
// a constant. Blanks may stand between the parts; the whole line may be enclosed in double
// quotes. A coefficient, or a sum of coefficients of one power, beyond the range of a double is
// refused.
TypedPolynomial ReadTypedPolynomial(std::string_view line);

}  // namespace kaldex
