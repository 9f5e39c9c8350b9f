#pragma once
// The questions and the result screen that random generation and input by roots share: which
// location to fill, whether an occupied one may be overwritten, and the polynomial shown with its
// name by degree.

#include <string_view>

namespace kaldex {

struct Kaldex;

// Asks for a location 0..10 under the title and the subtitle, redrawing both until the answer is
// a valid location.
int AskLocation(Kaldex& kaldex, std::string_view subtitle);

// For an occupied location asks whether to overwrite it; false only when the answer is "n".
bool ConfirmOverwrite(Kaldex& kaldex, int location);

// "Your polynomial is a ...", then f(x) = the polynomial's text, each after an empty line.
void ShowGeneratedPolynomial(Kaldex& kaldex, int location);

}  // namespace kaldex
