#pragma once
// The console the screens talk to: the screen model, the terminal behind it and the current
// title. It knows nothing of polynomials.

#include <string>

#include "console/KeyCode.h"
#include "console/Screen.h"
#include "console/Terminal.h"

namespace kaldex {

struct Console {
    explicit Console(Terminal& t) : terminal(t) {}

    Screen screen;
    Terminal& terminal;
    std::string CurrentTitle;

    // Waits for the next key; the screen is drawn first.
    KeyCode ReadKey() { return terminal.ReadKey(screen); }
};

}  // namespace kaldex
