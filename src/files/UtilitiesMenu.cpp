#include "files/UtilitiesMenu.h"

#include "files/ClearPolynomials.h"
#include "files/ExportPolynomials.h"
#include "files/InputMenu.h"
#include "files/SaveLoad.h"
#include "ui/ChangeLocations.h"
#include "ui/DisplayPolynomials.h"
#include "ui/FunctionKeys.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"
#include "ui/MenuSelector.h"

namespace kaldex {

void UtilitiesMenu(Kaldex& kaldex, const std::filesystem::path& directory) {
    Console& console = kaldex.console;
    console.CurrentTitle = "Polynomial Utilities Menu";
    int highlighted = 1;
    int choice;
    do {
        console.screen.SetColours(15, 1);
        ShowTitle(console, console.CurrentTitle, "");
        choice = SelectMenuItem(kaldex, kUtilitiesMenu, 3, 1, highlighted);
        if (choice != 0) highlighted = choice;
        switch (choice) {
            case 1:
                InputPolynomialsMenu(kaldex);
                break;
            case 2:
                ChangeLocations(kaldex);
                break;
            case 3:
                DisplayPolynomials(kaldex);
                break;
            case 4:
                SavePolynomials(kaldex, directory);
                break;
            case 5:
                LoadPolynomials(kaldex, directory);
                break;
            case 6:
                ExportPolynomials(kaldex, directory);
                break;
            case 7:
                ClearAllPolynomials(kaldex);
                break;
            default:
                break;
        }
        // The input menu pauses after its own items; every other item pauses here.
        if (choice >= 2) HandleFunctionKey(kaldex, PressAnyKey(kaldex));
    } while (choice != 0);
}

}  // namespace kaldex
