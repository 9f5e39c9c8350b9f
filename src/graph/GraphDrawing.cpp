#include "graph/GraphDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "graph/GraphSamples.h"
#include "text/NumberText.h"

namespace kaldex {

namespace {

constexpr std::size_t kLabelWidth = 8;

// The cells while they are drawn, counted from 0.
class Canvas {
  public:
    explicit Canvas(int rows)
        : rows_(rows),
          cells_(static_cast<std::size_t>(rows * kGraphColumns), Cell{' ', kGraphColour}) {}
    int Rows() const { return rows_; }
    void Put(int row, int column, unsigned char character, std::uint8_t colour) {
        cells_[static_cast<std::size_t>(row * kGraphColumns + column)] = Cell{character, colour};
    }
    void Write(int row, int column, std::string_view text) {
        for (char c : text) Put(row, column++, static_cast<unsigned char>(c), kGraphColour);
    }
    bool IsCurve(int row, int column) const {
        return cells_[static_cast<std::size_t>(row * kGraphColumns + column)].colour ==
               kCurveColour;
    }
    std::vector<Cell> Take() { return std::move(cells_); }

  private:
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

bool InRange(const GraphRange& range, double value) {
    return range.low <= value && value <= range.high;
}

// The dots of each column: bit 0 for the upper half of a cell, bit 1 for the lower.
void DrawCurve(Canvas& canvas, const ColumnSamples& samples, const GraphRange& y) {
    const int dots = 2 * canvas.Rows();
    std::vector<unsigned char> halves(static_cast<std::size_t>(canvas.Rows()));
    for (int column = 0; column < kGraphColumns; ++column) {
        double lowest = INFINITY;
        double highest = -INFINITY;
        bool any = false;
        for (int i = 2 * column; i <= 2 * column + 2; ++i) {
            const double v = samples[static_cast<std::size_t>(i)];
            if (std::isnan(v)) continue;
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
            any = true;
        }
        if (!any) continue;
        if (highest < y.low || lowest > y.high) continue;  // the column lies beyond the view
        const int first = TopDot(StepsFromHigh(y, highest, dots), dots);
        const int last = std::max(first, BottomDot(StepsFromHigh(y, lowest, dots), dots));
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
}

// Where a label of the y range starts: just right of the y axis, or just left of it where the
// right side has no room; at the left edge when the axis lies left of the view, at the right edge
// when it lies right of it.
int YLabelColumn(const GraphRange& x, std::size_t length) {
    const int width = static_cast<int>(length);
    if (InRange(x, 0.0)) {
        const int axis = ColumnOf(x, 0.0);
        return axis + 1 + width <= kGraphColumns ? axis + 1 : axis - width;
    }
    return x.low > 0.0 ? 0 : kGraphColumns - width;
}

}  // namespace

GraphCells DrawGraph(std::span<const double> coefficients, const GraphRange& x, const GraphRange& y,
                     int rows, std::span<const double> realRoots) {
    Canvas canvas(rows);
    const int dots = 2 * rows;
    const bool xAxisShown = InRange(y, 0.0);
    const bool yAxisShown = InRange(x, 0.0);
    const int axisRow = xAxisShown ? TopDot(StepsFromHigh(y, 0.0, dots), dots) / 2 : -1;
    const int axisColumn = yAxisShown ? ColumnOf(x, 0.0) : -1;

    if (xAxisShown) {
        for (int column = 0; column < kGraphColumns; ++column)
            canvas.Put(axisRow, column, kHorizontalLine, kGraphColour);
    }
    if (yAxisShown) {
        for (int row = 0; row < rows; ++row)
            canvas.Put(row, axisColumn, row == axisRow ? kCross : kVerticalLine, kGraphColour);
    }
    DrawCurve(canvas, SampleColumns(coefficients, x), y);
    // A mark stands beside the axis, pointing at it: under it, or above it where the curve
    // takes the cell under it. On the axis row itself the curve, which crosses there, would
    // always hide it; where the curve takes both cells beside it, the curve is drawn.
    if (xAxisShown) {
        for (double root : realRoots) {
            if (!InRange(x, root)) continue;
            const int column = ColumnOf(x, root);
            if (axisRow + 1 < rows && !canvas.IsCurve(axisRow + 1, column)) {
                canvas.Put(axisRow + 1, column, kRootMarkBelow, kGraphColour);
            } else if (axisRow > 0 && !canvas.IsCurve(axisRow - 1, column)) {
                canvas.Put(axisRow - 1, column, kRootMarkAbove, kGraphColour);
            }
        }
    }

    // The x range along the x axis, or along the edge nearer to where it would be.
    const int xLabelRow = xAxisShown ? axisRow : y.low > 0.0 ? rows - 1 : 0;
    const std::string left = GraphLabelText(x.low);
    const std::string right = GraphLabelText(x.high);
    canvas.Write(xLabelRow, 0, left);
    canvas.Write(xLabelRow, kGraphColumns - static_cast<int>(right.size()), right);
    // The y range in the first and last rows beside the y axis, one row further in when that
    // would run into an x label.
    const auto writeYLabel = [&](double value, int row, int inward) {
        const std::string text = GraphLabelText(value);
        const int start = YLabelColumn(x, text.size());
        const int end = start + static_cast<int>(text.size()) - 1;
        const bool meets =
            row == xLabelRow && (start <= static_cast<int>(left.size()) ||
                                 end >= kGraphColumns - 1 - static_cast<int>(right.size()));
        canvas.Write(meets && rows > 1 ? row + inward : row, start, text);
    };
    writeYLabel(y.high, 0, 1);
    writeYLabel(y.low, rows - 1, -1);

    return GraphCells{rows, canvas.Take()};
}

std::string GraphLabelText(double value) {
    for (int digits = 16; digits >= 1; --digits) {
        char scientific[32];
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
        const double rounded = std::strtod(scientific, nullptr);
        if (std::isfinite(rounded)) {
            const std::string text = WithoutLeadingBlank(NumberText(rounded));
            if (text.size() <= kLabelWidth) return text;
        }
        // The same digits in the exponent form, which the number text keeps for values that
        // are very large or very small and a label needs sooner.
        std::string_view s(scientific);
        const std::size_t marker = s.find('e');
        std::string_view mantissa = s.substr(0, marker);
        if (mantissa.find('.') != std::string_view::npos) {
            while (mantissa.back() == '0') mantissa.remove_suffix(1);
            if (mantissa.back() == '.') mantissa.remove_suffix(1);
        }
        std::string text(mantissa);
        text += 'D';
        text += s.substr(marker + 1);
        if (text.size() <= kLabelWidth) return text;
    }
    return "0";  // not reached: one digit always fits, as in "-1D-300"
}

}  // namespace kaldex
