#pragma once
// The text of one root in a location's root list: the real part, then the imaginary part with
// its sign written apart, both without the blank that number text keeps for a sign.

#include <string>
#include <string_view>

#include "store/PolynomialStore.h"

namespace kaldex {

// For example "x = -4", "x = 1 + 5i", "x = - 2i" and "x = 0".
std::string RootText(const RootEntry& root);
// The same from the number texts of the two parts (sign position first, " 0" for zero), which
// may stand for values beyond the range of a double ("x = 1D+600").
std::string RootTextOfParts(std::string_view real, std::string_view imaginary);

}  // namespace kaldex
