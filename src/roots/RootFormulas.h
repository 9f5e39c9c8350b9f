#pragma once
// The closed forms for degree 1 to 4 in double precision on the stored coefficients: the
// quadratic formula, Cardano's for the cubic, Ferrari's for the quartic. Roots that come out
// exactly equal are counted once with their multiplicity.

#include <complex>
#include <span>
#include <vector>

#include "roots/CertifiedRoots.h"

namespace kaldex {

inline constexpr int kFormulaDegreeLimit = 4;

struct FormulaRoot {
    std::complex<double> value;
    int multiplicity = 1;
};

struct FormulaResult {
    int degree = -1;               // the real degree, 1 to 4 when solved
    bool hasDiscriminant = false;  // degree 2 and 3
    double discriminant = 0.0;     // of the stored coefficients, when it fits a double
    int discriminantSign = 0;      // -1, 0 or 1, which tells the roots apart even when it does not
    bool discriminantFits = true;
    std::vector<FormulaRoot> roots;
    bool finite = true;  // false when a step left the range of a double
};

// Coefficients from power 0 upwards; nothing is solved for a real degree outside 1 to 4.
FormulaResult SolveByFormula(std::span<const double> coefficients);

// The largest relative difference between the roots found in double precision and the
// certified ones (each matched with the nearest certified root of those that fit a double;
// against a root 0 the difference itself counts).
double LargestRelativeDifference(const std::vector<std::complex<double>>& roots,
                                 const CertifiedRootList& certified);

}  // namespace kaldex
