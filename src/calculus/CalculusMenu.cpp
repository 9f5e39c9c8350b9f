/*
 * Describes the calculus menu as one table for RunMenu, pairing subtitles with the screens to run.
 * The screens share the store held by Kaldex, so a derivative written over g is what later entries
 * find there.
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
    // The evaluation has its own lambda because its result depends on how the screen was left:
    // true after an empty answer, false otherwise.
    RunMenu(kaldex,
            {.title = "Calculus of Polynomials Menu",
             .menuNumber = kCalculusMenu,
             .cursorRowAfterItem = 23,
             .items = {
                 // Left with Esc or "q", the evaluation returns to the menu at once.
                 {kEvaluatingSubtitle,
                  [](Kaldex& k) { return EvaluationScreen(k) == EvaluationEnd::EmptyAnswer; },
                  "the evaluation"},
                 {kDerivativeSubtitle, Pausing(DerivativeScreen), "the derivative of f"},
                 {kIntegralSubtitle, Pausing(IntegralScreen), "the integral of f"},
                 {"", Pausing(InputByCoefficients), kInputByCoefficientsChange},
                 {"", Pausing(ChangeLocations), kChangeLocationsChange},
                 {"", Pausing(DisplayPolynomials)},
             }});
}

}  // namespace kaldex
