#include "text/NearestDouble.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace kaldex {
namespace {

// digits * 10^power by the one operation where it is exact, against strtod on its text and the
// rounding of the exact rational: the same double, bit for bit, and nothing beyond its range.
TEST(NearestDoubleOfDecimal, RoundsAsTheTextReads) {
    constexpr std::uint64_t kExact = std::uint64_t{1} << 53;
    std::mt19937_64 random(2027);
    for (int n = 0; n < 20000; ++n) {
        const std::uint64_t digits = n % 3 == 0   ? kExact - 2 + random() % 5
                                     : n % 3 == 1 ? random() % 100000
                                                  : 1 + random() % kExact;
        const long power = static_cast<long>(random() % 51) - 25;
        const bool negative = random() % 2 == 1;
        const std::string text =
            (negative ? "-" : "") + std::to_string(digits) + "e" + std::to_string(power);
        const std::optional<double> got = NearestDoubleOfDecimal(negative, digits, power);
        SCOPED_TRACE(text);
        ASSERT_EQ(got.has_value(), digits <= kExact && power >= -22 && power <= 22);
        if (!got) continue;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*got),
                  std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr)));
        mpq_class exact(mpz_class(std::to_string(digits)));
        mpz_class ten;
        mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(power)));
        if (power < 0)
            exact /= ten;
        else
            exact *= ten;
        if (negative) exact = -exact;
        if (digits != 0) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*got),
                      std::bit_cast<std::uint64_t>(NearestDouble(exact)));
        }
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace kaldex
