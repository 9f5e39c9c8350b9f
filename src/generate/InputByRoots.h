#pragma once
// Entering a polynomial from its roots and their multiplicities in the grid editor; complex roots
// get their conjugates added so that the coefficients stay real.

namespace kaldex {

struct Kaldex;

// The whole screen: location, explanation, grid, and the result or the alert for a degree above
// 100.
void InputByRoots(Kaldex& kaldex);

}  // namespace kaldex
