#pragma once
// How the rows typed in the root grid become the factors of a polynomial with real coefficients:
// equal rows are joined, then zero roots, real roots and complex pairs are taken in three passes,
// each complex root without its typed conjugate getting one of the same multiplicity; and the
// polynomial with leading coefficient 1 built from those factors in the store, in the work
// locations 11 to 13.

#include <span>
#include <vector>

#include "store/PolynomialStore.h"

namespace kaldex {

inline constexpr int kRootRows = 50;  // rows of the root grid

// The outcome of the three passes.
struct RootPlan {
    // One entry per factor: a real root as (a, 0, M), a conjugate pair as (a, |b|, M).
    std::vector<RootEntry> factors;
    // The location's new root list in order: zero roots, real roots, then each pair with the
    // positive imaginary part first; every pair entry carries the pair's multiplicity.
    std::vector<RootEntry> rootList;
    // The sum of the multiplicities, a pair counting twice.
    int degree = 0;
};

// Rows that name the same root (real and imaginary parts compared exactly) become one row with
// the multiplicities added up; rows of multiplicity 0 are left out. Every row joined into an
// earlier one is set to (0, 0, 0) in the rows given.
std::vector<RootEntry> MergeEqualRows(std::span<RootEntry> rows);

// The three passes over the merged roots (which are consumed: partners found are emptied).
RootPlan PlanRootFactors(std::vector<RootEntry> merged);

// Stores the plan's root list in the location and builds its polynomial there, the factors
// multiplied in order; the zero polynomial when the plan has no roots. The plan's degree must not
// exceed 100. Locations 11 to 13 are overwritten. A coefficient beyond the range of a double
// raises the overflow error with the location restored as it was.
void BuildPolynomialFromRoots(PolynomialStore& store, int location, const RootPlan& plan);

}  // namespace kaldex
