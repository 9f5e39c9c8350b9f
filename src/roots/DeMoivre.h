#pragma once
// De Moivre's theorem for a polynomial a x^n + b, times x^k where the lowest power is not 0:
// the n roots of -b/a are r^(1/n) (cos((t + 360j)/n) + i sin((t + 360j)/n)), j = 0 to n - 1,
// with r = |b/a| and t = 0 or 180 degrees, computed in double precision. The form is that of
// the polynomial the user means (ExactPolynomial), and each root's 16 digits are those of the root
// itself: refined from its double by Newton's method in ball arithmetic, then rounded once.

#include <gmpxx.h>

#include <span>
#include <vector>

#include "roots/RootFormulas.h"
#include "roots/RoundedDecimal.h"

namespace kaldex {

struct DeMoivreResult {
    bool applies = false;  // exactly two terms that are not 0
    int zeroRoots = 0;     // k
    int n = 0;
    double a = 0.0, b = 0.0;
    RoundedDecimal r;  // |b/a| exactly rounded, whatever its size
    int t = 0;         // degrees: 0 when -b/a is positive, 180 when negative
    // j = 0 to n - 1: the value in doubles and the digits shown, each of multiplicity 1.
    std::vector<FormulaRoot> roots;
    bool finite = true;  // false when r^(1/n) is beyond the range of a double
};

// Coefficients from power 0 upwards; the kept exact values, when there are any, stand for them.
DeMoivreResult SolveByDeMoivre(std::span<const double> coefficients,
                               std::span<const mpq_class> kept = {});

}  // namespace kaldex
