#include "graph/GraphDrawing.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace kaldex {
namespace {

constexpr double kMax = DBL_MAX;

// A row of the grid in the characters it shows, without trailing blanks.
std::string RowGlyphs(const GraphCells& cells, int row) {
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
            case kRootMarkBelow:
                out += "\u25B2";
                break;
            case kRootMarkAbove:
                out += "\u25BC";
                break;
            default:
                out += static_cast<char>(c);
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

struct DrawingCase {
    const char* name;
    std::vector<double> coefficients;
    GraphRange x;
    GraphRange y;
    int rows;
    std::vector<double> roots;
    std::vector<std::string> expected;
};

// A dot is the y range's height divided by twice the rows, a column the x range's width divided
// by 80: in the first case a dot stands for 2 and takes 8 columns of the line.
// clang-format off
const DrawingCase kDrawingCases[] = {
    {"a line, y = x", {0, 1}, {-10, 10}, {-10, 10}, 5, {},
     {
             "                                        │10                     ▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀",
             "                                        │       ▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀",
             "-10─────────────────────────────▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀──────────────────────────────10",
             "                ▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀        │",
             "▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀                        │-10",
     }},
    {"a parabola touching the x axis in the last row", {0, 0, 1}, {-3, 3}, {-1, 9}, 5, {},
     {
             "▀▀█▄▄                                   │9                                 ▄▄█▀▀",
             "    ▀▀▀█▄▄▄                             │                            ▄▄▄█▀▀▀",
             "          ▀▀▀█▄▄▄                       │                      ▄▄▄█▀▀▀",
             "                ▀▀▀▀▀█▄▄▄▄▄             │            ▄▄▄▄▄█▀▀▀▀▀",
             "-3────────────────────────▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀-1▀▀▀▀▀▀▀▀▀▀▀─────────────────────────3",
     }},
    {"a cubic with its three roots marked under the axis", {0, -4, 0, 1}, {-4, 4}, {-60, 60}, 5, {-2, 0, 2},
     {
             "                                        │60                                  ▄▄▄",
             "                                        │                           ▄▄▄▄▄█▀▀▀▀",
             "-4─────────▄▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀▀──────────4",
             "  ▄▄▄▄█▀▀▀▀▀        ▲                   ▲                   ▲",
             "▀▀▀                                     │-60",
     }},
    {"a constant, the x axis below the view", {3}, {-10, 10}, {2, 4}, 4, {},
     {
             "                                        │4",
             "                                        │",
             "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
             "-10                                     │2                                    10",
     }},
    {"x^9: flat in the middle, steep at the sides", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {-2, 2}, {-10, 10}, 5, {},
     {
             "                                        │10                     ▄█",
             "                                        │                    ▄▄█▀",
             "-2────────────────▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀─────────────────2",
             "               ▄█▀▀                     │",
             "              █▀                        │-10",
     }},
    {"a very steep line fills its columns", {0, 1000}, {-1, 1}, {-10, 10}, 5, {},
     {
             "                                        █10",
             "                                        █",
             "-1─────────────────────────────────────▄▀──────────────────────────────────────1",
             "                                       █│",
             "                                       █│-10",
     }},
    {"a steep fall at its root: the curve takes the cell under the axis, the mark goes above",
     {0, -1000}, {-1, 1}, {-10, 10}, 5, {0},
     {
             "                                       █│10",
             "                                       █▼",
             "-1─────────────────────────────────────▀▄──────────────────────────────────────1",
             "                                        █",
             "                                        █-10",
     }},
    {"a root inside a steep column: the curve takes both cells beside the axis, no mark",
     {-12.5, 1000}, {-1, 1}, {-10, 10}, 5, {0.0125},
     {
             "                                        █10",
             "                                        █",
             "-1──────────────────────────────────────█──────────────────────────────────────1",
             "                                        █",
             "                                        █-10",
     }},
    {"both axes outside the view", {0, 1}, {2, 6}, {1, 5}, 4, {},
     {
             "5                                       ▄▄▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀▀▀▀",
             "                    ▄▄▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀▀▀",
             "1▄▄▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀▀▀",
             "2                                                                              6",
     }},
    {"values beyond a double, in the widest y range", {0, 1e308, 0, 1e308}, {-2, 2}, {-kMax, kMax}, 5, {0},
     {
             "                                        │1.8D+308     ▄▄█▀",
             "                                        │     ▄▄▄▄▄█▀▀▀",
             "-2───────────────────────────────▄▄▄▄▄▄▄▀▀▀▀▀▀▀────────────────────────────────2",
             "                         ▄▄▄█▀▀▀▀▀      ▲",
             "                      ▄█▀▀              │-2D+308",
     }},
    {"huge coefficients, beyond a double at the sides", {1e308, 0, 1e308}, {-2, 2}, {0, kMax}, 5, {},
     {
             "                      ▀▀█▄▄             │1.8D+308    ▄▄█▀▀",
             "                          ▀▀▀█▄▄▄▄▄     │    ▄▄▄▄▄█▀▀▀",
             "                                  ▀▀▀▀▀▀▀▀▀▀▀▀",
             "                                        │",
             "-2──────────────────────────────────────┼0─────────────────────────────────────2",
     }},
};
// clang-format on

TEST(GraphDrawing, CellsOfSmallCases) {
    for (const DrawingCase& c : kDrawingCases) {
        SCOPED_TRACE(c.name);
        const GraphCells cells = DrawGraph(c.coefficients, c.x, c.y, c.rows, c.roots);
        ASSERT_EQ(cells.rows, c.rows);
        for (int row = 1; row <= c.rows; ++row) {
            EXPECT_EQ(RowGlyphs(cells, row), c.expected[static_cast<std::size_t>(row - 1)])
                << "row " << row;
            for (int column = 1; column <= Screen::kColumns; ++column) {
                const unsigned char ch = cells.At(row, column).character;
                const bool curve =
                    ch == kUpperHalfBlock || ch == kLowerHalfBlock || ch == kFullBlock;
                EXPECT_EQ(cells.At(row, column).colour, curve ? kCurveColour : kGraphColour)
                    << "row " << row << ", column " << column;
            }
        }
    }
}

TEST(GraphDrawing, EdgeLabelsFitEightCharacters) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {-10, "-10"},
        {0.5, ".5"},
        {-0.0, "0"},
        {1.0 / 3, ".3333333"},
        {12345678, "12345678"},
        {123456789, "1.23D+08"},
        {-123456789, "-1.2D+08"},
        {0.000012345, ".0000123"},
        {1e-10, "1D-10"},
        {1.5e20, "1.5D+20"},
        {99999999.7, "1D+08"},
        {kMax, "1.8D+308"},
        {-kMax, "-2D+308"},
        {-4.9e-324, "-5D-324"},
    };
    for (const auto& c : cases) EXPECT_EQ(GraphLabelText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace kaldex
