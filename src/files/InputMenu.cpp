#include "files/InputMenu.h"

#include "entry/InputByCoefficients.h"
#include "generate/InputByRoots.h"
#include "generate/RandomPolynomial.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"
#include "ui/MenuSelector.h"

namespace kaldex {

void InputPolynomialsMenu(Kaldex& kaldex) {
    Console& console = kaldex.console;
    int highlighted = 1;
    for (;;) {
        console.screen.SetColours(15, 1);
        ShowTitle(console, console.CurrentTitle, ": Imputting Polynomials");
        const int choice = SelectMenuItem(kaldex, kInputMenu, 3, 1, highlighted);
        switch (choice) {
            case 0:
                return;
            case 1:
                InputByCoefficients(kaldex);
                break;
            case 2:
                InputByRoots(kaldex);
                break;
            case 3:
                GenerateRandomPolynomial(kaldex);
                break;
            default:
                break;
        }
        highlighted = choice;
        StandardPause(kaldex);
    }
}

}  // namespace kaldex
