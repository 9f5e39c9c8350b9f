#pragma once
// The stages of FindCertifiedRoots (CertifiedRoots.cpp), each in a file of its own, and what
// they hand each other: the refinement of the approximations until their balls are proven
// (RootRefinement), starting from Aberth's in doubles (AberthStart), the validation of the balls
// (RootValidation) and the proven digits of a ball (CertifiedDigits).

#include <functional>
#include <optional>
#include <vector>

#include "roots/CertifiedRoots.h"
#include "roots/FlintOwned.h"
#include "roots/RoundedDecimal.h"

namespace kaldex {

// --- The refinement (RootRefinement.cpp)

// Whether the balls of a factor, all isolated, with real[i] telling which hold a real root,
// are what the caller needs (their digits proven, say).
using AcceptBalls = std::function<bool(ComplexBallVector& balls, const std::vector<char>& real)>;

// The balls of the square-free f of degree 2 or more at each precision up to the cap in turn,
// until every root is isolated, its reality decided and accept(roots, real) takes them. False
// when the cap or the bound on the work is reached; roots then holds the last balls, whose
// midpoints are the best approximations. After a pass that leaves clusters, the next precision
// is the one their separation asks for (PlanClusters) rather than the double of the last, and
// the clusters start again near their roots.
// The proof in doubles is tried first (unless proof says balls alone); its failure leaves the
// approximations as they were, so that the balls then do exactly what they do alone.
bool IsolateWithinBound(const fmpz_poly_t f, ComplexBallVector& roots, RootProof proof,
                        const AcceptBalls& accept);

// log2 of 0 as MidpointBits counts it: below that of any other value.
inline constexpr slong kLog2OfZero = -WORD_MAX / 4;

// log2 of the size of a midpoint, rounded up; kLog2OfZero for 0.
slong MidpointBits(const acb_t z);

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
