#pragma once
// An exact rational rounded once to its nearest double, a tie going to the even neighbour, with
// the subnormals below 2^-1022 as the double has them.

#include <gmpxx.h>

#include <cstdint>
#include <optional>

namespace kaldex {

// Infinite (with the rational's sign) when the rational lies at or beyond the halfway point
// past the largest double, as rounding to nearest has it.
double NearestDouble(const mpq_class& value);

// The same for digits * 10^power without the rationals, where the digits (up to 2^53) and the
// power of ten (10^-22 to 10^22) are both exact as doubles: then one division or product rounds
// to nearest, ties to even. Nothing beyond that.
std::optional<double> NearestDoubleOfDecimal(bool negative, std::uint64_t digits, long power);

}  // namespace kaldex
