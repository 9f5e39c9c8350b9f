#pragma once
// The text of one root in a location's root list: the real part, then the imaginary part with
// its sign written apart, both without the blank that number text keeps for a sign.

#include <string>

#include "store/PolynomialStore.h"

namespace kaldex {

// For example "x = -4", "x = 1 + 5i", "x = - 2i" and "x = 0".
std::string RootText(const RootEntry& root);

}  // namespace kaldex
