/*
 * Checks the text RootText gives a complex root: the real and imaginary parts follow "x = ", a
 * part equal to zero is left out, and a 0 stands when both are zero.
 */
#include "text/RootList.h"

#include <gtest/gtest.h>

#include <string>

namespace kaldex {
namespace {

TEST(RootText, Table) {
    struct Case {
        double real;
        double imaginary;
        std::string text;
    };
    const Case cases[] = {
        {-4, 0, "x = -4"},
        {1, 5, "x = 1 + 5i"},
        {-10, -2, "x = -10 - 2i"},
        {0, -2, "x = - 2i"},
        {0, 1.5, "x = + 1.5i"},
        {0, 0, "x = 0"},
        {2.5, 1.5E20, "x = 2.5 + 1.5D+20i"},
        {-0.0, 0, "x = 0"},
        {0.5, -0.25, "x = .5 - .25i"},
    };
    for (const Case& c : cases) EXPECT_EQ(RootText({c.real, c.imaginary, 1}), c.text);
}

}  // namespace
}  // namespace kaldex
