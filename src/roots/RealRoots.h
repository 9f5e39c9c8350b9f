#pragma once
// The real roots of a polynomial given by its coefficients, as doubles: for a graph's range and
// its marks. Each distinct real root once, ascending; roots beyond the range of a double are
// left out.

#include <span>
#include <vector>

namespace kaldex {

// Coefficients from power 0 upwards; any trailing zeros are ignored. No roots for a constant.
std::vector<double> RealRoots(std::span<const double> coefficients);

}  // namespace kaldex
