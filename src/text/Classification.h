#pragma once
// The name of a polynomial by its degree ("2ND DEGREE EQUATION", "ZERO POLYNOMIAL").

#include <string>

#include "store/PolynomialStore.h"

namespace kaldex {

// Sets lastClassification; leaves it unchanged where no rule applies (an empty location).
void ClassifyPolynomial(const PolynomialStore& store, int location,
                        std::string& lastClassification);

}  // namespace kaldex
