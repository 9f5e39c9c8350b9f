#pragma once
// The part of the plane a graph shows: an x range and a y range, how a value finds its place in
// one, and the automatic choice of both. Pure: no screen, no keys.

#include <gmpxx.h>

#include <span>
#include <vector>

namespace kaldex {

// Always low < high, both finite.
struct GraphRange {
    double low = -10.0;
    double high = 10.0;
    bool operator==(const GraphRange&) const = default;
};

// No x range reaches beyond this magnitude, so that its width and its samples stay finite.
inline constexpr double kLargestGraphX = 1e300;

// The narrowest x range around a centre that still gives the columns x values of their own.
double NarrowestGraphWidth(double centre);

// Where a value stands in the range divided into `steps` equal steps: how many steps it lies
// above low, or below high; fractions and values beyond the range (infinite ones included) as
// they come. Never overflows for a value within the range, whatever the range's width.
double StepsFromLow(const GraphRange& range, double value, int steps);
double StepsFromHigh(const GraphRange& range, double value, int steps);
// The end of the step-th of `steps` equal steps from low: exactly low at 0 and high at steps.
double StepPoint(const GraphRange& range, int step, int steps);

// The interval that holds every given point (the real roots and turning points of the
// polynomial) with a tenth of its width to spare on either side; [-10, 10] when there is nothing
// to hold.
GraphRange AutomaticXRange(std::span<const double> held);

// What the graph finds of a polynomial (coefficients from power 0 up) before it asks for the
// ranges: the real roots it marks, and the automatic x range, which holds them and the turning
// points.
struct GraphedRoots {
    std::vector<double> realRoots;  // ascending
    GraphRange automaticX;
};
GraphedRoots FindGraphedRoots(std::span<const double> coefficients,
                              std::span<const mpq_class> kept = {});

// The range moved by a quarter of its width, to the right for a positive count of quarters.
// Unchanged where it would pass the largest x.
GraphRange PannedRange(const GraphRange& range, int quarters);
// The range halved (zoomed in) or doubled (zoomed out) around its centre. Unchanged where it
// would pass the largest x or become narrower than the columns can show.
GraphRange ZoomedIn(const GraphRange& range);
GraphRange ZoomedOut(const GraphRange& range);

// The y range for the polynomial over the x range, from the values sampled on it: the smallest
// and largest value, except that values farther beyond the middle half of the samples than one
// and a half times its height are left outside; then a twentieth of the height to spare above
// and below. A constant c shows in [c - d, c + d] with d the larger of 1 and |c| / 10.
GraphRange AutomaticYRange(std::span<const double> coefficients, const GraphRange& x,
                           std::span<const mpq_class> kept = {});
// The same rule on the values sampled.
GraphRange AutomaticYRangeOf(std::span<const double> values);

}  // namespace kaldex
