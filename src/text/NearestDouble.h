#pragma once
// An exact rational rounded once to its nearest double, a tie going to the even neighbour, with
// the subnormals below 2^-1022 as the double has them.

#include <gmpxx.h>

namespace kaldex {

// Infinite (with the rational's sign) when the rational lies at or beyond the halfway point
// past the largest double, as rounding to nearest has it.
double NearestDouble(const mpq_class& value);

}  // namespace kaldex
