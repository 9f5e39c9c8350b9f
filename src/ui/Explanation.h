#pragma once
// The explanation screen: what the program can do and its limits on the degree, shown at start-up
// and on F3.

namespace kaldex {

struct Kaldex;

void ShowExplanation(Kaldex& kaldex);

}  // namespace kaldex
