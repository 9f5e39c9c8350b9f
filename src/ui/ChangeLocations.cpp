/*
 * Asks for a source and a destination, then copies the polynomial, its roots and its exact values
 * from one to the other, printing both locations before and after. The store is written only once
 * both answers have passed, so leaving at a question changes no location.
 */
#include "ui/ChangeLocations.h"

#include <string>

#include "text/NumberText.h"
#include "text/NumberValidation.h"
#include "text/PolynomialText.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"

namespace kaldex {

namespace {

// Reads the store afresh on each call, so the same pair shows the old texts before the copy and
// the new ones after it.
void ShowPair(Kaldex& kaldex, int from, int to) {
    Screen& screen = kaldex.console.screen;
    for (const int location : {from, to}) {
        screen.WriteLine("");
        screen.WriteLine(
            PolynomialLine("P(" + std::to_string(location) + ") = ", kaldex.store, location));
    }
}

}  // namespace

void ChangeLocations(Kaldex& kaldex) {
    Console& console = kaldex.console;
    Screen& screen = console.screen;
    std::string from;
    std::string to;
    // Both questions are asked again, title and all, until both answers are valid.
    for (;;) {
        ShowTitle(console, console.CurrentTitle, ": Changing Polynomials' Locations");
        screen.WriteLine("");
        // The 10 is written out in both prompts, while the checks use kUserLocationCount - 1:
        // change them together.
        screen.Write("From Location (0-10");
        from = PromptedInput(console, ")-->");
        const int a = ValidateNumberText(from, 0, kUserLocationCount - 1);
        screen.Write("To   Location (0-10");
        to = PromptedInput(console, ")-->");
        const int b = ValidateNumberText(to, 0, kUserLocationCount - 1);
        if (a + b == 0) break;
    }
    const int source = static_cast<int>(RoundHalfEven(ParseNumber(from).value));
    const int destination = static_cast<int>(RoundHalfEven(ParseNumber(to).value));

    screen.WriteLine("");
    screen.WriteLine("Before:");
    ShowPair(kaldex, source, destination);
    CopyLocation(kaldex.store, source, destination);
    CopyRoots(kaldex.store, source, destination);
    CopyExactValues(kaldex.store, source, destination);
    screen.WriteLine("After:");
    ShowPair(kaldex, source, destination);
}

}  // namespace kaldex
