#include "text/TypedPolynomial.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "files/ExportText.h"
#include "support/DecimalRounding.h"
#include "support/ExactPolynomials.h"
#include "text/NearestDouble.h"
#include "text/PolynomialText.h"
#include "text/PolynomialTextCases.h"

namespace kaldex {
namespace {

using Outcome = TypedPolynomial::Outcome;

// The coefficients read, c0 up to the highest power named.
std::vector<double> ReadCoefficients(const TypedPolynomial& read) {
    return {read.coefficients.begin(), read.coefficients.begin() + read.degree + 1};
}

std::vector<double> PowerAlone(int power, double coefficient) {
    std::vector<double> c(static_cast<std::size_t>(power) + 1, 0.0);
    c.back() = coefficient;
    return c;
}

TEST(ReadTypedPolynomial, Table) {
    struct Case {
        std::string line;
        std::vector<double> coefficients;  // c0 upwards; empty when refused or empty
        int column = 0;                    // of a refusal
        std::string expected = "";         // of a refusal
    };
    const std::string power = "a power from 0 to 100";
    const std::string range = "a number within range";
    const std::string sign = "+ or - and another term";
    const std::string term = "a number or x";
    const std::string exponent = "the exponent's digits";
    const std::string beforeNumber = "+, -, * or / before this number";
    const std::string powerOfPower = "brackets around a power raised to a power";
    const std::string degree = "a degree of 100 at most";
    const std::string bracket = "a closing bracket";
    const std::string nonConstant = "a number to divide by, not a polynomial";
    const std::string zero = "a divisor other than 0";
    const std::string deep = "brackets nested 100 deep at most";
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '(') + "x" +
               std::string(static_cast<std::size_t>(depth), ')');
    };
    const Case cases[] = {
        {"3x^2 - 2x + 1", {1, -2, 3}},
        {"x^3 - 2x + 1", {1, -2, 0, 1}},
        {"x", {0, 1}},
        {"-x", {0, -1}},
        {"- x^2 + .5", {.5, 0, -1}},
        {"2*x^2", {0, 0, 2}},
        {"x**3", {0, 0, 0, 1}},
        {"1.5D+20x^2", {0, 0, 1.5E20}},
        {"3x^2+2x^2", {0, 0, 5}},
        {"x^100", PowerAlone(100, 1)},
        {"x^101", {}, 3, power},
        {"x^0100", PowerAlone(100, 1)},
        {"x^99999999999999999999", {}, 3, power},
        {"2x^", {}, 4, power},
        {"x^-1", {}, 3, power},
        {"1e400x", {}, 1, range},
        {"1.7976931348623157D+308x", {0, 1.7976931348623157E308}},
        {"1e308x + 1e308x", {}, 8, range},
        // Refused at the last term that names the power beyond range, not at the last term.
        {"1e308x + 1e308x + 1", {}, 8, range},
        // Blanks (tabs too) between the parts of a term, a capital X, and powers named with a
        // zero.
        {"  2 * X ^ 2 +x** 3 ", {0, 0, 2, 1}},
        {"\t2x\t+ 1\t", {1, 2}},
        {"x^0 + 0x^5", {1, 0, 0, 0, 0, 0}},
        {"2e-3x", {0, 2E-3}},
        {"2.5d-3x", {0, 2.5E-3}},
        {"5.", {5}},
        // The lines the export writes, with and without their quotes.
        {"-x^3+1.5*10^(+20)*x^2", {0, 0, 1.5E20, -1}},
        {"x^2-1.5*10^(-05)", {-1.5E-5, 0, 1}},
        {"2x+1*10^(+300)", {1E300, 2}},
        {"1.5*10^(+20)*x", {0, 1.5E20}},
        {"1*10^(-300)*x", {0, 1E-300}},
        {"1*10^(+20)", {1E20}},
        {"-3x+2", {2, -3}},
        {"0", {0}},
        {"-2.5", {-2.5}},
        {"5x^3-2x^2+x-7", {-7, 1, -2, 5}},
        {"4x^2", {0, 0, 4}},
        {"26.25x^20-25x^19-17.5x^13",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -17.5, 0, 0, 0, 0, 0, -25, 26.25}},
        {"Indeterminate", {}, 1, term},
        {"Undefined", {}, 1, term},
        {"\"-x^3+1.5*10^(+20)*x^2\"", {0, 0, 1.5E20, -1}},
        {" \"5x^3-2x^2+x-7\" ", {-7, 1, -2, 5}},
        {"1.5*10^20x", {0, 1.5E20}},
        {"\"x^2", {}, 5, "a closing double quote"},
        {"\"", {}, 2, "a closing double quote"},
        {"\"x\" 2", {}, 5, "the end of the line"},
        {"x\"", {}, 2, sign},
        // Other refusals, each at the column where reading stopped.
        {"x^2 x", {0, 0, 0, 1}},
        {"2 3", {}, 3, beforeNumber},
        {"3x2", {}, 3, beforeNumber},
        {"2**x", {}, 4, power},
        {"2*", {}, 3, term},
        {"x +", {}, 4, term},
        {".", {}, 2, "a digit"},
        {"2ex", {}, 3, exponent},
        {"1.5*10^(x", {}, 9, exponent},
        {"1.5*10^(+20*x", {}, 12, "a closing bracket"},
        // Expressions as written on paper: products with * or side by side, brackets, powers of
        // sums and numbers, division by constants left to right, repeated signs.
        {"(x-1)^3(x+2)", {-2, 5, -3, -1, 1}},
        {"2(x+1)^2 - 3", {-1, 4, 2}},
        {"3x(x-1)", {0, -3, 3}},
        {"x*x", {0, 0, 1}},
        {"x x", {0, 0, 1}},
        {"2 (x+1)", {2, 2}},
        {"(x+1) (x-1)", {-1, 0, 1}},
        {"(x-1)(x+1) - x^2", {-1, 0, 0}},
        {"x/2", {0, .5}},
        {"(x+1)/4", {.25, .25}},
        {"1/3x^2", {0, 0, 1.0 / 3}},
        {"x^2/3", {0, 0, 1.0 / 3}},
        {"2/3/4", {1.0 / 6}},
        {"2*-x", {0, -2}},
        {"x+-1", {-1, 1}},
        {"--x", {0, 1}},
        {"-2^2", {-4}},
        {"-x^2", {0, 0, -1}},
        {"x^(2)", {0, 0, 1}},
        {"(x^2+1)^0", {1}},
        {"2*10", {20}},
        {"2E3*10^5x", {0, 2E8}},
        {"1.5*10^(-20)*x", {0, 1.5E-20}},
        {"x*10^(-2)", {0, .01}},
        {"10^(300)", {1E300}},
        {"x^50*x^50", PowerAlone(100, 1)},
        {nested(100), {0, 1}},
        // Rounded once at the end: 0.1 squared in doubles would not give the double of 0.01.
        {"(x+0.1)^2", {.01, .2, 1}},
        {"(1e200x)^2/1e300", {0, 0, 1E100}},
        {"1e400x/1e300", {0, 1E100}},
        {"1e-400x", {0, 0}},
        {"1e308x + 1e308x - 1e308x", {0, 1E308}},
        {"2 3x", {}, 3, beforeNumber},
        {"1 000x", {}, 3, beforeNumber},
        {"x2", {}, 2, beforeNumber},
        {"(x+1)2", {}, 6, beforeNumber},
        {"x^2 3", {}, 5, beforeNumber},
        {"x^2^3", {}, 4, powerOfPower},
        {"x^2**3", {}, 4, powerOfPower},
        {"10^(2)^3", {}, 7, powerOfPower},
        {"2^(-1)", {}, 4, power},
        {"x^(-1)", {}, 4, power},
        {"(x+1)^101", {}, 7, power},
        {"(x^2)^51", {}, 7, degree},
        {"x^60*x^41", {}, 6, degree},
        {"1/(3x)", {}, 3, nonConstant},
        {"x/(x+1)", {}, 3, nonConstant},
        {"x/0", {}, 3, zero},
        {"x/(1-1)", {}, 3, zero},
        {nested(101), {}, 101, deep},
        {"(x+1", {}, 5, bracket},
        {"x)", {}, 2, sign},
        {"()", {}, 2, term},
        {"(1e200x)^2", {}, 1, range},
        {"x + (1e200x)^2", {}, 3, range},
        {"10^(99999999)", {}, 1, range},
        // The code page's ² is the power 2; ■ stands for a character it lacks and is read as
        // nothing at all.
        {"x\xFD - 1", {-1, 0, 1}},
        {"3X \xFD+x", {0, 1, 3}},
        {"x^2\xFD", {}, 4, powerOfPower},
        {"2\xFD", {4}},
        {"x\xFE + 1", {}, 2, sign},
        {"\xFE", {}, 1, term},
    };
    for (const Case& c : cases) {
        const TypedPolynomial read = ReadTypedPolynomial(c.line);
        if (c.expected.empty()) {
            ASSERT_EQ(read.outcome, Outcome::Read)
                << '"' << c.line << "\" refused at column " << read.column << ": " << read.expected;
            EXPECT_EQ(ReadCoefficients(read), c.coefficients) << '"' << c.line << '"';
            for (std::size_t k = c.coefficients.size(); k < read.coefficients.size(); ++k)
                EXPECT_EQ(read.coefficients[k], 0.0) << '"' << c.line << "\" power " << k;
        } else {
            ASSERT_EQ(read.outcome, Outcome::Refused) << '"' << c.line << '"';
            EXPECT_EQ(read.column, c.column) << '"' << c.line << '"';
            EXPECT_EQ(read.expected, c.expected) << '"' << c.line << '"';
        }
    }
    for (const char* empty : {"", "   ", "\"\"", " \" \" "})
        EXPECT_EQ(ReadTypedPolynomial(empty).outcome, Outcome::Empty) << '"' << empty << '"';
}

