#pragma once
// The arithmetic menu: add, subtract, multiply, divide, power, substitute and the three shared
// entries.

namespace kaldex {

struct Kaldex;

void ArithmeticMenu(Kaldex& kaldex);

}  // namespace kaldex
