#pragma once
// The graph of a polynomial as a grid of cells, 80 columns wide, ready to be copied into the
// text window. Each cell holds two dots, one above the other, drawn with the half blocks of code
// page 437; a column's dots run from the lowest to the highest value sampled across it, so a
// steep curve stays unbroken. The axes are drawn where x = 0 and y = 0 fall in the view, the
// real roots are marked just beside the x axis, and the values at the edges of the view are
// written along the axes. Where they meet, the curve wins over a mark and a mark over an axis;
// the edge values are written over everything, so they always stay readable.

#include <span>
#include <string>
#include <vector>

#include "console/Colours.h"
#include "console/Screen.h"
#include "graph/GraphRange.h"

namespace kaldex {

// Code page 437 characters of the graph.
inline constexpr unsigned char kUpperHalfBlock = 223;
inline constexpr unsigned char kLowerHalfBlock = 220;
inline constexpr unsigned char kFullBlock = 219;
inline constexpr unsigned char kHorizontalLine = 196;
inline constexpr unsigned char kVerticalLine = 179;
inline constexpr unsigned char kCross = 197;
inline constexpr unsigned char kRootMarkBelow = 30;  // a triangle under the axis, pointing up
inline constexpr unsigned char kRootMarkAbove = 31;  // above it, pointing down

// Colour bytes: the curve yellow on blue, everything else in the normal colours.
inline constexpr std::uint8_t kCurveColour = ColourByte(kCurveColours);
inline constexpr std::uint8_t kGraphColour = ColourByte(kNormalColours);

struct GraphCells {
    int rows = 0;
    std::vector<Cell> cells;  // row after row, 80 cells each
    // Rows and columns count from 1.
    const Cell& At(int row, int column) const {
        return cells[static_cast<std::size_t>((row - 1) * Screen::kColumns + (column - 1))];
    }
};

// The polynomial (coefficients from power 0 up) over the view, in the given number of rows.
// Roots outside the x range are not marked; no mark is drawn when y = 0 is not in view.
GraphCells DrawGraph(std::span<const double> coefficients, const GraphRange& x, const GraphRange& y,
                     int rows, std::span<const double> realRoots);

// A value at an edge of the view in the program's number text, without the blank a value that
// is not negative starts with, rounded to as many digits as fit in 8 characters.
std::string GraphLabelText(double value);

}  // namespace kaldex
