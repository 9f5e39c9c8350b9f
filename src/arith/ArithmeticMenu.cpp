#include "arith/ArithmeticMenu.h"

#include "shell/Kaldex.h"

namespace kaldex {

// Not built yet: returns at once.
void ArithmeticMenu(Kaldex&) {}

}  // namespace kaldex
