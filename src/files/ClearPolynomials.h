#pragma once
// The clearing screen: after a y/n confirmation, empties all fourteen locations and their root
// lists.

namespace kaldex {

struct Kaldex;

void ClearAllPolynomials(Kaldex& kaldex);

}  // namespace kaldex
