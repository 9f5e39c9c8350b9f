#pragma once
// The root finder menu: the five methods, then input by coefficients, changing locations and
// displaying.

namespace kaldex {

struct Kaldex;

void RootFinderMenu(Kaldex& kaldex);

}  // namespace kaldex
