/*
 * Checks differentiation and integration of polynomials, which read one location of a
 * PolynomialStore and write their result to another. The table tests build a store, keep a copy of
 * it, run the operation and compare the destination's coefficients, degree and tag with the
 * expected ones, then the source with the copy. Separate tests cover an integral refused for its
 * degree and a derivative whose coefficient leaves the range of a double.
 */
#include "calculus/Calculus.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "store/RunTimeError.h"

namespace kaldex {
namespace {

using Coefficients = std::vector<double>;  // from power 0 upwards

// c needs at least one coefficient, because the degree is its size less one. The loop writes
// c.size() entries and no more, so the location is cleared first.
void Put(PolynomialStore& store, int location, const Coefficients& c, const std::string& tag) {
    ClearLocation(store, location);
    for (std::size_t k = 0; k < c.size(); ++k) store.CoefficientTable[location][k] = c[k];
    store.DegreeTable[location] = static_cast<std::int16_t>(c.size() - 1);
    store.LocationTag[location] = tag;
}

Coefficients Monomial(int power, double coefficient) {
    Coefficients c(power + 1, 0.0);
    c[power] = coefficient;
    return c;
}

// Pads c with zeros to a full row, so that comparing rows also covers the powers above the
// result's degree: a 9 left there by StoreWith fails the test.
std::array<double, kMaxDegree + 1> Table(const Coefficients& c) {
    std::array<double, kMaxDegree + 1> table{};
    for (std::size_t k = 0; k < c.size(); ++k) table[k] = c[k];
    return table;
}

// A store whose destination holds an older, longer polynomial, so a result that forgets to clear
// it shows.
PolynomialStore StoreWith(const std::optional<Coefficients>& f, int destination) {
    PolynomialStore store;
    // The single coefficient 0 is tagged "Z", while {5} has degree 0 and takes its tag from
    // DegreeTag(0). Without f, location 1 stays as a new store has it.
    if (f) Put(store, 1, *f, f->size() == 1 && (*f)[0] == 0.0 ? "Z" : DegreeTag(f->size() - 1));
    Put(store, destination, {9, 9, 9, 9, 9, 9}, "5");
    return store;
}

struct Case {
    const char* name;
    std::optional<Coefficients> f;  // nullopt: location 1 empty
    Coefficients result;
    std::string tag;
};

TEST(DifferentiatePolynomial, Table) {
    const std::vector<Case> cases = {
        {"3x^2 + 2x + 1", Coefficients{1, 2, 3}, {2, 6}, "1"},
        {"a constant", Coefficients{5}, {0}, "Z"},
        {"the zero polynomial", Coefficients{0}, {0}, "Z"},
        {"an empty location", std::nullopt, {0}, "Z"},
        {"x - 7 gives the constant 1", Coefficients{-7, 1}, {1}, "0"},
        {"-.5x^3 with gaps", Coefficients{4, 0, 0, -.5}, {0, 0, -1.5}, "2"},
        {"x^100", Monomial(100, 1.0), Monomial(99, 100.0), "99"},
    };
    for (const Case& c : cases) {
        PolynomialStore store = StoreWith(c.f, 2);
        const PolynomialStore before = store;
        DifferentiatePolynomial(store, 1, 2);
        EXPECT_EQ(store.CoefficientTable[2], Table(c.result)) << c.name;
        EXPECT_EQ(store.DegreeTable[2], static_cast<int>(c.result.size()) - 1) << c.name;
        EXPECT_EQ(store.LocationTag[2], c.tag) << c.name;
        EXPECT_EQ(store.LocationTag[1], before.LocationTag[1]) << c.name << ": f is only read";
        EXPECT_EQ(store.CoefficientTable[1], before.CoefficientTable[1]) << c.name;
    }
}

TEST(IntegratePolynomial, Table) {
    const std::vector<Case> cases = {
        {"6x + 2", Coefficients{2, 6}, {0, 2, 3}, "2"},
        {"a constant", Coefficients{5}, {0, 5}, "1"},
        {"the zero polynomial", Coefficients{0}, {0}, "Z"},
        {"an empty location", std::nullopt, {0}, "Z"},
        {"x^2 divides by 3 as a double", Coefficients{0, 0, 1}, {0, 0, 0, 1.0 / 3.0}, "3"},
        {"x^99 reaches degree 100", Monomial(99, 1.0), Monomial(100, 1.0 / 100.0), "100"},
    };
    for (const Case& c : cases) {
        PolynomialStore store = StoreWith(c.f, 3);
        const PolynomialStore before = store;
        EXPECT_EQ(IntegratePolynomial(store, 1, 3), 0) << c.name;
        EXPECT_EQ(store.CoefficientTable[3], Table(c.result)) << c.name;
        EXPECT_EQ(store.DegreeTable[3], static_cast<int>(c.result.size()) - 1) << c.name;
        EXPECT_EQ(store.LocationTag[3], c.tag) << c.name;
        EXPECT_EQ(store.LocationTag[1], before.LocationTag[1]) << c.name << ": f is only read";
        EXPECT_EQ(store.CoefficientTable[1], before.CoefficientTable[1]) << c.name;
    }
}

TEST(IntegratePolynomial, DegreeHundredIsRefusedAndChangesNothing) {
    // The integral would have degree 101. The destination still holds the six nines of StoreWith,
    // so comparing the whole tables also shows that it was not cleared before the refusal.
    PolynomialStore store = StoreWith(Monomial(100, 2.0), 3);
    const PolynomialStore before = store;
    EXPECT_EQ(IntegratePolynomial(store, 1, 3), 1);
    EXPECT_EQ(store.CoefficientTable, before.CoefficientTable);
    EXPECT_EQ(store.DegreeTable, before.DegreeTable);
    EXPECT_EQ(store.LocationTag, before.LocationTag);
}

TEST(DifferentiatePolynomial, CoefficientBeyondDoubleRangeIsOverflow) {
    // The derivative's coefficient is 2 x 1e308 = 2e308, above the largest double of about
    // 1.8e308, though the source coefficient itself fits.
    PolynomialStore store = StoreWith(Coefficients{0, 0, 1e308}, 2);
    try {
        DifferentiatePolynomial(store, 1, 2);
        FAIL() << "2 x 1e308 was stored";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number(), kErrorOverflow);
    }
}

}  // namespace
}  // namespace kaldex
