#include "roots/DecimalRounding.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "roots/FlintOwned.h"

namespace kaldex {
namespace {

mpz_class TenTo(long power) {
    mpz_class out;
    mpz_ui_pow_ui(out.get_mpz_t(), 10, static_cast<unsigned long>(power));
    return out;
}

// n / d (d > 0) to 16 digits straight from the definition: the decade found by comparing with
// powers of ten from the decimal lengths, the digits by one rounded division.
RoundedDecimal Reference(const mpz_class& n, const mpz_class& d) {
    RoundedDecimal out;
    if (n == 0) return out;
    out.negative = n < 0;
    const mpz_class magnitude = abs(n);
    long e = static_cast<long>(mpz_sizeinbase(magnitude.get_mpz_t(), 10)) -
             static_cast<long>(mpz_sizeinbase(d.get_mpz_t(), 10)) - 2;
    const auto below = [&](long k) {  // |n| / d < 10^k
        return k >= 0 ? magnitude < d * TenTo(k) : magnitude * TenTo(-k) < d;
    };
    while (!below(e + 1)) ++e;
    while (below(e)) --e;
    mpz_class a = magnitude, b = d;
    if (15 - e >= 0)
        a *= TenTo(15 - e);
    else
        b *= TenTo(e - 15);
    mpz_class units = (2 * a + b) / (2 * b);
    std::string digits = units.get_str();
    if (digits.size() > 16) {
        digits.resize(16);
        ++e;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    out.digits = digits;
    out.exponent = e;
    return out;
}

RoundedDecimal Rounded(const mpz_class& n, const mpz_class& d) {
    Integer fn, fd;
    fmpz_set_mpz(fn, n.get_mpz_t());
    fmpz_set_mpz(fd, d.get_mpz_t());
    return RoundedQuotient(fn, fd);
}

void ExpectSame(const RoundedDecimal& got, const RoundedDecimal& expected, const mpz_class& n,
                const mpz_class& d) {
    EXPECT_EQ(got.negative, expected.negative) << n << " / " << d;
    EXPECT_EQ(got.digits, expected.digits) << n << " / " << d;
    EXPECT_EQ(got.exponent, expected.exponent) << n << " / " << d;
}

void ExpectRounding(const mpz_class& n, const mpz_class& d) {
    ExpectSame(Rounded(n, d), Reference(n, d), n, d);
}

TEST(RoundedQuotient, Table) {
    struct Case {
        std::string numerator, denominator;
        bool negative;
        std::string digits;
        long exponent;
    };
    const Case cases[] = {
        {"0", "7", false, "0", 0},
        {"1", "1", false, "1", 0},
        {"-1", "3", true, "3333333333333333", -1},
        {"2", "3", false, "6666666666666667", -1},
        {"12345678901234565", "10", false, "1234567890123457", 15},  // a tie, away from 0
        {"-12345678901234565", "10", true, "1234567890123457", 15},
        {"12345678901234564999", "1000", false, "1234567890123456", 16},
        {"19999999999999999", "2", false, "1", 16},  // 9999999999999999.5 rounds up a decade
        {"99999999999999994999", "10000", false, "9999999999999999", 15},
        {"1", "1" + std::string(40, '0'), false, "1", -40},
        {"1" + std::string(40, '0'), "3", false, "3333333333333333", 39},
        {"999999999999999999999", "1" + std::string(60, '0'), false, "1", -39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numerator + " / " + c.denominator);
        const RoundedDecimal got = Rounded(mpz_class(c.numerator), mpz_class(c.denominator));
        EXPECT_EQ(got.negative, c.negative);
        EXPECT_EQ(got.digits, c.digits);
        EXPECT_EQ(got.exponent, c.exponent);
        ExpectRounding(mpz_class(c.numerator), mpz_class(c.denominator));
    }
}

// Quotients of every size, the binary floats of a ball's ends among them (the denominator a
// power of two), near powers of ten and ties: the same digits as the definition gives.
TEST(RoundedQuotient, AgreesWithTheDefinition) {
    std::mt19937_64 random(36);
    gmp_randclass bits(gmp_randinit_default);
    bits.seed(36);
    for (int n = 0; n < 3000; ++n) {
        const unsigned long numeratorBits = 1 + random() % 200;
        mpz_class numerator = bits.get_z_bits(numeratorBits) + 1;
        if (random() % 2) numerator = -numerator;
        mpz_class denominator;
        switch (random() % 4) {
            case 0:
                denominator = bits.get_z_bits(1 + random() % 200) + 1;
                break;
            case 1:
                mpz_ui_pow_ui(denominator.get_mpz_t(), 2, random() % 1200);
                break;
            case 2:  // a 17-digit value that ends in 5: a tie
                numerator = mpz_class(random() % 9000000000000000 + 1000000000000000) * 10 + 5;
                denominator = TenTo(static_cast<long>(random() % 40));
                break;
            default:  // next to a power of ten
                numerator = TenTo(static_cast<long>(random() % 60)) + (random() % 3) - 1;
                denominator = TenTo(static_cast<long>(random() % 60));
                break;
        }
        if (numerator == 0) continue;
        ExpectRounding(numerator, denominator);
        if (HasFailure()) return;
    }
}

// A ball's end as the root finder has it: a binary float of one to four words and any exponent,
// among them values of 17 digits that end in 5 (ties) and neighbours of powers of ten.
TEST(RoundedFloat, AgreesWithTheDefinition) {
    std::mt19937_64 random(3636);
    const auto anyDouble = [&](int lowest, int span) {
        const std::uint64_t mantissaAndSign = random() & ~(std::uint64_t{0x7FF} << 52);
        const std::uint64_t exponentBits =
            static_cast<std::uint64_t>(1023 + lowest + static_cast<int>(random() % span)) << 52;
        return std::bit_cast<double>(mantissaAndSign | exponentBits);
    };
    for (int n = 0; n < 6000; ++n) {
        Float f, term;
        switch (n % 4) {
            case 0:  // one word, any exponent
                arf_set_d(f, anyDouble(-120, 240));
                arf_mul_2exp_si(f, f, static_cast<slong>(random() % 4000) - 2000);
                break;
            case 1:  // a midpoint with a radius added: two to four words near 1
            case 2:
                arf_set_d(f, anyDouble(-20, 80));
                for (int k = 1 + static_cast<int>(random() % 3); k > 0; --k) {
                    arf_set_d(term, anyDouble(-20, 80));
                    arf_mul_2exp_si(term, term, -55 * k - static_cast<slong>(random() % 20));
                    arf_add(f, f, term, ARF_PREC_EXACT, ARF_RND_DOWN);
                }
                break;
            default: {  // (N 2^j + 1) / 2^j: 17 digits ending in 5 when N has 17 - j digits
                const int j = 1 + static_cast<int>(random() % 5);
                const std::uint64_t low = TenTo(16 - j).get_ui();
                const std::uint64_t whole = low + random() % (9 * low);
                arf_set_ui(f, (whole << j) + (random() % 4 == 0 ? 3 : 1));
                arf_mul_2exp_si(f, f, -j);
                if (random() % 2) arf_neg(f, f);
                break;
            }
        }
        Integer mantissa, exponent;
        arf_get_fmpz_2exp(mantissa, exponent, f);
        mpz_class m, d = 1;
        fmpz_get_mpz(m.get_mpz_t(), mantissa);
        const long e = fmpz_get_si(exponent);
        if (e >= 0)
            m <<= static_cast<mp_bitcnt_t>(e);
        else
            d <<= static_cast<mp_bitcnt_t>(-e);
        ExpectSame(RoundedFloat(f), Reference(m, d), m, d);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace kaldex
