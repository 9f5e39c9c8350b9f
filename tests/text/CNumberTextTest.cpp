/*
 * Checks the C-style text of numbers and polynomials from three sides: tables of exact strings,
 * random doubles read back through strtod, and polynomial text read back through
 * ReadTypedPolynomial. Together they hold the text to two rules: it loses no bit of a nonzero
 * finite double, and the typed-line reader accepts it.
 */
#include "text/CNumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "store/RunTimeError.h"
#include "text/TypedPolynomial.h"

namespace kaldex {
namespace {

TEST(CNumberText, Table) {
    struct Case {
        double value;
        const char* text;
    };
    // Plain digits run from 1e-4 up to below 1e16, and an exponent of at least two digits takes
    // over outside that: 1e15 is written in full, 1e16 as 1e+16. Negative zero loses its sign.
    const Case cases[] = {
        {0.5, "0.5"},
        {-0.0, "0"},
        {0.0, "0"},
        {1e20, "1e+20"},
        {-1.25e-7, "-1.25e-07"},
        {0.1 + 0.2, "0.30000000000000004"},
        {100, "100"},
        {123456789012345680, "1.2345678901234568e+17"},
        {1e15, "1000000000000000"},
        {1e16, "1e+16"},
        {1e-5, "1e-05"},
        {1e-4, "0.0001"},
        {0.001, "0.001"},
        {-2.5, "-2.5"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {4.9e-324, "5e-324"},
        {1.5e300, "1.5e+300"},
    };
    for (const Case& c : cases) EXPECT_EQ(CNumberText(c.value), c.text) << c.value;
    EXPECT_THROW(CNumberText(INFINITY), RunTimeError);
    EXPECT_THROW(CNumberText(NAN), RunTimeError);
}

TEST(CNumberText, ReadsBackAsTheSameDouble) {
    std::mt19937_64 random(35);
    for (int k = 0; k < 20000; ++k) {
        const double value = std::bit_cast<double>(random());
        // Random bits also form NaNs and infinities, which CNumberText throws on. Zero is left out
        // because -0.0 is written "0" and would read back with another sign bit.
        if (!std::isfinite(value) || value == 0.0) continue;
        const std::string text = CNumberText(value);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr)),
                  std::bit_cast<std::uint64_t>(value))
            << text;
        // Python's float() and awk's strtod both read it.
        EXPECT_EQ(text.find_first_not_of("-0123456789.e+"), std::string::npos) << text;
    }
}

TEST(CDecimalText, DigitsAndExponentsBeyondADouble) {
    struct Case {
        bool negative;
        const char* digits;
        long exponent;
        const char* text;
    };
    // The exponent belongs to the first digit, as if a point followed it: "1234" with 1 is 1.234 *
    // 10^1, so 12.34, and "25" with -1 is 0.25. Trailing zeros go, and a zero drops both sign and
    // exponent.
    const Case cases[] = {
        {false, "1", 600, "1e+600"}, {true, "1414213562373095", 0, "-1.414213562373095"},
        {false, "0", 5, "0"},        {true, "0", 0, "0"},
        {false, "25", -1, "0.25"},   {false, "5", -324, "5e-324"},
        {false, "12", 2, "120"},     {true, "4940656458412465", -324, "-4.940656458412465e-324"},
        {false, "100", 0, "1"},      {false, "1234", 1, "12.34"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDecimalText(c.negative, c.digits, c.exponent), c.text) << c.digits;
}

TEST(CPolynomialText, ExplicitProductsThatReadBackUnchanged) {
    struct Case {
        std::vector<double> coefficients;  // power 0 first
        const char* text;
    };
    const std::vector<Case> cases = {
        {{1, -2, 3}, "3*x^2 - 2*x + 1"},
        {{0, 1}, "x"},
        {{0, -1}, "-x"},
        {{-0.0, 0}, "0"},
        {{0.5, 0, 0, -1}, "-x^3 + 0.5"},
        {{0, 1.5e20, -1}, "-x^2 + 1.5e+20*x"},
        {{-1.25e-7, 0.1 + 0.2}, "0.30000000000000004*x - 1.25e-07"},
        {{-1, 0, -0.0, 2}, "2*x^3 - 1"},
    };
    for (const Case& c : cases) {
        const std::string text = CPolynomialText(c.coefficients);
        EXPECT_EQ(text, c.text);
        // The screen's reader takes it back to the same doubles.
        const TypedPolynomial typed = ReadTypedPolynomial(text);
        ASSERT_EQ(typed.outcome, TypedPolynomial::Outcome::Read) << text;
        // Compares by value, so a -0.0 that was left out of the text matches the 0 read back.
        for (std::size_t k = 0; k < c.coefficients.size(); ++k)
            EXPECT_EQ(typed.coefficients[k], c.coefficients[k]) << text << " power " << k;
    }
    // Coefficients given as strings keep all their digits: as a double, the second would be
    // written 1e+17.
    const std::vector<std::string> integers = {"-30000000000000004", "100000000000000000"};
    EXPECT_EQ(CPolynomialText(integers), "100000000000000000*x - 30000000000000004");
}

}  // namespace
}  // namespace kaldex
