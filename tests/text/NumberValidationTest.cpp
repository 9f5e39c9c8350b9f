/*
 * Checks that ValidateNumberText returns 0 for a text that reads as a whole number within the
 * bounds, both ends included, and 1 otherwise.
 */
#include "text/NumberValidation.h"

#include <gtest/gtest.h>

namespace kaldex {
namespace {

TEST(NumberValidation, WholeNumbersWithinBounds) {
    struct Case {
        const char* text;
        int low, high;
        int expected;
    };
    // In these rows a text of value zero passes only when it opens with the digit 0: "0abc" is
    // accepted, "+0" and an empty text are not. "1E1" counts as 10.
    const Case cases[] = {
        {"5", 0, 10, 0},
        {"11", 0, 10, 1},
        {"2.5", 0, 10, 1},
        {"", 0, 10, 1},
        {"0", 0, 10, 0},
        {"00", 0, 10, 0},
        {"0abc", 0, 10, 0},
        {"+0", 0, 10, 1},
        {"-0", 0, 10, 1},
        {"   ", 0, 10, 1},
        {"x", 0, 10, 1},
        {"1E1", 0, 10, 0},
        {"-1", 0, 10, 1},
        {"10", 0, 10, 0},
        {"32767", 0, 32767, 0},
        {"32768", 0, 32767, 1},
        {"32768", -32768, 32767, 1},
        {"65541", 0, 10, 1},  // never taken modulo 65536
        {"-32768", -32768, 0, 0},
        {"-32769", -32768, 0, 1},
        {"1D400", 0, 10, 1},  // beyond the range of a double
        {"9999", 0, 9999, 0},
        {"10000", 0, 9999, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidateNumberText(c.text, c.low, c.high), c.expected)
            << '"' << c.text << "\" in " << c.low << ".." << c.high;
    }
}

}  // namespace
}  // namespace kaldex
