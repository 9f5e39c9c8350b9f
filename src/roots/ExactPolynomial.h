#pragma once
// The polynomial a user means by a stored one: each coefficient is the shortest decimal that
// reads back as the stored double (0.1 is one tenth, not the double nearest it), or the value
// kept beside the doubles when one is given, and all of them are scaled to integers by one common
// denominator, so that exact integer arithmetic (FLINT) can factor it and ball arithmetic (Arb)
// can isolate its roots.

#include <gmpxx.h>

#include <span>

#include "roots/FlintOwned.h"
#include "roots/RealDegree.h"

namespace kaldex {

struct ExactPolynomial {
    int degree = -1;    // the real degree of the stored polynomial
    int zeroRoots = 0;  // the power k of the factor x^k taken out
    // Primitive (the common factor of the integers divided out, the sign of the stored leading
    // coefficient kept) and with a constant term that is not 0; zero when degree is -1.
    IntegerPolynomial polynomial;
    // The stored polynomial is scale * x^zeroRoots * polynomial; 0 when degree is -1.
    mpq_class scale;
};

// The degree of a FLINT integer polynomial, -1 for zero.
int DegreeOf(const IntegerPolynomial& polynomial);

// Coefficients from power 0 upwards, as many as the nominal degree plus one. The kept exact
// values, when there are any, stand for the doubles (from power 0 up); beyond the doubles they
// stand for coefficients stored as 0.
ExactPolynomial ExactPolynomialOf(std::span<const double> coefficients,
                                  std::span<const mpq_class> kept = {});

}  // namespace kaldex
