#pragma once
// One screen chosen from a menu, run so that Esc at any of its questions ends it with nothing
// changed: the store goes back to what it held when the screen began (locations the screen had
// cleared or half written included), and the menu shows itself again at once, without the pause.

#include <functional>

namespace kaldex {

struct Kaldex;

// Runs the screen; false when a question of it was cancelled with Esc.
bool RunCancellable(Kaldex& kaldex, const std::function<void(Kaldex&)>& screen);

}  // namespace kaldex
