#pragma once
// Entering a polynomial from its roots and their multiplicities in the grid editor; complex roots
// get their conjugates added so that the coefficients stay real.

namespace kaldex {

struct Kaldex;

void InputByRoots(Kaldex& kaldex);

}  // namespace kaldex
