#pragma once
// The rational root theorem done exactly: the integer polynomial the stored one stands for
// (ExactPolynomial) is factored over the integers by FLINT, and its linear factors are its
// rational roots. No candidate is tried in floating point.

#include <gmpxx.h>

#include <span>
#include <string>
#include <vector>

#include "roots/RoundedDecimal.h"

namespace kaldex {

struct RationalRoot {
    std::string numerator;    // "-3", "1"
    std::string denominator;  // "1" for an integer
    RoundedDecimal value;
    int multiplicity = 1;
};

struct RationalRootResult {
    int degree = -1;    // the real degree
    int zeroRoots = 0;  // the power of the factor x^k taken out
    // Of the integer polynomial after scaling and taking out x^k, as decimal integers.
    std::string constantTerm;
    std::string leadingCoefficient;
    // How many distinct candidates +-p/q (p dividing the constant term, q the leading
    // coefficient, in lowest terms) they give, as a decimal integer.
    std::string candidateCount;
    // The root 0 first when zeroRoots > 0, then the others ascending.
    std::vector<RationalRoot> roots;
    // What is left without rational roots, as integer coefficients from power 0 upwards
    // (decimal texts); a single coefficient when every root is rational.
    std::vector<std::string> remainingFactor;
};

// Coefficients from power 0 upwards (as many as the nominal degree plus one); the degree must
// be 1 or more.
RationalRootResult FindRationalRoots(std::span<const double> coefficients,
                                     std::span<const mpq_class> kept = {});

}  // namespace kaldex
