#include "graph/GraphTicks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace kaldex {

namespace {

// Beyond this many digits the labels of neighbouring ticks could no longer differ in the 15
// digits every double holds.
constexpr long long kLargestTickDigits = 999'999'999'999'999;

// The double nearest to digits times ten to the exponent, read from its decimal text so that
// the tick values are exactly the round numbers their labels name (0.3, not 3 times 0.1).
double DecimalValue(long long digits, int exponent) {
    const std::string text = std::to_string(digits) + "e" + std::to_string(exponent);
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

std::string TickText(long long digits, int exponent, std::size_t width) {
    if (digits == 0) return "0";
    const std::string sign = digits < 0 ? "-" : "";
    std::string s = std::to_string(digits < 0 ? -digits : digits);
    std::string plain;
    if (exponent >= 0) {
        plain = s + std::string(static_cast<std::size_t>(exponent), '0');
    } else {
        const std::size_t after = static_cast<std::size_t>(-exponent);
        std::string whole;
        std::string fraction;
        if (s.size() > after) {
            whole = s.substr(0, s.size() - after);
            fraction = s.substr(s.size() - after);
        } else {
            fraction = std::string(after - s.size(), '0') + s;
        }
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        plain = fraction.empty() ? whole : whole + "." + fraction;
    }
    if (sign.size() + plain.size() <= width) return sign + plain;
    // The exponent form: the first digit, the others after a point, then the power of ten of
    // the first digit, with at least two digits as every number of the program shows it.
    while (s.size() > 1 && s.back() == '0') {
        s.pop_back();
        ++exponent;
    }
    const int power = exponent + static_cast<int>(s.size()) - 1;
    std::string text = sign + s.substr(0, 1);
    if (s.size() > 1) text += "." + s.substr(1);
    const std::string powerDigits = std::to_string(std::abs(power));
    text += power < 0 ? "D-" : "D+";
    if (powerDigits.size() < 2) text += "0";
    return text + powerDigits;
}

namespace {

// A round step: multiple times ten to the exponent, multiple 1, 2 or 5.
struct RoundStep {
    long long multiple = 0;  // 0: none
    int exponent = 0;
    double value = 0.0;
};

// The smallest round step at least `smallest`.
RoundStep SmallestRoundStep(double smallest) {
    // The decimal logarithm may come out a little off either way: start one power lower.
    const int power = static_cast<int>(std::floor(std::log10(smallest))) - 1;
    for (int p = power; p <= power + 2; ++p) {
        for (long long m : {1, 2, 5}) {
            const double candidate = DecimalValue(m, p);
            if (candidate >= smallest) return {m, p, candidate};
        }
    }
    return {};
}

// Labels too long to show in full counted from a base, a value near the middle of the range. Of
// the multiples of the powers of ten nearest to the middle, the base is the one that gives the
// shortest labels, the roundest of those. Counted in units of the step's power of ten, the base
// is a multiple of `round` units; the finest round, one unit, always gives labels of a few
// digits. `counts` are the ticks' values in steps.
void LabelFromBase(AxisTicks& out, const std::vector<long long>& counts, const RoundStep& step,
                   const GraphRange& range) {
    const double middle = (range.low / 2 + range.high / 2) / DecimalValue(1, step.exponent);
    std::size_t shortest = SIZE_MAX;
    for (long long round = 1'000'000'000'000'000'000; round >= 1; round /= 10) {
        const double multiples = std::nearbyint(middle / static_cast<double>(round));
        if (!(std::fabs(multiples) * static_cast<double>(round) <= 9e18)) continue;
        const long long base = static_cast<long long>(multiples) * round;
        std::vector<std::string> labels;
        std::size_t longest = 0;
        for (long long k : counts) {
            labels.push_back(TickText(k * step.multiple - base, step.exponent));
            longest = std::max(longest, labels.back().size());
        }
        if (longest >= shortest) continue;
        shortest = longest;
        out.base = TickText(base, step.exponent, 17);
        for (std::size_t i = 0; i < labels.size(); ++i)
            out.ticks[i].label = labels[i].size() <= kTickLabelWidth ? labels[i] : "";
    }
}

}  // namespace

AxisTicks RoundTicks(const GraphRange& range, int cells, int spacing) {
    // Halves first, so that the widest range's width does not overflow.
    const double smallest = (range.high / 2 - range.low / 2) / cells * 2 * spacing;
    if (!(smallest > 0.0)) return {};
    // Wider than any step a double holds: 0 is the only round value.
    if (!std::isfinite(smallest)) {
        if (range.low <= 0.0 && 0.0 <= range.high) return AxisTicks{{Tick{0.0, "0"}}, ""};
        return {};
    }
    const RoundStep step = SmallestRoundStep(smallest);
    if (step.multiple == 0) return {};
    const double first = std::ceil(range.low / step.value);
    const double last = std::floor(range.high / step.value);
    const double limit = static_cast<double>(kLargestTickDigits / step.multiple);
    if (!(std::fabs(first) <= limit && std::fabs(last) <= limit)) return {};

    AxisTicks out;
    std::vector<long long> counts;
    bool fits = true;
    // One step beyond either end as well: the quotients above are rounded.
    for (long long k = static_cast<long long>(first) - 1; k <= static_cast<long long>(last) + 1;
         ++k) {
        const double value = DecimalValue(k * step.multiple, step.exponent);
        if (value < range.low || value > range.high) continue;
        out.ticks.push_back(Tick{value, TickText(k * step.multiple, step.exponent)});
        counts.push_back(k);
        fits = fits && out.ticks.back().label.size() <= kTickLabelWidth;
    }
    if (!fits) LabelFromBase(out, counts, step, range);
    return out;
}

}  // namespace kaldex
