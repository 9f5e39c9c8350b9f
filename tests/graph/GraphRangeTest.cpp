#include "graph/GraphRange.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>
#include <vector>

#include "graph/GraphSamples.h"
#include "roots/RealRoots.h"
#include "support/Chebyshev.h"
#include "support/ProductOfRoots.h"

namespace kaldex {
namespace {

TEST(GraphValue, BeyondADoubleIsAnInfinityNeverAnError) {
    const std::vector<double> huge{1e308, -1e308, 1e308, -1e308};
    EXPECT_EQ(GraphValue(huge, 10.0), -INFINITY);
    EXPECT_EQ(GraphValue(huge, -10.0), INFINITY);
    EXPECT_EQ(GraphValue(huge, 0.0), 1e308);
    const std::vector<double> line{1, 2};
    EXPECT_EQ(GraphValue(line, 3.0), 7.0);
}

TEST(GraphRange, AutomaticXRangeHoldsEveryPointWithATenthToSpare) {
    const struct {
        std::vector<double> held;
        GraphRange expected;
    } cases[] = {
        {{}, {-10, 10}},
        {{-5, 0, 5}, {-6, 6}},
        {{3}, {2, 4}},  // one point: 1 either side, or a tenth of its size
        {{0, 0}, {-1, 1}},
        {{1000, 1000}, {900, 1100}},
        {{NAN, 2, 4}, {1.8, 4.2}},
        {{-INFINITY, 0}, {-1.1e300, 1e299}},  // clamped to the largest x, then spared
    };
    for (const auto& c : cases) {
        const GraphRange r = AutomaticXRange(c.held);
        EXPECT_DOUBLE_EQ(r.low, std::max(c.expected.low, -kLargestGraphX));
        EXPECT_DOUBLE_EQ(r.high, c.expected.high);
    }
}

// The turning points come from the exact derivative, so a repeated root stays one point and the
// factor x^k counts: the automatic range is the one the points give, not one widened by
// clusters that rounding would split off.
TEST(GraphRange, TurningPointsFromTheExactDerivative) {
    const double third = 1 / std::sqrt(3.0);
    const struct {
        const char* name;
        std::vector<double> coefficients;
        std::vector<double> turning;
        GraphRange expected;
    } cases[] = {
        {"(x - 1)^50", test::ProductOfRoots(std::vector<double>(50, 1.0)), {1}, {0, 2}},
        {"(x - 1)^25 (x + 2)^25",
         test::ProductOfRoots([] {
             std::vector<double> roots(25, 1.0);
             roots.insert(roots.end(), 25, -2.0);
             return roots;
         }()),
         {-2, -0.5, 1},
         {-2.3, 1.3}},
        {"x^3 - x", {0, -1, 0, 1}, {-third, third}, {-1.2, 1.2}},
        {"x^4", {0, 0, 0, 0, 1}, {0}, {-1, 1}},
        {"x^2 - 2x", {0, -2, 1}, {1}, {-0.2, 2.2}},
        {"a line", {1, 2}, {}, {-1.5, 0.5}},
        {"x^2 + 1: no real root, the turning point alone", {1, 0, 1}, {0}, {-1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> turning = TurningPoints(c.coefficients);
        ASSERT_EQ(turning.size(), c.turning.size());
        for (std::size_t i = 0; i < turning.size(); ++i) EXPECT_DOUBLE_EQ(turning[i], c.turning[i]);
        const GraphRange r = FindGraphedRoots(c.coefficients).automaticX;
        EXPECT_DOUBLE_EQ(r.low, c.expected.low);
        EXPECT_DOUBLE_EQ(r.high, c.expected.high);
    }
}

// Degree 8 and 50: every real root marked, and the range from the outermost roots and turning
// points. Stored as doubles and read as their shortest decimals, the product of x - k and T_50
// are no longer the exact polynomials: the product keeps 8 real roots, from 1 to about 63.19, and
// T_50 38, the outermost near +-1.0041; the expected ends are those the roots of these decimals
// give, found apart at 400 digits.
TEST(GraphRange, MarksAndRangeOfHighDegrees) {
    std::vector<double> integers;
    for (int k = 1; k <= 50; ++k) integers.push_back(k);
    const double t8 = 1.2 * std::cos(std::numbers::pi / 16);
    const struct {
        const char* name;
        std::vector<double> coefficients;
        std::size_t marks;
        GraphRange expected;
    } cases[] = {
        {"product of x - k, k = 1 to 50",
         test::ProductOfRoots(integers),
         8,
         {-5.2187555457083743, 69.406311002791753}},
        {"T_8", test::Chebyshev(8), 8, {-t8, t8}},
        {"T_50", test::Chebyshev(50), 38, {-1.2049180912856152, 1.2049180912856152}},
        {"(x - 1)^50", test::ProductOfRoots(std::vector<double>(50, 1.0)), 1, {0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GraphedRoots found = FindGraphedRoots(c.coefficients);
        EXPECT_EQ(found.realRoots.size(), c.marks);
        EXPECT_DOUBLE_EQ(found.automaticX.low, c.expected.low);
        EXPECT_DOUBLE_EQ(found.automaticX.high, c.expected.high);
    }
}

TEST(GraphRange, AutomaticXRangeIsNeverNarrowerThanTheColumnsCanShow) {
    const std::vector<double> held{1.0, 1.0 + 1e-15};
    const GraphRange r = AutomaticXRange(held);
    EXPECT_GE(r.high - r.low, 0.99e-12);
    EXPECT_LT(r.low, 1.0);
    EXPECT_GT(r.high, 1.0 + 1e-15);
}

TEST(GraphRange, AutomaticYRangeSpansTheValuesWithATwentiethToSpare) {
    const struct {
        const char* name;
        std::vector<double> coefficients;
        GraphRange x;
        GraphRange expected;
    } cases[] = {
        {"y = x", {0, 1}, {-10, 10}, {-11, 11}},
        {"y = x^2", {0, 0, 1}, {-10, 10}, {-5, 105}},
        // The middle half of the samples spans 2.5^4 to 7.5^4: values above 7.5^4 plus one and a
        // half times that height, 7851.5625, are left outside.
        {"y = x^4", {0, 0, 0, 0, 1}, {-10, 10}, {-392.578125, 8244.140625}},
        {"a constant", {5}, {-10, 10}, {4, 6}},
        {"zero", {0}, {-10, 10}, {-1, 1}},
        {"a large constant", {1e20}, {-10, 10}, {9e19, 1.1e20}},
        {"every value beyond a double", {0, 0, 1e308}, {1e10, 1e11}, {-1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GraphRange r = AutomaticYRange(c.coefficients, c.x);
        EXPECT_DOUBLE_EQ(r.low, c.expected.low);
        EXPECT_DOUBLE_EQ(r.high, c.expected.high);
    }
}

// (x^2 - 1)(1 + (x/2)^40): between -1.8 and 1.8 it stays within [-1, 3], beyond it shoots up to
// 177 at 2.2. The few columns out there must not flatten the rest into a line.
TEST(GraphRange, AutomaticYRangeLeavesTheFewValuesThatDwarfTheRestOutside) {
    std::vector<double> c(43, 0.0);
    c[0] = -1;
    c[2] = 1;
    c[40] = -std::ldexp(1.0, -40);
    c[42] = std::ldexp(1.0, -40);
    const GraphRange x{-2.2, 2.2};
    const GraphRange r = AutomaticYRange(c, x);
    EXPECT_LT(r.low, -1.0);
    EXPECT_LT(r.high, 20.0);
    for (double v = -1.8; v <= 1.8; v += 0.01) EXPECT_LE(GraphValue(c, v), r.high) << v;
    EXPECT_GT(GraphValue(c, 2.2), 150.0);
}

TEST(GraphRange, PanAndZoomStopAtTheLimits) {
    const GraphRange ordinary{-1, 3};
    EXPECT_EQ(PannedRange(ordinary, 1), (GraphRange{0, 4}));
    EXPECT_EQ(PannedRange(ordinary, -1), (GraphRange{-2, 2}));
    EXPECT_EQ(ZoomedIn(ordinary), (GraphRange{0, 2}));
    EXPECT_EQ(ZoomedOut(ordinary), (GraphRange{-3, 5}));
    // Past the largest x, or narrower than the columns can show: the range stays.
    const GraphRange wide{-6e299, 6e299};
    EXPECT_EQ(ZoomedOut(wide), wide);
    EXPECT_EQ(PannedRange(GraphRange{0, kLargestGraphX}, 1), (GraphRange{0, kLargestGraphX}));
    // Up to the largest x, and down to the narrowest width, it moves.
    EXPECT_EQ(PannedRange(GraphRange{-5e299, 5e299}, -2), (GraphRange{-kLargestGraphX, 0}));
    EXPECT_EQ(ZoomedOut(GraphRange{-5e299, 5e299}), (GraphRange{-kLargestGraphX, kLargestGraphX}));
    EXPECT_EQ(ZoomedIn(GraphRange{-1e-300, 1e-300}), (GraphRange{-5e-301, 5e-301}));
    const GraphRange narrow{1.0, 1.0 + 1.5e-12};
    EXPECT_EQ(ZoomedIn(narrow), narrow);
    GraphRange tiny{-1e-299, 1e-299};
    for (int i = 0; i < 10; ++i) tiny = ZoomedIn(tiny);
    EXPECT_LT(tiny.low, tiny.high);
}

TEST(GraphRange, StepsStayFiniteInTheWidestRange) {
    const GraphRange widest{-DBL_MAX, DBL_MAX};
    EXPECT_DOUBLE_EQ(StepsFromLow(widest, 0.0, 80), 40.0);
    EXPECT_DOUBLE_EQ(StepsFromHigh(widest, DBL_MAX / 2, 46), 11.5);
    EXPECT_EQ(StepPoint(widest, 80, 80), DBL_MAX);
    EXPECT_DOUBLE_EQ(StepPoint(widest, 20, 80), -DBL_MAX / 2);
    const GraphRange ordinary{-10, 10};
    EXPECT_EQ(StepsFromHigh(ordinary, 6.0, 10), 2.0);  // exactly on a row boundary
    EXPECT_EQ(StepsFromLow(GraphRange{0, 46}, 13.0, 46), 13.0);
    EXPECT_EQ(StepPoint(GraphRange{-5, -1.8}, 80, 80), -1.8);  // high itself, not low + width
    EXPECT_EQ(StepPoint(ordinary, 126, 160), 5.75);
}

}  // namespace
}  // namespace kaldex
