#pragma once
// Editing one cell of the grid as a line of text where it stands on the screen. The cursor's
// shape tells overwrite from insert. A key that moves away from the cell ends the edit and is
// handed back, and the grid decides from it where to go. ApplyFieldKey is the whole key handling
// as a step over FieldState, so that tests can follow it key by key without a screen.

#include <functional>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "console/KeyCode.h"

namespace kaldex {

enum class FieldMode { Overwrite, Insert };

// The editor's state while one field is being edited.
struct FieldState {
    std::string text;
    int position = 0;  // cursor index in the text, 0 <= position <= text length
    FieldMode mode = FieldMode::Overwrite;
};

// True for the keys that end the editing: Enter, Up, Down, Tab, Shift-Tab, Esc, PgUp, PgDn.
bool EndsField(const KeyCode& key);

// Acts on one key: an editing key or an allowed character changes the state, every other key
// (function keys, characters outside `allowed`) is ignored. Returns true when the key ends the
// editing; the state is then unchanged.
bool ApplyFieldKey(FieldState& state, const KeyCode& key, int width, std::string_view allowed);

// Edits `text` at the given screen row from column `firstColumn`, `width` characters wide, in the
// highlight colours, until a key that ends the editing; returns that key. The text keeps every
// edit whatever the key (Esc does not cancel), also when the program ends while it waits. Leaves
// the field as drawn, the cursor hidden in the shape of the last mode and the colours back at the
// normal pair. `typedSoFar`, when given, is told the text before each key is read.
KeyCode EditField(Console& console, std::string& text, int row, int firstColumn, int width,
                  std::string_view allowed,
                  const std::function<void(const std::string&)>& typedSoFar = {});

}  // namespace kaldex
