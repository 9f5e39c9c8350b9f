#include "entry/InputByCoefficients.h"

#include "shell/Kaldex.h"

namespace kaldex {

// Not built yet: returns at once.
void InputByCoefficients(Kaldex&) {}

}  // namespace kaldex
