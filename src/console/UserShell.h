#pragma once
// Runs the user's interactive shell on the terminal as it stands, for as long as the user
// stays in it. The shell is the one named by SHELL, or /bin/sh where SHELL is unset or empty;
// it starts with every signal at its default and none blocked, and while it runs Ctrl-C and
// Ctrl-\ are its business: the program ignores them until it is back.

#include <cstdint>

namespace kaldex {

// Returns 0 when the shell ran, otherwise the run-time error it could not be started with:
// kErrorOutOfMemory when memory ran out, kErrorIllegalFunctionCall for any other reason.
std::int16_t RunUserShell();

}  // namespace kaldex
