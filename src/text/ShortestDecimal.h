#pragma once
// The number a stored double stands for: the shortest decimal that reads back as that same
// double (at most 17 significant digits; of several shortest, the one nearest the double), which
// is what the user typed whenever a double holds it: 8.2 is 41/5, not the binary fraction the
// double holds. Every exact reading of a stored polynomial (the root finder, factoring,
// evaluation) goes through here.

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kaldex {

// value = mantissa * 10^exponent, the mantissa without trailing zeros (0 and exponent 0 for 0).
struct ScaledDecimal {
    std::int64_t mantissa = 0;
    int exponent = 0;
    bool operator==(const ScaledDecimal&) const = default;
};

// A finite double's shortest decimal.
ScaledDecimal ShortestDecimal(double value);

// The same number as an exact rational in lowest terms.
mpq_class ExactDecimal(double value);

// mantissa * 10^exponent as an exact rational in lowest terms; the second form, for a mantissa
// of one word, makes it without big-number arithmetic where the power of ten fits a word too.
mpq_class DecimalValue(const mpz_class& mantissa, long exponent);
mpq_class DecimalValue(bool negative, std::uint64_t magnitude, long exponent);

// The exact value of a decimal number as typed: an optional sign, digits with at most one point,
// an optional E or D exponent; blanks ignored. Nothing for any other text, and for a value whose
// exponent lies so far beyond a double's range that no double is near it (the double it reads
// as, 0 or an overflow, is all there is to keep).
std::optional<mpq_class> ExactNumberText(std::string_view text);

// The exact values worth keeping beside the doubles (from power 0 up, as many as there are
// doubles): all of them when one differs from its double's shortest decimal, else none. A power
// with no exact value given stands for its double's.
std::vector<mpq_class> ValuesBeyondDoubles(std::span<const double> doubles,
                                           std::span<const mpq_class> exact);

}  // namespace kaldex
