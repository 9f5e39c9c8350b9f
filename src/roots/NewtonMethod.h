#pragma once
// Newton's method on the stored double coefficients, in complex arithmetic so that a complex
// start can find a complex root. It stops when a step is smaller than four units in the last
// place of x or when f(x) evaluates to exactly 0 in double precision (which near a multiple
// root comes long before the root), says which of the two stopped it, and says why when it
// cannot go on. Neither rule proves that x is near a root (a small step is also what a slow
// approach to a multiple root takes): RootDistance says how near it is.

#include <complex>
#include <span>
#include <vector>

namespace kaldex {

inline constexpr int kNewtonStepLimit = 100;

enum class NewtonEnd {
    SmallStep,           // the last step was below four units in the last place of x
    ValueZero,           // f(x) evaluated to exactly 0 at the last x
    DerivativeVanished,  // f'(x) = 0 at the last x
    NoConvergence,       // kNewtonStepLimit steps without meeting the stop rule
    OutOfRange,          // x or f(x) left the range of a double
};

struct NewtonStep {
    std::complex<double> x;
    double residual = 0.0;  // |f(x)|
};

struct NewtonRun {
    std::vector<NewtonStep> steps;  // one per step taken, the start not included
    NewtonEnd end = NewtonEnd::NoConvergence;
    std::complex<double> root;  // the last x
};

// Both parts finite.
bool Finite(std::complex<double> z);

// Coefficients from power 0 upwards; the polynomial is taken to its real degree.
NewtonRun RunNewton(std::span<const double> coefficients, std::complex<double> start);

}  // namespace kaldex
