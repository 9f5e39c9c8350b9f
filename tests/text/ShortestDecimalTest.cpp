#include "text/ShortestDecimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace kaldex {
namespace {

TEST(ShortestDecimal, EachDoubleAsTheShortestDecimalThatReadsBackAsIt) {
    struct Case {
        double value;
        ScaledDecimal decimal;
        const char* exact;  // the same number as a rational in lowest terms
    };
    const Case cases[] = {
        // Sixteen digits would read these as 8.199999999999999, .008999999999999999, ...
        {8.2, {82, -1}, "41/5"},
        {0.009, {9, -3}, "9/1000"},
        {0.07, {7, -2}, "7/100"},
        {94.6, {946, -1}, "473/5"},
        {-2237.29, {-223729, -2}, "-223729/100"},
        {1e-24, {1, -24}, "1/1000000000000000000000000"},
        // Seventeen digits where no shorter decimal reads back as the double.
        {.1 + .2, {30000000000000004, -17}, "7500000000000001/25000000000000000"},
        {1.0000000000000002, {10000000000000002, -16}, "5000000000000001/5000000000000000"},
        {DBL_MAX, {17976931348623157, 292}, nullptr},
        {5e-324, {5, -324}, nullptr},
        // Integers lose their trailing zeros to the exponent.
        {1e23, {1, 23}, "100000000000000000000000"},
        {9007199254740994.0, {9007199254740994, 0}, "9007199254740994"},
        {-120, {-12, 1}, "-120"},
        {0.0, {0, 0}, "0"},
        {-0.0, {0, 0}, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortestDecimal(c.value), c.decimal) << c.value;
        if (c.exact != nullptr) {
            EXPECT_EQ(ExactDecimal(c.value).get_str(), c.exact) << c.value;
        }
    }
}

// The exact value in lowest terms, whatever the size of its power of ten: short decimals of
// every scale and doubles of every exponent, against the shortest decimal scaled by GMP alone.
TEST(ExactDecimal, IsTheShortestDecimalInLowestTerms) {
    std::mt19937_64 random(31);
    for (int n = 0; n < 20000; ++n) {
        double value = 0.0;
        if (n % 2 == 0) {
            const std::string text =
                std::to_string(static_cast<long>(random() % 2000000) - 1000000) + "e" +
                std::to_string(static_cast<int>(random() % 61) - 30);
            value = std::strtod(text.c_str(), nullptr);
        } else {
            const std::uint64_t exponentBits = std::uint64_t{1 + random() % 2046} << 52;
            value =
                std::bit_cast<double>((random() & ~(std::uint64_t{0x7FF} << 52)) | exponentBits);
        }
        const ScaledDecimal decimal = ShortestDecimal(value);
        mpz_class scale;
        mpz_ui_pow_ui(scale.get_mpz_t(), 10,
                      static_cast<unsigned long>(std::abs(decimal.exponent)));
        mpq_class expected(mpz_class(std::to_string(decimal.mantissa)));
        if (decimal.exponent < 0)
            expected /= scale;
        else
            expected *= scale;
        ASSERT_EQ(ExactDecimal(value).get_str(), expected.get_str()) << value;
    }
}

}  // namespace
}  // namespace kaldex
