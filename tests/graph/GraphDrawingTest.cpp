/*
 * Checks the character graph of a polynomial both by whole pictures compared cell by cell and by
 * rules that must hold for a range of graphs. Each test hands DrawGraph the coefficients from the
 * constant term up, the x and y ranges, the number of rows and the known real roots, then reads
 * the returned cells by row and column, both from 1. The last row holds the x labels, the row
 * before it is the ruler with the root marks, and the rows - 2 above form the plane, each row two
 * dots high. The rule tests work out root columns and sampled values themselves and compare them
 * with the cells. A root mark and an upward arrow share one character, so the tests tell them
 * apart by colour or row.
 */
#include "graph/GraphDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "graph/GraphSamples.h"
#include "support/ProductOfRoots.h"
#include "text/NumberText.h"

namespace kaldex {
namespace {

// The y range from -kMax to kMax is the widest two finite doubles can give. Its height, high -
// low, overflows to infinity, so a drawing that divided by that difference directly could not
// place a value in it.
constexpr double kMax = DBL_MAX;

// A row of the grid in the characters it shows, without trailing blanks.
std::string RowGlyphs(const GraphCells& cells, int row) {
    // Block and line characters take several bytes each in UTF-8, so the result is fit for
    // comparing whole rows, but its length and indexes do not count columns. Blanks at the end are
    // dropped, which lets the expected pictures leave them out; a blank row becomes the empty
    // string.
    std::string out;
    for (int column = 1; column <= Screen::kColumns; ++column) {
        const unsigned char c = cells.At(row, column).character;
        switch (c) {
            case kUpperHalfBlock:
                out += "\u2580";
                break;
            case kLowerHalfBlock:
                out += "\u2584";
                break;
            case kFullBlock:
                out += "\u2588";
                break;
            case kHorizontalLine:
                out += "\u2500";
                break;
            case kVerticalLine:
                out += "\u2502";
                break;
            case kCross:
                out += "\u253C";
                break;
            case kTickDown:
                out += "\u252C";
                break;
            case kTickUp:
                out += "\u2534";
                break;
            case kTickRight:
                out += "\u251C";
                break;
            case kTickLeft:
                out += "\u2524";
                break;
            // Both names have the same value, and a switch cannot list one value twice, so this
            // branch serves both. The picture alone therefore cannot tell a root mark from an
            // arrow; CellsOfSmallCases settles that by the cell's colour.
            case kRootMark:  // and kCutAbove
                out += "\u25B2";
                break;
            case kCutBelow:
                out += "\u25BC";
                break;
            // Labels and blanks are plain ASCII and go through as they are.
            default:
                out += static_cast<char>(c);
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// One picture test: the arguments of DrawGraph and the rows they must give.
struct DrawingCase {
    const char* name;
    std::vector<double> coefficients;
    GraphRange x;
    GraphRange y;
    // Counts the ruler and the label row too: 7 rows leave a plane of 5, or 10 dots, so a y range
    // from -10 to 10 gives dots of 2.
    int rows;
    // Marks come from this list, not from the curve: y = x with an empty list shows the plain axis
    // tick at 0 on the ruler, though the line crosses zero there.
    std::vector<double> roots;
    // Needs one string for each of the rows, top first, since the test indexes it by row without
    // checking its size. Blanks at the end of a row must be left off.
    std::vector<std::string> expected;
};

// A dot is the y range's height divided by twice the rows, a column the x range's width divided
// by 80: in the first case a dot stands for 2 and takes 8 columns of the line.
// clang-format off
const DrawingCase kDrawingCases[] = {
    {"a line, y = x", {0, 1}, {-10, 10}, {-10, 10}, 7, {},
     {
             "                                        │                       ▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀",
             "                                        │       ▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀",
             "0───────────────────────────────▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀────────────────────────────────",
             "                ▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀        │",
             "▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀                        │",
             "┬───────────────────┬───────────────────┼───────────────────┬──────────────────┬",
             "-10                -5                   0                   5                 10",
     }},
    {"a parabola touching the x axis in the last row", {0, 0, 1}, {-3, 3}, {-1, 9}, 7, {},
     {
             "▀▀█▄▄                                   │                                  ▄▄█▀▀",
             "    ▀▀▀█▄▄▄                             │                            ▄▄▄█▀▀▀",
             "          ▀▀▀█▄▄▄                       │                      ▄▄▄█▀▀▀",
             "                ▀▀▀▀▀█▄▄▄▄▄             │            ▄▄▄▄▄█▀▀▀▀▀",
             "0─────────────────────────▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀──────────────────────────",
             "┬────────────┬────────────┬─────────────┼────────────┬────────────┬────────────┬",
             "-3          -2           -1             0            1            2            3",
     }},
    {"a cubic with its three roots marked on the ruler", {0, -4, 0, 1}, {-4, 4}, {-60, 60}, 7, {-2, 0, 2},
     {
             "                                        │                                    ▄▄▄",
             "                                        │                           ▄▄▄▄▄█▀▀▀▀",
             "0──────────▄▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀▀───────────",
             "  ▄▄▄▄█▀▀▀▀▀                            │",
             "▀▀▀                                     │",
             "┬─────────┬─────────▲─────────┬─────────▲─────────┬─────────▲─────────┬────────┬",
             "-4       -3        -2        -1         0         1         2         3        4",
     }},
    {"a constant, the x axis below the view", {3}, {-10, 10}, {2, 4}, 6, {},
     {
             "                                        ├4",
             "                                        │",
             "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
             "                                        ├2",
             "┬───────────────────┬───────────────────┼───────────────────┬──────────────────┬",
             "-10                -5                   0                   5                 10",
     }},
    {"x^9: flat in the middle, steep at the sides", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {-2, 2}, {-10, 10}, 7, {},
     {
             "                                        │                       ▄▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲",
             "                                        │                    ▄▄█▀",
             "0─────────────────▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀──────────────────",
             "               ▄█▀▀                     │",
             "▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▀                        │",
             "┬─────────┬─────────┬─────────┬─────────┼─────────┬─────────┬─────────┬────────┬",
             "-2      -1.5       -1        -.5        0        .5         1        1.5       2",
     }},
    {"a very steep line fills its columns", {0, 1000}, {-1, 1}, {-10, 10}, 7, {},
     {
             "                                        ▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲",
             "                                        █",
             "0──────────────────────────────────────▄▀───────────────────────────────────────",
             "                                       █│",
             "▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼│",
             "┬───────────────────┬───────────────────┼───────────────────┬──────────────────┬",
             "-1                 -.5                  0                  .5                  1",
     }},
    {"a steep fall at its root: the mark stands on the ruler all the same",
     {0, -1000}, {-1, 1}, {-10, 10}, 7, {0},
     {
             "▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲│",
             "                                       █│",
             "0──────────────────────────────────────▀▄───────────────────────────────────────",
             "                                        █",
             "                                        ▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼",
             "┬───────────────────┬───────────────────▲───────────────────┬──────────────────┬",
             "-1                 -.5                  0                  .5                  1",
     }},
    {"a root inside a steep column is marked on the ruler",
     {-12.5, 1000}, {-1, 1}, {-10, 10}, 7, {0.0125},
     {
             "                                        ▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲",
             "                                        █",
             "0───────────────────────────────────────█───────────────────────────────────────",
             "                                        █",
             "▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼",
             "┬───────────────────┬───────────────────▲───────────────────┬──────────────────┬",
             "-1                 -.5                  0                  .5                  1",
     }},
    {"both axes outside the view", {0, 1}, {2, 6}, {1, 5}, 6, {},
     {
             "5┤                                      ▄▄▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀▀▀▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲",
             "                    ▄▄▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀▀▀",
             "▄▄▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀▀▀",
             "",
             "┬─────────┬─────────┬─────────┬─────────┬─────────┬─────────┬─────────┬────────┬",
             "2        2.5        3        3.5        4        4.5        5        5.5       6",
     }},
    // Horner's rule in doubles overflows in its second step from |x| = .9 on; the exact values
    // stay in the range of a double up to |x| = 1.
    {"values beyond a double, in the widest y range", {0, 1e308, 0, 1e308}, {-2, 2}, {-kMax, kMax}, 7, {0},
     {
             "                                        │             ▄▄█▀▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲",
             "                                        │     ▄▄▄▄▄█▀▀▀",
             "0────────────────────────────────▄▄▄▄▄▄▄▀▀▀▀▀▀▀─────────────────────────────────",
             "                         ▄▄▄█▀▀▀▀▀      │",
             "▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▄█▀▀              │",
             "┬─────────┬─────────┬─────────┬─────────▲─────────┬─────────┬─────────┬────────┬",
             "-2      -1.5       -1        -.5        0        .5         1        1.5       2",
     }},
    {"huge coefficients, beyond a double at the sides", {1e308, 0, 1e308}, {-2, 2}, {0, kMax}, 7, {},
     {
             "▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▀█▄▄             │            ▄▄█▀▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲",
             "                          ▀▀▀█▄▄▄▄▄     │    ▄▄▄▄▄█▀▀▀",
             "                                  ▀▀▀▀▀▀▀▀▀▀▀▀",
             "                                        │",
             "────────────────────────────────────────┼0──────────────────────────────────────",
             "┬─────────┬─────────┬─────────┬─────────┼─────────┬─────────┬─────────┬────────┬",
             "-2      -1.5       -1        -.5        0        .5         1        1.5       2",
     }},
};
// clang-format on

TEST(GraphDrawing, CellsOfSmallCases) {
    for (const DrawingCase& c : kDrawingCases) {
        SCOPED_TRACE(c.name);
        const GraphCells cells = DrawGraph(c.coefficients, c.x, c.y, c.rows, c.roots);
        // Stops here on a mismatch, because the loops below read every cell up to c.rows.
        ASSERT_EQ(cells.rows, c.rows);
        for (int row = 1; row <= c.rows; ++row) {
            EXPECT_EQ(RowGlyphs(cells, row), c.expected[static_cast<std::size_t>(row - 1)])
                << "row " << row;
            for (int column = 1; column <= Screen::kColumns; ++column) {
                const unsigned char ch = cells.At(row, column).character;
                // The arrows are the curve's, in the plane; a root mark on the ruler is not.
                const bool arrow = (ch == kCutAbove || ch == kCutBelow) && row < c.rows - 1;
                // Blocks are drawn by the curve alone, so the character decides the colour to
                // expect, except for the arrow shape, where the row decides. With 7 rows the plane
                // is rows 1 to 5, and a triangle in row 6 is a root mark in the graph's colour.
                const bool curve =
                    ch == kUpperHalfBlock || ch == kLowerHalfBlock || ch == kFullBlock || arrow;
                // Blanks, axes, ticks and labels are held to the graph's colour as well, so a
                // curve colour left behind in an empty cell fails even though the picture looks
                // right.
                EXPECT_EQ(cells.At(row, column).colour, curve ? kCurveColour : kGraphColour)
                    << "row " << row << ", column " << column;
            }
        }
    }
}

// The x labels stand apart, a blank at least between two, each the value of its tick or, after
// "x = base +", its distance from the base: a label that would touch the one before it is left
// out, never run into it.
TEST(GraphDrawing, XLabelsNeverRunTogether) {
    // The ranges mix narrow windows far from 0, where full values would be long and nearly alike,
    // with a plain one around 0 and one spanning many powers of ten.
    const GraphRange ranges[] = {
        {1e6, 1e6 + 777}, {-10, 9}, {-7.77e7, -7.77e7 + 2.5}, {0.5, 4.4e12}};
    for (const GraphRange& x : ranges) {
        SCOPED_TRACE(::testing::Message() << "[" << x.low << ", " << x.high << "]");
        const GraphCells cells = DrawGraph(std::vector<double>{0, 1}, x, {-1, 1}, 23, {});
        // Row 23 is the last of the 23 rows, the one with the x labels. Splitting at blanks
        // exposes labels that touch: 5 and 6 run together would be read as 56, outside a range
        // that ends at 9.
        std::istringstream words(RowGlyphs(cells, 23));
        std::string word;
        GraphRange shown = x;
        if (RowGlyphs(cells, 23).starts_with("x = ")) {
            // The four reads take "x", "=", the base and "+", leaving the first label next in the
            // stream. The labels after it are distances from the base, so the range to check
            // becomes 0 to the width, for example 0 to 777 for the first range.
            words >> word >> word >> word >> word;  // x = base +
            shown = {0, x.high - x.low};
        }
        int labels = 0;
        while (words >> word) {
            const double value = ParseNumber(word).value;
            EXPECT_TRUE(shown.low <= value && value <= shown.high) << word;
            ++labels;
        }
        // Without this an empty label row would pass, since the loop above would have nothing to
        // check.
        EXPECT_GE(labels, 2);
    }
}

// The column (from 1) that holds x, counted without the drawing's help.
int ColumnHolding(const GraphRange& x, double value) {
    // A column is an eightieth of the width and holds its left edge. In [0, 4] it is 0.05 wide: 1
    // gives 1 + 20 = 21, 1.001 gives 1 + floor(20.02) = 21 as well, and 3 gives 61. The upper end
    // would give 81, so it is brought back to column 80. The value must not lie below x.low, or
    // the result falls under 1; the caller filters for that.
    return std::min(80, 1 + static_cast<int>(std::floor((value - x.low) / (x.high - x.low) * 80)));
}

// Graphs the drawing must get right whatever the window: steep crossings, roots close together,
// a view far from 0, and y ranges with and without 0.
struct GraphCase {
    const char* name;
    std::vector<double> coefficients;
    std::vector<double> roots;  // the real roots, as the graph is given them
    // Need not hold every root: those outside it must get no mark.
    GraphRange x;
    GraphRange y;
};

// Keep the roots of each case in ascending order. EveryRootColumnIsMarkedOnce turns them into
// columns in list order and compares these with marks collected from left to right.
std::vector<GraphCase> GraphCases() {
    const double r2 = std::sqrt(2.0);
    std::vector<double> t8roots;
    // The zeros of the Chebyshev polynomial T_n are cos((2k + 1)π / 2n) for k from 0 to n - 1,
    // here with n = 8.
    for (int k = 0; k < 8; ++k) t8roots.push_back(std::cos((2 * k + 1) * M_PI / 16));
    // The cosine falls as k grows, so the loop produces the roots in descending order.
    std::sort(t8roots.begin(), t8roots.end());
    // The windows are chosen for their edges. (x - 1000)(x - 1001) dips only to -0.25 between its
    // roots, while its coefficients exceed a million. The roots 1 and 1.001 share a column. x^10
    // reaches 1 at both sides of a view that ends at 0.148. The last window holds no root at all,
    // so its ruler must stay without marks.
    return {
        {"x^2 - 2", {-2, 0, 1}, {-r2, r2}, {-1.697, 1.697}, {-2.2, 0.9}},
        {"x^4 - 5x^2 + 4", {4, 0, -5, 0, 1}, {-2, -1, 1, 2}, {-2.4, 2.4}, {-2.8, 9.5}},
        {"(x - 1000)(x - 1001)", {1001000, -2001, 1}, {1000, 1001}, {999.9, 1001.1}, {-0.3, 0.2}},
        {"Chebyshev T_8", {1, 0, -32, 0, 160, 0, -256, 0, 128}, t8roots, {-1.2, 1.2}, {-1.1, 3.5}},
        {"x^4 - 5x^2 + 4 far right, 0 not in y",
         {4, 0, -5, 0, 1},
         {-2, -1, 1, 2},
         {-2.2, -0.9},
         {1, 30}},
        {"two roots in one column",
         test::ProductOfRoots({1, 1.001, 3}),
         {1, 1.001, 3},
         {0, 4},
         {-3, 3}},
        {"x^10 cut at the top", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {0}, {-1, 1}, {0, 0.148}},
        {"panned to [6, 10.8]", {4, 0, -5, 0, 1}, {-2, -1, 1, 2}, {6, 10.8}, {900, 13000}},
    };
}

// Digits, point and signs, the D before an exponent as in 1D+20, and the letters and sign of texts
// such as "x = ". Ticks beside the y labels are not included; the caller tests for them
// separately.
bool IsLabelCharacter(unsigned char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'D' || c == '=' ||
           c == 'x' || c == 'y';
}

// Every column that holds a real root carries one mark, on the ruler row, whatever the slope
// there and whether or not y = 0 is in view; no other column does.
TEST(GraphDrawing, EveryRootColumnIsMarkedOnce) {
    for (const GraphCase& c : GraphCases()) {
        // The plane gets 20, 21 or 46 rows, which moves the row borders against the curve. For y
        // from -3 to 3, zero lies on the border of rows 10 and 11 with 20 rows, but in the middle
        // of row 11 with 21.
        for (int rows : {22, 23, 48}) {
            SCOPED_TRACE(::testing::Message() << c.name << " in " << rows << " rows");
            const GraphCells cells = DrawGraph(c.coefficients, c.x, c.y, rows, c.roots);
            std::vector<int> expected;
            for (double r : c.roots) {
                // Both ends count as inside, matching ColumnHolding, which puts the upper end in
                // column 80.
                if (c.x.low <= r && r <= c.x.high) expected.push_back(ColumnHolding(c.x, r));
            }
            // Roots in one column share one mark: 1, 1.001 and 3 in [0, 4] give 21, 21, 61, which
            // becomes 21, 61. Only neighbours are compared, which is enough because the roots are
            // sorted.
            expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
            std::vector<int> marked;
            for (int row = 1; row <= rows; ++row) {
                for (int column = 1; column <= 80; ++column) {
                    const Cell& cell = cells.At(row, column);
                    // The colour keeps out the curve's upward arrows, which have the same
                    // character.
                    if (cell.character != kRootMark || cell.colour != kGraphColour) continue;
                    EXPECT_EQ(row, rows - 1) << "a mark off the ruler, column " << column;
                    marked.push_back(column);
                }
            }
            // Comparing whole lists catches a missing mark, an extra one and one in the wrong
            // column alike.
            EXPECT_EQ(marked, expected);
        }
    }
}

// No label or tick in the plane stands where the curve passes: each cell written there lies
// above or below every value its column samples, by a quarter of a dot at least.
TEST(GraphDrawing, LabelsLeaveTheCurveWhole) {
    for (const GraphCase& c : GraphCases()) {
        for (int rows : {22, 23, 48}) {
            SCOPED_TRACE(::testing::Message() << c.name << " in " << rows << " rows");
            const GraphCells cells = DrawGraph(c.coefficients, c.x, c.y, rows, c.roots);
            const int plane = rows - 2;
            // Height of one row in units of y: 6 / 20 = 0.3 for y from -3 to 3 in 22 rows.
            const double rowHeight = (c.y.high - c.y.low) / plane;
            int labels = 0;
            for (int column = 1; column <= 80; ++column) {
                // Starting from the infinities lets the first sample set both bounds.
                double lowest = INFINITY;
                double highest = -INFINITY;
                // Three samples per column: its left edge, middle and right edge, as steps of
                // 1/160 of the width. Column 1 takes steps 0 to 2 and column 2 takes 2 to 4, so
                // neighbours share an edge and no gap is left between them.
                for (int i = 0; i <= 2; ++i) {
                    const double v =
                        GraphValue(c.coefficients,
                                   c.x.low + (c.x.high - c.x.low) * (2 * (column - 1) + i) / 160);
                    lowest = std::min(lowest, v);
                    highest = std::max(highest, v);
                }
                // Stays within the plane; the x labels and the ruler below it never meet the
                // curve.
                for (int row = 1; row <= plane; ++row) {
                    const Cell& cell = cells.At(row, column);
                    const bool written = IsLabelCharacter(cell.character) ||
                                         cell.character == kTickLeft ||
                                         cell.character == kTickRight;
                    // Passes over the curve, the axes and the blanks, leaving the y labels and
                    // their ticks.
                    if (!written || cell.colour != kGraphColour) continue;
                    ++labels;
                    const double top = c.y.high - (row - 1) * rowHeight;
                    const double bottom = top - rowHeight;
                    // A dot is half a row, so an eighth of a row is a quarter of a dot. With rows
                    // of 0.3 the margin is 0.0375: row 1 spans 3 down to 2.7, and a label there
                    // passes if the column's highest sample is below 2.7375 or its lowest above
                    // 2.9625.
                    const double margin = rowHeight / 8;
                    EXPECT_TRUE(highest < bottom + margin || lowest > top - margin)
                        << "row " << row << ", column " << column;
                }
            }
            // A drawing that wrote no labels would meet the check above trivially, so at least one
            // cell must have been examined for each graph and height.
            EXPECT_GT(labels, 0) << "the y labels were left out altogether";
        }
    }
}

// A column whose values pass the top of the view shows an arrow up in its top cell, one whose
// values pass the bottom an arrow down in the last row of the plane; no other column has one.
TEST(GraphDrawing, ArrowsWhereTheCurveLeavesTheView) {
    for (const GraphCase& c : GraphCases()) {
        const int rows = 23;
        SCOPED_TRACE(c.name);
        const GraphCells cells = DrawGraph(c.coefficients, c.x, c.y, rows, c.roots);
        for (int column = 1; column <= 80; ++column) {
            double lowest = INFINITY;
            double highest = -INFINITY;
            for (int i = 0; i <= 2; ++i) {
                // The comparisons below have no margin, so a sample point rounded another way
                // could change the answer for a value right at the border of the view.
                const double v =
                    GraphValue(c.coefficients, StepPoint(c.x, 2 * (column - 1) + i, 160));
                lowest = std::min(lowest, v);
                highest = std::max(highest, v);
            }
            const Cell& top = cells.At(1, column);
            // The last row of the plane, row 21 of 23; the ruler follows it.
            const Cell& bottom = cells.At(rows - 2, column);
            // Comparing the two truths for equality fails both a missing arrow and a stray one. A
            // value exactly on the border counts as inside. A steep column can need both arrows:
            // 1000x - 12.5 runs from -12.5 to 12.5 between x = 0 and 0.025, past both ends of a
            // view from -10 to 10.
            EXPECT_EQ(top.character == kCutAbove && top.colour == kCurveColour, highest > c.y.high)
                << "column " << column;
            EXPECT_EQ(bottom.character == kCutBelow && bottom.colour == kCurveColour,
                      lowest < c.y.low)
                << "column " << column;
        }
    }
}

}  // namespace
}  // namespace kaldex
