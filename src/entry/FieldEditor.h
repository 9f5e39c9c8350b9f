#pragma once
// The one-line field editor that the grid editor opens on each cell: it edits a text in place on
// the screen, with overwrite and insert modes shown by two cursor shapes, and returns the key that
// ended the editing so that the caller can move on. The key handling is a pure step over a small
// state, so that it can be tested key by key without a screen.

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
// the field as drawn, the cursor hidden in the shape of the last mode and the colours back at 15
// on 1.
KeyCode EditField(Console& console, std::string& text, int row, int firstColumn, int width,
                  std::string_view allowed);

}  // namespace kaldex