// The coefficients kept exact, as computed from the decimals typed before any rounding.
TEST(ReadTypedPolynomial, ExactCoefficients) {
    const std::string tenTo400 = "1" + std::string(400, '0');
    const struct {
        std::string line;
        std::vector<std::string> exact;  // c0 upwards
    } cases[] = {
        {"(x - 1/3)^3", {"-1/27", "1/3", "-1", "1"}},
        {"(1e8x + 1)^2", {"1", "200000000", "10000000000000000"}},
        {"(x+0.1)^2", {"1/100", "1/5", "1"}},
        {"2(x+1)^2 - 3", {"-1", "4", "2"}},
        {"1/3x^2", {"0", "0", "1/3"}},
        {"-2^2", {"-4"}},
        {"x+-1", {"-1", "1"}},
        {"1.5*10^(-20)*x", {"0", "3/200000000000000000000"}},
        {"2.50D-1x", {"0", "1/4"}},
        {"1e-400x", {"0", "1/" + tenTo400}},
        {"(x-1)(x-2)(x-3)(x-4)(x-5)(x-6)(x-7)(x-8)(x-9)(x-10)(x-11)(x-12)(x-13)(x-14)(x-15)"
         "(x-16)(x-17)(x-18)(x-19)(x-20)",
         test::ExpandedProductText(20)},
    };
    for (const auto& c : cases) {
        const TypedPolynomial read = ReadTypedPolynomial(c.line);
        ASSERT_EQ(read.outcome, Outcome::Read) << '"' << c.line << '"';
        std::vector<std::string> exact;
        for (const mpq_class& v : read.exact) exact.push_back(v.get_str());
        EXPECT_EQ(exact, c.exact) << '"' << c.line << '"';
        for (std::size_t k = 0; k < read.exact.size(); ++k)
            EXPECT_EQ(read.coefficients[k], NearestDouble(read.exact[k])) << '"' << c.line << '"';
    }
}

