#pragma once
// A polynomial factored over the rationals exactly: each coefficient read as the exact
// polynomial reads it (its shortest decimal), the rational content taken out, the power of x, then
// FLINT's factoring over the integers of what is left into irreducible factors with their powers.

#include <gmpxx.h>

#include <span>
#include <string>
#include <vector>

namespace kaldex {

struct IntegerFactor {
    std::vector<std::string> coefficients;  // decimal integers from power 0 up
    int power = 1;
};

struct Factorisation {
    // The content as an exact number: "3", "-1/2", "1.5" is "3/2". It carries the sign.
    std::string content;
    // x first when it divides the polynomial, then the others by degree; each is primitive with
    // a positive leading coefficient.
    std::vector<IntegerFactor> factors;
};

// Coefficients from power 0 up, at least one of them not 0.
// The kept exact values, when given, stand for the doubles.
Factorisation FactorOverRationals(std::span<const double> coefficients,
                                  std::span<const mpq_class> kept = {});

}  // namespace kaldex
