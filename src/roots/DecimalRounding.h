#pragma once
// Exact numbers rounded to the 16 significant digits of the number text: a quotient of two
// integers (a rational root, an end point of a ball) rounded to nearest with ties away from
// zero, by integer arithmetic, whatever its size.

#include <arf.h>
#include <flint/fmpz.h>

#include <string>

namespace kaldex {

struct RoundedDecimal {
    bool negative = false;
    std::string digits = "0";  // 1 to 16 digits, the first not 0 and the last not 0; "0" for 0
    long exponent = 0;         // value = d1.d2d3... times ten to this power
    bool operator==(const RoundedDecimal&) const = default;
};

// numerator / denominator with denominator > 0.
RoundedDecimal RoundedQuotient(const fmpz_t numerator, const fmpz_t denominator);

// An exact binary float, as a ball's midpoint or end point.
RoundedDecimal RoundedFloat(const arf_t value);

// The number text of a rounded value: sign position, fixed or D exponent form.
std::string RoundedText(const RoundedDecimal& value);

// -1, 0 or 1 as a is below, equal to or above b.
int Compare(const RoundedDecimal& a, const RoundedDecimal& b);

// The rounding boundary just above the magnitude of a non-zero value: the magnitude that lies
// halfway between it and the next 16-digit number, as numerator / denominator.
void UpperBoundary(const RoundedDecimal& value, fmpz_t numerator, fmpz_t denominator);

}  // namespace kaldex