// Rounding to nearest, ties to even, at the top of the range and among the subnormals.
TEST(NearestDouble, RoundsOnceToNearest) {
    const double largest = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const mpq_class two53(mpz_class(1) << 53);
    const struct {
        mpq_class value;
        double nearest;
    } cases[] = {
        {mpq_class(1, 3), 1.0 / 3},
        {mpq_class(-2, 3), -2.0 / 3},
        {mpq_class(1, 10), 0.1},
        {two53 + 1, 9007199254740992.0},  // a tie, to the even neighbour below
        {two53 + 3, 9007199254740996.0},  // a tie, to the even neighbour above
        {two53 + mpq_class(3, 2), 9007199254740994.0},
        {mpq_class(largest), largest},
        {mpq_class(largest) * (1 + mpq_class(1, mpz_class(1) << 54)), largest},
        {mpq_class(largest) * (1 + mpq_class(1, mpz_class(1) << 53)),
         std::numeric_limits<double>::infinity()},
        {mpq_class(tiny), tiny},
        {mpq_class(tiny) / 2, 0.0},  // a tie with 0, which is even
        {mpq_class(tiny) * mpq_class(3, 4), tiny},
        {mpq_class(tiny) * mpq_class(5, 2), 2 * tiny},
        {mpq_class(0), 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(NearestDouble(c.value), c.nearest) << c.value.get_str();
}

// The words of a refusal: what was expected where; at ■ (a key the code page lacks, most often
// a superscript power) how to write a power; at a letter other than x, that the variable is x.
TEST(ReadTypedPolynomial, RefusalMessages) {
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        {"x^101", "Expected a power from 0 to 100 at column 3"},
        {"x +", "Expected a number or x at column 4"},
        {"x\xFE + 1", "Column 2 cannot be read: write powers as ^n"},
        {"2x^\xFE", "Column 4 cannot be read: write powers as ^n"},
        {"2y^2", "The variable is x, not y, at column 2"},
        {"x + T", "The variable is x, not T, at column 5"},
        {"2ey", "The variable is x, not y, at column 3"},
        {"x/(x+1)", "Expected a number to divide by, not a polynomial at column 3"},
        {"x2", "Expected +, -, * or / before this number at column 2"},
    };
    for (const auto& c : cases) {
        const TypedPolynomial read = ReadTypedPolynomial(c.line);
        ASSERT_EQ(read.outcome, Outcome::Refused) << '"' << c.line << '"';
        EXPECT_EQ(read.message, c.message) << '"' << c.line << '"';
    }
}

// Every polynomial of the text tests comes back, to 16 digits, from its text as the screen shows
// it, from its export text and from its quoted export line.
TEST(ReadTypedPolynomial, ReadsBackWhatThePolynomialTextWrites) {
    std::vector<test::StoredPolynomial> stored = test::StoredPolynomialTexts();
    stored.push_back({20, test::Degree20Coefficients(), "", ""});
    stored.push_back({100, std::vector<double>(101, 1.0), "", ""});
    stored.push_back({2, {1.0 / 7.0, -2.0 / 3.0, 1E-17 / 3.0}, "", ""});
    for (const test::StoredPolynomial& p : stored) {
        if (p.tag == "I" || p.tag == "U") continue;
        const PolynomialStore store = test::StoreWith(p.degree, p.coefficients, p.tag);
        const std::string text = PolynomialText(store, test::kTextLocation);
        const std::string exported = ExportText(text);
        for (const std::string& line : {text, exported, "\"" + exported + "\""}) {
            const TypedPolynomial read = ReadTypedPolynomial(line);
            ASSERT_NE(read.outcome, Outcome::Refused)
                << '"' << line << "\" at column " << read.column << ": " << read.expected;
            for (std::size_t k = 0; k < read.coefficients.size(); ++k) {
                const double c = k < p.coefficients.size() ? p.coefficients[k] : 0.0;
                EXPECT_EQ(read.coefficients[k], test::RoundedTo16Digits(c))
                    << '"' << line << "\" power " << k;
            }
        }
    }
}

}  // namespace
}  // namespace kaldex
