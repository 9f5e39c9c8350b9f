#include "generate/RandomPolynomial.h"

#include "shell/Kaldex.h"

namespace kaldex {

// Not built yet: returns at once.
void GenerateRandomPolynomial(Kaldex&) {}

}  // namespace kaldex
