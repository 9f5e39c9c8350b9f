#include "text/NearestDouble.h"

#include <array>
#include <cmath>
#include <limits>

namespace kaldex {

namespace {

constexpr long kMantissaBits = 53;
constexpr long kLowestBit = -1074;  // the last bit of the smallest subnormal

// 10^0 to 10^22: the powers of ten a double holds exactly.
constexpr std::array<double, 23> kExactTens = [] {
    std::array<double, 23> powers{};
    powers[0] = 1.0;
    for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10.0;
    return powers;
}();

}  // namespace

double NearestDouble(const mpq_class& value) {
    const int sign = sgn(value);
    if (sign == 0) return 0.0;
    const mpz_class numerator = abs(value.get_num());
    const mpz_class& denominator = value.get_den();
    // e with 2^e <= |value| < 2^(e+1): the bit lengths give it to within one.
    const long numeratorBits = static_cast<long>(mpz_sizeinbase(numerator.get_mpz_t(), 2));
    const long denominatorBits = static_cast<long>(mpz_sizeinbase(denominator.get_mpz_t(), 2));
    long exponent = numeratorBits - denominatorBits;
    const double infinity = sign * std::numeric_limits<double>::infinity();
    if (exponent > 1025) return infinity;
    if (exponent < kLowestBit - 2) return sign * 0.0;
    {
        mpz_class scaled = denominator;
        if (exponent >= 0) scaled <<= static_cast<mp_bitcnt_t>(exponent);
        mpz_class compared = numerator;
        if (exponent < 0) compared <<= static_cast<mp_bitcnt_t>(-exponent);
        if (compared < scaled) --exponent;
    }
    // The value in units of its last bit, rounded to a whole number of them.
    const long lastBit = std::max(exponent - (kMantissaBits - 1), kLowestBit);
    mpz_class scaledNumerator = numerator;
    mpz_class scaledDenominator = denominator;
    if (lastBit < 0)
        scaledNumerator <<= static_cast<mp_bitcnt_t>(-lastBit);
    else
        scaledDenominator <<= static_cast<mp_bitcnt_t>(lastBit);
    mpz_class units;
    mpz_class remainder;
    mpz_fdiv_qr(units.get_mpz_t(), remainder.get_mpz_t(), scaledNumerator.get_mpz_t(),
                scaledDenominator.get_mpz_t());
    const int half = cmp(2 * remainder, scaledDenominator);
    if (half > 0 || (half == 0 && mpz_odd_p(units.get_mpz_t()))) ++units;
    // At most 2^53 units, which a double holds exactly; ldexp is exact from here.
    const double rounded = std::ldexp(units.get_d(), static_cast<int>(lastBit));
    return sign * rounded;
}

std::optional<double> NearestDoubleOfDecimal(bool negative, std::uint64_t digits, long power) {
    constexpr std::uint64_t kExactDigits = std::uint64_t{1} << 53;
    constexpr long kExactPower = static_cast<long>(kExactTens.size()) - 1;
    if (digits > kExactDigits || power < -kExactPower || power > kExactPower) return std::nullopt;
    const double d = static_cast<double>(digits);
    const double rounded = power < 0 ? d / kExactTens[static_cast<std::size_t>(-power)]
                                     : d * kExactTens[static_cast<std::size_t>(power)];
    return negative ? -rounded : rounded;
}

}  // namespace kaldex
