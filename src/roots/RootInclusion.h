#pragma once
// A disc proven to hold a root of a polynomial, found in double arithmetic alone: one Newton
// step from a double approximation, taken with the residual evaluated to about twice the
// precision of a double (compensated Horner's rule, p and p' in one pass), and a radius from a
// bound on every rounding error of that evaluation. Where the bound cannot be had in doubles
// (values beyond their range, an approximation too far from its root, a derivative lost in
// rounding) there is no disc, and ball arithmetic must decide. The derivation of the bound
// stands beside the code.

#include <complex>
#include <optional>
#include <span>

namespace kaldex {

// A coefficient as the unevaluated sum high + low, within error (>= 0) of its exact value.
struct SplitCoefficient {
    double high = 0.0;
    double low = 0.0;
    double error = 0.0;
};

// The closed disc of the given radius about (realHigh + realLow) + i (imagHigh + imagLow), each
// sum exact.
struct InclusionDisc {
    double realHigh = 0.0, realLow = 0.0;
    double imagHigh = 0.0, imagLow = 0.0;
    double radius = 0.0;
};

// The disc about x moved by one Newton step, holding a root of the polynomial with the
// coefficients c (power 0 first, degree c.size() - 1 >= 1, leading one not 0); nothing when
// the bound does not hold in doubles.
std::optional<InclusionDisc> NewtonInclusion(std::span<const SplitCoefficient> c,
                                             std::complex<double> x);

// Whether the double nearest a part of the root in a disc is known: with the part's centre
// high + low and the disc's radius, the part lies within half a gap between doubles of the
// double nearest the centre, which is then the double nearest both. A part whose interval holds
// 0 passes too: its digits are settled exactly, or not at all.
bool NearestDoubleDecided(double high, double low, double radius);

}  // namespace kaldex
