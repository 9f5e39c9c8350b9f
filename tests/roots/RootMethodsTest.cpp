/*
 * Tests the root-finding methods without any screen: rational roots, Newton's method, the closed
 * formulas and De Moivre's theorem. Each test runs a table of polynomials, coefficients from the
 * lowest power up, and compares the results with values written in the table or with the list from
 * FindCertifiedRoots. Results that may leave the range of a double, or whose 16th digit matters,
 * are compared as decimal text; the others by a distance in doubles. The helpers turn root lists
 * into lines of text, so that a failure prints whole lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "roots/CertifiedRoots.h"
#include "roots/DeMoivre.h"
#include "roots/NewtonMethod.h"
#include "roots/RationalRoots.h"
#include "roots/RootDistance.h"
#include "roots/RootFormulas.h"
#include "text/NumberText.h"

namespace kaldex {
namespace {

using Complex = std::complex<double>;

// Puts each root into one line, fraction, value and multiplicity, so that a single comparison
// covers the list and its order. RoundedText leaves a blank where a minus sign would stand, hence
// the two blanks in "1/2  .5 M1".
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
        // The three numbers are text because scaling to integers can make them longer than any
        // built-in integer type holds, as the test after this one shows.
        const char* constant;
        const char* leading;
        const char* candidates;
        std::vector<std::string> roots;
        // What is left once the rational roots are divided out, lowest power first. {"1", "0",
        // "1"} is x^2 + 1, and {"1"} means that nothing but a constant remains.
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
        // In the case with x^3 the zero roots are taken out before the theorem is applied: the
        // constant term is 4, not 0. Its divisors 1, 2 and 4 over 1, with two signs, make 6
        // candidates, and 0 is listed as 0/1 with multiplicity 3.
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
    // Scaled by 10^300 the polynomial is x - 10^600, so the root has the denominator 1. The
    // assertion guards the reads of the first root below.
    ASSERT_EQ(r.roots.size(), 1u);
    EXPECT_EQ(RoundedText(r.roots[0].value), " 1D+600");
    EXPECT_EQ(r.roots[0].denominator, "1");
    // 2 * (600 + 1) * (600 + 1) candidates: the constant term is 10^600.
    EXPECT_EQ(r.candidateCount, "722402");
}

// Every way Newton's method ends. Near a root the steps end once rounding alone moves x: a step
// of a few units of its last place, which the evaluation's own rounding can keep up for ever.
TEST(Newton, ConvergesStopsAndFails) {
    const std::size_t limit = kNewtonStepLimit;
    // 51 entries for the powers 0 to 50. From 1D+200 the power x^50 would be 1D+10000, so f(x)
    // overflows and the run has to end as out of range.
    std::vector<double> x50(51, 0.0);  // x^50 + 1
    x50[0] = 1;
    x50[50] = 1;
    const struct {
        const char* name;
        std::vector<double> coefficients;
        Complex start;
        NewtonEnd end;
        // Bounds on the number of steps. Equal bounds fix the count, as in the 45 steps of the
        // triple root; a range is given where only quick convergence matters.
        std::size_t leastSteps, mostSteps;
        Complex root;   // where the steps end
        double within;  // how near to it; negative: not checked
    } cases[] = {
        // clang-format off
        {"x^2 - 2 from 1: sqrt 2 to the last place, in a handful of steps",
         {-2, 0, 1}, 1.0, NewtonEnd::SmallStep, 1, 8, std::sqrt(2.0), 4e-16},
        {"(x - 1)(x - 2)(x - 3)(x - 4) from .3: rounding ends the steps at 1",
         {24, -50, 35, -10, 1}, 0.3, NewtonEnd::SmallStep, 1, 8, 1.0, 4e-16},
        {"x^2 + 1 from a complex start finds i",
         {1, 0, 1}, Complex(0.5, 0.5), NewtonEnd::SmallStep, 1, limit, Complex(0, 1), 1e-15},
        {"x^2 + 1 from a real start cannot leave the real line",
         {1, 0, 1}, 0.5, NewtonEnd::NoConvergence, limit, limit, 0.0, -1},
        {"x^2 + 1 from 0: the derivative is 0 at once",
         {1, 0, 1}, 0.0, NewtonEnd::DerivativeVanished, 0, 0, 0.0, -1},
        {"a start on the root: f(x) = 0, no step",
         {-3, 1}, 3.0, NewtonEnd::ValueZero, 0, 0, 3.0, 0},
        {"(x - 1)^3 from 2: f(x) rounds to 0 long before x reaches the triple root",
         {-1, 3, -3, 1}, 2.0, NewtonEnd::ValueZero, 45, 45, Complex(0.9999934959616394), 0},
        {"x^50 + 1 from 1D+200: f(x) is beyond the range of a double",
         x50, 1e200, NewtonEnd::OutOfRange, 0, limit, 0.0, -1},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Why x^2 + 1 from .5 never gets to i: a step computes x - (x^2 + 1) / 2x, which is real
        // for a real x. The first gives .5 - 1.25 / 1 = -.75, and so on until the step limit ends
        // the run.
        const NewtonRun run = RunNewton(c.coefficients, c.start);
        EXPECT_EQ(run.end, c.end);
        EXPECT_GE(run.steps.size(), c.leastSteps);
        EXPECT_LE(run.steps.size(), c.mostSteps);
        // A run that starts on a root, or where the derivative is 0, has no steps, and then there
        // is no last one to look at. Otherwise the reported root must be the x of the last step,
        // bit for bit.
        if (!run.steps.empty()) {
            EXPECT_EQ(run.steps.back().x, run.root);
        }
        // A bound of 0 asks for exact equality, and a negative one skips the check because the run
        // has no root to name.
        if (c.within >= 0) {
            EXPECT_LE(std::abs(run.root - c.root), c.within);
        }
    }
}

// Tries points just inside and just outside four units. The distance is that in the complex plane:
// at 3, four units in one part are within, but four in both parts make 1.41 times as much and are
// not.
TEST(Newton, WithinFourUnitsOfARoot) {
    // The gap between neighbouring doubles from 1 to 2, the gap from 2 to 4, and the smallest
    // positive double, which serves as the unit at the root 0.
    const double unit1 = 0x1p-52, unit3 = 0x1p-51, tiny = 0x1p-1074;
    const struct {
        std::vector<double> coefficients;
        Complex x;
        // The unit belongs to the root's size, not to that of x. Doubles just below 1 lie only
        // half of unit1 apart, so 1 - 4 * unit1 is eight doubles away from 1 and yet counts as
        // within.
        bool within;
        const char* distance;
    } cases[] = {
        {{-1, 1}, 1 + 4 * unit1, true, "8.881784197001252D-16"},
        {{-1, 1}, 1 + 5 * unit1, false, "1.110223024625157D-15"},
        {{-1, 1}, 1 - 4 * unit1, true, "8.881784197001252D-16"},
        {{-3, 1}, Complex(3, 4 * unit3), true, "1.77635683940025D-15"},
        {{-3, 1}, Complex(3 + 4 * unit3, 4 * unit3), false, "2.51214793389404D-15"},
        {{0, 1}, 4 * tiny, true, "1.976262583364986D-323"},
        {{0, 1}, 5 * tiny, false, "2.470328229206233D-323"},
        // The root sqrt 2 lies between two doubles: both are within, at their own distances.
        {{-2, 0, 1}, 1.4142135623730951, true, "9.667293313452913D-17"},
        {{-2, 0, 1}, std::nextafter(1.4142135623730951, 0.0), true, "1.253716717905022D-16"},
        // A triple root: the distance to the root itself, and its multiplicity's factor.
        {{-8, 12, -6, 1}, 2.000011833080524, false, "1.183308052388199D-05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.coefficients) + " at " +
                     ::testing::PrintToString(c.x));
        // The certified roots and the distance both start from this one exact form, so no rounding
        // of the coefficients comes between them.
        const ExactPolynomial exact = ExactPolynomialOf(c.coefficients);
        const RootDistance d = DistanceToNearestRoot(exact, FindCertifiedRoots(exact), c.x);
        // The index of the nearest root in the list. The three-coefficient cases are x^2 - 2, with
        // -sqrt 2 at 0 and sqrt 2 at 1. The others have one entry, the triple root included, since
        // it is listed once with its multiplicity.
        EXPECT_EQ(d.root, c.coefficients.size() == 3 ? 1 : 0);  // sqrt 2 follows -sqrt 2
        EXPECT_EQ(d.withinFourUnits, c.within);
        EXPECT_EQ(WithoutLeadingBlank(RoundedText(d.distance)), c.distance);
    }
}

// One unit in the 16th significant digit of a value that is not 0.
double LastDigitUnit(double value) {
    // For 3000 the logarithm rounds down to 3, and the unit is 10^(3 - 15) = 1D-12: four digits
    // before the point and twelve after it. For 0 the logarithm has no finite value, so callers
    // must keep 0 away.
    return std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 15);
}

// Each part within one unit in the 16th digit of the expected part; a part expected as 0 is 0
// for a real root, and below a unit of the root's modulus otherwise.
bool WithinLastDigit(Complex got, Complex expected) {
    // Compares one part. A nonzero part is measured by its own size, so a small real part beside a
    // large imaginary one still has to be right to its last digit.
    const auto close = [&](double g, double e) {
        if (e != 0.0) return std::fabs(g - e) <= LastDigitUnit(e);
        // For a real root the 0 must be exact. For the root i the real part may be off by up to
        // 1D-15, a unit of the modulus 1. The modulus is not 0 here, because the imaginary part is
        // not.
        return expected.imag() == 0.0 ? g == 0.0
                                      : std::fabs(g) <= LastDigitUnit(std::abs(expected));
    };
    return close(got.real(), expected.real()) && close(got.imag(), expected.imag());
}

// Looks for lost digits, wrong multiplicities and overflow on the way. The expected values were
// not taken from the solver, so these cases also stand apart from the comparison with the
// certified roots further down.
TEST(Formula, RootsToTheLastDigitWithExactMultiplicities) {
    struct Root {
        double real;
        double imaginary;
        int multiplicity;
    };
    struct Case {
        const char* name;
        std::vector<double> coefficients;
        // Text, since a discriminant may lie far outside the doubles, as with 1.45152D+1295. An
        // empty text also states that the result must say it has none.
        const char* discriminant;  // "" for degree 1
        std::vector<Root> roots;   // to 16 digits, computed independently
    };
    // c4 is 9999.0001, which multiplying out (x - .0001)(x - 10000)(x + 1) gives for both middle
    // coefficients. big is the larger root of x^2 - 100000000x + 1, about 1D-08 below 1D+08, and
    // i3 is half the square root of 3.
    const double c4 = 99990001e-4, big = 99999999.99999999, i3 = .8660254037844386;
    const Case cases[] = {
        // Cancellation in the textbook arrangements.
        {"x^2 - 100000000x + 1", {1, -1e8, 1}, "9999999999999996", {{1e-8, 0, 1}, {big, 0, 1}}},
        {"(x - 1)(x^2 - 100000000x + 1)",
         {-1, 100000001, -100000001, 1},
         "9.9999996D+31",
         {{1e-8, 0, 1}, {1, 0, 1}, {big, 0, 1}}},
        {"x^4 - 100000000x^2 + 1",
         {1, 0, -1e8, 0, 1},
         "1.599999999999999D+33",
         {{-9999.999999999999, 0, 1}, {-1e-4, 0, 1}, {1e-4, 0, 1}, {9999.999999999999, 0, 1}}},
        // Three real roots of very different sizes.
        {"(x - .0001)(x - 10000)(x + 1)",
         {1, -c4, -c4, 1},
         "1.000400039995999D+16",
         {{-1, 0, 1}, {1e-4, 0, 1}, {1e4, 0, 1}}},
        {"(x - 1)(x - 1000)(x - 1000000)",
         {-1e9, 1001001000, -1001001, 1},
         "9.96004003990004D+29",
         {{1, 0, 1}, {1000, 0, 1}, {1e6, 0, 1}}},
        {"(x - .001)(x + 2)(x - 3000000)",
         {6000, -2998500001.0 / 500, -2999998001.0 / 1000, 1},
         "3.243245132160358D+26",
         {{-2, 0, 1}, {.001, 0, 1}, {3e6, 0, 1}}},
        // Multiple roots, every pattern.
        {"x^2 - 4x + 4", {4, -4, 1}, "0", {{2, 0, 2}}},
        {"(x - 1)^2 (x - 2)", {-2, 5, -4, 1}, "0", {{1, 0, 2}, {2, 0, 1}}},
        {"(x + .1)^3", {.001, .03, .3, 1}, "0", {{-.1, 0, 3}}},
        {"(x - 2)^4", {16, -32, 24, -8, 1}, "0", {{2, 0, 4}}},
        {"(x - 1)^3 (x + 2)", {-2, 5, -3, -1, 1}, "0", {{-2, 0, 1}, {1, 0, 3}}},
        {"(x - 1)^2 (x + 3)^2", {9, -12, -2, 4, 1}, "0", {{-3, 0, 2}, {1, 0, 2}}},
        {"(x^2 + 1)^2", {1, 0, 2, 0, 1}, "0", {{0, 1, 2}, {0, -1, 2}}},
        {"x^2 (x - 1)^2", {0, 0, 1, -2, 1}, "0", {{0, 0, 2}, {1, 0, 2}}},
        {"(x - 1)^2 (x^2 + 1)", {1, -2, 2, -2, 1}, "0", {{1, 0, 2}, {0, 1, 1}, {0, -1, 1}}},
        // Complex roots, and quartics of each kind.
        {"x^3 - 1", {-1, 0, 0, 1}, "-27", {{1, 0, 1}, {-.5, i3, 1}, {-.5, -i3, 1}}},
        {"x^2 - 2x + 1.000001", {1.000001, -2, 1}, "-.000004", {{1, .001, 1}, {1, -.001, 1}}},
        // 9610000000000001 is beyond the doubles' integers: the doubles see 3.1 twice.
        {"x^2 - 6.2x + 9.610000000000001",
         {9.610000000000001, -6.2, 1},
         "-.000000000000004",
         {{3.1, 3.162277660168379e-8, 1}, {3.1, -3.162277660168379e-8, 1}}},
        {"(x - 1)(x - 2)(x - 3)(x - 4)",
         {24, -50, 35, -10, 1},
         "144",
         {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}}},
        {"(x^2 + .000001)(x^2 + 1000000)",
         {1, 0, 1000000.000001, 0, 1},
         "1.5999999999936D+25",
         {{0, .001, 1}, {0, -.001, 1}, {0, 1000, 1}, {0, -1000, 1}}},
        {"(x^2 + 2x + 5)(x^2 - .0001x + .000001)",
         {5e-6, -249.0 / 500000, 4.999801, 1.9999, 1},
         "3.990317307132418D-02",
         {{-1, 2, 1},
          {-1, -2, 1},
          {5e-5, 9.987492177719089e-4, 1},
          {5e-5, -9.987492177719089e-4, 1}}},
        {"(x^2 + 1)(x - .000001)(x - 1000000)",
         {1, -1000000.000001, 2, -1000000.000001, 1},
         "-4.000000000008D+36",
         {{1e-6, 0, 1}, {1e6, 0, 1}, {0, 1, 1}, {0, -1, 1}}},
        {"x^4 - x", {0, -1, 0, 0, 1}, "-27", {{0, 0, 1}, {1, 0, 1}, {-.5, i3, 1}, {-.5, -i3, 1}}},
        // Roots whose sizes lie far apart, where the formulas on the whole polynomial lose the
        // small ones: a close pair near 900000 beside -.0001 and .00008, and pairs near
        // 1D-100 i and 1D+95 i.
        {"(x + .0001)(x - .00008)((x - 900000)^2 + 8D-09)",
         {-6480.000000000001, 16200000.0144, 809999999964, -1799999.99998, 1},
         "-4.463084033577539D+32",
         {{-1e-4, 0, 1},
          {8.000000000000001e-5, 0, 1},
          {900000, 8.944271909899777e-5, 1},
          {900000, -8.944271909899777e-5, 1}}},
        {"-1D+80 + 1D-60x - 6D+280x^2 - 5D-20x^3 - 7D+90x^4",
         {-1e80, 1e-60, -6e280, -5e-20, -7e90},
         "1.45152D+1295",
         {{0, 4.082482904638630e-101, 1},
          {0, -4.082482904638630e-101, 1},
          {-3.571428571428571e-111, 9.258200997725515e94, 1},
          {-3.571428571428571e-111, -9.258200997725515e94, 1}}},
        // A common factor far from 1 changes the discriminant, not the roots.
        {"1D+100 x^3 + 1D+100",
         {1e100, 0, 0, 1e100},
         "-2.7D+401",
         {{-1, 0, 1}, {.5, i3, 1}, {.5, -i3, 1}}},
        {"1D-300 x^2 + 1D-300", {1e-300, 0, 1e-300}, "-4D-600", {{0, 1, 1}, {0, -1, 1}}},
        {"2x - 3", {-3, 2}, "", {{1.5, 0, 1}}},
        // Each coefficient is the shortest decimal of its double: 8.2 is 41/5, so these keep
        // their double roots, and .1 + .2 is .30000000000000004.
        {"(x - 8.2)^2", {67.24, -16.4, 1}, "0", {{8.2, 0, 2}}},
        {"0.009x^2 - 0.018x + 0.009", {0.009, -0.018, 0.009}, "0", {{1, 0, 2}}},
        {"x^2 + 94.6x + 2237.29", {2237.29, 94.6, 1}, "0", {{-47.3, 0, 2}}},
        {"0.07x^2 - 0.07", {-0.07, 0, 0.07}, ".0196", {{-1, 0, 1}, {1, 0, 1}}},
        {"1D-24x^2 - 2D-24x + 1D-24", {1e-24, -2e-24, 1e-24}, "0", {{1, 0, 2}}},
        {"x - (.1 + .2)", {-(.1 + .2), 1}, "", {{.1 + .2, 0, 1}}},
    };
    for (const Case& c : cases) {
        const FormulaResult f = SolveByFormula(c.coefficients);
        // Values that are not finite would make the comparisons below meaningless, so the test
        // stops here.
        ASSERT_TRUE(f.finite) << c.name;
        EXPECT_EQ(f.hasDiscriminant, *c.discriminant != '\0') << c.name;
        if (f.hasDiscriminant) {
            EXPECT_EQ(WithoutLeadingBlank(RoundedText(f.discriminant)), c.discriminant) << c.name;
        }
        // The loop below only proves that each expected root is there. Together with this count,
        // an extra root or a multiple one split into several also fails.
        EXPECT_EQ(f.roots.size(), c.roots.size()) << c.name;
        // Roots are found by value, not by position, so the formulas may list them in another
        // order than the table.
        for (const Root& expected : c.roots) {
            const Complex e(expected.real, expected.imaginary);
            const auto found =
                std::find_if(f.roots.begin(), f.roots.end(), [&](const FormulaRoot& r) {
                    // Value and multiplicity have to fit in the same entry. A double root reported
                    // as two single ones at the right place does not pass.
                    return WithinLastDigit(r.value, e) && r.multiplicity == expected.multiplicity;
                });
            EXPECT_NE(found, f.roots.end()) << c.name << ": " << e << " M" << expected.multiplicity;
        }
    }
    // Degree 5 is beyond the formulas.
    EXPECT_TRUE(SolveByFormula(std::vector<double>{1, 0, 0, 0, 0, 1}).roots.empty());
}

// The digits each root shows, with its multiplicity, in one order: of formula roots or certified
// ones.
template <class Root>
std::vector<std::string> ShownDigits(const std::vector<Root>& roots) {
    // Works for both root types because they share the names real, imaginary and multiplicity. The
    // first two are rounded decimals, so the text shows digits that a conversion to double could
    // change.
    std::vector<std::string> out;
    for (const Root& r : roots)
        out.push_back(RoundedText(r.real) + " " + RoundedText(r.imaginary) + " M" +
                      std::to_string(r.multiplicity));
    // Sorting removes the difference in order between the two lists, while equal lines stay, so a
    // root listed twice is still noticed.
    std::sort(out.begin(), out.end());
    return out;
}

// Goes further than the table above, which allows one unit in the 16th digit: here the digits must
// be the same as those of the certified roots. The end of the test checks the measure itself, by
// spoiling one digit and expecting a difference.
TEST(Formula, DigitsAreTheCertifiedDigits) {
    // Roots whose doubles round to another 16th digit than the roots themselves, and the
    // harder cases of the formulas.
    const std::vector<std::vector<double>> cases = {
        {1, 0, 0, 0, 1},     // x^4 + 1: .7071067811865475, its double ...476
        {1, 0, -10, 0, 1},   // x^4 - 10x^2 + 1
        {1, 1, 0, 1},        // x^3 + x + 1
        {-1e30, 0, 0, 1},    // x^3 - 1D+30
        {-2, 0, 1},          // x^2 - 2
        {1, 0, -1e8, 0, 1},  // x^4 - 100000000x^2 + 1
        {9.610000000000001, -6.2, 1},
        {1, 0, 1000000.000001, 0, 1},
        {-1e80, 1e-60, -6e280, -5e-20, -7e90},
        {1, -2, 2, -2, 1},  // (x - 1)^2 (x^2 + 1)
        {0, -1, 0, 0, 1},   // x^4 - x
        {3, 0, 7},          // 7x^2 + 3
    };
    for (const std::vector<double>& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        const FormulaResult f = SolveByFormula(c);
        const CertifiedRootList list = FindCertifiedRoots(c);
        // The certified list can only serve as the reference when it is certified, and the
        // formula's digits can only be compared when its roots are finite.
        ASSERT_TRUE(f.finite && list.certified);
        EXPECT_EQ(ShownDigits(f.roots), ShownDigits(list.roots));
        // Exactly 0, with no tolerance, because the measure works on the shown digits and these
        // have just been found equal.
        EXPECT_EQ(LargestRelativeDifference(f.roots, list), 0.0);
    }
    // A shown digit off by one is a difference, though both texts round to one double.
    const CertifiedRootList list = FindCertifiedRoots(std::vector<double>{-9.999999999999999, 1});
    // x - 9.999999999999999, a root that needs all 16 digits. It must agree before the change, so
    // that the difference found afterwards can only come from the changed digit.
    FormulaResult f = SolveByFormula(std::vector<double>{-9.999999999999999, 1});
    ASSERT_EQ(f.roots.size(), 1u);
    EXPECT_EQ(LargestRelativeDifference(f.roots, list), 0.0);
    // A reference into the result, so that changing the digit below changes the root which is then
    // measured.
    std::string& digits = f.roots[0].real.digits;
    // Trailing zeros are not kept in the digits, so a length of 16 also means that the last digit
    // is not 0.
    ASSERT_EQ(digits.size(), 16u);
    // Lowers the last digit by one, here 9 to 8. A 1 is raised to 2 instead, since lowering it
    // would leave a trailing 0, a form that rounded values do not have.
    digits.back() = static_cast<char>(digits.back() == '1' ? '2' : digits.back() - 1);
    EXPECT_GT(LargestRelativeDifference(f.roots, list), 0.0);
}

TEST(DeMoivre, FormRadiusAngleAndRoots) {
    // The cosine and sine of 45 degrees, from which all four roots of x^4 + 1 are made by changing
    // signs.
    const double h = std::sqrt(0.5);
    const struct {
        const char* name;
        std::vector<double> coefficients;
        bool applies;
        // The power of x that is split off, the degree that remains, and the angle of -b/a in
        // degrees. For 2x^5 - 32x that is one zero root, n = 4 and -b/a = 16, which is positive
        // and so has the angle 0.
        int zeroRoots, n, t;
        const char* r;
        // Says whether the roots fit into doubles. If not, the root list is expected to be empty,
        // while r is still given as a decimal.
        bool finite;
        std::vector<Complex> roots;  // j = 0 to n - 1
        // The bound is 0 for the roots 2, 2i, -2 and -2i: on the axes no trace of a rounded sine
        // or cosine may remain in the part that should be 0.
        double within;
    } cases[] = {
        // clang-format off
        {"x^4 + 1: -b/a = -1, the roots at 45, 135, 225 and 315 degrees",
         {1, 0, 0, 0, 1}, true, 0, 4, 180, " 1", true, {{h, h}, {-h, h}, {-h, -h}, {h, -h}}, 2e-16},
        {"2x^5 - 32x = 2x(x^4 - 16): the axes exactly",
         {0, -32, 0, 0, 0, 2}, true, 1, 4, 0, " 16", true, {{2, 0}, {0, 2}, {-2, 0}, {0, -2}}, 0},
        {"1D-300 x - 1D+300: r beyond the range of a double is still written, its roots not",
         {-1e300, 1e-300}, true, 0, 1, 0, " 1D+600", false, {}, 0},
        {"x^2 + x + 1: three terms", {1, 1, 1}, false, 0, 0, 0, "", true, {}, 0},
        {"3x^2: one term", {0, 0, 3}, false, 0, 0, 0, "", true, {}, 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DeMoivreResult d = SolveByDeMoivre(c.coefficients);
        ASSERT_EQ(d.applies, c.applies);
        // With one or three terms the theorem does not apply, and the other fields are not looked
        // at.
        if (!c.applies) continue;
        EXPECT_EQ(d.zeroRoots, c.zeroRoots);
        EXPECT_EQ(d.n, c.n);
        EXPECT_EQ(d.t, c.t);
        EXPECT_EQ(RoundedText(d.r), c.r);
        EXPECT_EQ(d.finite, c.finite);
        // The sizes must agree before the roots are compared by index. The order matters here: j
        // counts the angles upward from t/n.
        ASSERT_EQ(d.roots.size(), c.roots.size());
        for (std::size_t j = 0; j < c.roots.size(); ++j)
            EXPECT_LE(std::abs(d.roots[j].value - c.roots[j]), c.within) << "root " << j;
    }
}

// Checks De Moivre's digits against the certified ones, with many coefficients taken from the ends
// of the double range. For 5D-324 x^2 + 1 the radius r is 2D+323, beyond a double, yet the roots
// of about 4.5D+161 fit and must be right.
TEST(DeMoivre, DigitsAreTheCertifiedDigits) {
    const struct {
        const char* name;
        std::vector<double> coefficients;
        // Exact coefficients to go with the doubles, or none. In the last case the constant
        // differs from 1 by 1D-20, which a double cannot show; only this list carries the
        // difference.
        std::vector<mpq_class> kept;
    } cases[] = {
        {"x^4 + 1: .7071067811865475, its double ...476", {1, 0, 0, 0, 1}, {}},
        {"x^3 - 1D+30", {-1e30, 0, 0, 1}, {}},
        {"2x^5 + 3", {3, 0, 0, 0, 0, 2}, {}},
        {"x^50 - 1",
         [] {
             // Builds the 51 coefficients of x^50 - 1 in place: zeros between a first entry of -1
             // and a last entry of 1.
             std::vector<double> c(51, 0.0);
             c.front() = -1;
             c.back() = 1;
             return c;
         }(),
         {}},
        {"-3x^7 + 7", {7, 0, 0, 0, 0, 0, 0, -3}, {}},
        {"x^3 (x^4 + 16): the zero roots beside", {0, 0, 0, 16, 0, 0, 0, 1}, {}},
        {"x^2 + 1D-300", {1e-300, 0, 1}, {}},
        {"1D-300 x^2 - 1D+300: r beyond the doubles, the roots inside", {-1e300, 0, 1e-300}, {}},
        {"1.7976931348623157D+308 x^3 + 1", {1, 0, 0, 1.7976931348623157e308}, {}},
        {"x^7 - 1.7976931348623157D+308", {-1.7976931348623157e308, 0, 0, 0, 0, 0, 0, 1}, {}},
        {"5D-324 x^2 + 1", {1, 0, 5e-324}, {}},
        {"x^2 - 5D-324", {-5e-324, 0, 1}, {}},
        {"1.7976931348623157D+308 x^2 + 5D-324: roots below the normal doubles",
         {5e-324, 0, 1.7976931348623157e308},
         {}},
        {"x + 5D-324", {5e-324, 1}, {}},
        {"2.2250738585072014D-308 x^5 - 3", {-3, 0, 0, 0, 0, 2.2250738585072014e-308}, {}},
        {"x^4 + 1.00000000000000000001 as typed",
         {1, 0, 0, 0, 1},
         {mpq_class("100000000000000000001/100000000000000000000"), 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both solvers get the same doubles and the same exact values; otherwise they would be
        // solving different polynomials and the digits could differ with neither being wrong.
        const DeMoivreResult d = SolveByDeMoivre(c.coefficients, c.kept);
        const CertifiedRootList list = FindCertifiedRoots(c.coefficients, c.kept);
        ASSERT_TRUE(d.applies && d.finite && list.certified);
        std::vector<FormulaRoot> roots = d.roots;
        // The certified list holds 0 as an ordinary root, while De Moivre's result only counts it.
        // One entry with that count as its multiplicity makes the lists comparable: for x^3 (x^4 +
        // 16) it is 0 with multiplicity 3. The empty braces give rounded decimals that stand for
        // 0.
        if (d.zeroRoots > 0) roots.push_back({0.0, d.zeroRoots, {}, {}});
        EXPECT_EQ(ShownDigits(roots), ShownDigits(list.roots));
        EXPECT_EQ(LargestRelativeDifference(roots, list), 0.0);
    }
}

}  // namespace
}  // namespace kaldex
