/*
 * Asks for the two ends of a range of locations, then writes each location's polynomial as text,
 * followed by its stored root list, in rising order.
 */
#include "ui/DisplayPolynomials.h"

#include <string>
#include <utility>

#include "text/NumberText.h"
#include "text/NumberValidation.h"
#include "text/PolynomialText.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"
#include "ui/RootListScreen.h"

namespace kaldex {

void DisplayPolynomials(Kaldex& kaldex) {
    Console& console = kaldex.console;
    Screen& screen = console.screen;
    constexpr int kLast = kUserLocationCount - 1;
    // Both prompts and both checks take their upper bound from kLast, so the range shown and the
    // range accepted stay equal.
    const std::string bound = WithoutLeadingBlank(IntegerText(kLast));
    std::string first;
    std::string second;
    // Both questions are asked again, without a message, until both answers are valid.
    do {
        ShowTitle(console, console.CurrentTitle, ": Displaying Polynomials");
        screen.WriteLine("");
        screen.Write("Display the Location from (0-" + bound);
        first = PromptedInput(console, ")-->");
        screen.Write("                       to (0-" + bound);
        second = PromptedInput(console, ")-->");
    } while (ValidateNumberText(first, 0, kLast) + ValidateNumberText(second, 0, kLast) >= 1);

    // The cast drops a fraction: a value of 2.9 would give location 2.
    int from = static_cast<int>(ParseNumber(first).value);
    int to = static_cast<int>(ParseNumber(second).value);
    screen.WriteLine("");
    // The loop only counts upwards, so 7 and 3 become 3 to 7; equal answers list one location.
    if (from > to) std::swap(from, to);
    for (int location = from; location <= to; ++location) {
        const std::string number = WithoutLeadingBlank(IntegerText(location));
        screen.WriteLine(PolynomialLine("P(" + number + ") = ", kaldex.store, location));
        ShowStoredRootList(kaldex, location);
    }
}

}  // namespace kaldex
