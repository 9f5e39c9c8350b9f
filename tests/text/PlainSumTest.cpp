#include "text/PlainSum.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>

#include "text/TypedPolynomial.h"

namespace kaldex {
namespace {

// Lines near a plain sum: terms of every shape with long, zero-led, pointed and huge numbers,
// repeated powers, powers beyond the limit, doubled signs, blanks, and now and then a character
// that makes the line something else (a product, an exponent, a power of ten, brackets, quotes).
std::string NearPlainSum(std::mt19937_64& random) {
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto digits = [&](int n) {
        std::string s;
        for (int k = 0; k < n; ++k) s += static_cast<char>('0' + pick(10));
        return s;
    };
    const auto blanks = [&] {
        return pick(4) == 0 ? std::string(pick(3), pick(2) ? ' ' : '\t') : "";
    };
    const std::string noise[] = {"*", "**", "(", ")", "^",   "e",    "E", "d", "D", ".",  "\"",
                                 "x", "2",  " ", "/", "10^", "\xFD", "y", "+", "-", "x^", ","};
    std::string line = blanks();
    const int terms = 1 + pick(12);
    for (int t = 0; t < terms; ++t) {
        const int sign = pick(8);
        if (t > 0 || sign < 3) line += sign % 2 ? "-" : "+";
        if (sign == 7) line += pick(2) ? "-" : "+";
        line += blanks();
        switch (pick(7)) {
            case 0:
                break;  // x alone
            case 1:
                line += digits(1 + pick(3));
                break;
            case 2:
                line += digits(1 + pick(22));
                break;
            case 3:
                line += digits(pick(4)) + "." + digits(pick(4));
                break;
            case 4:
                line += digits(pick(12)) + "." + digits(pick(12));
                break;
            case 5:
                line += std::string(pick(20), '0') + digits(1 + pick(3));
                break;
            default:
                line += "9" + std::string(pick(20), '9') + "." + digits(pick(3));
                break;
        }
        if (pick(5) != 0) {
            line += pick(6) ? "x" : "X";
            if (pick(4) != 0) {
                line += "^";
                const int power = pick(3) ? pick(12) : pick(130);
                line += pick(8) ? std::to_string(power) : "00" + std::to_string(power);
            }
        }
        if (pick(25) == 0) line.insert(pick(static_cast<int>(line.size()) + 1), noise[pick(22)]);
        line += blanks();
    }
    return line;
}

void ExpectSameReading(const TypedPolynomial& a, const TypedPolynomial& b,
                       const std::string& line) {
    SCOPED_TRACE(line);
    ASSERT_EQ(a.outcome, b.outcome);
    EXPECT_EQ(a.degree, b.degree);
    EXPECT_EQ(a.column, b.column);
    EXPECT_EQ(a.expected, b.expected);
    EXPECT_EQ(a.message, b.message);
    EXPECT_EQ(a.exact, b.exact);
    for (std::size_t k = 0; k < a.coefficients.size(); ++k)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(a.coefficients[k]),
                  std::bit_cast<std::uint64_t>(b.coefficients[k]))
            << "power " << k;
}

// The quick path takes only lines the general reader reads, and reads them to the same doubles,
// exact values and degree, bit for bit; the lines it leaves read as before.
TEST(ReadPlainSum, ReadsAsTheExpressionReader) {
    std::mt19937_64 random(20270104);
    int taken = 0;
    for (int n = 0; n < 10000; ++n) {
        const std::string line = NearPlainSum(random);
        const int maxDegree = n % 5 == 0 ? static_cast<int>(random() % 12) : kMaxDegree;
        const TypedPolynomial general = ReadTypedExpression(line, maxDegree);
        TypedPolynomial quick;
        if (ReadPlainSum(line, maxDegree, quick)) {
            ++taken;
            ExpectSameReading(quick, general, line);
        }
        ExpectSameReading(ReadTypedPolynomial(line, maxDegree), general, line);
        if (HasFailure()) return;
    }
    EXPECT_GT(taken, 500);  // the lines above do try the quick path
}

}  // namespace
}  // namespace kaldex
