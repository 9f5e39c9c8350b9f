#include "files/UtilitiesMenu.h"

#include "shell/Kaldex.h"

namespace kaldex {

// Not built yet: returns at once.
void UtilitiesMenu(Kaldex&) {}

}  // namespace kaldex
