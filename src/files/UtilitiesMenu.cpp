/*
 * Builds the table of menu items and hands it to RunMenu, which carries out the chosen one on the
 * shared Kaldex state. Saving, loading and exporting also receive the directory, through lambdas
 * that refer to the caller's path, so the table must not be used after this call returns.
 */
#include "files/UtilitiesMenu.h"

#include "files/ClearPolynomials.h"
#include "files/ExportPolynomials.h"
#include "files/InputMenu.h"
#include "files/SaveLoad.h"
#include "ui/ChangeLocations.h"
#include "ui/DisplayPolynomials.h"
#include "ui/Kaldex.h"
#include "ui/MenuLoop.h"

namespace kaldex {

void UtilitiesMenu(Kaldex& kaldex, const std::filesystem::path& directory) {
    RunMenu(kaldex, {.title = "Polynomial Utilities Menu",
                     .menuNumber = kUtilitiesMenu,
                     .items = {
                         // The input menu pauses after its own items.
                         {"",
                          [](Kaldex& k) {
                              // This item alone is not wrapped in Pausing; a wrapped one would
                              // pause a second time on the way back.
                              InputPolynomialsMenu(k);
                              return false;
                          }},
                         {"", Pausing(ChangeLocations), kChangeLocationsChange},
                         {"", Pausing(DisplayPolynomials)},
                         {"", Pausing([&](Kaldex& k) { SavePolynomials(k, directory); })},
                         {"", Pausing([&](Kaldex& k) { LoadPolynomials(k, directory); }),
                          "the load of a save file"},
                         {"", Pausing([&](Kaldex& k) { ExportPolynomials(k, directory); })},
                         {"", Pausing(ClearAllPolynomials), "clearing all polynomials"},
                     }});
}

}  // namespace kaldex
