#include "store/ChangeLocations.h"

#include "shell/Kaldex.h"

namespace kaldex {

// Not built yet: returns at once.
void ChangeLocations(Kaldex&) {}

}  // namespace kaldex
