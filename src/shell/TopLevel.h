#pragma once
// The top of the program: runs the whole session on a terminal and turns each way it can end
// (the user quitting, a run-time failure, a termination signal, a lost terminal) into the last
// screen, the words left on the terminal and the exit status.

#include <string_view>

#include "console/MenuTables.h"
#include "console/Terminal.h"
#include "ui/Environment.h"

namespace kaldex {

struct Kaldex;

inline constexpr std::string_view kFarewellText = "Thank you for using KALDEX.\n";

// The exit status: 0 after the user quit, 1 after a run-time failure or when the input ended,
// 128 + the signal after a termination signal.
int RunProgram(Terminal& terminal, Clock& clock, RandomSource& random, const MenuTables& menus);

// The one way out other than quitting: gives the terminal back, leaving `text` (complete lines)
// on its normal screen. Whatever must be rescued before an abnormal end is done here.
void EndAbnormally(Kaldex& kaldex, std::string_view text);

}  // namespace kaldex
