/*
 * Asks for a target location, guards a polynomial already stored there, and shows the finished
 * result through the same routine as entry by coefficients. Nothing here changes the store.
 */
#include "generate/GeneratedEntry.h"

#include <string>

#include "entry/InputByCoefficients.h"
#include "text/NumberText.h"
#include "text/NumberValidation.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"

namespace kaldex {

int AskLocation(Kaldex& kaldex, std::string_view subtitle) {
    Console& console = kaldex.console;
    for (;;) {
        ShowTitle(console, console.CurrentTitle, subtitle);
        console.screen.WriteLine("");
        console.screen.Write("Input the Location of the polynomial (0-");
        // The 10 is written out, while the test below takes its limit from kUserLocationCount;
        // change both together.
        console.screen.Write("10");
        const std::string text = PromptedInput(console, ")-->");
        if (ValidateNumberText(text, 0, kUserLocationCount - 1) == 0) {
            return static_cast<int>(ParseNumber(text).value);
        }
    }
}

bool ConfirmOverwrite(Kaldex& kaldex, int location) {
    if (IsEmpty(kaldex.store, location)) return true;
    Screen& screen = kaldex.console.screen;
    screen.WriteLine("");
    screen.WriteLine("There is a polynomial already at this location, do you really wish to");
    screen.Write("overwrite it? (y/n)-->");
    // The key is lowered first, so N refuses like n; another letter, such as x, counts as consent.
    return LowerCaseKey(WaitKey(kaldex.console)) != "n";
}

void ShowGeneratedPolynomial(Kaldex& kaldex, int location) {
    ShowEnteredPolynomial(kaldex, location);
}

}  // namespace kaldex
