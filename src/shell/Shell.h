#pragma once
// The program's outer flow: start-up screens, the main menu loop and quitting.

namespace kaldex {

struct Kaldex;

// Start-up from the screen mode on (the menu tables are already loaded), the main loop, and the
// farewell screen. Returns when the user has confirmed quitting.
void RunKaldex(Kaldex& kaldex);

// The quit question; true when the user answered "y".
bool ConfirmQuit(Kaldex& kaldex);

}  // namespace kaldex
