/*
 * Writes a rounded decimal as text and orders two of them by sign, then exponent, then digits,
 * without converting either to a floating type.
 */
#include "roots/RoundedDecimal.h"

#include "text/NumberText.h"

namespace kaldex {

std::string RoundedText(const RoundedDecimal& value) {
    return DecimalNumberText(value.negative, value.digits, value.exponent);
}

int Compare(const RoundedDecimal& a, const RoundedDecimal& b) {
    const bool aZero = a.digits == "0";
    const bool bZero = b.digits == "0";
    const int aSign = aZero ? 0 : (a.negative ? -1 : 1);
    const int bSign = bZero ? 0 : (b.negative ? -1 : 1);
    if (aSign != bSign) return aSign < bSign ? -1 : 1;
    if (aSign == 0) return 0;
    int magnitude = 0;  // of |a| against |b|
    if (a.exponent != b.exponent) {
        magnitude = a.exponent < b.exponent ? -1 : 1;
    } else {
        const int c = a.digits.compare(b.digits);  // no trailing zeros: plain text order
        magnitude = c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // For two negatives the order by size is reversed: -2 against -3 gives magnitude -1, times
    // sign -1, so 1.
    return aSign * magnitude;
}

}  // namespace kaldex
