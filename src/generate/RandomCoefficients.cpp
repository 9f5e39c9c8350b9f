#include "generate/RandomCoefficients.h"

#include <algorithm>
#include <cmath>

namespace kaldex {

CoefficientScale ScaleOfLimit(double limit) {
    const double logarithm = std::log(limit) / std::log(10.0);
    const double exponent = std::floor(logarithm);
    return CoefficientScale{std::pow(10.0, logarithm - exponent), static_cast<int>(exponent)};
}

int RandomDegree(double draw, int highest) {
    // draw * (highest + 1) stays below highest + 1 for a draw below 1; the bound guards a source
    // that would hand out 1 itself.
    return std::clamp(static_cast<int>(std::floor(draw * (highest + 1))), 0, highest);
}

double DefaultRandomCoefficient(double mantissaDraw, double powerDraw) {
    const double mantissa = 1.0 - 2.0 * mantissaDraw;
    return mantissa * std::pow(10.0, std::floor(11.0 - 20.0 * powerDraw));
}

double IntegerRandomCoefficient(double draw, double limit) {
    // The formula is meant for a whole limit: a limit of 2.5 would give 3 one time in six. It
    // stays within the largest whole number not above the limit, and below 1 gives only 0; the
    // bound keeps a draw of exactly 0 (which would give one above it) within it as well.
    const double bound = std::floor(limit);
    return std::min(bound, std::floor(bound - (2.0 * bound + 1.0) * draw) + 1.0);
}

double NonIntegerRandomCoefficient(double mantissaDraw, double powerDraw,
                                   const CoefficientScale& scale) {
    const double mantissa = scale.mantissa;
    const double exponent = scale.exponent;
    // The powers of ten spread downwards from one above the exponent over twice its size. For a
    // limit below 1 the exponent is negative, and a spread of twice its signed value would run
    // upwards instead: coefficients far above the limit asked for, and beyond the range of a
    // double for the smallest limits.
    const double power = std::floor((exponent + 1.0) - 2.0 * std::fabs(exponent) * powerDraw);
    return (mantissa - 2.0 * mantissa * mantissaDraw) * std::pow(10.0, power);
}

}  // namespace kaldex
