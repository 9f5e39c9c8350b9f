/*
 * Hands RunMenu a table that pairs each subtitle with a callable taking the Kaldex; the evaluation
 * entry supplies its own lambda instead of going through Pausing, because its bool result depends
 * on how the dialogue ended: true for an empty answer, false otherwise.
 */
#include "calculus/CalculusMenu.h"

#include "calculus/CalculusScreens.h"
#include "entry/InputByCoefficients.h"
#include "ui/ChangeLocations.h"
#include "ui/DisplayPolynomials.h"
#include "ui/Kaldex.h"
#include "ui/MenuLoop.h"

namespace kaldex {

void CalculusMenu(Kaldex& kaldex) {
    // Designated initializers must follow the order in which the fields are declared.
    RunMenu(kaldex,
            {.title = "Calculus of Polynomials Menu",
             .menuNumber = kCalculusMenu,
             .cursorRowAfterItem = 23,
             .items = {
                 // Left with Esc or "q", the evaluation returns to the menu at once.
                 {kEvaluatingSubtitle,
                  [](Kaldex& k) { return EvaluationScreen(k) == EvaluationEnd::EmptyAnswer; }},
                 {kDerivativeSubtitle, Pausing(DerivativeScreen)},
                 {kIntegralSubtitle, Pausing(IntegralScreen)},
                 {"", Pausing(InputByCoefficients)},
                 {"", Pausing(ChangeLocations)},
                 {"", Pausing(DisplayPolynomials)},
             }});
}

}  // namespace kaldex
