#pragma once
// The listing of a range of locations with their texts and root lists.

namespace kaldex {

struct Kaldex;

void DisplayPolynomials(Kaldex& kaldex);

}  // namespace kaldex
