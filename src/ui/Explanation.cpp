/*
 * Fills the screen with a fixed text on the program's abilities and limits, under a centred title.
 * The strings are built once, and ShowExplanation writes them in colours of their own before going
 * back to the normal ones. It neither waits for a key nor saves what it covers: the F3 service
 * raises kTitleRedrawFlag and pauses after the call.
 */
#include "ui/Explanation.h"

#include <array>
#include <string>

#include "ui/Interaction.h"
#include "ui/Kaldex.h"

namespace kaldex {

namespace {

// The limits are plain literals, so a change of a limit elsewhere has to be repeated here. The
// integral stops at 99 because it raises the degree by one, which gives 100, the largest n the
// last line allows.
const std::array<std::string, 22> kExplanation = {
    "  This program will allow you to input a polynomial of degree, n <= " + std::to_string(50) +
        ".  With",
    "this polynomial, the program will be able to do the following: add, subtract,",
    "multiply, divide or substitute it with another polynomial.  It can find the",
    "derivative and integral. It can raise it to a positive integer power. It will",
    "also find the roots of a polynomial by the following methods: For n <= " + std::to_string(50) +
        ",",
    "the rational roots theorem, Newton's method, and/or deMoiver's theorem.  For",
    "n <= 4 the formula for the appropriate degree. It will allow you to find the",
    "value of the polynomial with a given value for x, and you will also be able to",
    "graph your polynomials.",
    "  You will be able to save a total of " + std::to_string(10) +
        " polynomials in memory.  The first 3 in ",
    "memory are respectively used for: The main polynomial you are working with (all",
    "functions), the second polynomial you are working with (add, subtract, multiply,",
    "divide, power or substitute functions), and the resulting equation from the",
    "first 6 functions.  Always keep in mind the first three locations in memory,",
    "locations 4 through 10 are not really used for computational purposes, just for",
    "storage purposes.  Note: the coefficients will deal with real numbers only.",
    "  You are limited to a polynomial of n <= " + std::to_string(50) +
        " for finding roots, and graphing.",
    "You are limited to a polynomial of n <= " + std::to_string(99) +
        " for finding the integral.  You are",
    "limited to a polynomial of n <= " + std::to_string(100) +
        " for adding, subtracting, multiplying,",
    "dividing, raising to a power, substituting, finding the value of a polynomial,",
    "and finding the derivative of a polynomial.  At no time, with any function,",
    "will the value of n > " + std::to_string(100) + ".",
};

}  // namespace

void ShowExplanation(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    screen.SetColours(kExplanationColours);
    screen.SetTextWindow(1, screen.Rows() - 1);
    ShowTitle(kaldex.console, "Explanation", "");
    // On 25 rows the title takes row 1 and the 22 lines take rows 2 to 23, which leaves row 24 for
    // the pause; a longer text would run into it.
    for (const std::string& line : kExplanation) screen.WriteLine(line);
    screen.SetColours(kNormalColours);
}

}  // namespace kaldex
