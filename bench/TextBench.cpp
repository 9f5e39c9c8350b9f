// The text forms the display and the result screens make for every coefficient: numbers that
// people type (short exact values), computed ones (long expansions), and a whole polynomial of
// degree 50.

#include <benchmark/benchmark.h>

#include "store/PolynomialStore.h"
#include "text/NumberText.h"
#include "text/PolynomialText.h"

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

}  // namespace
}  // namespace kaldex
