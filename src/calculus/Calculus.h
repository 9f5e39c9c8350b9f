#pragma once
// The derivative and the integral of a stored polynomial, written into another location. Pure
// store logic: no screen, no keys. Coefficients go through StoreCoefficient, so a value that
// leaves the range of a double raises the overflow error.

#include <cstdint>

#include "store/PolynomialStore.h"

namespace kaldex {

// Writes the derivative of source into destination, which is cleared first; the derivative of a
// constant (or of an empty source) is the zero polynomial, tag "Z". Source and destination differ.
void DifferentiatePolynomial(PolynomialStore& store, int source, int destination);

// Writes the integral of source, with constant term 0, into destination. Returns 0 when done, 1
// when refused because the result would pass degree 100 (nothing in the store changes then).
// The integral of the zero polynomial (or of an empty source) is the zero polynomial, tag "Z".
// Source and destination differ.
std::int16_t IntegratePolynomial(PolynomialStore& store, int source, int destination);

}  // namespace kaldex
