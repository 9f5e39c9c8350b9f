#pragma once
// The roots a polynomial was built from, one line per root with its multiplicity in an aligned
// column («x = 1 + 5i, M = 5 »); a listing longer than the window pauses and goes on at its top.

#include <string>

#include "store/PolynomialStore.h"

namespace kaldex {

struct Kaldex;

// «x = -4», «x = 1 + 5i», «x = - 2i», «x = 0».
std::string RootText(const RootEntry& root);

// Writes the root lines of the location at the cursor.
void ShowRootList(Kaldex& kaldex, int location);

}  // namespace kaldex
