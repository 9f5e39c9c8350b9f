#pragma once
// The values of the polynomial the root finder solves (each stored double read as its shortest
// decimal) at given points, by ball arithmetic at a precision raised only until each value is
// decided: for the graph, at the few points where a value computed in doubles cannot be placed.
// Plain values in and out.

#include <gmpxx.h>

#include <span>
#include <vector>

namespace kaldex {

// The view of a graph's column from high down to low (low < high), cut into `dots` equal dots
// counted from 0 at the top.
struct DotScale {
    double high = 1.0;
    double low = -1.0;
    int dots = 2;
};

// For each x, a position (in dots from the top) proven to lie where the value lies: k + 0.5
// when the value lies strictly inside dot k, exactly k when it lies on the edge above dot k (k =
// dots: on the bottom edge), -0.5 above the view, dots + 0.5 below it.
// The values kept as typed, when there are any, stand for the doubles (ExactPolynomialOf).
std::vector<double> DotPositionsInBalls(std::span<const double> coefficients,
                                        std::span<const double> xs, const DotScale& scale,
                                        std::span<const mpq_class> kept = {});

// A value and a bound on its distance from the exact value.
struct BoundedValue {
    double value = 0.0;
    double bound = 0.0;
};

// For each x, the value as the nearest double, from a ball narrower than 2^-30 of it (or
// exactly 0), with the ball's bound; an infinity (and an infinite bound) where the value lies
// beyond the range of a double.
std::vector<BoundedValue> ValuesInBalls(std::span<const double> coefficients,
                                        std::span<const double> xs,
                                        std::span<const mpq_class> kept = {});

}  // namespace kaldex
