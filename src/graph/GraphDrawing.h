#pragma once
// The graph of a polynomial as a grid of cells, 80 columns wide, ready to be copied into the
// text window. All rows but the last two show the plane: each cell holds two dots, one above the
// other, drawn with the half blocks of code page 437; a column's dots run from the lowest to the
// highest value sampled across it, so a steep curve stays unbroken, and a column whose values
// pass the top or the bottom of the view carries an arrow in its edge cell there. The axes are
// drawn where x = 0 and y = 0 fall in the view. Below the plane a ruler row carries a tick at
// each round x value and a mark under every column that holds a real root, and the last row the
// labels of those ticks. The round y values are ticked on the y axis (or at an edge of the view
// when x = 0 is outside it) and labelled beside it wherever the label leaves the curve whole.

#include <span>
#include <string>
#include <vector>

#include "console/Colours.h"
#include "console/Screen.h"
#include "graph/GraphRange.h"
#include "graph/GraphSamples.h"

namespace kaldex {

// Code page 437 characters of the graph.
inline constexpr unsigned char kUpperHalfBlock = 223;
inline constexpr unsigned char kLowerHalfBlock = 220;
inline constexpr unsigned char kFullBlock = 219;
inline constexpr unsigned char kHorizontalLine = 196;
inline constexpr unsigned char kVerticalLine = 179;
inline constexpr unsigned char kCross = 197;
inline constexpr unsigned char kTickDown = 194;   // on the ruler, pointing at its label
inline constexpr unsigned char kTickUp = 193;     // where the y axis meets the ruler
inline constexpr unsigned char kTickRight = 195;  // on the y axis, its label to the right
inline constexpr unsigned char kTickLeft = 180;   // on the y axis, its label to the left
inline constexpr unsigned char kRootMark = 30;    // on the ruler, pointing up at the root
inline constexpr unsigned char kCutAbove = 30;    // the curve goes on above the view
inline constexpr unsigned char kCutBelow = 31;    // and below it

// Colour bytes: the curve (and its arrows) yellow on blue, everything else in the normal
// colours.
inline constexpr std::uint8_t kCurveColour = ColourByte(kCurveColours);
inline constexpr std::uint8_t kGraphColour = ColourByte(kNormalColours);

// The fewest rows a graph is drawn in: one of the plane, the ruler and the labels.
inline constexpr int kFewestGraphRows = 3;

struct GraphCells {
    int rows = 0;
    std::vector<Cell> cells;  // row after row, 80 cells each
    // Rows and columns count from 1.
    const Cell& At(int row, int column) const {
        return cells[static_cast<std::size_t>((row - 1) * Screen::kColumns + (column - 1))];
    }
};

// The polynomial (coefficients from power 0 up) over the view, in the given number of rows (at
// least kFewestGraphRows). Roots outside the x range are not marked.
// The values sampled over x, where they are at hand (they chose the automatic y range), spare
// evaluating most samples again.
GraphCells DrawGraph(std::span<const double> coefficients, const GraphRange& x, const GraphRange& y,
                     int rows, std::span<const double> realRoots,
                     const SampledValues* values = nullptr, std::span<const mpq_class> kept = {});

}  // namespace kaldex
