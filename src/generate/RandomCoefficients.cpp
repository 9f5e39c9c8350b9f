#include "generate/RandomCoefficients.h"

#include <algorithm>
#include <cmath>

namespace kaldex {

CoefficientScale ScaleOfLimit(double limit) {
    const double logarithm = std::log(limit) / std::log(10.0);
    const double exponent = std::floor(logarithm);
    return CoefficientScale{std::pow(10.0, logarithm - exponent), static_cast<int>(exponent)};
}

int RandomDegree(double r, int highest) {
    // r × (highest + 1) stays below highest + 1 for r < 1; the bound guards a source that
    // would hand out 1 itself.
    return std::clamp(static_cast<int>(std::floor(r * (highest + 1))), 0, highest);
}

double DefaultRandomCoefficient(double r1, double r2) {
    const double mantissa = 1.0 - 2.0 * r1;
    return mantissa * std::pow(10.0, std::floor(11.0 - 20.0 * r2));
}

double IntegerRandomCoefficient(double r, double limit) {
    // The formula is meant for a whole limit: a limit of 2.5 would give 3 one time in six. It
    // stays within the largest whole number not above the limit, and below 1 gives only 0; the
    // bound keeps r = 0 (which would give b + 1) within it as well.
    const double bound = std::floor(limit);
    return std::min(bound, std::floor(bound - (2.0 * bound + 1.0) * r) + 1.0);
}

double NonIntegerRandomCoefficient(double r1, double r2, const CoefficientScale& scale) {
    const double m = scale.mantissa;
    const double e = scale.exponent;
    // The powers of ten spread downwards from 10^(e + 1) over 2|e| steps. For a limit below 1
    // (e < 0) a spread of 2e would run upwards instead, to 10^(1 - e): coefficients far above
    // the limit asked for, and beyond the range of a double for the smallest limits.
    return (m - 2.0 * m * r1) * std::pow(10.0, std::floor((e + 1.0) - 2.0 * std::fabs(e) * r2));
}

}  // namespace kaldex
