// The text forms the display and the result screens make for every coefficient: numbers that
// people type (short exact values), computed ones (long expansions), and a whole polynomial of
// degree 50; and a typed line of decimals read back, by the quick path for a plain sum and by
// the general expression reader alone.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "store/PolynomialStore.h"
#include "text/NumberText.h"
#include "text/PolynomialText.h"
#include "text/TypedPolynomial.h"

namespace kaldex {
namespace {

void BM_NumberTextShortValue(benchmark::State& state) {
    double value = -12.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(NumberText(value));
    }
}
BENCHMARK(BM_NumberTextShortValue);

void BM_NumberTextComputedValue(benchmark::State& state) {
    double value = 1.0 / 3.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(NumberText(value));
    }
}
BENCHMARK(BM_NumberTextComputedValue);

void BM_PolynomialTextDegree50(benchmark::State& state) {
    PolynomialStore store;
    for (int k = 0; k <= 50; ++k) store.CoefficientTable[1][k] = (k % 7 - 3) + k / 8.0;
    store.DegreeTable[1] = 50;
    store.LocationTag[1] = DegreeTag(50);
    for (auto _ : state) benchmark::DoNotOptimize(PolynomialText(store, 1));
}
BENCHMARK(BM_PolynomialTextDegree50);

// -4.61x^n+5.9x^(n-1)-... + 3.36: a line as a file of polynomials holds them.
std::string DecimalSum(int degree) {
    std::string line;
    for (int k = degree; k >= 0; --k) {
        const int hundredths = (k * 7919) % 1999 - 999;
        line += (hundredths < 0 ? "-" : (k == degree ? "" : "+")) +
                std::to_string(std::abs(hundredths) / 100) + "." +
                std::to_string(std::abs(hundredths) % 100) +
                (k > 0 ? "x^" + std::to_string(k) : "");
    }
    return line;
}

void BM_ReadTypedPolynomial(benchmark::State& state) {
    const std::string line = DecimalSum(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ReadTypedPolynomial(line));
}
BENCHMARK(BM_ReadTypedPolynomial)->Arg(10)->Arg(50)->Arg(100);

void BM_ReadTypedExpression(benchmark::State& state) {
    const std::string line = DecimalSum(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ReadTypedExpression(line));
}
BENCHMARK(BM_ReadTypedExpression)->Arg(10)->Arg(50)->Arg(100);

}  // namespace
}  // namespace kaldex
