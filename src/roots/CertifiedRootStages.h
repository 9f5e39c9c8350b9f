#pragma once
// The stages of FindCertifiedRoots (CertifiedRoots.cpp), each in a file of its own, and what
// they hand each other: the double-precision start (AberthStart), the validation of the balls
// (RootValidation) and the proven digits of a ball (CertifiedDigits).

#include <optional>
#include <vector>

#include "roots/FlintOwned.h"
#include "roots/RoundedDecimal.h"

namespace kaldex {

// --- The start (AberthStart.cpp)

// Approximations of all roots of f in double precision (Aberth's iteration) as a start for the
// ball iteration, which then needs a few steps instead of many. Where the doubles do not settle
// (clustered roots) they are still a better start than none. Plain doubles where the sizes of
// the coefficients and roots allow, numbers of unbounded exponent otherwise. The d
// approximations go to start[0] to start[d - 1], d the degree of f.
void AberthStart(const fmpz_poly_t f, acb_ptr start);

// --- The validation (RootValidation.cpp)

// Whether every ball holds a real root or none: the conjugate of a root is a root too, so a
// ball meeting the real axis whose mirror image meets no other ball holds a real root (the
// balls are isolated). real[i] tells which; false when a ball meeting the axis is undecided.
// A mirror image is compared in Arb's exact arithmetic only where intervals of doubles holding
// it and the other ball meet.
bool RealBalls(ComplexBallVector& balls, std::vector<char>& real);

// Arb's _acb_poly_validate_roots: the same balls in the same order (the isolated ones first,
// each group in its own order) and the same count of isolated roots; order[k] is the index the
// ball now at k had.
slong ValidatedRoots(ComplexBallVector& roots, const acb_poly_t p, slong prec,
                     std::vector<slong>& order);

// The balls of the square-free f of degree 2 or more proven in doubles alone from the
// approximations z: each the disc of one Newton step (RootInclusion), and all of them apart.
// False, roots then undefined, when any disc cannot be had or two of them meet.
bool DoubleInclusion(const fmpz_poly_t f, ComplexBallVector& z, ComplexBallVector& roots);

// --- The digits of a proven root (CertifiedDigits.cpp)

// An exact rational rounded to 16 digits.
RoundedDecimal RoundedRational(const fmpq_t value);

// The value without its sign.
RoundedDecimal Magnitude(RoundedDecimal value);

// What the digits of one part (real or imaginary) of a ball show: its 16-digit rounding when
// both end points round alike; otherwise, when the ball holds exactly one rounding boundary
// (or 0), that boundary, which the root's part may equal exactly.
struct PartDigits {
    std::optional<RoundedDecimal> text;
    bool hasBoundary = false;  // boundary holds the candidate
};

// The digits of part; boundary is set where hasBoundary says.
PartDigits DigitsOf(const arb_t part, fmpq_t boundary);

// The double nearest a part, and whether it stands for it (finite and normal, or exactly 0).
struct NearestDouble {
    double value = 0.0;
    bool fits = true;
};

NearestDouble NearestOf(const arf_t value);
NearestDouble NearestOf(const fmpq_t value);

}  // namespace kaldex
