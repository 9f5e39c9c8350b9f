/*
 * Checks the polynomial routines directly on a PolynomialStore, without a screen. Tables of cases
 * fill numbered locations through Put, call one routine and compare coefficients, degree and tag
 * with ExpectLocation. Result and work locations are often filled with old values first, so
 * leftovers show up. Comparisons are exact: the RoundingOrder tests repeat the arithmetic in the
 * required order, and the Overflow test checks the state left behind when a routine throws. A
 * location has three states that matter throughout: empty, zero polynomial, and tagged with a
 * degree whose leading coefficient may be 0.
 */
#include "arith/Polynomials.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "store/RunTimeError.h"

namespace kaldex {
namespace {

using Coefficients = std::vector<double>;  // from power 0 up
using Table = std::array<double, kMaxDegree + 1>;

// An operand: its coefficients, tagged with their degree; no coefficients at all is the zero
// polynomial (tag "Z"), and kEmpty an empty location.
struct Operand {
    // Not explicit, so that the tables can write an operand as a braced list of coefficients.
    Operand(Coefficients c = {}, bool e = false) : coefficients(std::move(c)), empty(e) {}
    Coefficients coefficients;
    // Needed because an empty location and the zero polynomial both have no coefficients; this
    // flag alone tells Put which one is meant.
    bool empty;
};
const Operand kEmpty{{}, true};
const Operand kZeroOperand{{}, false};

void Put(PolynomialStore& store, int location, const Operand& operand) {
    ClearLocation(store, location);
    if (operand.empty) return;
    if (operand.coefficients.empty()) {
        // Only the tag is set: coefficients and degree keep the zeros from the clearing, as kZero
        // expects.
        store.LocationTag[location] = "Z";
        return;
    }
    for (std::size_t k = 0; k < operand.coefficients.size(); ++k) {
        store.CoefficientTable[location][k] = operand.coefficients[k];
    }
    // A zero at the top is kept on purpose: {0, 1, 0} is stored with degree 2 although it equals
    // x. Sums leave such polynomials behind when their leading terms cancel, and the division
    // cases depend on them.
    const int degree = static_cast<int>(operand.coefficients.size()) - 1;
    store.DegreeTable[location] = static_cast<std::int16_t>(degree);
    store.LocationTag[location] = DegreeTag(degree);
}

Table TableOf(const Coefficients& coefficients) {
    // The braces set the whole table to 0, so powers not listed are expected to be 0. The list may
    // hold at most kMaxDegree + 1 values, as the loop does not check.
    Table table{};
    for (std::size_t k = 0; k < coefficients.size(); ++k) table[k] = coefficients[k];
    return table;
}

// The single term c x^power.
Coefficients Term(int power, double c) {
    // Term(60, 2) has 61 entries, 60 zeros and then the 2, and stands for 2x^60.
    Coefficients coefficients(power + 1, 0.0);
    coefficients[power] = c;
    return coefficients;
}

// What a location must hold: every one of its 101 coefficients, its degree and its tag.
struct Expected {
    Coefficients coefficients;
    int degree;
    std::string tag;
};

void ExpectLocation(const PolynomialStore& store, int location, const Expected& expected,
                    const std::string& where) {
    // Compares whole arrays with ==, so a difference in the last bit fails and stale values above
    // the degree are found too. Only 0.0 and -0.0 pass as equal.
    EXPECT_EQ(store.CoefficientTable[location], TableOf(expected.coefficients)) << where;
    EXPECT_EQ(store.DegreeTable[location], expected.degree) << where;
    EXPECT_EQ(store.LocationTag[location], expected.tag) << where;
}

// Differs from kZero in the tag alone, so a test that looked only at coefficients and degree could
// not tell "nothing here" from "the number 0".
const Expected kEmptyLocation{{}, 0, ""};
const Expected kZero{{}, 0, "Z"};

// ---------------------------------------------------------------------------------------------
// Add and subtract

struct SumCase {
    std::string name;
    bool subtract;
    Operand first, second;
    Expected result;
    std::string firstTag, secondTag;  // operand tags afterwards
};

// Cancelling is treated in two ways. 3 - 3 becomes the zero polynomial "Z", but (x + 1) - x keeps
// degree 1 with a leading 0. Operands are changed as well: an empty one comes back tagged "Z",
// while a constant keeps "0".
TEST(AddSubtract, Table) {
    const std::vector<SumCase> cases = {
        {"two empty locations", false, kEmpty, kEmpty, kZero, "Z", "Z"},
        {"3 + (-3)", false, {{3}}, {{-3}}, kZero, "0", "0"},
        {"3 - 3", true, {{3}}, {{3}}, kZero, "0", "0"},
        {"(x + 1) - x keeps degree 1", true, {{1, 1}}, {{0, 1}}, {{1, 0}, 1, "1"}, "1", "1"},
        {"leading terms cancel, degree stays 2",
         false,
         {{1, 0, 1}},
         {{0, 0, -1}},
         {{1, 0, 0}, 2, "2"},
         "2",
         "2"},
        {"(x^2 + 1) + (-3x + 2)", false, {{1, 0, 1}}, {{2, -3}}, {{3, -3, 1}, 2, "2"}, "2", "1"},
        {"empty second operand counts as 0", true, {{1, 2}}, kEmpty, {{1, 2}, 1, "1"}, "1", "Z"},
    };
    for (const SumCase& c : cases) {
        PolynomialStore store;
        Put(store, 1, c.first);
        Put(store, 2, c.second);
        Put(store, 3, {{9, 9, 9, 9, 9}});  // an old result must leave no trace
        if (c.subtract) {
            SubtractPolynomials(store, 1, 2, 3);
        } else {
            AddPolynomials(store, 1, 2, 3);
        }
        ExpectLocation(store, 3, c.result, c.name);
        EXPECT_EQ(store.LocationTag[1], c.firstTag) << c.name;
        EXPECT_EQ(store.LocationTag[2], c.secondTag) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Multiply

Coefficients Plus(Coefficients a, const Coefficients& b) {
    // The first operand is a copy and is lengthened where needed, so either argument may be the
    // longer one: Plus({1}, Term(40, 3)) works as well as the reverse.
    if (a.size() < b.size()) a.resize(b.size(), 0.0);
    for (std::size_t k = 0; k < b.size(); ++k) a[k] += b[k];
    return a;
}

struct ProductCase {
    std::string name;
    Operand first, second;
    // 0 when the product was formed, 1 when its degree would pass 100.
    std::int16_t status;
    Expected result;
    std::string firstTag, secondTag;
};

// (2x^60 + 1)(3x^40 + 1) fills degree 100 exactly, with terms at 100, 60, 40 and 0; one degree
// more is refused. A factor that is empty or tagged "Z" makes the product "Z", but a constant 0
// tagged "0" gives a product tagged "0": the tag decides, not the value.
TEST(MultiplyPolynomials, Table) {
    const std::vector<ProductCase> cases = {
        {"(2x + 1)(3x - 1)", {{1, 2}}, {{-1, 3}}, 0, {{-1, 1, 6}, 2, "2"}, "1", "1"},
        {"degrees 60 and 40 give 100",
         {Plus(Term(60, 2), {1})},
         {Plus(Term(40, 3), {1})},
         0,
         {Plus(Plus(Term(100, 6), Term(60, 2)), Plus(Term(40, 3), {1})), 100, "100"},
         "60",
         "40"},
        {"degrees 60 and 41 are refused",
         {Term(60, 1)},
         {Term(41, 1)},
         1,
         kEmptyLocation,
         "60",
         "41"},
        {"by an empty location", {{1, 1}}, kEmpty, 0, kZero, "1", "Z"},
        {"empty by a polynomial", kEmpty, {{1, 1}}, 0, kZero, "Z", "1"},
        {"by the zero polynomial", {{5}}, kZeroOperand, 0, kZero, "0", "Z"},
        {"by a constant 0 tagged with its degree", {{5}}, {{0}}, 0, {{0}, 0, "0"}, "0", "0"},
        {"a zero leading product stays", {{1, 0}}, {{0, 1}}, 0, {{0, 1, 0}, 2, "2"}, "1", "1"},
    };
    for (const ProductCase& c : cases) {
        PolynomialStore store;
        Put(store, 1, c.first);
        Put(store, 2, c.second);
        // The old polynomial must vanish in the refused case too, where location 3 is expected to
        // be empty.
        Put(store, 3, {{7, 7}});
        EXPECT_EQ(MultiplyPolynomials(store, 1, 2, 3), c.status) << c.name;
        ExpectLocation(store, 3, c.result, c.name);
        EXPECT_EQ(store.LocationTag[1], c.firstTag) << c.name;
        EXPECT_EQ(store.LocationTag[2], c.secondTag) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Divide

struct DivisionCase {
    std::string name;
    Operand dividend, divisor;
    std::int16_t status;
    Expected quotient, remainder;
    std::string dividendTag, divisorTag;
    int divisorDegree;  // afterwards: the divisor is never trimmed
};

// The divisor's highest non-zero term selects the method: a constant, x plus a constant, or long
// division. The tag of the remainder depends on it: "Z" after a constant, "0" after x - 1, and one
// below that term's power after long division. So 2x^5 + x by x^5 + 1 gives quotient 2 and
// remainder x - 2, tagged "4" although its own degree is 1.
TEST(DividePolynomials, Table) {
    const std::vector<DivisionCase> cases = {
        {"x^2 - 1 by x - 1",
         {{-1, 0, 1}},
         {{-1, 1}},
         0,
         {{1, 1}, 1, "1"},
         {{0}, 0, "0"},
         "2",
         "1",
         1},
        {"2x^2 + 3x + 1 by 2x + 1",
         {{1, 3, 2}},
         {{1, 2}},
         0,
         {{1, 1}, 1, "1"},
         {{0, 0, 0}, 0, "0"},
         "2",
         "1",
         1},
        {"4x^2 + 2 by 2", {{2, 0, 4}}, {{2}}, 0, {{1, 0, 2}, 2, "2"}, kZero, "2", "0", 0},
        {"5 by an empty location", {{5}}, kEmpty, 0, {{}, 0, "U"}, kZero, "0", "Z", 0},
        {"empty by empty", kEmpty, kEmpty, 0, {{}, 0, "I"}, kZero, "Z", "Z", 0},
        {"x + 1 by a constant 0 tagged with its degree",
         {{1, 1}},
         {{0}},
         0,
         {{}, 0, "U"},
         kZero,
         "1",
         "Z",
         0},
        {"x + 1 by x^2", {{1, 1}}, {{0, 0, 1}}, 1, kEmptyLocation, kEmptyLocation, "1", "2", 2},
        {"equal degrees: constant quotient, remainder of degree 4",
         {{0, 1, 0, 0, 0, 2}},
         {{1, 0, 0, 0, 0, 1}},
         0,
         {{2}, 0, "0"},
         {{-2, 1, 0, 0, 0, 0}, 4, "4"},
         "5",
         "5",
         5},
        // (x^2 + x) - x^2: the x^2 term cancelled but the degree is still 2.
        {"by x with a cancelled x^2 term: synthetic division",
         {{2, 3, 1}},
         {{0, 1, 0}},
         0,
         {{3, 1}, 1, "1"},
         {{2}, 0, "0"},
         "2",
         "2",
         2},
        {"by 2x + 1 with a cancelled x^2 term: long division",
         {{1, 3, 2}},
         {{1, 2, 0}},
         0,
         {{1, 1}, 1, "1"},
         {{0, 0, 0}, 0, "0"},
         "2",
         "2",
         2},
        {"by 3 with a cancelled x term: constant division",
         {{3, 6}},
         {{3, 0}},
         0,
         {{1, 2}, 1, "1"},
         kZero,
         "1",
         "1",
         1},
        {"by a divisor whose terms all cancelled",
         {{1, 1}},
         {{0, 0, 0}},
         0,
         {{}, 0, "U"},
         kZero,
         "1",
         "2",
         2},
        {"x by x^2 with a cancelled x^3 term",
         {{0, 1}},
         {{0, 0, 1, 0}},
         1,
         kEmptyLocation,
         kEmptyLocation,
         "1",
         "3",
         3},
    };
    for (const DivisionCase& c : cases) {
        PolynomialStore store;
        Put(store, 1, c.dividend);
        Put(store, 2, c.divisor);
        // Quotient and remainder start with old values, so a refusal must clear both locations and
        // a short result must not keep an 8.
        Put(store, 3, {{8, 8, 8}});
        Put(store, 4, {{8, 8, 8}});
        // Kept because division may retag its operands but must leave their coefficients alone;
        // both tables are compared with this copy at the end.
        const PolynomialStore before = store;
        EXPECT_EQ(DividePolynomials(store, 1, 2, 3, 4), c.status) << c.name;
        ExpectLocation(store, 3, c.quotient, c.name + ": quotient");
        ExpectLocation(store, 4, c.remainder, c.name + ": remainder");
        EXPECT_EQ(store.LocationTag[1], c.dividendTag) << c.name;
        EXPECT_EQ(store.LocationTag[2], c.divisorTag) << c.name;
        // For the divisor {0, 1, 0} the division works with degree 1, yet the stored degree must
        // still be 2 afterwards.
        EXPECT_EQ(store.DegreeTable[2], c.divisorDegree) << c.name;
        EXPECT_EQ(store.CoefficientTable[1], before.CoefficientTable[1]) << c.name;
        EXPECT_EQ(store.CoefficientTable[2], before.CoefficientTable[2]) << c.name;
    }
}

// The remainder comes back as the return value and is not written to a location; only the quotient
// is stored. The divisor is x + b0 with leading coefficient 1, as the second operand below shows.
TEST(DivideByLinear, QuotientAndRemainder) {
    struct Case {
        std::string name;
        Coefficients dividend;
        double b0;
        Expected quotient;
        double remainder;
    };
    // Each remainder equals the dividend's value at -b0. For x^2 + 1 by x + 2 the steps are 1,
    // then 0 - 2 * 1 = -2, then 1 - 2 * (-2) = 5: quotient x - 2, remainder 5.
    const std::vector<Case> cases = {
        {"x^3 - 6x^2 + 11x - 6 by x - 1", {-6, 11, -6, 1}, -1, {{6, -5, 1}, 2, "2"}, 0.0},
        {"2x + 3 by x + 1", {3, 2}, 1, {{2}, 0, "0"}, 1.0},
        {"x^2 + 1 by x + 2", {1, 0, 1}, 2, {{-2, 1}, 1, "1"}, 5.0},
    };
    for (const Case& c : cases) {
        PolynomialStore store;
        Put(store, 1, {c.dividend});
        Put(store, 2, {{c.b0, 1}});
        EXPECT_EQ(DivideByLinear(store, 1, 2, 3), c.remainder) << c.name;
        ExpectLocation(store, 3, c.quotient, c.name);
    }
}

// ---------------------------------------------------------------------------------------------
// Power

// The coefficients of (x^2 + 1)^50 by Pascal's rule: C(50, k) at the power 2k.
Coefficients SquarePlusOneToThe50th() {
    // Row 0 of the triangle; each pass of the loop builds row n from the one before.
    std::vector<double> row = {1};
    for (int n = 1; n <= 50; ++n) {
        std::vector<double> next(n + 1, 1.0);
        // The two ends keep the 1 they were created with, so k - 1 and k stay inside the previous
        // row. The largest entry, C(50, 25), is about 1.26e14 and below 2^53, so the sums are
        // exact and can be compared with ==.
        for (int k = 1; k < n; ++k) next[k] = row[k - 1] + row[k];
        row = next;
    }
    Coefficients result(101, 0.0);
    // The powers of x^2 fill even places only; odd places keep their 0.
    for (int k = 0; k <= 50; ++k) result[2 * k] = row[k];
    return result;
}

TEST(RaisePolynomialToPower, Table) {
    struct Case {
        std::string name;
        Operand source;
        double power;
        Expected result;
        std::string sourceTag;
    };
    // Constants take any real power, so 2^0.5 and 2^-2 are valid. 0.5^1100 is 2^-1100, below the
    // smallest positive double 2^-1074, so it becomes 0 and is tagged "Z". The zero polynomial
    // gives "I" for power 0 and "U" for a negative power.
    const std::vector<Case> cases = {
        {"(x + 1)^2", {{1, 1}}, 2, {{1, 2, 1}, 2, "2"}, "1"},
        {"(x + 1)^3", {{1, 1}}, 3, {{1, 3, 3, 1}, 3, "3"}, "1"},
        {"(x^2 + 1)^0 is the constant 1", {{1, 0, 1}}, 0, {{1}, 0, "0"}, "2"},
        {"(x^2 + 1)^1 is a copy", {{1, 0, 1}}, 1, {{1, 0, 1}, 2, "2"}, "2"},
        {"(x^2 + 1)^50 reaches degree 100",
         {{1, 0, 1}},
         50,
         {SquarePlusOneToThe50th(), 100, "100"},
         "2"},
        {"(x^3)^33 has degree 99", {Term(3, 1)}, 33, {Term(99, 1), 99, "99"}, "3"},
        {"2^0.5", {{2}}, 0.5, {{std::pow(2.0, 0.5)}, 0, "0"}, "0"},
        {"2^-2", {{2}}, -2, {{0.25}, 0, "0"}, "0"},
        {"0.5^-1000", {{0.5}}, -1000, {{std::ldexp(1.0, 1000)}, 0, "0"}, "0"},
        {"0.5^1100 underflows to the zero polynomial", {{0.5}}, 1100, {{0}, 0, "Z"}, "0"},
        {"(-2)^3", {{-2}}, 3, {{-8}, 0, "0"}, "0"},
        {"empty^2", kEmpty, 2, kZero, "Z"},
        {"empty^0 is indeterminate", kEmpty, 0, {{}, 0, "I"}, "Z"},
        {"0^-1 is undefined", kZeroOperand, -1, {{}, 0, "U"}, "Z"},
    };
    for (const Case& c : cases) {
        PolynomialStore store;
        Put(store, 1, c.source);
        // Locations 2 and 3 hold longer polynomials than several of the results, so values left
        // from earlier contents would be seen. Location 2 is work space and must end empty, even
        // for powers 0 and 1.
        Put(store, 2, {{4, 4, 4}});
        Put(store, 3, {{4, 4, 4, 4}});
        RaisePolynomialToPower(store, 1, 2, 3, c.power);
        ExpectLocation(store, 3, c.result, c.name);
        ExpectLocation(store, 2, kEmptyLocation, c.name + ": work");
        EXPECT_EQ(store.LocationTag[1], c.sourceTag) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Substitute

TEST(SubstitutePolynomial, Table) {
    struct Case {
        std::string name;
        Coefficients f, g;
        std::int16_t status;
        Expected result;
    };
    // x - 1 into x^3 + 2x + 1 gives (x^3 - 3x^2 + 3x - 1) + (2x - 2) + 1 = x^3 - 3x^2 + 5x - 2. In
    // the last case (2x^10)^10 = 1024x^100 just fits the table.
    const std::vector<Case> cases = {
        {"x + 1 into x^2", {0, 0, 1}, {1, 1}, 0, {{1, 2, 1}, 2, "2"}},
        {"x - 1 into x^3 + 2x + 1 (x^2 term skipped)",
         {1, 2, 0, 1},
         {-1, 1},
         0,
         {{-2, 5, -3, 1}, 3, "3"}},
        {"degree 10 into degree 11 is refused", Term(11, 1), Term(10, 1), 1, kEmptyLocation},
        {"degree 10 into degree 10 gives 100",
         Plus(Term(10, 1), {1}),
         Term(10, 2),
         0,
         {Plus(Term(100, 1024), {1}), 100, "100"}},
    };
    for (const Case& c : cases) {
        PolynomialStore store;
        Put(store, 1, {c.f});
        Put(store, 2, {c.g});
        Put(store, 3, {{6, 6}});
        Put(store, 4, {{6, 6}});
        // Location 11 is not passed to the routine, yet the routine uses it as a further work
        // location. It is filled here so that the check below notices if it is not emptied.
        Put(store, 11, {{6, 6}});
        EXPECT_EQ(SubstitutePolynomial(store, 1, 2, 3, 4), c.status) << c.name;
        ExpectLocation(store, 3, c.result, c.name);
        ExpectLocation(store, 4, kEmptyLocation, c.name + ": scratch");
        ExpectLocation(store, 11, kEmptyLocation, c.name + ": location 11");
    }
}

// ---------------------------------------------------------------------------------------------
// Evaluate and the power bound

TEST(EvaluatePolynomial, Table) {
    struct Case {
        Operand p;
        double x, value;
    };
    // The third case includes a skipped power and a negative x: 4 + 2 + 0 - 16 = -10. The values
    // are exactly representable, which allows the comparison with ==. An empty location evaluates
    // to 0.
    const std::vector<Case> cases = {
        {{{-1, 0, 1}}, 3, 8},           {{{5}}, 100, 5}, {{{4, -1, 0, 2}}, -2, -10}, {kEmpty, 7, 0},
        {{{0.5, 0, 0, 0, 1}}, 2, 16.5},
    };
    for (const Case& c : cases) {
        PolynomialStore store;
        Put(store, 5, c.p);
        EXPECT_EQ(EvaluatePolynomial(store, 5, c.x), c.value) << "at x = " << c.x;
    }
}

TEST(PowerBound, Table) {
    // The power at which 2 reaches 1e308, about 1023.15. The operations are written in this order
    // because the result is compared bit for bit.
    const double byTwo = std::fabs(std::log(10.0) * 308.0 / std::log(2.0));
    struct Case {
        std::string name;
        Operand f;
        double bound;
        std::string tag;
    };
    // For a constant the bound comes from the logarithm of its size, so 2, 0.5 and -2 share one
    // bound. For 1 and -1 that logarithm is 0 and cannot be a divisor, so they get 1e308, as does
    // 0. The bound is not cut to a whole number here: degree 3 gives 33.33.
    const std::vector<Case> cases = {
        {"x^2 + 1", {{1, 0, 1}}, 50, "2"},
        {"x^3", {Term(3, 1)}, 100.0 / 3.0, "3"},
        {"x, the lowest degree bounded by 100 / n", {Term(1, 1)}, 100, "1"},
        {"2", {{2}}, byTwo, "0"},
        {"0.5", {{0.5}}, byTwo, "0"},
        {"-2", {{-2}}, byTwo, "0"},
        {"1", {{1}}, 1e308, "0"},
        {"-1", {{-1}}, 1e308, "0"},
        {"a constant 0 becomes the zero polynomial", {{0}}, 1e308, "Z"},
        {"an empty location becomes the zero polynomial", kEmpty, 1e308, "Z"},
    };
    for (const Case& c : cases) {
        PolynomialStore store;
        Put(store, 1, c.f);
        EXPECT_EQ(PowerBound(store, 1), c.bound) << c.name;
        // Asking for the bound can change the location: a constant 0 or an empty location is
        // retagged "Z".
        EXPECT_EQ(store.LocationTag[1], c.tag) << c.name;
    }
    EXPECT_GT(byTwo, 1023.15);
    EXPECT_LT(byTwo, 1023.16);
}

// ---------------------------------------------------------------------------------------------
// The order of every product and sum, written out step by step. Each input is chosen so that
// another order (or a fused multiply-add) rounds differently; the check against that other
// order proves the input tells them apart.

constexpr double kBig = 1e16;  // 1e16 + 1 is not a double: adding 1 rounds back to 1e16

TEST(RoundingOrder, MultiplyAccumulatesFromTheHighestPowers) {
    // The x^2 coefficient is where the order shows. The bracket gives 1e16 + 1 = 1e16, and adding
    // -1e16 leaves 0; from the left, -1e16 + 1e16 = 0 and the 1 survives.
    const double a0 = -kBig, a1 = kBig, a2 = 1, b0 = 1, b1 = 1, b2 = 1;
    PolynomialStore store;
    Put(store, 1, {{a0, a1, a2}});
    Put(store, 2, {{b0, b1, b2}});
    ASSERT_EQ(MultiplyPolynomials(store, 1, 2, 3), 0);
    // The brackets carry the test: each sum starts with the highest power of the first factor, and
    // the term with a0 comes last.
    const Coefficients expected = {a0 * b0, a0 * b1 + (a1 * b0), a0 * b2 + (a1 * b1 + (a2 * b0)),
                                   a1 * b2 + (a2 * b1), a2 * b2};
    ExpectLocation(store, 3, {expected, 4, "4"}, "product");
    EXPECT_NE(expected[2], (a0 * b2 + a1 * b1) + a2 * b0);
}

TEST(RoundingOrder, ProductAndSumAreRoundedSeparately) {
    // (1 + 2^-30)^2 rounds to 1 + 2^-29; a fused multiply-add would keep the 2^-60.
    const double a0 = 1 + std::ldexp(1.0, -30), a1 = 1, b0 = -(1 + std::ldexp(1.0, -29)), b1 = a0;
    PolynomialStore store;
    Put(store, 1, {{a0, a1}});
    Put(store, 2, {{b0, b1}});
    ASSERT_EQ(MultiplyPolynomials(store, 1, 2, 3), 0);
    // Held in its own variable to mark the separate rounding: the product becomes 1 + 2^-29, and
    // adding b0 gives exactly 0, where the fused form gives 2^-60.
    const double product = a0 * b1;
    const double sum = product + a1 * b0;
    EXPECT_EQ(store.CoefficientTable[3][1], sum);
    EXPECT_NE(sum, std::fma(a0, b1, a1 * b0));
}

TEST(RoundingOrder, PowerRepeatsTheProductOrder) {
    // (x^2 + 1e8 x + 1)^2: the x^2 coefficient adds 1, then 1e16, then 1.
    const double s0 = 1, s1 = 1e8, s2 = 1;
    PolynomialStore store;
    Put(store, 1, {{s0, s1, s2}});
    RaisePolynomialToPower(store, 1, 2, 3, 2);
    // The middle term absorbs both ones: 1e16 + 1 rounds back to 1e16 each time. Adding the ones
    // together first would give 1e16 + 2, which a double can hold, so the check below tells the
    // orders apart.
    const Coefficients expected = {s0 * s0, s0 * s1 + (s1 * s0), s0 * s2 + (s1 * s1 + (s2 * s0)),
                                   s1 * s2 + (s2 * s1), s2 * s2};
    ExpectLocation(store, 3, {expected, 4, "4"}, "square");
    EXPECT_NE(expected[2], (s0 * s2 + s2 * s0) + s1 * s1);
}

TEST(RoundingOrder, SubstitutionAddsTheTermsOfFInAscendingPowers) {
    // f = -x^2 + 1e8 x + 1, g = x + 1e8: the constant adds 1, then 1e16, then -1e16.
    const double f0 = 1, f1 = 1e8, f2 = -1, g0 = 1e8, g1 = 1;
    PolynomialStore store;
    Put(store, 1, {{f0, f1, f2}});
    Put(store, 2, {{g0, g1}});
    ASSERT_EQ(SubstitutePolynomial(store, 1, 2, 3, 4), 0);
    // The coefficients of g squared, formed in the product order tested above.
    const double t0 = g0 * g0, t1 = g0 * g1 + (g1 * g0), t2 = g1 * g1;
    // The constant term goes 0 + 1, then 1e16 + 1 = 1e16, then minus 1e16, ending at 0. Taking the
    // two large terms first would leave 1. The 0.0 stands for the cleared result that the terms
    // are added to.
    const Coefficients expected = {f2 * t0 + (f1 * g0 + (0.0 + f0)), f2 * t1 + (f1 * g1 + 0.0),
                                   f2 * t2 + 0.0};
    ExpectLocation(store, 3, {expected, 2, "2"}, "f[g(x)]");
    EXPECT_NE(expected[0], f0 + (f1 * g0 + f2 * t0));
}

TEST(RoundingOrder, EvaluationAddsBeforeItMultiplies) {
    const double c0 = kBig, c1 = 1, c2 = 1, x = 1;
    PolynomialStore store;
    Put(store, 1, {{c0, c1, c2}});
    // The steps give 1, then (1 + 1) * 1 = 2, and c0 + 2 is exact. Adding power by power from c0
    // loses each 1 in turn and stays at 1e16.
    double acc = 0.0;
    acc = (c2 + acc) * x;
    acc = (c1 + acc) * x;
    EXPECT_EQ(EvaluatePolynomial(store, 1, x), c0 + acc);
    EXPECT_NE(c0 + acc, (c0 + c1 * x) + c2 * x * x);
}

TEST(RoundingOrder, LongDivisionEliminatesFromTheTop) {
    // (x^2 + 0.1x) / (3x + 1): the remainder keeps a rounding residue at the power 1.
    const double a1 = 0.1, a2 = 1, b0 = 1, b1 = 3;
    PolynomialStore store;
    Put(store, 1, {{0, a1, a2}});
    Put(store, 2, {{b0, b1}});
    ASSERT_EQ(DividePolynomials(store, 1, 2, 3, 4), 0);
    const double q1 = a2 / b1;
    const double s2 = a2 - q1 * b1;
    // Changed twice, once for each quotient term: first q1 * b0 is taken off, then q0 * b1. The
    // second step would give 0 in exact arithmetic but leaves a small residue here.
    double s1 = a1 - q1 * b0;
    const double q0 = s1 / b1;
    s1 = s1 - q0 * b1;
    const double s0 = 0.0 - q0 * b0;
    ExpectLocation(store, 3, {{q0, q1}, 1, "1"}, "quotient");
    // The tag says degree 0, yet the table still holds s1 and s2 above it. These residues are kept
    // as they are, so code that reads the remainder has to go by its degree.
    ExpectLocation(store, 4, {{s0, s1, s2}, 0, "0"}, "remainder");
    EXPECT_NE(s1, 0.0);
}

// ---------------------------------------------------------------------------------------------
// Overflow: any value that leaves the range of a double raises error 6. The program ends then,
// saving what the store holds, so no half-computed location may be left looking like a
// polynomial: every location the routine writes is empty (untagged) after the error.

TEST(Overflow, EveryRoutineRaisesTheOverflowError) {
    struct Case {
        std::string name;
        Coefficients f, g;  // no g: location 2 holds the zero polynomial and is not read
        // A plain function pointer is enough because the lambdas capture nothing; the store is
        // handed in for each run.
        void (*run)(PolynomialStore&);
        // The locations the routine writes, work locations included. Evaluation returns a number
        // and lists none.
        std::vector<int> leftEmpty;
    };
    // Inputs are finite and only a result passes about 1.8e308. Two values of 1.7e308 add up to
    // 3.4e308. In the synthetic case the quotient starts with 1e300 and the next step needs 1e300
    // * 1e300. Evaluation fails at 1e300 * 1e10.
    const std::vector<Case> cases = {
        {"sum", {1.7e308}, {1.7e308}, [](PolynomialStore& s) { AddPolynomials(s, 1, 2, 3); }, {3}},
        {"difference",
         {-1.7e308},
         {1.7e308},
         [](PolynomialStore& s) { SubtractPolynomials(s, 1, 2, 3); },
         {3}},
        {"product",
         {0, 1e200},
         {1e200},
         [](PolynomialStore& s) { MultiplyPolynomials(s, 1, 2, 3); },
         {3}},
        {"division by a tiny constant",
         {1e300},
         {1e-300},
         [](PolynomialStore& s) { DividePolynomials(s, 1, 2, 3, 4); },
         {3, 4}},
        {"long division by a tiny leading coefficient",
         {0, 0, 1e300},
         {1, 0, 1e-300},
         [](PolynomialStore& s) { DividePolynomials(s, 1, 2, 3, 4); },
         {3, 4}},
        {"synthetic division",
         {0, 1e300, 1e300},
         {-1e300, 1},
         [](PolynomialStore& s) { DividePolynomials(s, 1, 2, 3, 4); },
         {3, 4}},
        {"power of a polynomial",
         {1, 1e200},
         {},
         [](PolynomialStore& s) { RaisePolynomialToPower(s, 1, 2, 3, 2); },
         {2, 3}},
        {"power of a constant",
         {10},
         {},
         [](PolynomialStore& s) { RaisePolynomialToPower(s, 1, 2, 3, 400); },
         {2, 3}},
        {"substitution",
         {0, 0, 1},
         {1, 1e200},
         [](PolynomialStore& s) { SubstitutePolynomial(s, 1, 2, 3, 4); },
         {3, 4, 11}},
        {"evaluation",
         {0, 0, 1e300},
         {},
         [](PolynomialStore& s) { EvaluatePolynomial(s, 1, 1e10); },
         {}},
    };
    for (const Case& c : cases) {
        PolynomialStore store;
        Put(store, 1, {c.f});
        Put(store, 2, {c.g});
        try {
            c.run(store);
            // Reached only if the routine returned, so an infinity stored without an error counts
            // as a failure.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.Number(), kErrorOverflow) << c.name;
        }
        // Runs after the catch, so it sees the store just as the exception left it. Only the tag
        // is checked, because an untagged location is not taken for a polynomial, whatever its
        // coefficients are.
        for (int location : c.leftEmpty) {
            EXPECT_EQ(store.LocationTag[location], "") << c.name << ": location " << location;
        }
    }
}

}  // namespace
}  // namespace kaldex
