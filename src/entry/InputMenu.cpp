#include "entry/InputMenu.h"

#include "shell/Kaldex.h"

namespace kaldex {

// Not built yet: returns at once.
void InputPolynomialsMenu(Kaldex&) {}

}  // namespace kaldex
