#include "roots/DecimalRounding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "roots/FlintOwned.h"
#include "text/NumberText.h"
#include "text/PowersOfTen.h"

namespace kaldex {

namespace {

constexpr long kDigits = 16;
constexpr ulong kLeastOfDigits = 1000000000000000;    // 10^15, the least integer of 16 digits
constexpr ulong kBeyondDigits = 10 * kLeastOfDigits;  // 10^16
constexpr long kWordPower = 19;
// Up to this power a few multiplications by words beat raising ten to it.
constexpr long kMaxPowerByWords = 4 * kWordPower;

void MultiplyByPowerOfTen(fmpz_t value, long power) {
    if (power <= 0) return;
    if (power > kMaxPowerByWords) {
        Integer ten;
        fmpz_set_ui(ten, 10);
        fmpz_pow_ui(ten, ten, static_cast<ulong>(power));
        fmpz_mul(value, value, ten);
        return;
    }
    for (; power >= kWordPower; power -= kWordPower)
        fmpz_mul_ui(value, value, kWordPowersOfTen[kWordPower]);
    if (power > 0) fmpz_mul_ui(value, value, kWordPowersOfTen[static_cast<std::size_t>(power)]);
}

// floor(log10 |n / d|), or one off near a power of ten, from the leading bits of both.
long DecimalExponentGuess(const fmpz_t n, const fmpz_t d) {
    slong nExponent = 0;
    slong dExponent = 0;
    const double nLeading = std::fabs(fmpz_get_d_2exp(&nExponent, n));
    const double dLeading = fmpz_get_d_2exp(&dExponent, d);
    const double log2 = static_cast<double>(nExponent - dExponent) + std::log2(nLeading / dLeading);
    return static_cast<long>(std::floor(log2 * 0.30102999566398120));
}

// The 16-digit rounding of a value of `units` * 10^(exponent - 15), units from 10^15 to 10^16.
RoundedDecimal OfUnits(bool negative, ulong units, long exponent) {
    RoundedDecimal out;
    out.negative = negative;
    if (units == kBeyondDigits) {  // 9999999999999999.5 became 10^16
        out.digits = "1";
        out.exponent = exponent + 1;
        return out;
    }
    char text[24];
    char* end = std::to_chars(text, text + sizeof text, units).ptr;
    while (end - text > 1 && end[-1] == '0') --end;
    out.digits.assign(text, end);
    out.exponent = exponent;
    return out;
}

// The common ball end, a float of at most three words between about 10^-4 and 10^16, rounded in
// machine words without an allocation: its mantissa M over 2^shift, times 10^(15 - exponent) by
// one word, gives the whole part and the bit below it by shifts. Nothing for any other value.
std::optional<RoundedDecimal> RoundedInWords(const arf_t value) {
    constexpr mp_size_t kMaxLimbs = 3;
    if (arf_is_special(value) || COEFF_IS_MPZ(ARF_EXP(value))) return std::nullopt;
    mp_srcptr limbs = nullptr;
    mp_size_t n = 0;
    ARF_GET_MPN_READONLY(limbs, n, value);
    if (n > kMaxLimbs) return std::nullopt;
    const slong binaryExponent = ARF_EXP(value);  // 2^(e - 1) <= |value| < 2^e
    const slong shift = FLINT_BITS * n - binaryExponent;
    long exponent = static_cast<long>(
        std::floor(static_cast<double>(binaryExponent - 1) * 0.30102999566398120));
    for (int tries = 0; tries < 3; ++tries) {
        const long power = kDigits - 1 - exponent;
        if (power < 0 || power >= kWordPower || shift < 1 || shift >= FLINT_BITS * (n + 1))
            return std::nullopt;
        std::array<mp_limb_t, kMaxLimbs + 1> scaled{};
        scaled[static_cast<std::size_t>(n)] =
            mpn_mul_1(scaled.data(), limbs, n, kWordPowersOfTen[static_cast<std::size_t>(power)]);
        // The whole part: scaled >> shift, in one word when it is below 2^64.
        const mp_size_t low = shift / FLINT_BITS;
        const unsigned bit = static_cast<unsigned>(shift % FLINT_BITS);
        const mp_size_t count = n + 1 - low;
        std::array<mp_limb_t, kMaxLimbs + 1> whole{};
        if (bit == 0)
            std::copy_n(scaled.data() + low, count, whole.data());
        else
            mpn_rshift(whole.data(), scaled.data() + low, count, bit);
        const bool oneWord = std::all_of(whole.begin() + 1, whole.begin() + count,
                                         [](mp_limb_t w) { return w == 0; });
        if (!oneWord || whole[0] >= kBeyondDigits) {
            ++exponent;
        } else if (whole[0] < kLeastOfDigits) {
            --exponent;
        } else {
            const slong half = shift - 1;  // the bit worth a half: set when 2r >= 2^shift
            const mp_limb_t halfBit =
                (scaled[static_cast<std::size_t>(half / FLINT_BITS)] >> (half % FLINT_BITS)) & 1;
            return OfUnits(ARF_SGNBIT(value) != 0, whole[0] + halfBit, exponent);
        }
    }
    return std::nullopt;
}

}  // namespace

RoundedDecimal RoundedQuotient(const fmpz_t numerator, const fmpz_t denominator) {
    RoundedDecimal out;
    if (fmpz_is_zero(numerator)) return out;
    out.negative = fmpz_sgn(numerator) < 0;
    long exponent = DecimalExponentGuess(numerator, denominator);
    // scaled = |numerator| * 10^(15 - exponent) / denominator as a / b, its whole part q within
    // [10^15, 10^16) exactly when the scaled value is: then exponent is floor(log10 |value|).
    Integer a, b, q, r;
    for (;;) {
        fmpz_abs(a, numerator);
        fmpz_set(b, denominator);
        const long shift = kDigits - 1 - exponent;
        if (shift >= 0)
            MultiplyByPowerOfTen(a, shift);
        else
            MultiplyByPowerOfTen(b, -shift);
        fmpz_fdiv_qr(q, r, a, b);
        if (fmpz_cmp_ui(q, kLeastOfDigits) < 0)
            --exponent;
        else if (fmpz_cmp_ui(q, kBeyondDigits) >= 0)
            ++exponent;
        else
            break;
    }
    // Nearest integer, a half going away from zero: q + 1 when 2r >= b.
    fmpz_mul_2exp(r, r, 1);
    return OfUnits(out.negative, fmpz_get_ui(q) + (fmpz_cmp(r, b) >= 0 ? 1 : 0), exponent);
}

RoundedDecimal RoundedFloat(const arf_t value) {
    if (std::optional<RoundedDecimal> rounded = RoundedInWords(value)) return *rounded;
    Integer mantissa, exponent, denominator;
    arf_get_fmpz_2exp(mantissa, exponent, value);
    fmpz_one(denominator);
    const slong e = fmpz_get_si(exponent);
    if (e >= 0)
        fmpz_mul_2exp(mantissa, mantissa, static_cast<ulong>(e));
    else
        fmpz_mul_2exp(denominator, denominator, static_cast<ulong>(-e));
    return RoundedQuotient(mantissa, denominator);
}

void UpperBoundary(const RoundedDecimal& value, fmpz_t numerator, fmpz_t denominator) {
    // (D * 10^(16 - n) + 1/2) * 10^(exponent - 15), D the digits as an integer of n digits.
    std::string digits = value.digits;
    digits.resize(static_cast<std::size_t>(kDigits), '0');
    SetFromDecimal(numerator, digits);
    fmpz_mul_2exp(numerator, numerator, 1);
    fmpz_add_ui(numerator, numerator, 1);
    fmpz_set_ui(denominator, 2);
    const long power = value.exponent - (kDigits - 1);
    if (power >= 0)
        MultiplyByPowerOfTen(numerator, power);
    else
        MultiplyByPowerOfTen(denominator, -power);
}

}  // namespace kaldex
