#pragma once
// Generating a polynomial with random coefficients into a user location.

namespace kaldex {

struct Kaldex;

void GenerateRandomPolynomial(Kaldex& kaldex);

}  // namespace kaldex
