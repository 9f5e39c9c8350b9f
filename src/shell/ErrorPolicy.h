#pragma once
// What happens when a run-time failure reaches the top of the program: the message written at the
// cursor into the screen, in the colours current at the failure, and the same words for the
// terminal's normal screen after the program has left the full-screen mode.

#include <cstdint>
#include <string>

namespace kaldex {

struct Kaldex;

// Writes the message of a fatal failure into the screen and returns it as complete lines.
std::string ApplyFatalErrorPolicy(Kaldex& kaldex, std::int16_t number);

}  // namespace kaldex
