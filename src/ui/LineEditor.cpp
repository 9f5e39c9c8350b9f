#include "ui/LineEditor.h"

#include <algorithm>
#include <utility>

#include "ui/Interaction.h"

namespace kaldex {

namespace {

constexpr std::size_t kEarlierLinesKept = 50;

// The earlier line `recalled` places back from the most recent (1 is the most recent).
const std::string& EarlierLine(std::span<const std::string> earlier, std::size_t recalled) {
    return earlier[earlier.size() - recalled];
}

void Show(LineState& state, std::size_t recalled, std::span<const std::string> earlier) {
    if (state.recalled == 0) state.typing = state.text;
    state.recalled = recalled;
    state.text = recalled == 0 ? state.typing : EarlierLine(earlier, recalled);
    state.position = state.text.size();
}

void Recall(LineState& state, std::span<const std::string> earlier, bool older) {
    std::size_t k = state.recalled;
    for (;;) {
        if (older ? k >= earlier.size() : k == 0) return;
        k = older ? k + 1 : k - 1;
        if (k == 0 || EarlierLine(earlier, k) != state.text) break;
    }
    Show(state, k, earlier);
}

bool IsTypedCharacter(const KeyCode& key) {
    return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && key[0] != '\x7f';
}

void TypeCharacter(LineState& state, char c, std::size_t maxLength) {
    if (state.overwrite && state.position < state.text.size()) {
        state.text[state.position++] = c;
    } else if (state.text.size() < maxLength) {
        state.text.insert(state.position++, 1, c);
    }
}

}  // namespace

bool ApplyLineKey(LineState& state, const KeyCode& key, std::span<const std::string> earlier,
                  std::size_t maxLength) {
    std::string& text = state.text;
    std::size_t& position = state.position;
    if (key == keys::kEnter) return true;
    // Some terminals send DEL (127) for the Backspace key.
    if (key == keys::kBackspace || key == "\x7f") {
        if (position > 0) text.erase(--position, 1);
    } else if (key == keys::kDelete) {
        if (position < text.size()) text.erase(position, 1);
    } else if (key == keys::kLeft) {
        if (position > 0) --position;
    } else if (key == keys::kRight) {
        if (position < text.size()) ++position;
    } else if (key == keys::kHome) {
        position = 0;
    } else if (key == keys::kEnd) {
        position = text.size();
    } else if (key == keys::kInsert) {
        state.overwrite = !state.overwrite;
    } else if (key == keys::kUp || key == keys::kDown) {
        Recall(state, earlier, key == keys::kUp);
    } else if (IsTypedCharacter(key)) {
        TypeCharacter(state, key[0], maxLength);
    }
    return false;
}

namespace {

// Where the line stands on the screen: the row and column of its first character, which move up
// when the text window scrolls under a line that grows past its last row. The column is 81 when
// the prompt filled its row: the line then starts on the row below.
struct LinePlace {
    int row;
    int column;
    // The cells the last drawing covered, the one after the text included.
    std::size_t drawn = 0;

    // The cell of a character of the line, or of the cursor after it.
    std::pair<int, int> Cell(std::size_t index) const {
        const auto offset = static_cast<int>(index) + column - 1;
        return {row + offset / Screen::kColumns, offset % Screen::kColumns + 1};
    }
};

// Draws the text and the cell after it (where the cursor may stand), and blanks what the last
// drawing left beyond them.
void Draw(Screen& screen, LinePlace& place, const std::string& text) {
    screen.MoveCursor(place.row, place.column);
    screen.Write(text);
    const std::size_t cells = std::max(place.drawn, text.size() + 1);
    screen.WriteBlanks(static_cast<int>(cells - text.size()));
    // Had the window not scrolled, the last cell written would be this one.
    const int expectedRow = place.Cell(cells - 1).first;
    place.row -= expectedRow - screen.CursorRow();
    place.drawn = text.size() + 1;
}

}  // namespace

std::string EditLine(Console& console, std::string_view prompt, LineState start,
                     std::span<const std::string> earlier) {
    Screen& screen = console.screen;
    const bool wasVisible = screen.CursorVisible();
    screen.Write(prompt);
    screen.Write("? ");
    LinePlace place{screen.CursorRow(), screen.CursorColumn()};
    // The prompt and the whole line stay within the text window, with a cell for the cursor.
    const int windowCells = (screen.WindowBottom() - screen.WindowTop() + 1) * Screen::kColumns;
    const auto maxLength = static_cast<std::size_t>(
        std::max(0, windowCells - static_cast<int>(prompt.size()) - 2 - 1));
    LineState state = std::move(start);
    if (state.text.size() > maxLength) state.text.resize(maxLength);
    state.position = std::min(state.position, state.text.size());
    for (;;) {
        Draw(screen, place, state.text);
        const auto [row, column] = place.Cell(state.position);
        screen.SetCursorShape(state.overwrite ? CursorShape::Insert : CursorShape::Normal);
        screen.MoveCursor(row, column, true);
        const int movedUp = console.rowsMovedUp;
        const KeyCode key = console.ReadAnswerKey();
        place.row -= console.rowsMovedUp - movedUp;
        if (key == keys::kEsc) {
            screen.SetCursorShape(CursorShape::Normal);
            throw QuestionCancelled{};
        }
        if (ApplyLineKey(state, key, earlier, maxLength)) break;
    }
    screen.SetCursorShape(CursorShape::Normal);
    // The cursor after the text as plain echo leaves it (column 81 after a full row), so that
    // the line ends as any typed answer does.
    const std::size_t length = state.text.size();
    if (length > 0 && place.Cell(length).second == 1) {
        screen.MoveCursor(place.Cell(length - 1).first, Screen::kColumns + 1, wasVisible);
    } else {
        const auto [row, column] = place.Cell(length);
        screen.MoveCursor(row, column, wasVisible);
    }
    screen.WriteLine("");
    return state.text;
}

void RememberLine(std::vector<std::string>& earlier, std::string_view line) {
    if (line.find_first_not_of(" \t") == std::string_view::npos) return;
    if (!earlier.empty() && earlier.back() == line) return;
    earlier.emplace_back(line);
    if (earlier.size() > kEarlierLinesKept) earlier.erase(earlier.begin());
}

}  // namespace kaldex
