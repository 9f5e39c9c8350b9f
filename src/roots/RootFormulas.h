#pragma once
// The closed forms for degree 1 to 4: x = -b/a, the quadratic formula, Cardano's for the cubic,
// Ferrari's for the quartic, evaluated in double precision on the polynomial the user means
// (ExactPolynomial). Which roots are multiple, and how often, is decided exactly by its
// square-free factorisation, each factor being solved on its own, and how many are real by an
// exact count. The formulas are arranged so that they cancel as little as they can (the
// quadratic's smaller root from the product of the roots, the cubic and the quartic reduced by
// their largest root, and roots of very different sizes from the pieces of the Newton polygon
// where the whole loses them); what cancellation still costs is recovered by Newton's method on
// the exact factor, each step evaluated in ball arithmetic, and the roots it moved are counted.

#include <complex>
#include <span>
#include <vector>

#include "roots/CertifiedRoots.h"
#include "roots/RoundedDecimal.h"

namespace kaldex {

inline constexpr int kFormulaDegreeLimit = 4;

struct FormulaRoot {
    std::complex<double> value;
    int multiplicity = 1;
    // The 16 digits shown: the root refined from value by Newton's method in ball arithmetic,
    // far beyond a double's precision, then rounded once (the double itself may round to
    // another last digit).
    RoundedDecimal real;
    RoundedDecimal imaginary;
};

struct FormulaResult {
    int degree = -1;               // the real degree, 1 to 4 when solved
    bool hasDiscriminant = false;  // degree 2 to 4
    // Exact, of the coefficients as the exact polynomial reads them, then rounded.
    RoundedDecimal discriminant;
    int discriminantSign = 0;  // -1, 0 or 1
    int realRoots = 0;         // distinct real roots, counted exactly
    std::vector<FormulaRoot> roots;
    // The roots Newton's method moved from the value the formula gave, and the largest of
    // those moves relative to the root.
    int correctedRoots = 0;
    double largestCorrection = 0.0;
    bool finite = true;  // false when a root lies beyond the range of a double
};

// Coefficients from power 0 upwards; nothing is solved for a real degree outside 1 to 4.
FormulaResult SolveByFormula(std::span<const double> coefficients,
                             std::span<const mpq_class> kept = {});

// The largest relative difference between the closed forms' roots as their digits show them and
// the certified ones, each matched by its double with the nearest certified root of those with
// no part beyond the range of a double (against a root 0 the difference itself counts): 0 only
// where every root shows the digits of its certified root.
double LargestRelativeDifference(const std::vector<FormulaRoot>& roots,
                                 const CertifiedRootList& certified);

}  // namespace kaldex
