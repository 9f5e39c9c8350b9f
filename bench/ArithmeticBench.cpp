// The arithmetic routines at the limits the screens allow: products and quotients of the largest
// degrees, the highest power of a binomial, the largest substitution and evaluation.

#include <benchmark/benchmark.h>

#include "arith/Polynomials.h"

namespace kaldex {
namespace {

// A polynomial of the given degree with coefficients near 1, none of them 0.
void PutSample(PolynomialStore& store, int location, int degree, double leading = 1.0) {
    ClearLocation(store, location);
    for (int k = 0; k < degree; ++k) store.CoefficientTable[location][k] = 1.0 + k / 1024.0;
    store.CoefficientTable[location][degree] = leading;
    store.DegreeTable[location] = static_cast<std::int16_t>(degree);
    store.LocationTag[location] = DegreeTag(degree);
}

void BM_MultiplyDegree50By50(benchmark::State& state) {
    PolynomialStore store;
    PutSample(store, 1, 50);
    PutSample(store, 2, 50);
    for (auto _ : state) benchmark::DoNotOptimize(MultiplyPolynomials(store, 1, 2, 3));
}
BENCHMARK(BM_MultiplyDegree50By50);

void BM_DivideDegree100By50(benchmark::State& state) {
    PolynomialStore store;
    PutSample(store, 1, 100);
    PutSample(store, 2, 50, 2.0);  // not monic linear: long division
    for (auto _ : state) benchmark::DoNotOptimize(DividePolynomials(store, 1, 2, 3, 4));
}
BENCHMARK(BM_DivideDegree100By50);

void BM_BinomialToThe100th(benchmark::State& state) {
    PolynomialStore store;
    PutSample(store, 1, 1);  // x + 1
    for (auto _ : state) {
        RaisePolynomialToPower(store, 1, 2, 3, 100.0);
        benchmark::DoNotOptimize(store.CoefficientTable[3][50]);
    }
}
BENCHMARK(BM_BinomialToThe100th);

void BM_SubstituteDegree10Into10(benchmark::State& state) {
    PolynomialStore store;
    PutSample(store, 1, 10);
    PutSample(store, 2, 10);
    for (auto _ : state) benchmark::DoNotOptimize(SubstitutePolynomial(store, 1, 2, 3, 4));
}
BENCHMARK(BM_SubstituteDegree10Into10);

void BM_EvaluateDegree100(benchmark::State& state) {
    PolynomialStore store;
    PutSample(store, 1, 100);
    double x = 0.999;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(EvaluatePolynomial(store, 1, x));
    }
}
BENCHMARK(BM_EvaluateDegree100);

}  // namespace
}  // namespace kaldex
