#include "roots/DecimalRounding.h"

#include <cmath>

#include "roots/FlintOwned.h"
#include "text/NumberText.h"

namespace kaldex {

namespace {

constexpr long kDigits = 16;

void MultiplyByPowerOfTen(fmpz_t value, long power) {
    if (power <= 0) return;
    Integer ten;
    fmpz_set_ui(ten, 10);
    fmpz_pow_ui(ten, ten, static_cast<ulong>(power));
    fmpz_mul(value, value, ten);
}

// Whether scaled = n / d lies in [10^15, 10^16): -1 below, 1 at or above 10^16, 0 inside.
int DecadeOf(const fmpz_t n, const fmpz_t d, fmpz_t work) {
    fmpz_set(work, d);
    MultiplyByPowerOfTen(work, kDigits - 1);
    if (fmpz_cmp(n, work) < 0) return -1;
    MultiplyByPowerOfTen(work, 1);
    return fmpz_cmp(n, work) >= 0 ? 1 : 0;
}

}  // namespace

RoundedDecimal RoundedQuotient(const fmpz_t numerator, const fmpz_t denominator) {
    RoundedDecimal out;
    if (fmpz_is_zero(numerator)) return out;
    out.negative = fmpz_sgn(numerator) < 0;
    // A first guess of the decimal exponent from the sizes in bits, then exact corrections.
    const double bits =
        static_cast<double>(fmpz_bits(numerator)) - static_cast<double>(fmpz_bits(denominator));
    long exponent = static_cast<long>(std::floor(bits * 0.30102999566398120));
    Integer a, b, work;
    for (;;) {
        // scaled = |numerator| * 10^(15 - exponent) / denominator, as a / b
        fmpz_abs(a, numerator);
        fmpz_set(b, denominator);
        const long shift = kDigits - 1 - exponent;
        if (shift >= 0)
            MultiplyByPowerOfTen(a, shift);
        else
            MultiplyByPowerOfTen(b, -shift);
        const int decade = DecadeOf(a, b, work);
        if (decade == 0) break;
        exponent += decade;
    }
    // Nearest integer, a half going away from zero: floor((2a + b) / 2b).
    fmpz_mul_2exp(a, a, 1);
    fmpz_add(a, a, b);
    fmpz_mul_2exp(b, b, 1);
    fmpz_fdiv_q(work, a, b);
    std::string digits = DecimalText(work);
    if (static_cast<long>(digits.size()) > kDigits) {  // 9999999999999999.5 became 10^16
        digits.resize(static_cast<std::size_t>(kDigits));
        ++exponent;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    out.digits = digits;
    out.exponent = exponent;
    return out;
}

RoundedDecimal RoundedFloat(const arf_t value) {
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
