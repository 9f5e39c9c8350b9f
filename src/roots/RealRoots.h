#pragma once
// The real roots of a polynomial given by its coefficients, as doubles: for a graph's range and
// its marks. Each distinct real root once, ascending, as the double nearest it; roots beyond the
// range of a double are left out.

#include <gmpxx.h>

#include <cmath>
#include <span>
#include <vector>

namespace kaldex {

// Coefficients from power 0 upwards; any trailing zeros are ignored. No roots for a constant.
// The values kept as typed, when there are any, stand for the doubles (ExactPolynomialOf).
std::vector<double> RealRoots(std::span<const double> coefficients,
                              std::span<const mpq_class> kept = {});

// The turning points: the real roots of the derivative of the exact polynomial the root finder
// reads from the coefficients' text, its factor x^k put back, so that a repeated root stays one
// point and x^3 - x turns at +-1/sqrt(3). None for a line or a constant. Those within
// [low, high] are left out (a graph's automatic range needs only the ones beyond its real
// roots); by default none is.
std::vector<double> TurningPoints(std::span<const double> coefficients, double low = HUGE_VAL,
                                  double high = -HUGE_VAL, std::span<const mpq_class> kept = {});

}  // namespace kaldex
