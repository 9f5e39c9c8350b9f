/*
 * Runs Newton's method from a complex start on real coefficients, recording each step and the
 * reason it ended. Each pass uses the value and slope left by the previous evaluation, so a step
 * costs one evaluation.
 */
#include "roots/NewtonMethod.h"

#include <cmath>
#include <limits>

#include "roots/RealDegree.h"

namespace kaldex {

bool Finite(std::complex<double> z) {
    return std::isfinite(z.real()) && std::isfinite(z.imag());
}

namespace {

// f(x) and f'(x) by Horner's rule, in the order the evaluation of a real x uses.
void Evaluate(std::span<const double> c, int degree, std::complex<double> x,
              std::complex<double>& value, std::complex<double>& slope) {
    // For x^2 - 2 at 3 the sums are 1 and 3, the derivative goes 1, then 1 * 3 + 3 = 6, and the
    // value is -2 + 9 = 7.
    std::complex<double> acc = 0.0, derivative = 0.0;
    for (int k = degree; k >= 1; --k) {
        const std::complex<double> sum = c[static_cast<std::size_t>(k)] + acc;
        derivative = derivative * x + sum;
        acc = sum * x;
    }
    value = c[0] + acc;
    slope = derivative;
}

}  // namespace

NewtonRun RunNewton(std::span<const double> coefficients, std::complex<double> start) {
    NewtonRun run;
    const int degree = RealDegree(coefficients);
    std::complex<double> x = start, value, slope;
    run.root = x;
    if (degree < 1) {
        run.end = NewtonEnd::DerivativeVanished;
        return run;
    }
    Evaluate(coefficients, degree, x, value, slope);
    for (int step = 1;; ++step) {
        if (!Finite(value) || !Finite(slope)) {
            run.end = NewtonEnd::OutOfRange;
            return run;
        }
        // Tested before the slope, so a multiple root hit exactly, as 0 for x^2, ends as a root
        // and not as a vanished derivative.
        if (value == 0.0) {
            run.end = NewtonEnd::ValueZero;
            return run;
        }
        if (slope == 0.0) {
            run.end = NewtonEnd::DerivativeVanished;
            return run;
        }
        // Comes after the zero test, so a root reached exactly by the last permitted step still
        // counts.
        if (step > kNewtonStepLimit) {
            run.end = NewtonEnd::NoConvergence;
            return run;
        }
        const std::complex<double> change = value / slope;
        const std::complex<double> next = x - change;
        if (!Finite(change) || !Finite(next)) {
            run.end = NewtonEnd::OutOfRange;
            return run;
        }
        x = next;
        run.root = x;
        Evaluate(coefficients, degree, x, value, slope);
        // The modulus can overflow though both parts are finite; run.root then holds the new
        // point, but no step is recorded.
        const double residual = std::abs(value);
        if (!std::isfinite(residual)) {
            run.end = NewtonEnd::OutOfRange;
            return run;
        }
        run.steps.push_back({x, residual});
        const double size = std::abs(x);
        // The gap from |x| to the next double, 2^-52 at 1 and 2^-1074 at 0, which makes the
        // stopping test relative to the size of x.
        const double unit = std::nextafter(size, std::numeric_limits<double>::infinity()) - size;
        if (std::abs(change) < 4.0 * unit) {
            run.end = NewtonEnd::SmallStep;
            return run;
        }
    }
}

}  // namespace kaldex
