#pragma once
// Round values to mark along an axis of the graph: the multiples of a step of 1, 2 or 5 times a
// power of ten, each with a short label. Pure: no screen.

#include <string>
#include <vector>

#include "graph/GraphRange.h"

namespace kaldex {

// A label never takes more cells than this.
inline constexpr std::size_t kTickLabelWidth = 8;

struct Tick {
    double value = 0.0;
    std::string label;  // at most kTickLabelWidth characters
};

struct AxisTicks {
    std::vector<Tick> ticks;  // ascending, all within the range
    // Empty, or the value the labels count from, in full ("1000.5"): where the values
    // themselves would need labels longer than kTickLabelWidth, each label is its tick's
    // distance from this base, which the graph writes once.
    std::string base;
};

// The ticks of a range shown over `cells` cells, at the smallest round step that keeps
// neighbouring ticks at least `spacing` cells apart. No ticks where the range is too narrow for
// its values to be told apart in 15 digits.
AxisTicks RoundTicks(const GraphRange& range, int cells, int spacing);

// The value digits times ten to the exponent in at most `width` characters where it can: the
// plain form with no zero before the point (".05", "-120"), else the exponent form with the
// letter D ("1.5D+20").
std::string TickText(long long digits, int exponent, std::size_t width = kTickLabelWidth);

}  // namespace kaldex
