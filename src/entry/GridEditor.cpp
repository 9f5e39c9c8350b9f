/*
 * Lets the user fill a scrolling table of numbers, one cell at a time. Each round of EditGrid
 * draws the rows in view, turns the current cell into text for EditField, stores the result with
 * StoreCell and lets MoveInGrid choose the next cell from the key that ended the edit. GridState
 * ties these together: `first` and `shown` say which rows are in view, `last` is the highest row
 * opened so far, and `row` has to stay within both. The storing comes before the move, since the
 * move changes which cell is current.
 */
#include "entry/GridEditor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "entry/FieldEditor.h"
#include "text/NumberText.h"
#include "text/NumberValidation.h"
#include "text/ShortestDecimal.h"

namespace kaldex {

namespace {

constexpr int kMultiplicityWidth = 5;

// Five blank columns separate the cells: with left 10 and width 20 the first takes columns 10 to
// 29, the second starts at 35 and the third at 60.
int CellColumn(const GridLayout& layout, int column) {
    switch (column) {
        case 2:
            return layout.left + layout.width + 5;
        case 3:
            return 2 * layout.width + layout.left + 10;
        default:
            return layout.left;
    }
}

int CellWidth(const GridLayout& layout, int column) {
    return column == 3 ? kMultiplicityWidth : layout.width;
}

int ColumnCount(const GridLayout& layout) {
    return layout.mode == GridMode::ThreeColumns ? 3 : 1;
}

std::string RightAligned(std::string text, int width) {
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    // A text too long for the cell loses its leading characters, not its last ones.
    if (text.size() >= w) return text.substr(text.size() - w);
    return std::string(w - text.size(), ' ') + text;
}

// What a cell shows when it is not being edited.
std::string CellText(const RootEntry& record, int column) {
    switch (column) {
        case 2:
            return NumberText(record.imaginary);
        case 3:
            return IntegerText(record.multiplicity);
        default:
            return NumberText(record.real);
    }
}

// The text the field editor starts from.
std::string EditingText(const RootEntry& record, int column) {
    if (column == 3) return WithoutLeadingBlank(IntegerText(record.multiplicity));
    const double value = column == 2 ? record.imaginary : record.real;
    // Negative zero compares equal too, so it is also edited as a plain "0".
    if (value == 0.0) return "0";
    return WithoutLeadingBlank(NumberText(value));
}

// Stores what the cell was left with, noting the exact value of a first-column number taken.
void StoreCell(RootEntry& record, int column, const std::string& text,
               std::optional<mpq_class>* typed) {
    if (column == 3) {
        // Unlike the number cells, which keep their old value when a number is not taken, a
        // multiplicity that fails the check becomes 1.
        record.multiplicity = ValidateNumberText(text, 0, 50) == 0
                                  ? static_cast<std::int16_t>(ParseNumber(text).value)
                                  : std::int16_t{1};
        return;
    }
    const ParsedNumber parsed = ParseNumber(text);
    // A number beyond the range of a double is not taken: the cell keeps what it held.
    if (parsed.overflow || !std::isfinite(parsed.value)) return;
    (column == 2 ? record.imaginary : record.real) = parsed.value;
    // The exact value comes from the text itself where that can be read exactly, otherwise from
    // the double just stored. An edit of the second column leaves it alone.
    if (column == 1 && typed != nullptr)
        *typed = ExactNumberText(text).value_or(ExactDecimal(parsed.value));
}

// On the last row this opens a new one until rowLimit is reached. With 5 visible rows, opening row
// 4 raises `shown` from 4 to 5; opening row 5 leaves it at 5 and scrolls `first` from 0 to 1.
void NextRow(GridState& s, const GridLayout& layout) {
    if (s.row < s.last) {
        ++s.row;
        if (s.row == s.first + s.shown) ++s.first;
    } else if (s.last < layout.rowLimit - 1) {
        ++s.last;
        s.row = s.last;
        if (s.last < layout.visible) ++s.shown;
        if (s.row >= s.first + s.shown) ++s.first;
    }
}

void PreviousRow(GridState& s, const GridLayout& layout) {
    if (s.row > 0) {
        --s.row;
        if (s.row < s.first) --s.first;
    } else {
        s.row = s.last;
        // Going up from row 0 wraps to the last row, placed at the bottom of the view: with 5
        // visible and last 7, rows 3 to 7 show.
        s.first = s.last >= layout.visible ? s.last - layout.visible + 1 : 0;
    }
}

}  // namespace

std::string GridRowLabel(GridMode mode, int index) {
    if (mode == GridMode::ThreeColumns) return "n = " + std::to_string(index + 1);
    return "a(" + std::to_string(index) + ")";
}

// The order of the tests matters: Tab and Shift-Tab change the column only in the three-column
// grid, where they stop at the outer columns, and otherwise act as Enter and Up.
void MoveInGrid(GridState& s, const KeyCode& key, const GridLayout& layout) {
    const bool threeColumns = layout.mode == GridMode::ThreeColumns;
    if (key == keys::kEnter || (key == keys::kTab && !threeColumns)) {
        NextRow(s, layout);
    } else if (key == keys::kTab) {
        if (s.column < 3) ++s.column;
    } else if (key == keys::kShiftTab && threeColumns) {
        if (s.column > 1) --s.column;
    } else if (key == keys::kUp || key == keys::kShiftTab) {
        PreviousRow(s, layout);
    } else if (key == keys::kDown) {
        // Down never opens a row, as Enter does; from the last one it wraps to the top.
        if (s.row < s.last) {
            ++s.row;
            if (s.row >= s.first + s.shown) ++s.first;
        } else {
            s.row = 0;
            s.first = 0;
        }
    } else if (key == keys::kPgDn) {
        if (s.last < layout.visible - 1) {
            s.row = s.last;
        } else if (s.row > s.last - s.shown + 1) {
            s.row = s.last;
            s.first = s.last - s.shown + 1;
        } else {
            // The row left becomes the top of the view, so one row stays in sight: with 5 shown
            // and last 12, row 3 leads to row 7 with rows 3 to 7 in view. From row 9 a full step
            // would pass the end, so the branch above shows rows 8 to 12.
            s.row = s.row + s.shown - 1;
            s.first = s.row - s.shown + 1;
        }
    } else if (key == keys::kPgUp) {
        s.row = std::max(s.row - s.shown + 1, 0);
        // With 5 shown and visible, row 12 under first 8 goes to row 8 without scrolling; the next
        // PgUp goes to row 4 and makes it the top.
        if (s.row < layout.visible || s.first > s.row) s.first = s.row;
    }
}

void DrawGrid(Console& console, std::span<const RootEntry> records, const GridLayout& layout,
              const GridState& state) {
    Screen& screen = console.screen;
    for (int i = 0; i < state.shown; ++i) {
        const int index = state.first + i;
        const int screenRow = layout.top + i;
        screen.MoveCursor(screenRow, 1, false);
        // The blanks wipe what a longer label left behind when the grid scrolls, as when "a(9)" is
        // drawn over "a(10)".
        screen.Write(GridRowLabel(layout.mode, index) + "   ");
        for (int column = 1; column <= ColumnCount(layout); ++column) {
            screen.MoveCursor(screenRow, CellColumn(layout, column));
            if (index == state.row && column == state.column) screen.SetColours(kHighlightColours);
            const int width = CellWidth(layout, column);
            screen.Write(
                RightAligned(CellText(records[static_cast<std::size_t>(index)], column), width));
            screen.SetColours(kNormalColours);
        }
    }
}

// Needs at least one record, since row 0 is edited at once. Returns the number of rows opened,
// whether or not anything was typed in them.
int EditGrid(Console& console, std::span<RootEntry> records, const GridLayout& given,
             const std::function<void(std::span<const RootEntry>)>& typedSoFar,
             std::span<std::optional<mpq_class>> typed) {
    GridLayout layout = given;
    // Never open more rows than the caller gave records for.
    layout.rowLimit = std::clamp(layout.rowLimit, 1, static_cast<int>(records.size()));
    Screen& screen = console.screen;
    screen.SetTextWindow(layout.top, layout.top + layout.visible);
    GridState state;
    std::vector<RootEntry> soFar;
    for (;;) {
        DrawGrid(console, records, layout, state);
        RootEntry& record = records[static_cast<std::size_t>(state.row)];
        std::string text = EditingText(record, state.column);
        const auto cellSoFar = [&](const std::string& typedText) {
            // The listener gets a copy with the unfinished cell filled in; the records and the
            // exact values change only when the cell is left.
            soFar.assign(records.begin(), records.end());
            StoreCell(soFar[static_cast<std::size_t>(state.row)], state.column, typedText, nullptr);
            typedSoFar(soFar);
        };
        const std::string shown = text;
        const auto row = static_cast<std::size_t>(state.row);
        // A cell passed through as shown keeps the exact value it stands for.
        const auto typedValue = [&]() -> std::optional<mpq_class>* {
            // `typed` may cover fewer rows than `records`; rows beyond it have no exact value
            // noted.
            return row < typed.size() && text != shown ? &typed[row] : nullptr;
        };
        KeyCode key;
        try {
            key = EditField(console, text, layout.top + state.row - state.first,
                            CellColumn(layout, state.column), CellWidth(layout, state.column),
                            NumberCharacters,
                            typedSoFar ? std::function<void(const std::string&)>(cellSoFar)
                                       : std::function<void(const std::string&)>());
        } catch (...) {
            // EditField has already put the typed characters into `text` before the exception gets
            // here.
            StoreCell(record, state.column, text, typedValue());  // the cell counts as left
            throw;
        }
        // Stored before the test for Esc, so leaving the grid keeps the last cell as well.
        StoreCell(record, state.column, text, typedValue());
        if (key == keys::kEsc) break;
        MoveInGrid(state, key, layout);
    }
    return state.last + 1;
}

}  // namespace kaldex
