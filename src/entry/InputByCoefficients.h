#pragma once
// Entering a polynomial coefficient by coefficient in the grid editor.

namespace kaldex {

struct Kaldex;

void InputByCoefficients(Kaldex& kaldex);

}  // namespace kaldex
