#pragma once
// The values a graph is drawn from: the polynomial evaluated at the edges and centres of the
// screen's columns. Evaluation here never raises the overflow error: a value beyond the range of
// a double comes back as an infinity and is drawn beyond the edge of the view.

#include <array>
#include <span>

#include "graph/GraphRange.h"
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

// The value at x by Horner's rule; an infinity where it leaves the range of a double.
double GraphValue(std::span<const double> coefficients, double x);

ColumnSamples SampleColumns(std::span<const double> coefficients, const GraphRange& x);

}  // namespace kaldex
