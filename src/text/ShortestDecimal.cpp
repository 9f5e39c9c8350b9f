/*
 * Turns doubles and typed decimals into exact rationals, so that both can be compared and computed
 * with free of binary rounding. A double goes through its shortest round-trip decimal, a typed
 * text through its digits and exponent, and both end in DecimalValue, which scales by a power of
 * ten and reduces. The last function compares the two routes to decide whether typed values must
 * be kept beside their doubles.
 */
#include "text/ShortestDecimal.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>

#include "text/NumberText.h"
#include "text/PowersOfTen.h"

namespace kaldex {

ScaledDecimal ShortestDecimal(double value) {
    // Zero has to leave here: the loop that strips trailing zeros would never end on a mantissa of
    // 0.
    if (value == 0.0) return {};
    // The scientific form of the shortest round trip: "-d.ddddde-XX", at most 17 digits.
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    ScaledDecimal out;
    int fractionDigits = 0;
    bool afterPoint = false;
    const char* p = text;
    // Drops the point and counts the digits after it: 1500 is written "1.5e+03", giving mantissa
    // 15, one fraction digit and power 3, hence exponent 2. The minus sign is passed over and put
    // back at the end.
    for (; p < written.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
        } else if (*p >= '0' && *p <= '9') {
            out.mantissa = out.mantissa * 10 + (*p - '0');
            if (afterPoint) ++fractionDigits;
        }
    }
    int power = 0;
    // from_chars does not accept a leading plus, so it is stepped over; a minus is left for it to
    // read.
    std::from_chars(p + 1 + (p[1] == '+'), written.ptr, power);
    out.exponent = power - fractionDigits;
    while (out.mantissa % 10 == 0) {
        out.mantissa /= 10;
        ++out.exponent;
    }
    if (value < 0) out.mantissa = -out.mantissa;
    return out;
}

namespace {

// Decimal exponents beyond these leave a double nothing but 0 or an overflow: DBL_MAX is below
// 1D+309 and the smallest double above 4D-324; the margin covers the digits of a long mantissa.
constexpr long kExactExponentLimit = 400;

}  // namespace

// A negative exponent puts the power of ten in the denominator, and canonicalize is then needed
// because GMP's rational arithmetic and comparison expect lowest terms: 82 and -1 give 82/10, then
// 41/5.
mpq_class DecimalValue(const mpz_class& mantissa, long exponent) {
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent)));
    if (exponent >= 0) return mpq_class(mantissa * scale);
    mpq_class out(mantissa, scale);
    out.canonicalize();
    return out;
}

mpq_class DecimalValue(bool negative, std::uint64_t magnitude, long exponent) {
    const long power = std::labs(exponent);
    // The table ends at 10^19; larger powers take the big-number route.
    if (power >= static_cast<long>(kWordPowersOfTen.size())) {
        const mpz_class mantissa(static_cast<unsigned long>(magnitude));
        return DecimalValue(negative ? mpz_class(-mantissa) : mantissa, exponent);
    }
    // In lowest terms straight away: the mantissa and the power over their one common factor.
    const std::uint64_t scale = kWordPowersOfTen[static_cast<std::size_t>(power)];
    mpq_class out;
    if (exponent < 0) {
        // Dividing both parts by the common factor replaces canonicalize: for 82 and scale 10 it
        // is 2, giving 41/5. A zero magnitude takes the whole scale, giving 0/1.
        const std::uint64_t common = magnitude == 0 ? scale : std::gcd(magnitude, scale);
        mpz_set_ui(out.get_num_mpz_t(), magnitude / common);
        mpz_set_ui(out.get_den_mpz_t(), scale / common);
    } else {
        mpz_set_ui(out.get_num_mpz_t(), magnitude);
        // The product may exceed 64 bits, so it is formed in the GMP integer. The denominator
        // stays at its initial 1.
        mpz_mul_ui(out.get_num_mpz_t(), out.get_num_mpz_t(), scale);
    }
    if (negative) mpz_neg(out.get_num_mpz_t(), out.get_num_mpz_t());
    return out;
}

mpq_class ExactDecimal(double value) {
    const ScaledDecimal decimal = ShortestDecimal(value);
    const bool negative = decimal.mantissa < 0;
    const std::uint64_t magnitude = negative ? -static_cast<std::uint64_t>(decimal.mantissa)
                                             : static_cast<std::uint64_t>(decimal.mantissa);
    return DecimalValue(negative, magnitude, decimal.exponent);
}

// Gathers the digits without their point and counts those after it, so the value is the digits
// times ten to the exponent less that count.
std::optional<mpq_class> ExactNumberText(std::string_view text) {
    std::string digits;
    bool negative = false, point = false, any = false;
    long fraction = 0;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && IsBlank(text[i])) ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsBlank(c)) continue;
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            any = true;
            // Leading zeros are dropped but still count as fraction digits: "0.05" gives digits
            // "5" and fraction 2, which is 5 * 10^-2.
            if (!digits.empty() || c != '0') digits += c;
            if (point) ++fraction;
        } else {
            break;
        }
    }
    if (!any) return std::nullopt;
    long exponent = 0;
    if (i < text.size()) {
        const char marker = text[i++];
        // Whatever ended the digits must be an exponent marker, so a second point or a stray
        // letter refuses the text.
        if (marker != 'E' && marker != 'e' && marker != 'D' && marker != 'd') return std::nullopt;
        skipBlanks();
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        bool exponentDigits = false;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (IsBlank(c)) continue;
            if (c < '0' || c > '9') return std::nullopt;
            exponentDigits = true;
            exponent = std::min(exponent * 10 + (c - '0'), 1000000000L);
        }
        if (!exponentDigits) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    // Zero stays zero under any exponent, and an empty digit string could not be made into a
    // number below.
    if (digits.empty()) return mpq_class(0);
    // The exponent of the leading digit decides whether a double lies anywhere near.
    const long leading = exponent - fraction + static_cast<long>(digits.size()) - 1;
    // For "123.4E5" the digits are 1234 and the leading exponent is 5 - 1 + 4 - 1 = 7, as in
    // 1.234E7. Testing it rather than the written exponent takes the digits' length into account.
    if (std::labs(leading) > kExactExponentLimit) return std::nullopt;
    mpz_class mantissa(digits, 10);
    if (negative) mantissa = -mantissa;
    return DecimalValue(mantissa, exponent - fraction);
}

std::vector<mpq_class> ValuesBeyondDoubles(std::span<const double> doubles,
                                           std::span<const mpq_class> exact) {
    bool beyond = false;
    // The comparison is with the double's shortest decimal, not its binary value: a typed 8.2 is
    // 41/5 on both sides and needs no keeping.
    for (std::size_t k = 0; k < doubles.size() && k < exact.size() && !beyond; ++k)
        beyond = exact[k] != ExactDecimal(doubles[k]);
    if (!beyond) return {};
    std::vector<mpq_class> kept;
    kept.reserve(doubles.size());
    // Once one value differs, all are kept, so that an index in the result is still the power it
    // belongs to.
    for (std::size_t k = 0; k < doubles.size(); ++k)
        kept.push_back(k < exact.size() ? exact[k] : ExactDecimal(doubles[k]));
    return kept;
}

}  // namespace kaldex
