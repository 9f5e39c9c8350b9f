#pragma once
// A table of numbers edited cell by cell, behind both ways of typing a polynomial in: one column
// of coefficients indexed by power, or three columns per root (real part, imaginary part,
// multiplicity). It works on the caller's RootEntry records in place. The table grows by a row
// whenever the cursor moves on from its last row, until the caller's limit; when more rows are
// open than the band of screen rows holds, the view scrolls to keep the current row in sight.
// Every cell is a FieldEditor field. Headings above the table belong to the caller; the row
// labels are drawn here.

#include <gmpxx.h>

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "console/Console.h"
#include "console/KeyCode.h"
#include "store/PolynomialStore.h"

namespace kaldex {

enum class GridMode {
    OneColumn = 1,     // record k's real part is the coefficient of x^k
    ThreeColumns = 2,  // real part, imaginary part, multiplicity of a root
};

// Where and how the grid is drawn. Both callers use width 25 and left column 10.
struct GridLayout {
    GridMode mode = GridMode::OneColumn;
    int rowLimit = 1;  // the largest number of rows the user may open
    int top = 1;       // screen row of the first grid row
    int visible = 1;   // screen rows the grid may use
    int width = 25;    // cell width of columns 1 and 2; the multiplicity is 5 wide
    int left = 10;     // first screen column of column 1
};

// The editor's state during one call.
struct GridState {
    int row = 0;     // current record
    int column = 1;  // 1 real part or coefficient, 2 imaginary part, 3 multiplicity
    int last = 0;    // highest record opened so far
    int first = 0;   // record shown on the top grid row
    int shown = 1;   // screen rows in use
    bool operator==(const GridState&) const = default;
};

// The label of record 12: "a(12)" in one-column mode, "n = 13" in three-column mode.
std::string GridRowLabel(GridMode mode, int index);

// Moves the current cell for a key that ended a field (Enter, Tab, Shift-Tab, Up, Down, PgUp,
// PgDn); Esc and any other key leave the state as it is.
void MoveInGrid(GridState& state, const KeyCode& key, const GridLayout& layout);

// Redraws the shown rows: labels, then every cell right-aligned in its number text, the current
// cell in the highlight colours.
void DrawGrid(Console& console, std::span<const RootEntry> records, const GridLayout& layout,
              const GridState& state);

// Lets the user edit the records (at least layout.rowLimit of them) until Esc. Each cell is stored
// as it is left, Esc and an end of the program included; a multiplicity that is not a whole number
// from 0 to 50 is stored as 1, and a real or imaginary part beyond the range of a double keeps its
// previous value. Sets the text window to the grid's rows and leaves it so. Returns the number of
// rows opened. `typedSoFar`, when given, is told before each key what the records would be were
// the cell being edited left now, so that a crash can rescue them. Where typed has a place for a
// row, a first-column cell left with a number typed notes there the number's exact value.
int EditGrid(Console& console, std::span<RootEntry> records, const GridLayout& layout,
             const std::function<void(std::span<const RootEntry>)>& typedSoFar = {},
             std::span<std::optional<mpq_class>> typed = {});

}  // namespace kaldex
