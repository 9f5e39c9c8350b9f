#pragma once
// The screen that copies a polynomial and its root list from one user location to another.

namespace kaldex {

struct Kaldex;

void ChangeLocations(Kaldex& kaldex);

}  // namespace kaldex
