#include "text/DisplayPolynomials.h"

#include "shell/Kaldex.h"

namespace kaldex {

// Not built yet: returns at once.
void DisplayPolynomials(Kaldex&) {}

}  // namespace kaldex
