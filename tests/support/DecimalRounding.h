#pragma once
// An independent reckoning of a double rounded to 16 significant digits, for checking the number
// text against: the C library's conversion rounds ties to even, so an exact tie (seen in a long
// expansion) is redone upward, which is away from zero for a magnitude. Header only, so the fuzz
// targets can use it too.

#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kaldex::test {

inline double RoundedTo16Digits(double value) {
    char exact[64];
    std::snprintf(exact, sizeof exact, "%.40e", std::fabs(value));
    // 41 digits: the seventeenth is at index 17, after it come 24 more.
    const bool tie = exact[17] == '5' && std::strspn(exact + 18, "0") == 24;
    char text[64];
    const int mode = std::fegetround();
    if (tie) std::fesetround(FE_UPWARD);
    std::snprintf(text, sizeof text, "%.15e", std::fabs(value));
    std::fesetround(mode);
    // The text of the largest double rounds past it; it is read back as the largest double.
    const double magnitude = std::min(std::strtod(text, nullptr), DBL_MAX);
    return std::signbit(value) ? -magnitude : magnitude;
}

}  // namespace kaldex::test
