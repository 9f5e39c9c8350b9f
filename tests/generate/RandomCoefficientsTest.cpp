#include "generate/RandomCoefficients.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace kaldex::test
