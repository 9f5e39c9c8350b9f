#include "calculus/CalculusMenu.h"

#include "shell/Kaldex.h"

namespace kaldex {

// Not built yet: returns at once.
void CalculusMenu(Kaldex&) {}

}  // namespace kaldex
