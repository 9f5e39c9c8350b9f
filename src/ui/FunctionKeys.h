#pragma once
// The global keys F1 to F10, served at menus and at every pause: help and placeholder messages,
// the shell-out, the explanation, the 25/50-row switch, the location dump and the memory report.

#include "console/KeyCode.h"

namespace kaldex {

struct Kaldex;
struct MemoryFigures;

// Serves the key when it is F1..F10 (and any function key its service reads afterwards), then
// redraws the title when the explanation was shown. Any other key only clears the two flags.
void HandleFunctionKey(Kaldex& kaldex, KeyCode key);

// The memory report of F6 at the cursor: an empty line, the four headings in the print zones
// starting at columns 1, 15, 29 and 43, and the figures below them.
void ShowMemoryReport(Kaldex& kaldex, const MemoryFigures& figures);

}  // namespace kaldex
