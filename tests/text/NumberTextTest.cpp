/*
 * Checks the conversion between doubles and decimal text in both directions, together with integer
 * text and rounding to even. NumberText writes at most 16 significant digits after a blank or a
 * minus, and throws when the value has no text. ParseNumber reads as much of the start of a text
 * as makes a number and reports overflow in a flag. Tables pin the edge cases, and the last test
 * sends about 30000 values through both functions.
 */
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "store/RunTimeError.h"
#include "support/DecimalRounding.h"

namespace kaldex {
namespace {

using test::RoundedTo16Digits;

TEST(NumberText, Table) {
    struct Case {
        double value;
        const char* text;
    };
    // A number stays in plain form while it needs no more than 16 digits on either side of the
    // point. 1E-16 has 16 decimals and stays plain, but 1.5E-16 would need 17 and becomes 1.5D-16.
    // Zeros after the point count too, so 1/30 takes an exponent and 1/3 does not.
    const Case cases[] = {
        {0.5, " .5"},
        {-2.5, "-2.5"},
        {-0.001, "-.001"},
        {100, " 100"},
        {123.456, " 123.456"},
        {1.0 / 3.0, " .3333333333333333"},
        {2.0 / 3.0, " .6666666666666666"},
        {1.0 / 30.0, " 3.333333333333333D-02"},
        {1E-5, " .00001"},
        {1E-16, " .0000000000000001"},
        {1.5E-16, " 1.5D-16"},
        {0.1234567890123456, " .1234567890123456"},
        {1E15, " 1000000000000000"},
        {9999999999999998.0, " 9999999999999998"},
        {1E16, " 1D+16"},
        {1.2345678901234567E16, " 1.234567890123457D+16"},
        {1.5E20, " 1.5D+20"},
        {1E99, " 1D+99"},
        {1E300, " 1D+300"},
        {1E-100, " 1D-100"},
        {1.2345678E-10, " 1.2345678D-10"},
        {1.5E-5, " .000015"},
        {1.5E-17, " 1.5D-17"},
        {0.0, " 0"},
        {-0.0, " 0"},
        {1.0, " 1"},
        {-7.0, "-7"},
        // Exact expansions of 17 significant digits ending in 5: the tie goes away from zero.
        {0x1p-23, " 1.192092895507813D-07"},
        {-0x1p-23, "-1.192092895507813D-07"},
        {0x1p-24, " 5.960464477539063D-08"},
        // The literal 1E23 is stored as 9.99999999999999991611...E22.
        {1E23, " 9.999999999999999D+22"},
        // Stored as 9.9999999999999999628...E-306: rounding carries into a new digit.
        {1E-305, " 1D-305"},
        {0x1p60, " 1.152921504606847D+18"},
        {DBL_MAX, " 1.797693134862316D+308"},
        {-DBL_MAX, "-1.797693134862316D+308"},
        {DBL_TRUE_MIN, " 4.940656458412465D-324"},
        {0.1, " .1"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << "value " << c.value;
}

TEST(NumberText, ValueBeyondTheRangeIsTheOverflowError) {
    for (double value : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        try {
            NumberText(value);
            // Reached only when NumberText returned normally; without it a missing error would
            // pass unnoticed.
            ADD_FAILURE() << "no error for " << value;
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.Number(), kErrorOverflow) << value;
        }
    }
}

TEST(IntegerText, Table) {
    // The first column holds the sign, a blank for zero and above. The magnitude of -32768 does
    // not fit in 16 signed bits, so negating it in that width would fail.
    EXPECT_EQ(IntegerText(5), " 5");
    EXPECT_EQ(IntegerText(-12), "-12");
    EXPECT_EQ(IntegerText(0), " 0");
    EXPECT_EQ(IntegerText(-32768), "-32768");
}

TEST(RoundHalfEven, Table) {
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. The value 0.49999999999999994 is
    // the largest double below 0.5: adding 0.5 to it gives 1, so rounding by floor(x + 0.5) would
    // miss the expected 0.
    const double cases[][2] = {
        {0.5, 0},      {1.5, 2}, {2.5, 2},   {-2.5, -2}, {-1.5, -2},
        {2.4, 2},      {2.6, 3}, {-2.6, -3}, {7, 7},     {0.49999999999999994, 0},
        {1E300, 1E300}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c[0]), c[1]) << "value " << c[0];
}

TEST(ParseNumber, Table) {
    struct Case {
        std::string text;
        double value;
        bool overflow;
    };
    // Blanks inside a decimal number are skipped, but one after &H ends the number. An exponent
    // letter without digits is dropped, and underflow gives 0 without the flag. The text
    // 1.797693134862316D+308 is what NumberText writes for DBL_MAX; it lies past the point where
    // ordinary rounding still reaches DBL_MAX, yet must read as that value, while
    // 1.7976931348623161D+308 overflows.
    const std::vector<Case> cases = {
        {"12abc", 12, false},
        {"1.5.3", 1.5, false},
        {"-", 0, false},
        {"", 0, false},
        {".", 0, false},
        {"abc", 0, false},
        {"--5", 0, false},
        {"+5", 5, false},
        {".5", 0.5, false},
        {"1 000", 1000, false},
        {" -2", -2, false},
        {"\t1\r\n2 . 5", 12.5, false},
        {"1 E 5", 1E5, false},
        {"1.5D3", 1500, false},
        {"1.5d-3", 0.0015, false},
        {"2E+2", 200, false},
        {"25e-1x", 2.5, false},
        {"1e", 1, false},
        {"1D+", 1, false},
        {"3.333333333333333D-02", 0.03333333333333333, false},
        {"123456789012345678901234567890", 1.2345678901234568E29, false},
        {"&H1F", 31, false},
        {"  &hff", 255, false},
        {"&HFFFFG1", 65535, false},
        {"&H 1F", 0, false},
        {"&O17", 15, false},
        {"&o777", 511, false},
        {"&17", 15, false},
        {"&O19", 1, false},
        {"&8", 0, false},
        {"&O", 0, false},
        {"1.7976931348623157D+308", DBL_MAX, false},
        {"4.9406564584124654D-324", DBL_TRUE_MIN, false},
        {"1E-400", 0, false},
        {"0E999999999999999999", 0, false},
        {"1E400", 0, true},
        {"-1D309", 0, true},
        {"1.797693134862316D+308", DBL_MAX, false},
        {"1.7976931348623161D+308", 0, true},
        {"1E99999999999999999999", 0, true},
        {"&H" + std::string(300, 'F'), 0, true},
        {std::string(400, '9'), 0, true},
        // Long runs of digits whose exponent makes up for them read as their value.
        {"1" + std::string(150000, '0') + "D-150000", 1, false},
        {"." + std::string(150000, '0') + "1D+150005", 1E4, false},
        {"-" + std::string(200000, '0') + ".5", -0.5, false},
        {"1" + std::string(150000, '0') + "D-149700", 1E300, false},
        {"." + std::string(150000, '0') + "1D+149700", 1E-301, false},
        {"1" + std::string(150000, '0') + "D-149690", 0, true},
        {"." + std::string(150000, '0') + "1D+149000", 0, false},
        // Beyond the digits that decide the rounding, only whether anything but zeros follows
        // counts: the midpoint between 1 and the next double goes to the even 1, anything
        // above it to the next double.
        {"1.00000000000000011102230246251565404236316680908203125" + std::string(1000, '0'), 1,
         false},
        {"1.00000000000000011102230246251565404236316680908203125" + std::string(1000, '0') + "1",
         1.0000000000000002, false},
    };
    for (const Case& c : cases) {
        const ParsedNumber parsed = ParseNumber(c.text);
        EXPECT_EQ(parsed.value, c.value) << "text \"" << c.text << '"';
        EXPECT_EQ(parsed.overflow, c.overflow) << "text \"" << c.text << '"';
    }
}

TEST(ParseNumber, ReadsNumberTextBackAsTheValueTo16Digits) {
    std::vector<double> values = {DBL_MAX,   -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 1E23,
                                  1E-305,    0x1p-23,  0x1p-24, 1E16,         9999999999999998.0,
                                  1.0 / 3.0, 1E-16,    1.5E-17, 123.456};
    for (int k = -1074; k <= 1023; ++k) values.push_back(std::ldexp(1.0, k));
    for (int k = -323; k <= 308; ++k) values.push_back(std::pow(10.0, k));
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 bits(20240611);
    while (values.size() < 30000) {
        const std::uint64_t pattern = bits();
        double v;
        std::memcpy(&v, &pattern, sizeof v);
        // Random bit patterns cover the whole exponent range but include infinities and NaN, for
        // which NumberText throws.
        if (std::isfinite(v)) values.push_back(v);
        // Adds ordinary values from -1000 to 1000 in steps of about a thousandth, which random
        // patterns would rarely produce.
        values.push_back(static_cast<double>(pattern % 2000001) / 1000.0 - 1000.0);
    }
    for (double v : values) {
        const std::string text = NumberText(v);
        const ParsedNumber parsed = ParseNumber(text);
        ASSERT_FALSE(parsed.overflow) << text;
        if (v == 0.0) continue;
        // The comparison is with the rounded value, not v itself, because 16 digits do not tell
        // all doubles apart; that takes 17.
        ASSERT_EQ(parsed.value, RoundedTo16Digits(v)) << "value " << v << " text \"" << text << '"';
        // A 16-digit text need not survive the trip through a double (the text " 1D+23" reads
        // as the double nearest 1E23, whose own text is " 9.999999999999999D+22"), but the text
        // of a value read back is stable.
        const std::string again = NumberText(parsed.value);
        ASSERT_EQ(NumberText(ParseNumber(again).value), again) << "value " << v;
    }
}

}  // namespace
}  // namespace kaldex
