/*
 * Edits a line of text inside a field of fixed width. EditField draws the text, reports it, waits
 * for a key and passes it to ApplyFieldKey, which changes the FieldState or says that the editing
 * is over. The caller's string is written only on the way out, by an end key or an exception, so
 * until then typedSoFar is the one way to see the current text.
 */
#include "entry/FieldEditor.h"

#include <algorithm>

namespace kaldex {

namespace {

bool IsAllowedCharacter(const KeyCode& key, std::string_view allowed) {
    return key.size() == 1 && key[0] != '\0' && allowed.find(key[0]) != std::string_view::npos;
}

void TypeCharacter(FieldState& state, char c, int width) {
    const int length = static_cast<int>(state.text.size());
    // A text can start out longer than the field; typing is then ignored until deleting has
    // shortened it to the width.
    if (length > width) return;
    const bool overwrite = state.mode == FieldMode::Overwrite;
    if (overwrite && state.position < length) {
        state.text[state.position] = c;
    } else if (length < width) {
        state.text.insert(state.text.begin() + state.position, c);
    }
    // The cursor never leaves the last column of the field, and in insert mode it stays on the
    // character that filled the field.
    const bool shorter = static_cast<int>(state.text.size()) < width;
    // With width 5, inserting into "1234" at position 2 fills the field and leaves the cursor at
    // 2, while overwriting there moves it on to 3.
    if (state.position < width - 1 && (shorter || overwrite)) ++state.position;
}

}  // namespace

bool EndsField(const KeyCode& key) {
    return key == keys::kEnter || key == keys::kUp || key == keys::kDown || key == keys::kTab ||
           key == keys::kShiftTab || key == keys::kEsc || key == keys::kPgUp || key == keys::kPgDn;
}

bool ApplyFieldKey(FieldState& state, const KeyCode& key, int width, std::string_view allowed) {
    if (EndsField(key)) return true;
    const int length = static_cast<int>(state.text.size());
    const bool full = length >= width;
    // Some terminals send DEL (127) for the Backspace key.
    if (key == keys::kBackspace || key == "\x7f") {
        if (state.position > 0) {
            state.text.erase(static_cast<std::size_t>(state.position - 1), 1);
            --state.position;
        }
    } else if (key == keys::kInsert) {
        state.mode = state.mode == FieldMode::Overwrite ? FieldMode::Insert : FieldMode::Overwrite;
    } else if (key == keys::kDelete) {
        if (state.position < length) state.text.erase(static_cast<std::size_t>(state.position), 1);
    } else if (key == keys::kRight) {
        // In a full field the cursor stops on the last character, because the place behind it lies
        // outside the field. In width 5, "12345" lets it reach 4, and "123" lets it reach 3, where
        // the next character is appended.
        if (state.position < length && !(full && state.position == length - 1)) ++state.position;
    } else if (key == keys::kLeft) {
        if (state.position > 0) --state.position;
    } else if (key == keys::kHome) {
        state.position = 0;
    } else if (key == keys::kEnd) {
        state.position = full ? length - 1 : length;
    } else if (IsAllowedCharacter(key, allowed)) {
        TypeCharacter(state, key[0], width);
    }
    return false;
}

KeyCode EditField(Console& console, std::string& text, int row, int firstColumn, int width,
                  std::string_view allowed,
                  const std::function<void(const std::string&)>& typedSoFar) {
    Screen& screen = console.screen;
    screen.SetColours(kHighlightColours);
    FieldState state{text, 0, FieldMode::Overwrite};
    KeyCode key;
    for (;;) {
        // Only the drawn copy is cut to the width; the blanks added to a short one wipe characters
        // deleted since the last drawing.
        std::string shown = state.text.substr(0, static_cast<std::size_t>(std::max(width, 0)));
        shown.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
        screen.MoveCursor(row, firstColumn);
        screen.Write(shown);
        screen.SetCursorShape(state.mode == FieldMode::Insert ? CursorShape::Insert
                                                              : CursorShape::Normal);
        screen.MoveCursor(row, firstColumn + state.position, true);
        const int movedUp = console.rowsMovedUp;
        if (typedSoFar) typedSoFar(state.text);
        try {
            key = console.ReadAnswerKey();
        } catch (...) {
            text = state.text;  // what has been typed is kept, even when no key comes any more
            throw;
        }
        // The field can move up while the key is awaited, so its row follows by the difference:
        // row 12 becomes 10 when the counter goes from 3 to 5.
        row -= console.rowsMovedUp - movedUp;
        screen.MoveCursor(row, firstColumn + state.position, false);
        if (ApplyFieldKey(state, key, width, allowed)) break;
    }
    text = state.text;
    // The cursor keeps the shape of the last mode: whoever shows it next shows it so.
    screen.SetColours(kNormalColours);
    return key;
}

}  // namespace kaldex
