#pragma once
// F7 and F8: the last change to the store taken back, and the last one taken back done again,
// each saying so in one line. While an operation is under way neither acts.

#include <string>

namespace kaldex {

struct Kaldex;

// Takes back the last change, or refuses; returns the line that says which.
std::string TakeBackLastChange(Kaldex& kaldex);
// Does the change taken back last again, or refuses; returns the line that says which.
std::string DoChangeAgain(Kaldex& kaldex);

}  // namespace kaldex
