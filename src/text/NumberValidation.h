#pragma once
// Checks an answer that must be a whole number in a range. The questions for a location, a
// degree, a multiplicity or a file number loop on it and ask again until it passes.

#include <cstdint>
#include <string_view>

namespace kaldex {

// The characters a number field accepts: digits, point, exponent letters, signs and blank.
inline constexpr std::string_view NumberCharacters = "0123456789.deDE+- ";

// 0 when the text is a whole number from low to high, 1 otherwise (a text beyond the range of a
// double included).
std::int16_t ValidateNumberText(std::string_view text, int low, int high);

}  // namespace kaldex
