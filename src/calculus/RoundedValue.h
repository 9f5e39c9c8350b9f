#pragma once
// The value of a stored polynomial rounded once: the exact value of the polynomial the root
// finder solves (each coefficient its kept exact value, else its double's shortest decimal) at x
// exactly as typed, rounded to the nearest double. Horner's rule in double-double arithmetic with
// a proven error bound decides almost every value in a few hundred nanoseconds; where the bound
// straddles a rounding boundary (an exact zero, a value near a tie, a cancellation too deep for
// double-double, a range where the bound does not hold), exact rational arithmetic decides.
// Neither needs a library of the root finder.

#include <gmpxx.h>

#include <optional>
#include <span>
#include <vector>

#include "store/PolynomialStore.h"

namespace kaldex {

// An unevaluated sum hi + lo of two doubles, |lo| at most half a unit in the last place of hi.
struct DoubleDouble {
    double hi = 0.0;
    double lo = 0.0;
};

// What evaluation needs of a polynomial, made once for any number of values of x.
struct PreparedPolynomial {
    int degree = 0;
    // From power 0 up: each exact coefficient within 2^-104 of its value, where `fast`.
    std::vector<DoubleDouble> approximations;
    bool fast = true;  // every coefficient lies where its double-double keeps that bound
    // The exact coefficients as integers over one common denominator.
    std::vector<mpz_class> numerators;
    mpz_class denominator = 1;
};

// Coefficients from power 0 up (at least one); the kept exact values, when given, stand for the
// doubles, and beyond them for coefficients stored as 0.
PreparedPolynomial PreparePolynomial(std::span<const double> coefficients,
                                     std::span<const mpq_class> kept = {});

struct RoundedValue {
    double value = 0.0;     // the exact value rounded to nearest, a tie to even; 0 for 0
    bool overflow = false;  // the exact value rounds beyond the largest double
    bool fast = false;      // decided by the double-double bound, without exact arithmetic
};

RoundedValue ValueRoundedOnce(const PreparedPolynomial& polynomial, const mpq_class& x);

// The double-double value and the proven bound on its distance from the exact value, or false
// when the bound does not hold there (a range where double-double arithmetic may overflow or
// lose its precision to underflow, a value that is not finite).
bool CompensatedValue(const PreparedPolynomial& polynomial, const DoubleDouble& x,
                      DoubleDouble& value, double& bound);

// The exact value's nearest double, decided by exact rational arithmetic.
RoundedValue ExactlyRoundedValue(const PreparedPolynomial& polynomial, const mpq_class& x);

// A location made ready for the evaluation screen's and the command line's values. A constant
// without kept values is its stored double, so that -0 stays -0.
struct LocationEvaluation {
    PreparedPolynomial polynomial;
    std::optional<double> constant;
};
LocationEvaluation PrepareLocation(const PolynomialStore& store, int location);

// The location's value at x as typed; a value beyond the range of a double raises the overflow
// error.
double ValueRoundedOnceAt(const LocationEvaluation& evaluation, const mpq_class& x);

}  // namespace kaldex
