#include "roots/CertifiedRoots.h"
#include "roots/ExactPolynomial.h"

#include <arb_fmpz_poly.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "generate/RootFactors.h"
#include "roots/FlintOwned.h"
#include "roots/RealRoots.h"
#include "store/PolynomialStore.h"
#include "support/ProductOfRoots.h"
#include "support/UncertifiedRoots.h"
#include "text/NumberText.h"

namespace kaldex {
namespace {

std::vector<std::string> Listing(const CertifiedRootList& list) {
    std::vector<std::string> lines;
    for (const CertifiedRoot& root : list.roots)
        lines.push_back(CertifiedRootText(root) + ", M = " + std::to_string(root.multiplicity));
    return lines;
}

// The worked example of input by roots: -4 twice, 1 + 5i five times, -10 - 2i three times.
std::vector<double> WorkedExample() {
    PolynomialStore store;
    std::vector<RootEntry> rows = {{-4, 0, 2}, {1, 5, 5}, {-10, -2, 3}};
    BuildPolynomialFromRoots(store, 5, PlanRootFactors(MergeEqualRows(rows)));
    return {store.CoefficientTable[5].begin(),
            store.CoefficientTable[5].begin() + store.DegreeTable[5] + 1};
}

TEST(CertifiedRoots, ExactCases) {
    std::vector<double> product;
    std::vector<std::string> integers;
    for (int k = 1; k <= 15; ++k) {
        product.push_back(k);
        integers.push_back("x = " + std::to_string(k) + ", M = 1");
    }
    struct Case {
        const char* name;
        std::vector<double> coefficients;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"(x - 2)^4", {16, -32, 24, -8, 1}, {"x = 2, M = 4"}},
        {"(x - 1)^3 (x - 2)^2 (x - 3)",
         test::ProductOfRoots({1, 1, 1, 2, 2, 3}),
         {"x = 1, M = 3", "x = 2, M = 2", "x = 3, M = 1"}},
        {"product of x - k, k = 1 to 15", test::ProductOfRoots(product), integers},
        {"input by roots",
         WorkedExample(),
         {"x = -4, M = 2", "x = -10 + 2i, M = 3", "x = -10 - 2i, M = 3", "x = 1 + 5i, M = 5",
          "x = 1 - 5i, M = 5"}},
        {"6x^2 - x - 1", {-1, -1, 6}, {"x = -.3333333333333333, M = 1", "x = .5, M = 1"}},
        {"x^2 - 0.01: exact tenths, not the double's",
         {-0.01, 0, 1},
         {"x = -.1, M = 1", "x = .1, M = 1"}},
        {"x^4 + 1",
         {1, 0, 0, 0, 1},
         {"x = -.7071067811865475 + .7071067811865475i, M = 1",
          "x = -.7071067811865475 - .7071067811865475i, M = 1",
          "x = .7071067811865475 + .7071067811865475i, M = 1",
          "x = .7071067811865475 - .7071067811865475i, M = 1"}},
        {"x^3 - 1",
         {-1, 0, 0, 1},
         {"x = 1, M = 1", "x = -.5 + .8660254037844386i, M = 1",
          "x = -.5 - .8660254037844386i, M = 1"}},
        {"x^3 (x^2 - 1): zero roots first",
         {0, 0, 0, -1, 0, 1},
         {"x = 0, M = 3", "x = -1, M = 1", "x = 1, M = 1"}},
        {"x^2 + 4: a real part of exactly 0", {4, 0, 1}, {"x = + 2i, M = 1", "x = - 2i, M = 1"}},
        {"a real root of 1.0000000000000005 exactly, a tie, with 2",
         {4.000000000000002, -6.000000000000001, 2},
         {"x = 1.000000000000001, M = 1", "x = 2, M = 1"}},
        {"real part 1.0000000000000005 exactly, a tie",
         {5, -2.000000000000001, 1},
         {"x = 1.000000000000001 + 2i, M = 1", "x = 1.000000000000001 - 2i, M = 1"}},
        {"a root beyond the range of a double", {-1e300, 1e-300}, {"x = 1D+600, M = 1"}},
        {"a root below it", {1e-300, 1e300}, {"x = -1D-600, M = 1"}},
        {"x - x is no polynomial to solve", {0, 0}, {}},
    };
    for (const Case& c : cases) {
        const CertifiedRootList list = FindCertifiedRoots(c.coefficients);
        EXPECT_TRUE(list.certified) << c.name;
        EXPECT_EQ(Listing(list), c.lines) << c.name;
        // The nearest doubles are those of the digits, signs included: the first root of a
        // pair has the positive imaginary part in its value as in its text.
        for (const CertifiedRoot& root : list.roots) {
            if (!root.fitsDouble) continue;
            const double real = ParseNumber(RoundedText(root.real)).value;
            const double imaginary = ParseNumber(RoundedText(root.imaginary)).value;
            EXPECT_NEAR(root.realValue, real, 1e-15 * std::fabs(real)) << c.name;
            EXPECT_NEAR(root.imaginaryValue, imaginary, 1e-15 * std::fabs(imaginary)) << c.name;
        }
    }
}

TEST(CertifiedRoots, NearestDoublesAndRange) {
    const CertifiedRootList tenths = FindCertifiedRoots(std::vector<double>{-0.01, 0, 1});
    ASSERT_EQ(tenths.roots.size(), 2u);
    EXPECT_EQ(tenths.roots[1].realValue, 0.1);
    EXPECT_TRUE(tenths.roots[1].fitsDouble);
    const CertifiedRootList huge = FindCertifiedRoots(std::vector<double>{-1e300, 1e-300});
    ASSERT_EQ(huge.roots.size(), 1u);
    EXPECT_FALSE(huge.roots[0].fitsDouble);
    const CertifiedRootList tiny = FindCertifiedRoots(std::vector<double>{1e-300, 1e300});
    EXPECT_FALSE(tiny.roots[0].fitsDouble);
}

// x^n - 2 (s x - 1)^2: two real roots near 1 / s, the closer together the larger n and s.
std::vector<double> CloseRealPair(int n, double s) {
    std::vector<double> c(static_cast<std::size_t>(n) + 1, 0.0);
    c.back() = 1;
    c[2] = -2 * s * s;
    c[1] = 4 * s;
    c[0] = -2;
    return c;
}

TEST(CertifiedRoots, BoundedWorkOnAnIllConditionedPolynomial) {
    // Two roots about 1D-375 apart near 1D-15. The list is complete either way, and what is not
    // proven is marked so.
    const CertifiedRootList list = FindCertifiedRoots(CloseRealPair(50, 1e15));
    int count = 0;
    for (const CertifiedRoot& root : list.roots) count += root.multiplicity;
    EXPECT_EQ(count, 50);
    const bool anyUncertified = std::any_of(list.roots.begin(), list.roots.end(),
                                            [](const CertifiedRoot& r) { return !r.certified; });
    EXPECT_EQ(list.certified, !anyUncertified);
}

TEST(CertifiedRoots, RootsCloserThanTheFirstPrecisionAreSeparated) {
    // Two real roots about 1D-48 apart, both .001 to 16 digits, which 128 bits cannot tell
    // apart; the later passes can.
    const CertifiedRootList list = FindCertifiedRoots(CloseRealPair(30, 1000));
    EXPECT_TRUE(list.certified);
    ASSERT_EQ(list.roots.size(), 30u);
    EXPECT_EQ(Listing(list)[1], "x = .001, M = 1");
    EXPECT_EQ(Listing(list)[2], "x = .001, M = 1");
}

// --- The proof in doubles against the balls alone.

// Everything a list shows or stores, to the bit.
std::string Everything(const CertifiedRootList& list) {
    std::string out = list.certified ? "certified" : "not certified";
    for (const CertifiedRoot& root : list.roots) {
        char bits[120];
        std::snprintf(bits, sizeof bits, " %a %a %d%d%d%d M%d;", root.realValue,
                      root.imaginaryValue, root.fitsDouble, root.realFitsDouble, root.certified,
                      root.likelyReal, root.multiplicity);
        out += " " + CertifiedRootText(root) + bits;
    }
    return out;
}

// A random decimal m 10^e as a double, m of up to `digits` digits.
double RandomDecimal(std::mt19937& random, int digits, int lowExponent, int highExponent) {
    const int top = static_cast<int>(std::pow(10.0, digits)) - 1;
    const int m = std::uniform_int_distribution<int>(-top, top)(random);
    const int e = std::uniform_int_distribution<int>(lowExponent, highExponent)(random);
    return std::stod(std::to_string(m) + "e" + std::to_string(e));
}

TEST(CertifiedRoots, DoublesProveNothingTheBallsRefuseAndPrintTheSame) {
    std::mt19937 random(20270103);
    const auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    int randomCases = 0, provenInDoubles = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        std::vector<double> c;
        const int kind = trial % 4;
        if (kind == 0 || kind == 1) {
            // Integers from -9 to 9, or decimals of five digits and mixed sizes, degree 1 to 100
            // (mostly low, where most lists are asked for).
            const int degree = trial % 20 == 0 ? uniform(51, 100) : uniform(1, 50);
            for (int i = 0; i <= degree; ++i)
                c.push_back(kind == 0 ? uniform(-9, 9) : RandomDecimal(random, 5, -8, 4));
        } else if (kind == 2) {
            // Clusters: roots near a few centres, 1D-3 to 1D-12 apart, the product in doubles.
            std::vector<double> roots;
            const int centres = uniform(1, 3), size = uniform(2, 6);
            for (int k = 0; k < centres; ++k) {
                const double centre = RandomDecimal(random, 3, -2, 0);
                const double spread = std::pow(10.0, -uniform(3, 12));
                for (int j = 0; j < size; ++j) roots.push_back(centre + j * spread);
            }
            c = test::ProductOfRoots(roots);
        } else {
            // Coefficients near the ends of the range of a double, all at one end or mixed.
            const int degree = uniform(1, 10);
            const bool mixed = uniform(0, 1) == 1;
            for (int i = 0; i <= degree; ++i) {
                const bool high = mixed ? uniform(0, 1) == 1 : true;
                c.push_back(high ? RandomDecimal(random, 4, 290, 304)
                                 : RandomDecimal(random, 4, -305, -290));
            }
        }
        if (c.back() == 0.0) c.back() = 1.0;
        if (kind == 0) ++randomCases;
        const ExactPolynomial exact = ExactPolynomialOf(c);
        const std::string balls = Everything(FindCertifiedRoots(exact, RootProof::BallsOnly));
        const CertifiedRootList doubles = FindCertifiedRoots(exact, RootProof::DoublesOnly);
        if (doubles.certified) {
            EXPECT_EQ(Everything(doubles), balls) << "trial " << trial;
            provenInDoubles += kind == 0;
        }
        EXPECT_EQ(Everything(FindCertifiedRoots(exact)), balls) << "trial " << trial;
    }
    // The doubles must carry the ordinary lists, or the default is the balls' speed again.
    EXPECT_GT(provenInDoubles, randomCases * 9 / 10);
}

