#pragma once
// The arithmetic of random generation, kept apart from the drawing: every function takes the
// uniform values (from 0 up to but not including 1) already drawn for it, so that the screen
// alone decides in which order they are drawn. A coefficient is a signed mantissa times a random
// power of ten, which spreads the sizes over many orders of magnitude instead of crowding them
// near the largest.

namespace kaldex {

// The limit split as mantissa * 10^exponent: the exponent is the floor of the limit's decimal
// logarithm, and the mantissa what is left (from 1 up to 10).
struct CoefficientScale {
    double mantissa = 1.0;
    int exponent = 0;
};
CoefficientScale ScaleOfLimit(double limit);

// A degree from 0 to highest, each equally likely.
int RandomDegree(double draw, int highest);
// With no limit asked for: a mantissa above -1 and up to 1, times a power of ten from 10^-9 to
// 10^10 (10^11 only for a power draw of exactly 0).
double DefaultRandomCoefficient(double mantissaDraw, double powerDraw);
// A whole number from minus to plus the largest whole number not above the limit, each equally
// likely.
double IntegerRandomCoefficient(double draw, double limit);
// Below a limit that need not be whole: the limit's mantissa scaled into (-mantissa, mantissa],
// times a power of ten that goes down from one above the limit's exponent over twice its size,
// so that no coefficient exceeds ten times the limit.
double NonIntegerRandomCoefficient(double mantissaDraw, double powerDraw,
                                   const CoefficientScale& scale);

}  // namespace kaldex
