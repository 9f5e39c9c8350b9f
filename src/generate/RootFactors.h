#pragma once
// How the rows typed in the root grid become the factors of a polynomial with real coefficients:
// equal rows are joined, then zero roots, real roots and complex pairs are taken in three passes,
// each complex root without its typed conjugate getting one of the same multiplicity. Plain data
// in and out; the building of the polynomial itself is done by the input-by-roots screen.

#include <span>
#include <vector>

#include "store/PolynomialStore.h"

namespace kaldex {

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

// Joins rows with equal real and equal imaginary parts (exact comparison), adding their
// multiplicities; rows of multiplicity 0 are dropped. Every row joined into an earlier one is
// set to (0, 0, 0) in the rows given.
std::vector<RootEntry> MergeEqualRows(std::span<RootEntry> rows);

// The three passes over the merged roots (which are consumed: partners found are emptied).
RootPlan PlanRootFactors(std::vector<RootEntry> merged);

}  // namespace kaldex