// The exact integer polynomial with these coefficients (power 0 first, as decimal texts, the
// constant term not 0) divided by their common factor.
ExactPolynomial ExactOf(const std::vector<std::string>& coefficients) {
    ExactPolynomial p;
    p.degree = static_cast<int>(coefficients.size()) - 1;
    Integer value;
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
        SetFromDecimal(value, coefficients[i]);
        fmpz_poly_set_coeff_fmpz(p.polynomial, static_cast<slong>(i), value);
    }
    fmpz_poly_primitive_part(p.polynomial, p.polynomial);
    return p;
}

TEST(CertifiedRoots, WhatDoublesCannotSeparateIsLeftToTheBalls) {
    const std::string two104 = "20282409603651670423947251286016";
    struct Case {
        const char* name;
        ExactPolynomial polynomial;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // (2^52 x - 2^52)(2^52 x - 2^52 - 1): neighbouring doubles.
        {"real roots 1 and 1 + 2^-52, one unit in the last place apart",
         ExactOf({"20282409603651674927546878656512", "-40564819207303345351494129942528", two104}),
         {"x = 1, M = 1", "x = 1, M = 1"}},
        // 2^104 x^2 - 2^105 x + 2^104 + 1: a disc of a few units in the last place meets the
        // real axis, where its mirror image meets the other root's disc.
        {"1 +- 2^-52 i, a pair one unit in the last place off the axis",
         ExactOf({"20282409603651670423947251286017", "-40564819207303340847894502572032", two104}),
         {"x = 1 + 2.220446049250313D-16i, M = 1", "x = 1 - 2.220446049250313D-16i, M = 1"}},
        // (x - a)(x - 3) with a = 1.0000000000000005 + 1D-40, just above a rounding tie: a disc
        // of doubles holds the tie, whose exact test then fails.
        {"a root 1D-40 above the tie 1.0000000000000005",
         ExactOf({"30000000000000015000000000000000000000003",
                  "-40000000000000005000000000000000000000001",
                  "10000000000000000000000000000000000000000"}),
         {"x = 1.000000000000001, M = 1", "x = 3, M = 1"}},
        // (2^53 x - 2^53 - 1)(x - 3): 1 + 2^-53 lies halfway between the doubles 1 and
        // 1 + 2^-52, so no disc of doubles tells which is the nearer.
        {"a root halfway between two doubles",
         ExactOf({"27021597764222979", "-36028797018963969", "9007199254740992"}),
         {"x = 1, M = 1", "x = 3, M = 1"}},
        // 2304D39 ((x - 41/48)^2 + 1.3D-38): at 128 bits one disc of the pair meets the real
        // axis and its mirror image meets the other disc, both isolated: no real root yet.
        {"41/48 +- 1.14D-19 i, one disc of the pair across the axis",
         ExactOf({"1681000000000000000000000000000000000029952",
                  "-3936000000000000000000000000000000000000000",
                  "2304000000000000000000000000000000000000000"}),
         {"x = .8541666666666667 + 1.140175425099138D-19i, M = 1",
          "x = .8541666666666667 - 1.140175425099138D-19i, M = 1"}},
        // (3x - 1)^2 - 1D-60: (1 +- 1D-30) / 3.
        {"two roots 1D-30 apart",
         ExactOf({std::string(60, '9'), "-6" + std::string(60, '0'), "9" + std::string(60, '0')}),
         {"x = .3333333333333333, M = 1", "x = .3333333333333333, M = 1"}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(FindCertifiedRoots(c.polynomial, RootProof::DoublesOnly).certified) << c.name;
        const CertifiedRootList list = FindCertifiedRoots(c.polynomial);
        EXPECT_TRUE(list.certified) << c.name;
        EXPECT_EQ(Listing(list), c.lines) << c.name;
        EXPECT_EQ(Everything(list),
                  Everything(FindCertifiedRoots(c.polynomial, RootProof::BallsOnly)))
            << c.name;
    }
}

TEST(RealRoots, DistinctRealRootsAscending) {
    EXPECT_EQ(RealRoots(test::ProductOfRoots({3, -1, -1, 0.5})), (std::vector<double>{-1, 0.5, 3}));
    EXPECT_EQ(RealRoots(std::vector<double>{0, 0, 1, 0, 1}), (std::vector<double>{0}));
    // x^3 - 4x: the certified list puts the zero root first; this list is ascending.
    EXPECT_EQ(RealRoots(std::vector<double>{0, -4, 0, 1}), (std::vector<double>{-2, 0, 2}));
    EXPECT_EQ(RealRoots(std::vector<double>{4, 0, 1}), std::vector<double>{});
    EXPECT_EQ(RealRoots(std::vector<double>{7}), std::vector<double>{});
    EXPECT_EQ(RealRoots(std::vector<double>{-1e300, 1e-300}), std::vector<double>{});
    // The derivative of x^3 - 3x: 3x^2 - 3.
    EXPECT_EQ(RealRoots(std::vector<double>{-3, 0, 3}), (std::vector<double>{-1, 1}));
    // Two roots 1D-48 apart share their nearest double, .001: it is listed once.
    const std::vector<double> close = RealRoots(CloseRealPair(30, 1000));
    ASSERT_EQ(close.size(), 3u);
    EXPECT_EQ(close[1], .001);
    // Two around 2^-10 that the halving parts at 2^-10 itself: each then rounds to it apart.
    const std::vector<double> straddling = RealRoots(CloseRealPair(30, 1024));
    ASSERT_EQ(straddling.size(), 3u);
    EXPECT_EQ(straddling[1], 0x1p-10);
    // x^30 + 2(1000x - 1)^2: a complex pair as close to .001 and no real root at all.
    std::vector<double> pair = CloseRealPair(30, 1000);
    for (std::size_t k = 0; k < 3; ++k) pair[k] = -pair[k];
    EXPECT_EQ(RealRoots(pair), std::vector<double>{});
}

// --- The property check: every digit and multiplicity against an independent computation.

// 16 significant digits of a ball's midpoint as Arb writes them, reduced to the form of
// RoundedDecimal; a ball around 0 tighter than 1D-100 is 0.
RoundedDecimal ReferenceDigits(const arb_t x) {
    RoundedDecimal out;
    MagnitudeBound limit;
    mag_set_ui_2exp_si(limit, 1, -330);
    if (arb_contains_zero(x) && mag_cmp(arb_radref(x), limit) < 0) return out;
    std::string text(FlintString(arb_get_str(x, 16, ARB_STR_NO_RADIUS)).get());
    out.negative = text[0] == '-';
    if (out.negative) text.erase(0, 1);
    long exponent = 0;
    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
        exponent = std::stol(text.substr(e + 1));
        text.resize(e);
    }
    const std::size_t point = text.find('.');
    const long before = static_cast<long>(point == std::string::npos ? text.size() : point);
    if (point != std::string::npos) text.erase(point, 1);
    const std::size_t first = text.find_first_not_of('0');
    out.exponent = exponent + before - 1 - static_cast<long>(first);
    std::string digits = text.substr(first);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    out.digits = digits;
    return out;
}

