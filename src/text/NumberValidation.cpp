#include "text/NumberValidation.h"

#include <cmath>

#include "text/NumberText.h"

namespace kaldex {

std::int16_t ValidateNumberText(std::string_view text, int low, int high) {
    const ParsedNumber parsed = ParseNumber(text);
    if (parsed.overflow) return 1;
    const double v = parsed.value;
    if (!(v >= -32768.0 && v <= 32767.0)) return 1;  // also refuses a NaN
    if (std::floor(v) != v) return 1;
    // A text with no number in it reads as 0: only a text that starts with the digit counts.
    if (v == 0.0 && (text.empty() || text.front() != '0')) return 1;
    const auto value = static_cast<std::int16_t>(v);
    if (value < low || value > high) return 1;
    return 0;
}

}  // namespace kaldex
