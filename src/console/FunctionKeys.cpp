/*
 * Clears the title-redraw and pause-key flags whichever key it is given.
 */
#include "console/FunctionKeys.h"

#include "shell/Kaldex.h"

namespace kaldex {

void HandleFunctionKey(Kaldex& kaldex, KeyCode key) {
    kaldex.flags[kTitleRedrawFlag] = 0;
    (void)key;
    kaldex.flags[kPauseKeyFlag] = 0;
}

}  // namespace kaldex