std::string Key(const RoundedDecimal& re, const RoundedDecimal& im, int multiplicity) {
    CertifiedRoot root;
    root.real = re;
    root.imaginary = im;
    return CertifiedRootText(root) + " M" + std::to_string(multiplicity);
}

// The roots by full factoring over the integers and Arb's own isolation of each irreducible
// factor at 400 bits.
std::vector<std::string> ReferenceRoots(const fmpz_poly_t p) {
    std::vector<std::string> keys;
    PolynomialFactors factors;
    fmpz_poly_factor(factors, p);
    for (slong k = 0; k < factors->num; ++k) {
        const slong d = fmpz_poly_degree(factors->p + k);
        ComplexBallVector roots(d);
        arb_fmpz_poly_complex_roots(roots.get(), factors->p + k, 0, 400);
        for (slong i = 0; i < d; ++i)
            keys.push_back(Key(ReferenceDigits(acb_realref(roots[i])),
                               ReferenceDigits(acb_imagref(roots[i])),
                               static_cast<int>(factors->exp[k])));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Whether the 16 significant digits of x are those of k / 10^places: not always so (the double
// nearest 9442.3 shows as 9442.299999999999), and the program works on what the text shows.
bool ShowsAsDecimal(double x, int k, int places) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15e", std::fabs(x));
    std::string digits(text, 1);
    digits += std::string(text + 2, 15);
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    std::string expected = std::to_string(std::abs(k));
    const int expectedExponent = static_cast<int>(expected.size()) - 1 - places;
    expected.resize(16, '0');
    return k == 0 ? x == 0.0 : digits == expected && exponent == expectedExponent;
}

TEST(CertifiedRoots, AgreeWithAnIndependentHighPrecisionComputation) {
    std::mt19937 random(20240611);
    const auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int trial = 0; trial < 300; ++trial) {
        IntegerPolynomial exact;
        std::vector<double> stored;
        const int kind = trial % 3;
        if (kind < 2) {
            // Integers, or decimals k / 10^j that a person types: the stored double's text
            // is the decimal, and the exact polynomial is 10^6 times it.
            const int degree = uniform(1, 50);
            for (int i = 0; i <= degree; ++i) {
                int k = 0, places = 0;
                double x = 0.0;
                do {
                    k = uniform(-99999, 99999);
                    if (i == degree && k == 0) k = 1;
                    places = kind == 0 ? 0 : uniform(0, 6);
                    x = static_cast<double>(k) / std::pow(10.0, places);
                } while (!ShowsAsDecimal(x, k, places));
                stored.push_back(x);
                Integer term, scale;
                fmpz_set_si(term, k);
                fmpz_set_ui(scale, 10);
                fmpz_pow_ui(scale, scale, static_cast<ulong>(6 - places));
                fmpz_mul(term, term, scale);
                fmpz_poly_set_coeff_fmpz(exact, i, term);
            }
        } else {
            // Products of small factors raised to powers: the multiplicities.
            fmpz_poly_set_si(exact, 1);
            IntegerPolynomial factor;
            while (fmpz_poly_degree(exact) < 30) {
                const int degree = uniform(1, 3);
                fmpz_poly_zero(factor);
                for (int i = 0; i <= degree; ++i) fmpz_poly_set_coeff_si(factor, i, uniform(-5, 5));
                if (fmpz_poly_degree(factor) < 1) continue;
                const int power = uniform(1, 4);
                for (int e = 0; e < power; ++e) fmpz_poly_mul(exact, exact, factor);
            }
            // Coefficients exact as doubles and in 16 digits: below 2^53.
            if (FLINT_ABS(fmpz_poly_max_bits(exact)) > 53 || fmpz_poly_degree(exact) > 50) continue;
            for (slong i = 0; i < exact->length; ++i)
                stored.push_back(static_cast<double>(fmpz_get_si(exact->coeffs + i)));
        }
        const CertifiedRootList list = FindCertifiedRoots(stored);
        ASSERT_TRUE(list.certified) << "trial " << trial;
        std::vector<std::string> found;
        for (const CertifiedRoot& root : list.roots)
            found.push_back(Key(root.real, root.imaginary, root.multiplicity));
        std::sort(found.begin(), found.end());
        // Zero roots: the reference sees them as the factor x.
        EXPECT_EQ(found, ReferenceRoots(exact)) << "trial " << trial;
        // The graph's real roots, isolated without the complex ones: the same points.
        std::vector<double> real;
        for (const CertifiedRoot& root : list.roots)
            if (IsReal(root)) real.push_back(root.realValue);
        std::sort(real.begin(), real.end());
        real.erase(std::unique(real.begin(), real.end()), real.end());
        const std::vector<double> graphed = RealRoots(stored);
        ASSERT_EQ(graphed.size(), real.size()) << "trial " << trial;
        for (std::size_t i = 0; i < real.size(); ++i)
            EXPECT_DOUBLE_EQ(graphed[i], real[i]) << "trial " << trial;
    }
}

// The stored doubles of an exact integer polynomial whose coefficients have at most 16
// significant digits: the text of each nearest double is the integer itself.
std::vector<double> Stored(const IntegerPolynomial& exact) {
    std::vector<double> stored;
    for (slong k = 0; k < exact->length; ++k)
        stored.push_back(std::strtod(DecimalText(exact->coeffs + k).c_str(), nullptr));
    return stored;
}

// x^n - 2(10^e x - 1)^m.
IntegerPolynomial Cluster(int n, int e, int m) {
    IntegerPolynomial p, linear;
    Integer a, lead;
    fmpz_ui_pow_ui(a, 10, static_cast<ulong>(e));
    fmpz_poly_set_coeff_si(linear, 0, -1);
    fmpz_poly_set_coeff_fmpz(linear, 1, a);
    fmpz_poly_pow(p, linear, static_cast<ulong>(m));
    fmpz_poly_scalar_mul_si(p, p, -2);
    fmpz_poly_get_coeff_fmpz(lead, p, n);
    fmpz_add_ui(lead, lead, 1);
    fmpz_poly_set_coeff_fmpz(p, n, lead);
    return p;
}

// Clusters of m roots near 10^-e, about (10^-e)^(n/m) of their size apart: each is certified
// with its n roots. Where Arb's own isolation takes well under a second, every digit and
// multiplicity is checked against full factoring and that isolation at 400 bits.
TEST(CertifiedRoots, ClustersAreCertifiedWithEveryDigitRight) {
    struct Case {
        int n, e, m;
        bool checkDigits;
    };
    std::vector<Case> cases;
    for (int n : {40, 50})
        for (int e : {3, 5})
            for (int m = 2; m <= 10; ++m) cases.push_back({n, e, m, n == 40 && e == 3});
    cases.push_back({50, 3, 2, true});
    for (int n = 4; n <= 14; ++n) cases.push_back({n, 15, 2, true});
    for (const Case& c : cases) {
        const std::vector<double> stored = Stored(Cluster(c.n, c.e, c.m));
        const CertifiedRootList list = FindCertifiedRoots(stored);
        const std::string name = "x^" + std::to_string(c.n) + " - 2(1D+" + std::to_string(c.e) +
                                 " x - 1)^" + std::to_string(c.m);
        EXPECT_TRUE(list.certified) << name;
        std::vector<std::string> found;
        for (const CertifiedRoot& root : list.roots)
            found.push_back(Key(root.real, root.imaginary, root.multiplicity));
        EXPECT_EQ(found.size(), static_cast<std::size_t>(c.n)) << name;
        if (!c.checkDigits) continue;
        std::sort(found.begin(), found.end());
        // The polynomial the stored doubles stand for: 9D+25, say, is stored as the double
        // whose 16 digits are 9.000000000000001D+25.
        EXPECT_EQ(found, ReferenceRoots(ExactPolynomialOf(stored).polynomial)) << name;
    }
}

// Every complex root of a list that does not stand for a real root is shown beside its
// conjugate: the same real part, the opposite imaginary part.
void ExpectConjugatesPaired(const CertifiedRootList& list) {
    for (std::size_t i = 0; i < list.roots.size(); ++i) {
        const CertifiedRoot& r = list.roots[i];
        if (IsReal(r) || r.likelyReal) continue;
        const std::size_t j = r.imaginary.negative ? i - 1 : i + 1;
        ASSERT_LT(j, list.roots.size()) << CertifiedRootText(r);
        const CertifiedRoot& c = list.roots[j];
        EXPECT_EQ(c.real, r.real) << CertifiedRootText(r) << " beside " << CertifiedRootText(c);
        EXPECT_EQ(c.imaginary.digits, r.imaginary.digits) << CertifiedRootText(r);
        EXPECT_NE(c.imaginary.negative, r.imaginary.negative) << CertifiedRootText(r);
    }
}

TEST(CertifiedRoots, AListNotCertifiedShowsPairsWithOneRealPart) {
    // Roots near 3D-07, one pair with a real part of about 0 that the approximations put
    // hundreds of orders of magnitude apart.
    const CertifiedRootList list = FindCertifiedRoots(test::UncertifiedRoots());
    EXPECT_FALSE(list.certified);
    int count = 0;
    for (const CertifiedRoot& root : list.roots) count += root.multiplicity;
    EXPECT_EQ(count, 50);
    ExpectConjugatesPaired(list);
}

// (x^10 - 2(1D+64 x - 1)^2)^2: two real roots near 1D-64 about 1D-320 of their size apart,
// beyond what the precision cap separates. The list says it is not certified, shows as real
// only the roots proven real, keeps every multiplicity, and the graph still marks the pair
// where its approximation lies.
TEST(CertifiedRoots, AListNotCertifiedShowsNoUnprovenRealRoot) {
    IntegerPolynomial p = Cluster(10, 64, 2);
    fmpz_poly_pow(p, p, 2);
    const std::vector<double> c = Stored(p);
    const CertifiedRootList list = FindCertifiedRoots(c);
    EXPECT_FALSE(list.certified);
    std::vector<std::string> shownReal;
    int count = 0, pair = 0;
    for (const CertifiedRoot& root : list.roots) {
        EXPECT_EQ(root.multiplicity, 2);
        count += root.multiplicity;
        if (IsReal(root)) shownReal.push_back(CertifiedRootText(root));
        if (root.realValue == 1e-64) pair += root.likelyReal && !IsReal(root);
    }
    EXPECT_EQ(count, 20);
    // +-(2D+128)^(1/8), proven real by a change of sign; the pair near 1D-64 is not.
    EXPECT_EQ(shownReal, (std::vector<std::string>{"x = -1.090507732665258D+16",
                                                   "x = 1.090507732665258D+16"}));
    EXPECT_EQ(pair, 2);
    ExpectConjugatesPaired(list);
    // The nearest doubles of the roots: 10905077326652576.59... rounds to an even integer.
    EXPECT_EQ(RealRoots(c),
              (std::vector<double>{-10905077326652576.0, 1e-64, 10905077326652576.0}));
}

}  // namespace
}  // namespace kaldex
