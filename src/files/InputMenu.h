#pragma once
// The input menu: the three ways of entering a polynomial, by coefficients, by roots and at
// random.

namespace kaldex {

struct Kaldex;

// Runs the menu until the user leaves it with Esc.
void InputPolynomialsMenu(Kaldex& kaldex);

}  // namespace kaldex
