#pragma once
// Entering a polynomial coefficient by coefficient in the grid editor.

#include <span>

#include "store/LocationCopy.h"

namespace kaldex {

struct Kaldex;

void InputByCoefficients(Kaldex& kaldex);

// "Your polynomial is a ...", then f(x) = the location's text, each after an empty line: how an
// entry shows what it stored.
void ShowEnteredPolynomial(Kaldex& kaldex, int location);

// The location as an entry leaves it: the coefficients entered from power 0 up (every higher
// power 0), zero leading coefficients dropped and the tag of what is left; the root list as it
// was; beside the doubles, the exact values typed (or none) where one of them differs from what
// its double stands for, up to the highest typed value that is not 0 even where its double is 0
// and so above the stored degree. A coefficient that is not finite is the overflow error.
LocationCopy EnteredLocation(const LocationCopy& before, std::span<const double> coefficients,
                             std::span<const mpq_class> exact = {});

}  // namespace kaldex
