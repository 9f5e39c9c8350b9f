#include "graph/GraphSamples.h"

#include <algorithm>
#include <cstddef>

namespace kaldex {

std::span<const double> GraphedCoefficients(const PolynomialStore& store, int location) {
    const auto& c = store.CoefficientTable[static_cast<std::size_t>(location)];
    std::size_t degree = static_cast<std::size_t>(std::max<int>(store.DegreeTable[location], 0));
    while (degree > 0 && c[degree] == 0.0) --degree;
    return std::span<const double>(c.data(), degree + 1);
}

double GraphValue(std::span<const double> coefficients, double x) {
    // With finite coefficients and a finite x no step can give a NaN: an infinity times a
    // non-zero x stays infinite, and at x = 0 no step is infinite.
    double value = 0.0;
    for (std::size_t k = coefficients.size(); k-- > 0;) value = value * x + coefficients[k];
    return value;
}

ColumnSamples SampleColumns(std::span<const double> coefficients, const GraphRange& x) {
    ColumnSamples samples{};
    for (int i = 0; i < kGraphSamples; ++i)
        samples[static_cast<std::size_t>(i)] =
            GraphValue(coefficients, StepPoint(x, i, kGraphSamples - 1));
    return samples;
}

}  // namespace kaldex
