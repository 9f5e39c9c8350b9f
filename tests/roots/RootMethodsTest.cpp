#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "roots/CertifiedRoots.h"
#include "roots/DeMoivre.h"
#include "roots/NewtonMethod.h"
#include "roots/RationalRoots.h"
#include "roots/RootFormulas.h"

namespace kaldex {
namespace {

using Complex = std::complex<double>;

std::vector<std::string> Fractions(const RationalRootResult& result) {
    std::vector<std::string> out;
    for (const RationalRoot& r : result.roots)
        out.push_back(r.numerator + "/" + r.denominator + " " + RoundedText(r.value) + " M" +
                      std::to_string(r.multiplicity));
    return out;
}

TEST(RationalRoots, Table) {
    struct Case {
        const char* name;
        std::vector<double> coefficients;
        const char* constant;
        const char* leading;
        const char* candidates;
        std::vector<std::string> roots;
        std::vector<std::string> remaining;
    };
    const Case cases[] = {
        // 1 and 6: +-1, +-1/2, +-1/3, +-1/6.
        {"6x^2 - x - 1",
         {-1, -1, 6},
         "-1",
         "6",
         "8",
         {"-1/3 -.3333333333333333 M1", "1/2  .5 M1"},
         {"1"}},
        // Scaled by 100: 100x^2 - 1.
        {"x^2 - 0.01", {-0.01, 0, 1}, "-1", "100", "18", {"-1/10 -.1 M1", "1/10  .1 M1"}, {"1"}},
        {"x^3 (x^2 + 1) (x - 2)^2",
         {0, 0, 0, 4, -4, 5, -4, 1},
         "4",
         "1",
         "6",
         {"0/1  0 M3", "2/1  2 M2"},
         {"1", "0", "1"}},
        {"x^2 - 2: no rational root", {-2, 0, 1}, "-2", "1", "4", {}, {"-2", "0", "1"}},
        // 0.5x - 1 is 5x - 10, whose common factor 5 goes: x - 2.
        {"0.5x - 1", {-1, 0.5}, "-2", "1", "4", {"2/1  2 M1"}, {"1"}},
    };
    for (const Case& c : cases) {
        const RationalRootResult r = FindRationalRoots(c.coefficients);
        EXPECT_EQ(r.constantTerm, c.constant) << c.name;
        EXPECT_EQ(r.leadingCoefficient, c.leading) << c.name;
        EXPECT_EQ(r.candidateCount, c.candidates) << c.name;
        EXPECT_EQ(Fractions(r), c.roots) << c.name;
        EXPECT_EQ(r.remainingFactor, c.remaining) << c.name;
    }
}

TEST(RationalRoots, HugeScalesStayExact) {
    // 1D-300 x - 1D+300: the root 1D+600 is found and written exactly.
    const RationalRootResult r = FindRationalRoots(std::vector<double>{-1e300, 1e-300});
    ASSERT_EQ(r.roots.size(), 1u);
    EXPECT_EQ(RoundedText(r.roots[0].value), " 1D+600");
    EXPECT_EQ(r.roots[0].denominator, "1");
    // 2 * (600 + 1) * (600 + 1) candidates: the constant term is 10^600.
    EXPECT_EQ(r.candidateCount, "722402");
}

TEST(Newton, ConvergesStopsAndFails) {
    // x^2 - 2 from 1: the root sqrt 2 to the last place, in a handful of steps.
    NewtonRun run = RunNewton(std::vector<double>{-2, 0, 1}, 1.0);
    EXPECT_EQ(run.end, NewtonEnd::Converged);
    EXPECT_NEAR(run.root.real(), std::sqrt(2.0), 4e-16);
    EXPECT_LE(run.steps.size(), 8u);
    EXPECT_EQ(run.steps.back().x, run.root);

    // x^2 + 1 from a complex start finds i; from a real start it cannot leave the real line.
    run = RunNewton(std::vector<double>{1, 0, 1}, Complex(0.5, 0.5));
    EXPECT_EQ(run.end, NewtonEnd::Converged);
    EXPECT_NEAR(std::abs(run.root - Complex(0, 1)), 0.0, 1e-15);
    run = RunNewton(std::vector<double>{1, 0, 1}, 0.5);
    EXPECT_EQ(run.end, NewtonEnd::NoConvergence);
    EXPECT_EQ(run.steps.size(), static_cast<std::size_t>(kNewtonStepLimit));

    // x^2 + 1 from 0: the derivative is 0 at once.
    run = RunNewton(std::vector<double>{1, 0, 1}, 0.0);
    EXPECT_EQ(run.end, NewtonEnd::DerivativeVanished);
    EXPECT_TRUE(run.steps.empty());

    // A start on the root: f(x) = 0, no step.
    run = RunNewton(std::vector<double>{-3, 1}, 3.0);
    EXPECT_EQ(run.end, NewtonEnd::Converged);
    EXPECT_TRUE(run.steps.empty());

    // x^50 + 1 from 1D+200: f(x) is beyond the range of a double.
    std::vector<double> c(51, 0.0);
    c[0] = 1;
    c[50] = 1;
    run = RunNewton(c, 1e200);
    EXPECT_EQ(run.end, NewtonEnd::OutOfRange);
}

TEST(Formula, DiscriminantsAndRoots) {
    // x^2 - 4x + 4: D = 0, the root 2 twice.
    FormulaResult f = SolveByFormula(std::vector<double>{4, -4, 1});
    EXPECT_TRUE(f.hasDiscriminant);
    EXPECT_EQ(f.discriminant, 0.0);
    ASSERT_EQ(f.roots.size(), 1u);
    EXPECT_EQ(f.roots[0].value, Complex(2.0));
    EXPECT_EQ(f.roots[0].multiplicity, 2);

    // x^3 - 1: D = -27, one real root and a pair.
    f = SolveByFormula(std::vector<double>{-1, 0, 0, 1});
    EXPECT_EQ(f.discriminant, -27.0);
    ASSERT_EQ(f.roots.size(), 3u);
    const CertifiedRootList certified = FindCertifiedRoots(std::vector<double>{-1, 0, 0, 1});
    std::vector<Complex> values;
    for (const FormulaRoot& r : f.roots) values.push_back(r.value);
    EXPECT_LT(LargestRelativeDifference(values, certified), 1e-15);
    int real = 0;
    for (const FormulaRoot& r : f.roots) real += r.value.imag() == 0.0;
    EXPECT_EQ(real, 1);

    // (x - 1)(x - 2)(x - 3): three real roots (D = 4), exactly real.
    f = SolveByFormula(std::vector<double>{-6, 11, -6, 1});
    EXPECT_EQ(f.discriminant, 4.0);
    for (const FormulaRoot& r : f.roots) EXPECT_EQ(r.value.imag(), 0.0);

    // x^4 - 5x^2 + 4 = (x^2 - 1)(x^2 - 4) and x^4 - 10x^3 + 35x^2 - 50x + 24 (1 to 4).
    for (const std::vector<double>& quartic :
         {std::vector<double>{4, 0, -5, 0, 1}, std::vector<double>{24, -50, 35, -10, 1}}) {
        f = SolveByFormula(quartic);
        EXPECT_FALSE(f.hasDiscriminant);
        values.clear();
        for (const FormulaRoot& r : f.roots)
            for (int m = 0; m < r.multiplicity; ++m) values.push_back(r.value);
        EXPECT_EQ(values.size(), 4u);
        EXPECT_LT(LargestRelativeDifference(values, FindCertifiedRoots(quartic)), 1e-13);
    }

    // A common factor far from 1 changes neither the roots nor which are real, though the
    // discriminant itself (27D+200, or 4D-600) lies beyond the range of a double.
    const struct {
        std::vector<double> scaledBy;
        std::vector<double> plain;
    } common[] = {
        {{1e100, 0, 0, 1e100}, {1, 0, 0, 1}},
        {{1e-300, 0, 1e-300}, {1, 0, 1}},
        {{-6e-110, 11e-110, -6e-110, 1e-110}, {-6, 11, -6, 1}},
    };
    for (const auto& [scaledBy, plain] : common) {
        const FormulaResult expected = SolveByFormula(plain);
        f = SolveByFormula(scaledBy);
        EXPECT_TRUE(f.finite);
        EXPECT_EQ(f.discriminantSign, expected.discriminantSign);
        ASSERT_EQ(f.roots.size(), expected.roots.size());
        values.clear();
        for (const FormulaRoot& r : f.roots) values.push_back(r.value);
        EXPECT_LT(LargestRelativeDifference(values, FindCertifiedRoots(plain)), 1e-14);
    }
    EXPECT_FALSE(SolveByFormula(common[0].scaledBy).discriminantFits);
    EXPECT_FALSE(SolveByFormula(common[1].scaledBy).discriminantFits);
    // Scaled as well, and its discriminant fits: (x - 1)(x - 2)(x - 3) times 2^-100 has
    // exactly 4 times 2^-400.
    const double t = std::ldexp(1.0, -100);
    f = SolveByFormula(std::vector<double>{-6 * t, 11 * t, -6 * t, t});
    EXPECT_TRUE(f.discriminantFits);
    EXPECT_EQ(f.discriminant, std::ldexp(4.0, -400));

    // Degree 5 is beyond the formulas; a linear one is plain.
    EXPECT_TRUE(SolveByFormula(std::vector<double>{1, 0, 0, 0, 0, 1}).roots.empty());
    f = SolveByFormula(std::vector<double>{-3, 2});
    ASSERT_EQ(f.roots.size(), 1u);
    EXPECT_EQ(f.roots[0].value, Complex(1.5));
}

TEST(DeMoivre, FormRadiusAngleAndRoots) {
    // x^4 + 1: -b/a = -1, r = 1, t = 180: the roots at 45, 135, 225 and 315 degrees.
    DeMoivreResult d = SolveByDeMoivre(std::vector<double>{1, 0, 0, 0, 1});
    ASSERT_TRUE(d.applies);
    EXPECT_EQ(d.n, 4);
    EXPECT_EQ(d.t, 180);
    EXPECT_EQ(RoundedText(d.r), " 1");
    ASSERT_EQ(d.roots.size(), 4u);
    const double h = std::sqrt(0.5);
    EXPECT_NEAR(std::abs(d.roots[0] - Complex(h, h)), 0.0, 2e-16);
    EXPECT_NEAR(std::abs(d.roots[3] - Complex(h, -h)), 0.0, 2e-16);

    // 2x^5 - 32x (a factor x): 2x(x^4 - 16): r = 16, t = 0, the axes exactly.
    d = SolveByDeMoivre(std::vector<double>{0, -32, 0, 0, 0, 2});
    ASSERT_TRUE(d.applies);
    EXPECT_EQ(d.zeroRoots, 1);
    EXPECT_EQ(d.n, 4);
    EXPECT_EQ(d.t, 0);
    EXPECT_EQ(RoundedText(d.r), " 16");
    EXPECT_EQ(d.roots, (std::vector<Complex>{{2, 0}, {0, 2}, {-2, 0}, {0, -2}}));

    // r beyond the range of a double is still written; its roots are not.
    d = SolveByDeMoivre(std::vector<double>{-1e300, 1e-300});
    EXPECT_EQ(RoundedText(d.r), " 1D+600");
    EXPECT_FALSE(d.finite);

    EXPECT_FALSE(SolveByDeMoivre(std::vector<double>{1, 1, 1}).applies);
    EXPECT_FALSE(SolveByDeMoivre(std::vector<double>{0, 0, 3}).applies);
}

}  // namespace
}  // namespace kaldex
