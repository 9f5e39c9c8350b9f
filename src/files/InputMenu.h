#pragma once
// The input menu: the four ways of entering a polynomial, by coefficients, by roots, at random
// and typed as one line of text.

namespace kaldex {

struct Kaldex;

// Runs the menu until the user leaves it with Esc.
void InputPolynomialsMenu(Kaldex& kaldex);

}  // namespace kaldex
