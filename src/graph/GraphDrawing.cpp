#include "graph/GraphDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "graph/GraphSamples.h"
#include "graph/GraphTicks.h"

namespace kaldex {

namespace {

// Round x values stand at least this many columns apart, round y values this many rows.
constexpr int kXTickSpacing = 10;
constexpr int kYTickSpacing = 4;

// The cells while they are drawn, counted from 0.
class Canvas {
  public:
    explicit Canvas(int rows)
        : rows_(rows),
          cells_(static_cast<std::size_t>(rows * kGraphColumns), Cell{' ', kGraphColour}) {}
    int Rows() const { return rows_; }
    void Put(int row, int column, unsigned char character, std::uint8_t colour) {
        cells_[Index(row, column)] = Cell{character, colour};
    }
    void Write(int row, int column, std::string_view text) {
        for (char c : text) Put(row, column++, static_cast<unsigned char>(c), kGraphColour);
    }
    unsigned char Character(int row, int column) const {
        return cells_[Index(row, column)].character;
    }
    bool IsCurve(int row, int column) const {
        return cells_[Index(row, column)].colour == kCurveColour;
    }
    // Whether columns first..last of the row lie in the grid and none of them shows the curve.
    bool FreeOfCurve(int row, int first, int last) const {
        if (first < 0 || last >= kGraphColumns) return false;
        for (int column = first; column <= last; ++column)
            if (IsCurve(row, column)) return false;
        return true;
    }
    std::vector<Cell> Take() { return std::move(cells_); }

  private:
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(row * kGraphColumns + column);
    }
    int rows_;
    std::vector<Cell> cells_;
};

// Dots are counted from the top; dot d lies in cell row d / 2, in its upper half when d is even.
// Positions are measured in dots down from the top of the view. A value on the boundary of two
// dots belongs to the lower one when it is the top of a span and to the upper one when it is its
// bottom, so a span never takes a dot it only touches.
int TopDot(double position, int dots) {
    if (!(position > 0.0)) return 0;
    if (position >= dots) return dots - 1;
    return static_cast<int>(position);
}

int BottomDot(double position, int dots) {
    if (!(position > 1.0)) return 0;
    if (position >= dots) return dots - 1;
    return static_cast<int>(std::ceil(position)) - 1;
}

int ColumnOf(const GraphRange& x, double value) {
    const double position = StepsFromLow(x, value, kGraphColumns);
    if (!(position > 0.0)) return 0;
    if (position >= kGraphColumns) return kGraphColumns - 1;
    return static_cast<int>(position);
}

// The row of the plane (`rows` of them) that shows a value of the y range.
int RowOf(const GraphRange& y, double value, int rows) {
    return TopDot(StepsFromHigh(y, value, 2 * rows), 2 * rows) / 2;
}

bool InRange(const GraphRange& range, double value) {
    return range.low <= value && value <= range.high;
}

// The dots of each column in the first `rows` rows: bit 0 for the upper half of a cell, bit 1
// for the lower. A column whose values pass an edge of the view gets an arrow in its edge cell,
// in place of the dots there. The samples are positions proven to lie in the dots of their
// values (SampleDots), so no dot is lit, and no arrow drawn, for a value that rounding alone
// put there.
void DrawCurve(Canvas& canvas, int rows, const ColumnSamples& positions) {
    const int dots = 2 * rows;
    std::vector<unsigned char> halves(static_cast<std::size_t>(rows));
    for (int column = 0; column < kGraphColumns; ++column) {
        const auto firstSample = positions.begin() + 2 * column;
        const auto [top, bottom] = std::minmax_element(firstSample, firstSample + 3);
        if (*top <= dots && *bottom >= 0.0) {
            const int first = TopDot(*top, dots);
            const int last = std::max(first, BottomDot(*bottom, dots));
            std::fill(halves.begin(), halves.end(), 0);
            for (int d = first; d <= last; ++d)
                halves[static_cast<std::size_t>(d / 2)] |= static_cast<unsigned char>(1 << (d % 2));
            for (int row = first / 2; row <= last / 2; ++row) {
                const unsigned char h = halves[static_cast<std::size_t>(row)];
                const unsigned char block = h == 3   ? kFullBlock
                                            : h == 1 ? kUpperHalfBlock
                                                     : kLowerHalfBlock;
                canvas.Put(row, column, block, kCurveColour);
            }
        }
        if (*top < 0.0) canvas.Put(0, column, kCutAbove, kCurveColour);
        if (*bottom > dots) canvas.Put(rows - 1, column, kCutBelow, kCurveColour);
    }
}

// The ruler under the plane: a line with a tick at each round x value, the y axis's foot, and a
// mark in every column that holds a real root, over the ticks and the foot.
void DrawRuler(Canvas& canvas, int row, const GraphRange& x, const AxisTicks& ticks,
               std::span<const double> realRoots) {
    for (int column = 0; column < kGraphColumns; ++column)
        canvas.Put(row, column, kHorizontalLine, kGraphColour);
    for (const Tick& tick : ticks.ticks)
        canvas.Put(row, ColumnOf(x, tick.value), kTickDown, kGraphColour);
    if (InRange(x, 0.0)) {
        const int column = ColumnOf(x, 0.0);
        const bool ticked = canvas.Character(row, column) == kTickDown;
        canvas.Put(row, column, ticked ? kCross : kTickUp, kGraphColour);
    }
    for (double root : realRoots) {
        if (InRange(x, root)) canvas.Put(row, ColumnOf(x, root), kRootMark, kGraphColour);
    }
}

// The labels of the x ticks, each centred under its tick with at least a blank between two;
// where the labels count from a base, "x = " and the base stand at the left end, and the y
// range's base, when it has one, at the right end. A label that would run into another is left
// out.
void DrawLabelRow(Canvas& canvas, int row, const GraphRange& x, const AxisTicks& xTicks,
                  const AxisTicks& yTicks) {
    int taken = -2;            // the last column written
    int free = kGraphColumns;  // the first column of the y base
    if (!xTicks.base.empty()) {
        const std::string text = "x = " + xTicks.base + " +";
        canvas.Write(row, 0, text);
        taken = static_cast<int>(text.size()) - 1;
    }
    if (!yTicks.base.empty()) {
        const std::string text = "y = " + yTicks.base + " +";
        free = std::max(taken + 2, kGraphColumns - static_cast<int>(text.size()));
        canvas.Write(row, free, text.substr(0, static_cast<std::size_t>(kGraphColumns - free)));
    }
    for (const Tick& tick : xTicks.ticks) {
        const int width = static_cast<int>(tick.label.size());
        if (width == 0) continue;
        const int start = std::clamp(ColumnOf(x, tick.value) - width / 2, 0, kGraphColumns - width);
        const int last = free == kGraphColumns ? kGraphColumns - 1 : free - 2;
        if (start <= taken + 1 || start + width - 1 > last) continue;
        canvas.Write(row, start, tick.label);
        taken = start + width - 1;
    }
}

// Each round y value: a tick on the y axis and its label beside it, right of the axis or left
// of it, or else at the left or right edge of the view with a tick of its own, at the first of
// these places where it leaves the curve whole; nowhere if there is none.
void DrawYTicks(Canvas& canvas, int rows, const GraphRange& x, const GraphRange& y,
                const AxisTicks& ticks) {
    const bool axisShown = InRange(x, 0.0);
    const int axis = axisShown ? ColumnOf(x, 0.0) : -1;
    // A label at an edge gets a tick of its own beside it, except on the x axis, which is the
    // line a tick would point along.
    const auto edgeTick = [&](int row, int column, unsigned char tick) {
        if (canvas.Character(row, column) != kHorizontalLine)
            canvas.Put(row, column, tick, kGraphColour);
    };
    for (const Tick& tick : ticks.ticks) {
        const int row = RowOf(y, tick.value, rows);
        const int width = static_cast<int>(tick.label.size());
        const bool onAxis = axisShown && !canvas.IsCurve(row, axis);
        if (onAxis && canvas.Character(row, axis) == kVerticalLine)
            canvas.Put(row, axis, kTickRight, kGraphColour);
        if (width == 0) continue;
        if (onAxis && canvas.FreeOfCurve(row, axis + 1, axis + width)) {
            canvas.Write(row, axis + 1, tick.label);
        } else if (onAxis && canvas.FreeOfCurve(row, axis - width, axis - 1)) {
            if (canvas.Character(row, axis) == kTickRight)
                canvas.Put(row, axis, kTickLeft, kGraphColour);
            canvas.Write(row, axis - width, tick.label);
        } else if (canvas.FreeOfCurve(row, 0, width) && (!axisShown || axis > width)) {
            canvas.Write(row, 0, tick.label);
            edgeTick(row, width, kTickLeft);
        } else if (canvas.FreeOfCurve(row, kGraphColumns - 1 - width, kGraphColumns - 1) &&
                   (!axisShown || axis < kGraphColumns - 1 - width)) {
            edgeTick(row, kGraphColumns - 1 - width, kTickRight);
            canvas.Write(row, kGraphColumns - width, tick.label);
        }
    }
}

}  // namespace

