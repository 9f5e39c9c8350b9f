#pragma once
// The formulas of random generation, as functions of the uniform values r (0 <= r < 1) drawn for
// them, so that the screen alone decides the order of the draws. A coefficient is a signed
// mantissa times a random power of ten, so that sizes spread over many orders of magnitude.

namespace kaldex {

// A coefficient limit c written as m × 10^e: e = floor(ln c / ln 10), m = 10^(ln c / ln 10 - e).
struct CoefficientScale {
    double mantissa = 1.0;
    int exponent = 0;
};
CoefficientScale ScaleOfLimit(double limit);

// floor(r × (highest + 1)): a degree from 0 to highest.
int RandomDegree(double r, int highest);
// The default ranges: (1 - 2 r1) × 10^floor(11 - 20 r2).
double DefaultRandomCoefficient(double r1, double r2);
// Integer coefficients up to the limit c: with b the largest whole number not above c,
// floor(b - (2b + 1) r) + 1, each whole number from -b to b equally likely.
double IntegerRandomCoefficient(double r, double limit);
// Non-integer coefficients: (m - 2 m r1) × 10^floor((e + 1) - 2 |e| r2), so that their size
// never exceeds 10 × c.
double NonIntegerRandomCoefficient(double r1, double r2, const CoefficientScale& scale);

}  // namespace kaldex
