/*
 * Takes rows of roots through the three steps that turn them into a polynomial and checks what
 * comes out. MergeEqualRows joins rows with the same root, PlanRootFactors makes the root list,
 * the factors and the degree from them, and BuildPolynomialFromRoots multiplies the factors into a
 * location of the store. The first test stops at the plan, the later ones go on to the store.
 * Expected coefficients are multiplied out by the small helpers here, independently of the code
 * under test.
 */
#include "generate/RootFactors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "store/RunTimeError.h"
#include "support/TestKaldex.h"

namespace kaldex {

// Found by the test framework through the type's namespace; internal to this file.
static void PrintTo(const RootEntry& e, std::ostream* out) {
    *out << "(" << e.real << ", " << e.imaginary << ", " << e.multiplicity << ")";
}

namespace {

struct RootCase {
    std::string name;
    std::vector<RootEntry> rows;
    // Both roots of a conjugate pair are listed, the one with the positive imaginary part first.
    std::vector<RootEntry> rootList;
    // One entry stands for a real root or for a whole pair, so this list is shorter than the root
    // list as soon as a pair occurs.
    std::vector<RootEntry> factors;
    // A real root adds its multiplicity, a pair twice its multiplicity: the case with the zero
    // roots first gives 3 + 2 + 1 + 2 × 1 = 8.
    int degree;
};

TEST(PlanRootFactors, RowsGiveRootListFactorsAndDegree) {
    // Equality is exact throughout. In the near conjugates case the imaginary parts differ after
    // the twelfth decimal, so each root gets a conjugate of its own and the degree is 4 instead of
    // 2.
    const std::vector<RootCase> cases = {
        {"worked example of degree 18",
         {{-4, 0, 2}, {1, 5, 5}, {-10, 2, 1}, {-10, -2, 3}},
         {{-4, 0, 2}, {1, 5, 5}, {1, -5, 5}, {-10, 2, 3}, {-10, -2, 3}},
         {{-4, 0, 2}, {1, 5, 5}, {-10, 2, 3}},
         18},
        {"Esc at once leaves the root 0 once", {{0, 0, 1}}, {{0, 0, 1}}, {{0, 0, 1}}, 1},
        {"every multiplicity 0", {{1, 0, 0}, {2, 3, 0}, {0, 0, 0}}, {}, {}, 0},
        {"two equal rows join", {{2, 0, 1}, {2, 0, 3}}, {{2, 0, 4}}, {{2, 0, 4}}, 4},
        {"three equal rows join", {{2, 0, 1}, {2, 0, 2}, {2, 0, 3}}, {{2, 0, 6}}, {{2, 0, 6}}, 6},
        {"a row of multiplicity 0 joins nothing",
         {{2, 0, 0}, {2, 0, 1}, {5, 0, 0}, {2, 0, 1}},
         {{2, 0, 2}},
         {{2, 0, 2}},
         2},
        {"typed pair takes the larger multiplicity",
         {{1, 2, 2}, {1, -2, 5}},
         {{1, 2, 5}, {1, -2, 5}},
         {{1, 2, 5}},
         10},
        {"unpaired root gets its conjugate, positive part first",
         {{1, -2, 1}},
         {{1, 2, 1}, {1, -2, 1}},
         {{1, 2, 1}},
         2},
        {"a dropped row is no partner",
         {{1, 2, 0}, {1, -2, 3}},
         {{1, 2, 3}, {1, -2, 3}},
         {{1, 2, 3}},
         6},
        {"near conjugates do not pair",
         {{-1, 1.414213562373095, 1}, {-1, -1.414213562373, 1}},
         {{-1, 1.414213562373095, 1},
          {-1, -1.414213562373095, 1},
          {-1, 1.414213562373, 1},
          {-1, -1.414213562373, 1}},
         {{-1, 1.414213562373095, 1}, {-1, 1.414213562373, 1}},
         4},
        {"zero roots first, then real roots, then pairs",
         {{1, 1, 1}, {3, 0, 2}, {0, 0, 2}, {-7, 0, 1}, {0, 0, 1}},
         {{0, 0, 3}, {3, 0, 2}, {-7, 0, 1}, {1, 1, 1}, {1, -1, 1}},
         {{0, 0, 3}, {3, 0, 2}, {-7, 0, 1}, {1, 1, 1}},
         8},
        {"a purely imaginary root is a pair", {{0, 3, 2}}, {{0, 3, 2}, {0, -3, 2}}, {{0, 3, 2}}, 4},
        {"degree beyond the store's limit is counted, not cut",
         {{1, 0, 50}, {2, 0, 50}, {3, 0, 1}},
         {{1, 0, 50}, {2, 0, 50}, {3, 0, 1}},
         {{1, 0, 50}, {2, 0, 50}, {3, 0, 1}},
         101},
    };
    for (const RootCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case is const, and merging works on this copy, so the table stays as written.
        std::vector<RootEntry> rows = c.rows;
        const RootPlan plan = PlanRootFactors(MergeEqualRows(rows));
        EXPECT_EQ(plan.rootList, c.rootList);
        EXPECT_EQ(plan.factors, c.factors);
        EXPECT_EQ(plan.degree, c.degree);
    }
}

// Polynomials written out in the tests, coefficients from power 0 up.
using Poly = std::vector<double>;

// Adds p[i] × q[j] into power i + j, so {-2, 1} times itself gives {4, -4, 1}. Both need at least
// one coefficient, since the result has one fewer than the two together.
Poly Times(const Poly& p, const Poly& q) {
    Poly r(p.size() + q.size() - 1, 0.0);
    for (std::size_t i = 0; i < p.size(); ++i) {
        for (std::size_t j = 0; j < q.size(); ++j) r[i + j] += p[i] * q[j];
    }
    return r;
}

// Starts from the constant 1, so n = 0 gives {1}; {-2, 1} to the power 4 gives {16, -32, 24, -8,
// 1}.
Poly Power(const Poly& p, int n) {
    Poly r{1};
    for (int k = 0; k < n; ++k) r = Times(r, p);
    return r;
}

// A pair a ± bi is passed as the real factor {a² + b², -2a, 1}: 1 ± 5i as {26, -2, 1}, -10 ± 2i as
// {104, 20, 1}.
Poly Product(std::initializer_list<Poly> factors) {
    Poly r{1};
    for (const Poly& f : factors) r = Times(r, f);
    return r;
}

std::vector<RootEntry> RootList(const PolynomialStore& store, int location) {
    const int count = store.RootCountTable[location];
    return {store.RootTable[location].begin() + 1, store.RootTable[location].begin() + 1 + count};
}

struct BuildCase {
    std::string name;
    std::vector<RootEntry> rows;
    std::vector<RootEntry> rootList;
    Poly coefficients;  // empty for the zero polynomial
};

TEST(BuildPolynomialFromRoots, RowsGiveRootListAndCoefficients) {
    // The rows and the expected factors are both built from these two values, so they hold the
    // very same doubles.
    const double r2 = 1.414213562373095;
    const double s2 = 1.414213562373;
    const std::vector<BuildCase> cases = {
        {"worked example of degree 18",
         {{-4, 0, 2}, {1, 5, 5}, {-10, 2, 1}, {-10, -2, 3}},
         {{-4, 0, 2}, {1, 5, 5}, {1, -5, 5}, {-10, 2, 3}, {-10, -2, 3}},
         Product({Power({4, 1}, 2), Power({26, -2, 1}, 5), Power({104, 20, 1}, 3)})},
        {"the root 0 once", {{0, 0, 1}}, {{0, 0, 1}}, {0, 1}},
        {"every multiplicity 0", {{3, 0, 0}, {1, 1, 0}}, {}, {}},
        {"(2, 0, 1) and (2, 0, 3)", {{2, 0, 1}, {2, 0, 3}}, {{2, 0, 4}}, Power({-2, 1}, 4)},
        {"three equal rows", {{2, 0, 1}, {2, 0, 2}, {2, 0, 3}}, {{2, 0, 6}}, Power({-2, 1}, 6)},
        {"(1, 2, 2) with (1, -2, 5)",
         {{1, 2, 2}, {1, -2, 5}},
         {{1, 2, 5}, {1, -2, 5}},
         Power({5, -2, 1}, 5)},
        {"a single (1, -2, 1)", {{1, -2, 1}}, {{1, 2, 1}, {1, -2, 1}}, {5, -2, 1}},
        {"near conjugates do not pair",
         {{-1, r2, 1}, {-1, -s2, 1}},
         {{-1, r2, 1}, {-1, -r2, 1}, {-1, s2, 1}, {-1, -s2, 1}},
         Product({{1 + r2 * r2, 2, 1}, {1 + s2 * s2, 2, 1}})},
        {"zero roots first",
         {{1, 1, 1}, {3, 0, 1}, {0, 0, 2}},
         {{0, 0, 2}, {3, 0, 1}, {1, 1, 1}, {1, -1, 1}},
         Product({{0, 0, 1}, {-3, 1}, {2, -2, 1}})},
        {"50 + 50 reaches degree 100",
         {{1, 0, 50}, {2, 0, 50}},
         {{1, 0, 50}, {2, 0, 50}},
         Product({Power({-1, 1}, 50), Power({-2, 1}, 50)})},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        PolynomialStore store;
        // The location begins with another polynomial and a root list of three, the third entry
        // being easy to recognise, so that anything not replaced stands out.
        test::SetPolynomial(store, 6, {9, 9, 9});
        store.RootCountTable[6] = 3;
        store.RootTable[6][3] = RootEntry{7, 7, 7};
        std::vector<RootEntry> rows = c.rows;
        BuildPolynomialFromRoots(store, 6, PlanRootFactors(MergeEqualRows(rows)));

        EXPECT_EQ(RootList(store, 6), c.rootList);
        // With three or more new roots entry 3 is overwritten and already compared above; with
        // fewer it must have been reset, although the count no longer reaches it.
        if (c.rootList.size() < 3) {
            EXPECT_EQ(store.RootTable[6][3], RootEntry{}) << "old root list left behind";
        }
        // An empty list stands for the zero polynomial, whose table is compared with that of a new
        // store; a degree taken from its size would be -1.
        if (c.coefficients.empty()) {
            EXPECT_EQ(store.LocationTag[6], "Z");
            EXPECT_EQ(store.DegreeTable[6], 0);
            EXPECT_EQ(store.CoefficientTable[6], PolynomialStore{}.CoefficientTable[6]);
            continue;
        }
        const int degree = static_cast<int>(c.coefficients.size()) - 1;
        EXPECT_EQ(store.DegreeTable[6], degree);
        EXPECT_EQ(store.LocationTag[6], DegreeTag(degree));
        for (int k = 0; k <= kMaxDegree; ++k) {
            const double expected = k <= degree ? c.coefficients[k] : 0.0;
            // The tolerance is relative because the coefficients span many magnitudes: 16 may be
            // off by 1.6e-12. Where 0 is expected the tolerance is 0 too, so those powers must be
            // exactly 0.
            EXPECT_NEAR(store.CoefficientTable[6][k], expected, 1e-13 * std::fabs(expected))
                << "power " << k;
        }
    }
}

TEST(BuildPolynomialFromRoots, OverflowLeavesTheLocationAsItWas) {
    PolynomialStore store;
    test::SetPolynomial(store, 2, {1, -1});
    store.RootCountTable[2] = 1;
    store.RootTable[2][1] = RootEntry{1, 0, 1};
    const PolynomialStore before = store;
    // The degree is just 2, but the constant term of (x - 1e200)² is 1e400, beyond the largest
    // double of about 1.8e308. The failure therefore comes from the multiplication, not from the
    // degree.
    std::vector<RootEntry> rows = {{1e200, 0, 2}};
    EXPECT_THROW(BuildPolynomialFromRoots(store, 2, PlanRootFactors(MergeEqualRows(rows))),
                 RunTimeError);
    // Coefficients, degree, tag, count and root list are compared one by one, since a failure
    // halfway must not leave some of them new and others old.
    EXPECT_EQ(store.CoefficientTable[2], before.CoefficientTable[2]);
    EXPECT_EQ(store.DegreeTable[2], before.DegreeTable[2]);
    EXPECT_EQ(store.LocationTag[2], before.LocationTag[2]);
    EXPECT_EQ(store.RootCountTable[2], before.RootCountTable[2]);
    EXPECT_EQ(store.RootTable[2], before.RootTable[2]);
}

}  // namespace
}  // namespace kaldex
