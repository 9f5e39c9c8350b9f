#pragma once
// The polynomial a user means by a stored one: each coefficient is read as the exact decimal
// number its 16-digit number text shows (0.1 is one tenth, not the double nearest it), and all
// of them are scaled by one power of ten to integers, so that exact integer arithmetic (FLINT)
// can factor it and ball arithmetic (Arb) can isolate its roots.

#include <cstdint>
#include <span>

#include "roots/FlintOwned.h"

namespace kaldex {

// The highest power whose coefficient is not 0.0 (the division's view of a degree); -1 when
// every coefficient is 0.0.
int RealDegree(std::span<const double> coefficients);

// value = mantissa * 10^exponent: the exact decimal number the number text of a double shows.
struct ScaledDecimal {
    std::int64_t mantissa = 0;
    long exponent = 0;
};
ScaledDecimal DecimalOf(double value);

struct ExactPolynomial {
    int degree = -1;    // the real degree of the stored polynomial
    int zeroRoots = 0;  // the power k of the factor x^k taken out
    // Primitive (the common factor of the integers divided out, the sign of the stored leading
    // coefficient kept) and with a constant term that is not 0; zero when degree is -1.
    IntegerPolynomial polynomial;
};

// The degree of a FLINT integer polynomial, -1 for zero.
int DegreeOf(const IntegerPolynomial& polynomial);

// Coefficients from power 0 upwards, as many as the nominal degree plus one.
ExactPolynomial ExactPolynomialOf(std::span<const double> coefficients);

}  // namespace kaldex
