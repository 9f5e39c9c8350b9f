#pragma once
// The calculus menu: evaluation, derivative, integral and the three shared entries.

namespace kaldex {

struct Kaldex;

void CalculusMenu(Kaldex& kaldex);

}  // namespace kaldex
