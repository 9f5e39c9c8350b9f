/*
 * Runs the polynomial arithmetic menu over a store shared by its screens: operands come from kF
 * and kG, and results go to kResult. Sum, difference and product are computed here and passed to
 * one result display, while division, power and substitution have screens of their own. A refused
 * product is reported through kRefusedFlag instead of being displayed.
 */
#include "arith/ArithmeticMenu.h"

#include <string>

#include "arith/ArithmeticScreens.h"
#include "arith/Polynomials.h"
#include "entry/InputByCoefficients.h"
#include "text/NumberText.h"
#include "ui/ChangeLocations.h"
#include "ui/DisplayPolynomials.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"
#include "ui/MenuLoop.h"
#include "ui/OperationResult.h"

namespace kaldex {

namespace {

void MultiplicationScreen(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    // The status is 1 when the two degrees add up to more than kMaxDegree: with a limit of 100,
    // degrees 60 and 50 are refused. kResult has been cleared by then, so no earlier result
    // survives a refusal.
    kaldex.flags[kRefusedFlag] = MultiplyPolynomials(kaldex.store, kF, kG, kResult);
    if (kaldex.flags[kRefusedFlag] != 0) {
        screen.WriteLine("");
        std::string line = "The resulting polynomial will be of a degree greater than";
        line.append(IntegerText(kMaxDegree)).append(" .");
        screen.WriteLine(line);
    } else {
        ShowOperationResult(kaldex, "x");
    }
}

}  // namespace

// Power clears kG as work space, and substitution leaves the 4th location empty, so either choice
// discards what was stored there.
void ArithmeticMenu(Kaldex& kaldex) {
    RunMenu(
        kaldex,
        {.title = "Polynomial Arithmetic Menu",
         .menuNumber = kArithmeticMenu,
         .noteLines =
             {"NOTE: To use the division and substitution algorithm, the computer must use the",
              "4th location in memory. When finished, the 4th location will hold the remainder",
              "polynomial from the division algorithm."},
         .items = {
             {": Adding Polynomials", Pausing([](Kaldex& k) {
                  // No refusal check is needed: the sum takes the larger operand degree, so 3 and
                  // 5 give 5.
                  AddPolynomials(k.store, kF, kG, kResult);
                  ShowOperationResult(k, "+");
              }),
              "the sum of f and g"},
             {": Subtracting Polynomials", Pausing([](Kaldex& k) {
                  // Operand order matters here. Cancelled leading terms don't lower the stored
                  // degree: x^2 minus x^2 stays at degree 2 with zero coefficients.
                  SubtractPolynomials(k.store, kF, kG, kResult);
                  ShowOperationResult(k, "-");
              }),
              "the difference of f and g"},
             {": Multiplying Polynomials", Pausing(MultiplicationScreen), "the product of f and g"},
             {": Dividing Polynomials", Pausing(DivisionScreen), "the division of f by g"},
             {": Raising a Polynomial to a Power", Pausing(PowerScreen), "the power of f"},
             {": Substituting a Polynomial into another", Pausing(SubstitutionScreen),
              "the substitution f[g(x)]"},
             {"", Pausing(InputByCoefficients), kInputByCoefficientsChange},
             {"", Pausing(ChangeLocations), kChangeLocationsChange},
             {"", Pausing(DisplayPolynomials)},
         }});
}

}  // namespace kaldex
