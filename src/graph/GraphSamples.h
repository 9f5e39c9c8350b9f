#pragma once
// The values a graph is drawn from: the polynomial the root finder solves (each stored double
// read as its shortest decimal, or the value kept as typed where there is one) at the edges and
// centres of the screen's columns. A value counts only where it is proven: Horner's rule in doubles
// with a bound on its error decides almost every sample, and ball arithmetic (ValuesInBalls) the
// few it cannot, so that near the roots of an ill-conditioned polynomial the graph shows the
// polynomial and not the rounding. Evaluation here never raises the overflow error: a value beyond
// the range of a double is drawn beyond the edge of the view.

#include <array>
#include <span>

#include "graph/GraphRange.h"
#include "roots/ValuesInBalls.h"
#include "store/PolynomialStore.h"

namespace kaldex {

inline constexpr int kGraphColumns = 80;
inline constexpr int kGraphSamples = 2 * kGraphColumns + 1;

// Sample 2c is the left edge of column c (from 0), 2c + 1 its centre, and the last one the right
// edge of the last column.
using ColumnSamples = std::array<double, kGraphSamples>;

// The coefficients of a location from power 0 up to its real degree (the highest power whose
// coefficient is not 0.0): one coefficient 0.0 for the zero polynomial or an empty location.
std::span<const double> GraphedCoefficients(const PolynomialStore& store, int location);

// The value at x by Horner's rule on the doubles; an infinity where it leaves the range of a
// double.
double GraphValue(std::span<const double> coefficients, double x);

// A value by Horner's rule and a bound on its distance from the exact value (the rounding of
// each step and of each coefficient from its decimal); the bound is infinite where the doubles
// overflow.

BoundedValue BoundedGraphValue(std::span<const double> coefficients, double x);

// The values at the samples, each to 30 bits at least, with their bounds: what the automatic y
// range is chosen from. An infinity where a value lies beyond the range of a double.
using SampledValues = std::array<BoundedValue, kGraphSamples>;
SampledValues SampleValues(std::span<const double> coefficients, const GraphRange& x,
                           std::span<const mpq_class> kept = {});
// The values alone.
ColumnSamples ValuesOf(const SampledValues& samples);

// The samples as positions in the y range cut into `dots` dots from the top, each proven to lie
// in the dot of its value: k + 0.5 inside dot k, exactly k on the edge above it, -0.5 above the
// view and dots + 0.5 below it. The values sampled over the same x range, where they are at
// hand, decide most of them without evaluating again.
ColumnSamples SampleDots(std::span<const double> coefficients, const GraphRange& x,
                         const GraphRange& y, int dots, const SampledValues* known = nullptr,
                         std::span<const mpq_class> kept = {});

}  // namespace kaldex
