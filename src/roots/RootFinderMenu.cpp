/*
 * Ties the five root-finding screens and three shared polynomial operations to one table that
 * RunMenu works through. Each root-finding screen asks for its own location, so this table hands
 * nothing from one entry to the next.
 */
#include "roots/RootFinderMenu.h"

#include "entry/InputByCoefficients.h"
#include "roots/RootFinderScreens.h"
#include "ui/ChangeLocations.h"
#include "ui/DisplayPolynomials.h"
#include "ui/Kaldex.h"
#include "ui/MenuLoop.h"

namespace kaldex {

void RootFinderMenu(Kaldex& kaldex) {
    // Of the five methods only All methods names a change, since its screen alone stores its
    // result, as the location's root list.
    RunMenu(kaldex, {.title = "Root Finder Menu",
                     .menuNumber = kRootFinderMenu,
                     .items = {
                         {kRationalRootSubtitle, RationalRootScreen},
                         {kNewtonSubtitle, NewtonScreen},
                         {kFormulaSubtitle, FormulaScreen},
                         {kDeMoivreSubtitle, DeMoivreScreen},
                         {kAllMethodsSubtitle, AllMethodsScreen, "the root list of All methods"},
                         {"", Pausing(InputByCoefficients), kInputByCoefficientsChange},
                         {"", Pausing(ChangeLocations), kChangeLocationsChange},
                         {"", Pausing(DisplayPolynomials)},
                     }});
}

}  // namespace kaldex
