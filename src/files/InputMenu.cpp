/*
 * Ties four entry screens to a menu table and hands it to RunMenu, which keeps control until the
 * user leaves.
 */
#include "files/InputMenu.h"

#include "entry/InputByCoefficients.h"
#include "generate/InputAsText.h"
#include "generate/InputByRoots.h"
#include "generate/RandomPolynomial.h"
#include "ui/Kaldex.h"
#include "ui/MenuLoop.h"

namespace kaldex {

void InputPolynomialsMenu(Kaldex& kaldex) {
    // The screens are passed as functions, not called here. Named fields must keep the order in
    // which their struct declares them.
    RunMenu(kaldex, {.menuSubtitle = ": Imputting Polynomials",
                     .menuNumber = kInputMenu,
                     .items = {
                         {"", Pausing(InputByCoefficients), kInputByCoefficientsChange},
                         {"", Pausing(InputByRoots), "input by roots"},
                         {"", Pausing(GenerateRandomPolynomial), "the random polynomial"},
                         {"", Pausing(InputAsText), "the polynomial typed as text"},
                     }});
}

}  // namespace kaldex
