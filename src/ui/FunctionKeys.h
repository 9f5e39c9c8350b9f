#pragma once
// What F1 to F10 do. The menus and every pause hand the key they read to HandleFunctionKey, and
// nothing else does, so typing into a question or an editor never sets one off. Besides a help
// page and the messages of the keys that do nothing, the keys open a shell, show the explanation,
// switch between 25 and 50 rows, dump a location's raw contents, report free memory, and take
// the last change to the store back (F7) or do it again (F8).

#include "console/KeyCode.h"

namespace kaldex {

struct Kaldex;
struct MemoryFigures;

// Serves the key when it is F1..F10 (and any function key its service reads afterwards), then
// redraws the title when the explanation was shown. Any other key only clears the two flags.
// Returns the key that ended the chain (empty when the last service read none), which a pause
// that gives Esc a meaning of its own looks at.
KeyCode HandleFunctionKey(Kaldex& kaldex, KeyCode key);

// F4 at the notice that stands for a 50-row screen on a lower window: back to 25 rows, rows 1
// to 24 kept as the row switch keeps them; where the cursor stands below them, the rows above
// it move up with it (the title staying), so that a question keeps its line in view.
void BackTo25Rows(Kaldex& kaldex);

// The memory report of F6 at the cursor: an empty line, the four headings in the print zones
// starting at columns 1, 15, 29 and 43, and the figures below them.
void ShowMemoryReport(Kaldex& kaldex, const MemoryFigures& figures);

}  // namespace kaldex
