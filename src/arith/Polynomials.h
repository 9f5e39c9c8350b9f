#pragma once
// The arithmetic of stored polynomials: sum, difference, product, quotient with remainder,
// powers, substitution and evaluation, each working on locations of the store. Every product and
// sum is formed in one fixed order and stored as a double after each step, so results are
// reproducible to the last bit; a value that leaves the range of a double raises the overflow
// error. Nothing here prints or reads a key.

#include <cstdint>

#include "store/PolynomialStore.h"

namespace kaldex {

// Writes the sum (or the difference first minus second) into result, which is cleared first and
// must differ from both operands; an empty operand is re-tagged "Z". The result keeps the larger
// operand degree even when its leading coefficient cancels to 0.
void AddPolynomials(PolynomialStore& store, int first, int second, int result);
void SubtractPolynomials(PolynomialStore& store, int first, int second, int result);

// Writes the product into result. Returns 0 when done, 1 when refused because the degree would
// exceed 100 (the result is then left empty).
std::int16_t MultiplyPolynomials(PolynomialStore& store, int first, int second, int result);

// Divides dividend by divisor into quotient and remainder; the four locations differ. Returns 0
// when done, a zero divisor included (the quotient is tagged "U", or "I" when the dividend is
// zero too, and the remainder "Z"), and 1 when refused because the dividend's degree is smaller
// than the divisor's. The divisor's degree is taken as its highest
// power with a coefficient other than 0.0, so a cancelled leading term is never divided by.
std::int16_t DividePolynomials(PolynomialStore& store, int dividend, int divisor, int quotient,
                               int remainder);

// Synthetic division by the linear divisor x + c, where c is the divisor's constant coefficient
// (the only one read): writes the quotient with its degree and tag and returns the remainder.
double DivideByLinear(PolynomialStore& store, int dividend, int divisor, int quotient);

// Writes source raised to power into destination; work is left empty; the three locations
// differ. A constant that
// is not negative takes any real power; otherwise the power must be a whole number >= 0 and the
// result degree at most 100. The zero polynomial gives "Z", "I" (power 0) or "U" (negative).
void RaisePolynomialToPower(PolynomialStore& store, int source, int work, int destination,
                            double power);

// Writes f with g put in for x into result, for f and g of degree 1 or more; scratch and work
// location 11 are used on the way and left empty. Returns 0 when done, 1 when refused because
// the product of the two degrees exceeds 100 (the result is then left empty).
std::int16_t SubstitutePolynomial(PolynomialStore& store, int f, int g, int result, int scratch);

// The constant cases of f[g(x)], as the substitution screen settles them before any
// substitution: result and scratch are cleared; a constant f (empty and zero included) is
// re-tagged with degree 0 and copied into result; a constant g is re-tagged so too and, when f is
// not constant, f(g) goes into result. Returns true when both are of degree 1 or more, so that
// SubstitutePolynomial still has to run.
bool SubstituteConstants(PolynomialStore& store, int f, int g, int result, int scratch);

// The value at x by Horner's rule.
double EvaluatePolynomial(const PolynomialStore& store, int location, double x);

// The largest magnitude of power the power screen accepts for a location: 100 / degree for a
// non-constant polynomial; for a constant, the largest power whose result stays within 10^308
// (1e308 for 0, 1 and -1). A constant 0 (or an empty location) is re-tagged "Z".
double PowerBound(PolynomialStore& store, int location);

// The powers the power screen accepts for a location: a magnitude up to bound, and any real
// power for a constant that is not negative, whole powers from 0 up otherwise.
struct PowerLimits {
    double bound = 0.0;
    bool realPower = false;
};
// Takes PowerBound, with its re-tagging.
PowerLimits PowerLimitsOf(PolynomialStore& store, int location);

enum class PowerCheck {
    Accepted,
    BeyondBound,  // its magnitude exceeds the bound (or the typed value that of a double)
    NotWhole,     // it must be a whole number from 0 up and is not
};
// `beyondDouble`: the typed power stood for a value beyond the range of a double.
PowerCheck CheckPower(const PowerLimits& limits, double power, bool beyondDouble);

}  // namespace kaldex
