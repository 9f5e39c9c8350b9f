/*
 * Prints a finished operation from the store: both operands, the result, then its classification
 * with the result repeated. It does no arithmetic itself, so kResult must already hold the answer.
 */
#include "ui/OperationResult.h"

#include <string>

#include "text/Classification.h"
#include "text/PolynomialText.h"
#include "ui/Kaldex.h"

namespace kaldex {

void ShowOperationResult(Kaldex& kaldex, std::string_view op) {
    Screen& screen = kaldex.console.screen;
    const std::string result = PolynomialText(kaldex.store, kResult);
    screen.WriteLine("");
    screen.WriteLine(PolynomialLine("[", kaldex.store, kF) + "] " + std::string(op));
    screen.WriteLine(PolynomialLine("[", kaldex.store, kG) + "] =");
    screen.WriteLine(result);
    screen.WriteLine("");
    screen.WriteLine("The resulting polynomial is a:");
    // Sets LastClassification, which is printed below, so this call has to come first.
    ClassifyPolynomial(kaldex.store, kResult, kaldex.LastClassification);
    screen.WriteLine("");
    screen.WriteLine(kaldex.LastClassification + ", and has the form:");
    screen.WriteLine("");
    screen.WriteLine(result);
}

}  // namespace kaldex
