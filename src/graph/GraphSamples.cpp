#include "graph/GraphSamples.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <vector>

#include "roots/RootFinderLibrary.h"

namespace kaldex {

namespace {

// The unit of rounding of a double, and half the smallest subnormal's spacing doubled.
constexpr double kUnit = DBL_EPSILON / 2;
constexpr double kTiny = 0x1p-1074;
// A value is decided for the automatic y range when its bound is below this share of it.
constexpr double kValueShare = 0x1p-30;

double SamplePoint(const GraphRange& x, int i) {
    return StepPoint(x, i, kGraphSamples - 1);
}

// Where the positions of the values between low and high (low <= high) lie in the view cut into
// dots: the dot both ends are proven to share, else -1 (undecided). Each position is measured in
// doubles to within a few units of rounding, which the margin covers.
double SharedDot(const GraphRange& y, double low, double high, int dots) {
    const double top = StepsFromHigh(y, high, dots), bottom = StepsFromHigh(y, low, dots);
    if (!std::isfinite(top) || !std::isfinite(bottom)) return -1.0;
    const double first = top - 8 * kUnit * std::fabs(top);
    const double last = bottom + 8 * kUnit * std::fabs(bottom);
    if (last < 0.0) return -0.5;
    if (first > dots) return dots + 0.5;
    const double k = std::floor(first);
    if (first > k && last < k + 1) return k + 0.5;
    return -1.0;
}

// The samples over x: decide(i, point, decided) gives each from what is at hand and says
// whether it could; the others come from resolve, all together, so that the exact polynomial is
// built once and only where it is needed.
template <typename T, typename Decide, typename Resolve>
std::array<T, kGraphSamples> Samples(const GraphRange& x, Decide decide, Resolve resolve) {
    std::array<T, kGraphSamples> samples{};
    std::vector<int> undecided;
    std::vector<double> points;
    for (int i = 0; i < kGraphSamples; ++i) {
        const double point = SamplePoint(x, i);
        bool decided = false;
        samples[static_cast<std::size_t>(i)] = decide(i, point, decided);
        if (!decided) {
            undecided.push_back(i);
            points.push_back(point);
        }
    }
    const auto resolved = resolve(points);
    for (std::size_t k = 0; k < undecided.size(); ++k)
        samples[static_cast<std::size_t>(undecided[k])] = resolved[k];
    return samples;
}

// The dot of a value within its bound, or -1.
double DotOf(const BoundedValue& v, const GraphRange& y, int dots) {
    if (!std::isfinite(v.bound)) return -1.0;
    const double low = std::nextafter(v.value - v.bound, -HUGE_VAL);
    const double high = std::nextafter(v.value + v.bound, HUGE_VAL);
    return SharedDot(y, low, high, dots);
}

}  // namespace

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

BoundedValue BoundedGraphValue(std::span<const double> coefficients, double x) {
    // Horner's rule errs by at most 2n units of rounding of sum |c_k| |x|^k (n the degree); each
    // coefficient differs from its decimal (or from the value typed, which it is the nearest
    // double to) by at most a unit of it, or half the spacing of the
    // subnormals, and underflow in a product by as much again, carried up by |x|^k. The sums are
    // rounded too: the last factor covers that, and the rounding of the bound itself.
    double value = 0.0, size = 0.0, powers = 0.0;
    const double a = std::fabs(x);
    for (std::size_t k = coefficients.size(); k-- > 0;) {
        value = value * x + coefficients[k];
        size = size * a + std::fabs(coefficients[k]);
        powers = powers * a + 1.0;
    }
    const double n = static_cast<double>(coefficients.size());
    const double bound = ((2 * n + 1) * kUnit * size + 2 * kTiny * powers) * 1.01;
    return {value, std::isfinite(value) ? bound : HUGE_VAL};
}

SampledValues SampleValues(std::span<const double> coefficients, const GraphRange& x,
                           std::span<const mpq_class> kept) {
    return Samples<BoundedValue>(
        x,
        [&](int, double point, bool& decided) {
            const BoundedValue v = BoundedGraphValue(coefficients, point);
            decided = v.bound <= kValueShare * std::fabs(v.value);
            return v;
        },
        [&](const std::vector<double>& points) {
            return RootFinder().valuesInBalls(coefficients, points, kept);
        });
}

ColumnSamples ValuesOf(const SampledValues& samples) {
    ColumnSamples values{};
    for (std::size_t i = 0; i < samples.size(); ++i) values[i] = samples[i].value;
    return values;
}

ColumnSamples SampleDots(std::span<const double> coefficients, const GraphRange& x,
                         const GraphRange& y, int dots, const SampledValues* known,
                         std::span<const mpq_class> kept) {
    return Samples<double>(
        x,
        [&](int i, double point, bool& decided) {
            double dot = known ? DotOf((*known)[static_cast<std::size_t>(i)], y, dots) : -1.0;
            if (dot == -1.0) dot = DotOf(BoundedGraphValue(coefficients, point), y, dots);
            decided = dot != -1.0;
            return dot;
        },
        [&](const std::vector<double>& points) {
            return RootFinder().dotPositionsInBalls(coefficients, points,
                                                    DotScale{y.high, y.low, dots}, kept);
        });
}

}  // namespace kaldex
