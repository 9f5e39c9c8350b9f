/*
 * Chooses the x and y ranges a graph shows and converts between values and step positions within a
 * range. Real roots and turning points are collected first and enclosed in an x interval; the
 * polynomial is then sampled over an x range, and the spread of those samples gives the y range.
 * Panning and zooming build a candidate range and keep the old one if the candidate breaks the x
 * limits. Nothing is stored between calls.
 */
#include "graph/GraphRange.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <vector>

#include "graph/GraphSamples.h"
#include "roots/RootFinderLibrary.h"

namespace kaldex {

namespace {

double Clamped(double value, double limit) {
    return std::clamp(value, -limit, limit);
}

// The distance in steps from `from` to `to`. Multiplying before dividing keeps the results whole
// where they are (a value on a row boundary stays exactly on it); a range so wide that the
// product could overflow is measured in halves instead.
double Steps(const GraphRange& range, double from, double to, int steps) {
    const double width = range.high - range.low;
    // An infinite width also fails this test. Below the bound, the product stays finite for a
    // value within the range and up to 256 steps.
    if (width < DBL_MAX / 256) return (to - from) * steps / width;
    return (to / 2 - from / 2) / (range.high / 2 - range.low / 2) * steps;
}

// The range itself when the other would pass the largest x or give too few distinct columns.
GraphRange EitherRange(const GraphRange& range, const GraphRange& other) {
    const bool fits = other.low >= -kLargestGraphX && other.high <= kLargestGraphX &&
                      other.high - other.low >= NarrowestGraphWidth(other.low / 2 + other.high / 2);
    return fits ? other : range;
}

}  // namespace

double NarrowestGraphWidth(double centre) {
    // At 80 columns the relative bound leaves each column about 1e-14 of the centre, some tens of
    // times the spacing of doubles there. The absolute floor keeps the width positive around 0.
    return std::max(std::fabs(centre) * 1e-12, 1e-300);
}

double StepsFromLow(const GraphRange& range, double value, int steps) {
    return Steps(range, range.low, value, steps);
}

double StepsFromHigh(const GraphRange& range, double value, int steps) {
    return Steps(range, value, range.high, steps);
}

double StepPoint(const GraphRange& range, int step, int steps) {
    // Returning high itself avoids a last point that rounding puts slightly beside it.
    if (step >= steps) return range.high;
    const double width = range.high - range.low;
    if (std::isfinite(width)) return range.low + width * step / steps;
    const double fraction = static_cast<double>(step) / steps;
    return range.low * (1.0 - fraction) + range.high * fraction;
}

GraphRange AutomaticXRange(std::span<const double> held) {
    bool any = false;
    double low = 0.0;
    double high = 0.0;
    for (double point : held) {
        // A NaN has no place in the ordering, whereas an infinite point is kept and pulled to the
        // largest x.
        if (std::isnan(point)) continue;
        const double p = Clamped(point, kLargestGraphX);
        low = any ? std::min(low, p) : p;
        high = any ? std::max(high, p) : p;
        any = true;
    }
    if (!any) return GraphRange{};
    const double width = high - low;
    // Points -2 and 3 give a spare of 0.5 and the range [-2.5, 3.5]; a single point 50 gives 5 and
    // [45, 55].
    const double spare = width > 0.0 ? width / 10 : std::max(1.0, std::fabs(low) / 10);
    GraphRange range{Clamped(low - spare, kLargestGraphX), Clamped(high + spare, kLargestGraphX)};
    const double centre = range.low / 2 + range.high / 2;
    const double narrowest = NarrowestGraphWidth(centre);
    // Points that nearly coincide have a width above 0 but a tiny spare, so the range is widened
    // around its centre.
    if (range.high - range.low < narrowest) {
        range.low = centre - narrowest / 2;
        range.high = centre + narrowest / 2;
    }
    return range;
}

GraphedRoots FindGraphedRoots(std::span<const double> coefficients,
                              std::span<const mpq_class> kept) {
    const RootFinderLibrary& roots = RootFinder();
    GraphedRoots out{roots.realRoots(coefficients, kept), {}};
    std::vector<double> held = out.realRoots;
    // Turning points between the real roots cannot widen the range: only those beyond count.
    const std::vector<double> turning =
        held.empty() ? roots.turningPoints(coefficients, HUGE_VAL, -HUGE_VAL, kept)
                     : roots.turningPoints(coefficients, held.front(), held.back(), kept);
    held.insert(held.end(), turning.begin(), turning.end());
    out.automaticX = AutomaticXRange(held);
    return out;
}

GraphRange PannedRange(const GraphRange& range, int quarters) {
    const double shift = (range.high - range.low) / 4 * quarters;
    return EitherRange(range, {range.low + shift, range.high + shift});
}

GraphRange ZoomedIn(const GraphRange& range) {
    const double centre = range.low / 2 + range.high / 2;
    // A quarter of the width on either side halves the range: [-10, 10] becomes [-5, 5].
    const double half = (range.high - range.low) / 4;
    return EitherRange(range, {centre - half, centre + half});
}

GraphRange ZoomedOut(const GraphRange& range) {
    const double centre = range.low / 2 + range.high / 2;
    const double half = range.high - range.low;
    return EitherRange(range, {centre - half, centre + half});
}

GraphRange AutomaticYRange(std::span<const double> coefficients, const GraphRange& x,
                           std::span<const mpq_class> kept) {
    return AutomaticYRangeOf(ValuesOf(SampleValues(coefficients, x, kept)));
}

GraphRange AutomaticYRangeOf(std::span<const double> samples) {
    std::vector<double> values;
    values.reserve(samples.size());
    for (double v : samples)
        if (std::isfinite(v)) values.push_back(v);
    if (values.empty()) return GraphRange{-1.0, 1.0};
    std::sort(values.begin(), values.end());
    const std::size_t last = values.size() - 1;
    // The two indices lie equally far from the ends. With four values or fewer they are the ends
    // themselves, so nothing is left out.
    const double lowerQuartile = values[last / 4];
    const double upperQuartile = values[last - last / 4];
    const double spread = upperQuartile - lowerQuartile;
    // Samples 0, 1, 2, 3, 100 have quartiles 1 and 3, so high stops at 6 while low stays 0; with
    // the spare of 0.3 the range is [-0.3, 6.3].
    double low = std::max(values.front(), lowerQuartile - 1.5 * spread);
    double high = std::min(values.back(), upperQuartile + 1.5 * spread);
    double spare = (high / 2 - low / 2) / 10;
    // Equal limits also arise when the quartiles coincide, even if a few samples lie elsewhere.
    if (low == high) spare = std::max(1.0, std::fabs(low) / 10);
    return GraphRange{Clamped(low - spare, DBL_MAX), Clamped(high + spare, DBL_MAX)};
}

}  // namespace kaldex
