#include "calculus/RoundedValue.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "store/RunTimeError.h"
#include "support/ExactPolynomials.h"
#include "support/ProductOfRoots.h"
#include "text/ShortestDecimal.h"

namespace kaldex {
namespace {

std::vector<mpq_class> Exactly(const std::vector<mpz_class>& integers) {
    return {integers.begin(), integers.end()};
}

// Each value against the exact rational value rounded to nearest (worked out apart, with
// Python's fractions): ill-conditioned polynomials where Horner's rule in doubles is far off,
// exact zeros and ties that no bound can decide, the ends of the range.
TEST(ValueRoundedOnce, TheExactValueRoundedToNearest) {
    const std::vector<double> product20 =
        test::ProductOfRoots({1.,  2.,  3.,  4.,  5.,  6.,  7.,  8.,  9.,  10.,
                              11., 12., 13., 14., 15., 16., 17., 18., 19., 20.});
    const std::vector<mpq_class> typed20 = Exactly(test::ExpandedProduct(20));
    const std::vector<double> power50 = test::ProductOfRoots(std::vector<double>(50, 1.0));
    std::vector<double> x100(101, 0.0);
    x100.back() = 1;
    struct Case {
        const char* name;
        std::vector<double> coefficients;
        std::vector<mpq_class> kept;
        const char* x;  // as typed
        double value;
        bool overflow = false;
    };
    const Case cases[] = {
        // Horner's rule in doubles gives 407665198080 and 2147597693952.
        {"the product to 20 in doubles at 10.5", product20, {}, "10.5", 408936044631.394},
        {"the product to 20 in doubles at 14.5", product20, {}, "14.5", 2119879037116.469},
        {"the product to 20 typed at 10.5", product20, typed20, "10.5", 408811723375.6596},
        {"the product to 20 typed at 14.5", product20, typed20, "14.5", 2116104502874.4846},
        // Horner's rule in doubles gives -465.5889659896493 at 1.5.
        {"(x - 1)^50 at 1.5", power50, {}, "1.5", 8.881784197001252e-16},
        {"(x - 1)^50 at .5", power50, {}, ".5", 8.881784197001252e-16},
        {"10x - 1 at .1, exactly 0", {-1, 10}, {}, ".1", 0.0},
        {"x^2 - 2 at 1.5", {-2, 0, 1}, {}, "1.5", 0.25},
        {"x^2 - 2 at 1.4142135623730951",
         {-2, 0, 1},
         {},
         "1.4142135623730951",
         1.4481069235364402e-16},
        // Halfway between 1 and the next double: the tie goes to the even neighbour, 1.
        {"x at 1 + 2^-53",
         {0, 1},
         {},
         "1.00000000000000011102230246251565404236316680908203125",
         1.0},
        {"x at just above 1 + 2^-53",
         {0, 1},
         {},
         "1.00000000000000011102230246251565404236316680908203126",
         1.0000000000000002},
        // 1 - 2^-54 - 1D-40, just below the tie under 1, whose spacing below is half that
        // above: the double-double constant, cut after 106 bits, stands at the tie itself.
        {"2^39 x^2 - 858993459199 - 2^-54 - 1D-40 at 1.25",
         {-858993459199.0, 0, 0x1p39},
         {-*ExactNumberText("858993459199.00000000000000005551115123125782702118168340454101"
                            "5625"),
          0, 0x1p39},
         "1.25",
         1 - 0x1p-53},
        // x's double-double falls 2^-106.4 short of x, an error x^100 carries 169-fold relative
        // to its value: beyond a bound that leaves the degree out, and across a tie.
        {"x^100 at x just above a tie's hundredth root",
         x100,
         {},
         "0.59165295427719373915678870496909958196850625285231",
         1.609547286555059e-23},
        {"a value below the normal doubles", {0, 1e-300}, {}, "1e-20", 1e-320},
        {"a value that rounds to 0", {0, 1e-300}, {}, "1e-30", 0.0},
        {"-x^3 + x at 1D+100", {0, 1, 0, -1}, {}, "1e100", -1e300},
        {"beyond the largest double", {0, 0, 1e300}, {}, "1e10", 0.0, true},
        // The largest double's shortest decimal lies 8D+291 below it, half a unit 1D+292 above.
        {"just below the halfway point", {-1.7976931348623157e308, -1e292}, {}, "1", -DBL_MAX},
        {"beyond the halfway point, negative",
         {-1.7976931348623157e308, -1e293},
         {},
         "1",
         0.0,
         true},
    };
    for (const Case& c : cases) {
        const PreparedPolynomial p = PreparePolynomial(c.coefficients, c.kept);
        const RoundedValue r = ValueRoundedOnce(p, *ExactNumberText(c.x));
        EXPECT_EQ(r.overflow, c.overflow) << c.name;
        if (!c.overflow) {
            EXPECT_EQ(r.value, c.value) << c.name;
        }
        EXPECT_FALSE(std::signbit(r.value) && r.value == 0.0) << c.name;
    }
}

// Where the double-double bound decides, its answer is the exact one; it decides every
// well-conditioned value, which is what keeps evaluation quick.
TEST(ValueRoundedOnce, TheQuickWayAgreesWithTheExactOneAndDecidesTheUsualValues) {
    std::mt19937_64 random(31);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> degrees(1, 100);
    int decided = 0;
    const int cases = 400;
    for (int i = 0; i < cases; ++i) {
        std::vector<double> c(static_cast<std::size_t>(degrees(random)) + 1);
        for (double& v : c) v = std::ldexp(unit(random), static_cast<int>(unit(random) * 40));
        const mpq_class x =
            ExactDecimal(std::ldexp(unit(random), static_cast<int>(unit(random) * 3)));
        const PreparedPolynomial p = PreparePolynomial(c);
        const RoundedValue quick = ValueRoundedOnce(p, x);
        const RoundedValue exact = ExactlyRoundedValue(p, x);
        EXPECT_EQ(quick.value, exact.value) << i;
        EXPECT_EQ(quick.overflow, exact.overflow) << i;
        decided += quick.fast ? 1 : 0;
    }
    // Near a root, where the value cancels down to a few digits of its terms or below.
    for (int i = 0; i < cases; ++i) {
        std::vector<double> roots(static_cast<std::size_t>(degrees(random) / 4 + 2));
        for (double& r : roots) r = std::round(unit(random) * 8) / 4;
        const std::vector<double> c = test::ProductOfRoots(roots);
        const mpq_class x = mpq_class(roots[0]) +
                            mpq_class(static_cast<long>(unit(random) * 1e6), 1L << (20 + i % 40));
        const PreparedPolynomial p = PreparePolynomial(c);
        EXPECT_EQ(ValueRoundedOnce(p, x).value, ExactlyRoundedValue(p, x).value) << i;
    }
    EXPECT_GE(decided, cases * 9 / 10);

    // Exact zeros and ties are left to the exact way; a usual value is not.
    EXPECT_FALSE(
        ValueRoundedOnce(PreparePolynomial(std::vector<double>{-1, 10}), mpq_class(1, 10)).fast);
    EXPECT_TRUE(
        ValueRoundedOnce(PreparePolynomial(std::vector<double>{-2, 0, 1}), mpq_class(3, 2)).fast);
}

TEST(ValueRoundedOnceAt, ALocationsValueOrTheOverflowError) {
    PolynomialStore store;
    store.CoefficientTable[3][0] = -0.0;
    store.LocationTag[3] = "0";
    EXPECT_TRUE(std::signbit(ValueRoundedOnceAt(PrepareLocation(store, 3), mpq_class(2))))
        << "a constant is its stored double";
    store.CoefficientTable[4][2] = 1e300;
    store.DegreeTable[4] = 2;
    store.LocationTag[4] = "2";
    EXPECT_EQ(ValueRoundedOnceAt(PrepareLocation(store, 4), mpq_class(1, 1000)), 1e294);
    EXPECT_THROW(ValueRoundedOnceAt(PrepareLocation(store, 4), mpq_class(100000000)), RunTimeError);
}

}  // namespace
}  // namespace kaldex
