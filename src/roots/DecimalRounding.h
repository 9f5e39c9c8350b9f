#pragma once
// Exact numbers rounded to the 16 significant digits of the number text: a quotient of two
// integers (a rational root, an end point of a ball) rounded to nearest with ties away from
// zero, by integer arithmetic, whatever its size.

#include <arf.h>
#include <flint/fmpz.h>

#include "roots/RoundedDecimal.h"

namespace kaldex {

// numerator / denominator with denominator > 0.
RoundedDecimal RoundedQuotient(const fmpz_t numerator, const fmpz_t denominator);

// An exact binary float, as a ball's midpoint or end point.
RoundedDecimal RoundedFloat(const arf_t value);

// The rounding boundary just above the magnitude of a non-zero value: the magnitude that lies
// halfway between it and the next 16-digit number, as numerator / denominator.
void UpperBoundary(const RoundedDecimal& value, fmpz_t numerator, fmpz_t denominator);

}  // namespace kaldex
