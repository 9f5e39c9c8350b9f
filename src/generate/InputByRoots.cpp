#include "generate/InputByRoots.h"

#include "shell/Kaldex.h"

namespace kaldex {

// Not built yet: returns at once.
void InputByRoots(Kaldex&) {}

}  // namespace kaldex