GraphCells DrawGraph(std::span<const double> coefficients, const GraphRange& x, const GraphRange& y,
                     int rows, std::span<const double> realRoots, const SampledValues* values,
                     std::span<const mpq_class> kept) {
    Canvas canvas(rows);
    const int plane = std::max(rows - 2, 1);
    const bool xAxisShown = InRange(y, 0.0);
    const bool yAxisShown = InRange(x, 0.0);
    const int axisRow = xAxisShown ? RowOf(y, 0.0, plane) : -1;
    const int axisColumn = yAxisShown ? ColumnOf(x, 0.0) : -1;
    if (xAxisShown) {
        for (int column = 0; column < kGraphColumns; ++column)
            canvas.Put(axisRow, column, kHorizontalLine, kGraphColour);
    }
    if (yAxisShown) {
        for (int row = 0; row < plane; ++row)
            canvas.Put(row, axisColumn, row == axisRow ? kCross : kVerticalLine, kGraphColour);
    }
    DrawCurve(canvas, plane, SampleDots(coefficients, x, y, 2 * plane, values, kept));

    const AxisTicks xTicks = RoundTicks(x, kGraphColumns, kXTickSpacing);
    const AxisTicks yTicks = RoundTicks(y, plane, kYTickSpacing);
    DrawYTicks(canvas, plane, x, y, yTicks);
    if (rows >= kFewestGraphRows) {
        DrawRuler(canvas, rows - 2, x, xTicks, realRoots);
        DrawLabelRow(canvas, rows - 1, x, xTicks, yTicks);
    }
    return GraphCells{rows, canvas.Take()};
}

}  // namespace kaldex
