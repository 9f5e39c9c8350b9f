#include "graph/GraphSamples.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "graph/GraphDrawing.h"
#include "graph/GraphRange.h"
#include "support/Chebyshev.h"
#include "support/ProductOfRoots.h"
#include "text/ShortestDecimal.h"

namespace kaldex {
namespace {

// The value of the stored polynomial read as its decimals, or as the values kept, exactly.
mpq_class ExactValue(const std::vector<double>& coefficients, const std::vector<mpq_class>& kept,
                     double x) {
    mpq_class value = 0, point(x);
    for (std::size_t k = coefficients.size(); k-- > 0;)
        value = value * point + (kept.empty() ? ExactDecimal(coefficients[k]) : kept[k]);
    return value;
}

// The product of x - k for k = 1 to 20 with its exact integer coefficients, as a typed entry
// keeps them, beside their nearest doubles.
std::pair<std::vector<double>, std::vector<mpq_class>> TypedProductTo20() {
    std::vector<mpz_class> c{1};
    for (int k = 1; k <= 20; ++k) {
        std::vector<mpz_class> next(c.size() + 1, 0);
        for (std::size_t i = 0; i < c.size(); ++i) {
            next[i + 1] += c[i];
            next[i] -= k * c[i];
        }
        c = next;
    }
    std::vector<double> doubles;
    std::vector<mpq_class> kept;
    for (const mpz_class& v : c) {
        doubles.push_back(std::strtod(v.get_str().c_str(), nullptr));
        kept.emplace_back(v);
    }
    return {doubles, kept};
}

// Where the exact value lies among the dots, in the form SampleDots gives.
double ExactDot(const mpq_class& value, const GraphRange& y, int dots) {
    const mpq_class position = (mpq_class(y.high) - value) * dots / (mpq_class(y.high) - y.low);
    if (position < 0) return -0.5;
    if (position > dots) return dots + 0.5;
    const mpz_class floor = position.get_num() / position.get_den();  // position >= 0
    if (mpq_class(floor) == position) return floor.get_d();
    return floor.get_d() + 0.5;
}

std::vector<double> Product(int n) {
    std::vector<double> roots;
    for (int k = 1; k <= n; ++k) roots.push_back(k);
    return test::ProductOfRoots(roots);
}

struct SampledCase {
    const char* name;
    std::vector<double> coefficients;
    GraphRange x;
    std::vector<mpq_class> kept = {};  // none: the doubles' decimals
};

const std::vector<SampledCase>& SampledCases() {
    static const std::vector<SampledCase> cases = {
        {"(x - 1)^50, where Horner's rule is noise",
         test::ProductOfRoots(std::vector(50, 1.0)),
         {0, 2}},
        {"the product of x - k to 20, expanded", Product(20), {-1, 22}},
        {"T_50", test::Chebyshev(50), {-1.1, 1.1}},
        {"x, whose 0 falls on the edge between two dots", {0, 1}, {-1, 1}},
        {"x^2 - 2x + 1 at its root", {1, -2, 1}, {0, 2}},
        {"the product to 20 as typed",
         TypedProductTo20().first,
         {0, 21},
         TypedProductTo20().second},
    };
    return cases;
}

TEST(GraphSamples, DotsAndValuesAreThoseOfTheExactValues) {
    for (const SampledCase& c : SampledCases()) {
        SCOPED_TRACE(c.name);
        const GraphRange y = AutomaticYRange(c.coefficients, c.x, c.kept);
        const SampledValues values = SampleValues(c.coefficients, c.x, c.kept);
        for (const int dots : {42, 96}) {
            const ColumnSamples positions =
                SampleDots(c.coefficients, c.x, y, dots, nullptr, c.kept);
            // The values at hand decide the same dots.
            EXPECT_EQ(SampleDots(c.coefficients, c.x, y, dots, &values, c.kept), positions);
            for (int i = 0; i < kGraphSamples; ++i) {
                const double point = StepPoint(c.x, i, kGraphSamples - 1);
                const mpq_class exact = ExactValue(c.coefficients, c.kept, point);
                ASSERT_EQ(positions[static_cast<std::size_t>(i)], ExactDot(exact, y, dots))
                    << "x = " << point << ", " << dots << " dots";
                const BoundedValue v = values[static_cast<std::size_t>(i)];
                const mpq_class error = abs(mpq_class(v.value) - exact);
                EXPECT_LE(error.get_d(), std::ldexp(std::fabs(exact.get_d()), -29))
                    << "x = " << point;
                EXPECT_LE(error, mpq_class(v.bound)) << "x = " << point;
            }
        }
    }
    // The product as typed is marked at 1 to 20, which its doubles alone miss.
    const auto [doubles, kept] = TypedProductTo20();
    std::vector<double> integers;
    for (int k = 1; k <= 20; ++k) integers.push_back(k);
    EXPECT_EQ(FindGraphedRoots(doubles, kept).realRoots, integers);
    EXPECT_NE(FindGraphedRoots(doubles).realRoots, integers);
    // The line through 0 meets the edge of two dots exactly where x = 0.
    const ColumnSamples line = SampleDots(std::vector<double>{0, 1}, {-1, 1}, {-1, 1}, 42);
    EXPECT_EQ(line[80], 21.0);
}

TEST(GraphSamples, PowerOfFiftyIsFlatThroughTheMiddle) {
    // (x - 1)^50 over [0, 2] with the automatic y range: from about 0 to 1.4D-06 (its values at
    // the ends are 1 and lie far above), a line on 0 through the middle, and arrows at both
    // ends; at x = .5 and 1.5 the values are about 8.9D-16 and lie in the dot of 0.
    const std::vector<double> c = test::ProductOfRoots(std::vector(50, 1.0));
    const GraphRange x{0, 2};
    const GraphRange y = AutomaticYRange(c, x);
    EXPECT_NEAR(y.high, 1.4e-6, 0.1e-6);
    EXPECT_LT(y.low, 0.0);
    EXPECT_GT(y.low, -0.1e-6);
    const int rows = 23;
    const GraphCells cells = DrawGraph(c, x, y, rows, {});
    const int plane = rows - 2;
    const int axisRow = static_cast<int>(StepsFromHigh(y, 0.0, 2 * plane)) / 2 + 1;
    for (int column = 1; column <= kGraphColumns; ++column) {
        std::string curve;
        for (int row = 1; row <= plane; ++row)
            if (cells.At(row, column).colour == kCurveColour) curve += std::to_string(row) + " ";
        const bool middle = column > 13 && column < 68;
        if (middle || column == 21 || column == 61) {
            EXPECT_EQ(curve, std::to_string(axisRow) + " ") << "column " << column;
        }
        EXPECT_NE(cells.At(plane, column).character, kCutBelow) << "column " << column;
    }
    EXPECT_EQ(cells.At(1, 1).character, kCutAbove);
    EXPECT_EQ(cells.At(1, 80).character, kCutAbove);
}

}  // namespace
}  // namespace kaldex
