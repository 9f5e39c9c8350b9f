#include "generate/RandomCoefficients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace kaldex::test {
namespace {

// Whatever the limit c the user types (0 < c <= 10^11), a non-integer coefficient stays finite
// and within 10 × c: the largest power of ten drawn is 10^(e + 1), whether e is above or below 0.
TEST(NonIntegerRandomCoefficient, StaysWithinTenTimesTheLimit) {
    const double limits[] = {1e-320, 1e-300, 1e-5, 0.5, 1, 7, 123.5, 1e11};
    const double draws[] = {0.0, 0.25, 0.5, 0.999999};
    for (double c : limits) {
        const CoefficientScale scale = ScaleOfLimit(c);
        for (double r1 : draws) {
            for (double r2 : draws) {
                const double value = NonIntegerRandomCoefficient(r1, r2, scale);
                EXPECT_TRUE(std::isfinite(value)) << c << " " << r1 << " " << r2;
                EXPECT_LE(std::fabs(value), 10 * c * (1 + 1e-12)) << c << " " << r1 << " " << r2;
            }
        }
    }
}

// Integer coefficients are whole numbers from -b to b, b the largest whole number not above the
// limit; every one of them is drawn.
TEST(IntegerRandomCoefficient, StaysWithinTheLargestWholeNumberOfTheLimit) {
    const struct {
        double limit;
        double bound;
    } cases[] = {{0.5, 0}, {1, 1}, {2, 2}, {2.5, 2}, {7.99, 7}, {1e11, 1e11}};
    for (const auto& c : cases) {
        std::set<double> seen;
        for (int k = 0; k <= 10000; ++k) {
            const double r = k == 10000 ? 0.9999999 : k / 10000.0;
            const double value = IntegerRandomCoefficient(r, c.limit);
            EXPECT_EQ(value, std::floor(value)) << c.limit << " " << r;
            EXPECT_LE(std::fabs(value), c.bound) << c.limit << " " << r;
            seen.insert(value);
        }
        if (c.bound <= 7) {
            EXPECT_EQ(static_cast<double>(seen.size()), 2 * c.bound + 1) << c.limit;
        }
    }
}

}  // namespace
}  // namespace kaldex::test
