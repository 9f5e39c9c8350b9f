// A value rounded once beside Horner's rule in doubles, at degree 100: the evaluation screen's and
// the command line's way (the exact polynomial at x as typed, by double-double Horner with a proven
// bound) and the plain rule it replaced there. Both run in turn, a batch of calls each, in the same
// benchmark, so the machine's load falls on both alike: the time is the rounded value's per call
// (x's conversion included), `horner_ns` the plain rule's, and `ratio` the one over the other.
// Making the polynomial ready (once for any number of values) and the exact way that decides what
// the bound cannot are timed on their own.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "arith/Polynomials.h"
#include "calculus/RoundedValue.h"
#include "support/ProductOfRoots.h"

namespace kaldex {
namespace {

using Clock = std::chrono::steady_clock;

// Degree 100, coefficients near 1 with both signs, none of them 0.
std::vector<double> Sample() {
    std::vector<double> c;
    for (int k = 0; k <= 100; ++k) c.push_back((k % 3 == 0 ? -1.0 : 1.0) * (1.0 + k / 1024.0));
    return c;
}

void PutInStore(PolynomialStore& store, const std::vector<double>& c) {
    for (std::size_t k = 0; k < c.size(); ++k) store.CoefficientTable[1][k] = c[k];
    store.DegreeTable[1] = static_cast<std::int16_t>(c.size() - 1);
    store.LocationTag[1] = DegreeTag(static_cast<int>(c.size() - 1));
}

void BM_RoundedOnceBesideHornerDegree100(benchmark::State& state) {
    const std::vector<double> c = Sample();
    PolynomialStore store;
    PutInStore(store, c);
    const PreparedPolynomial prepared = PreparePolynomial(c);
    const mpq_class typedX(999, 1000);
    double x = 0.999;
    if (!ValueRoundedOnce(prepared, typedX).fast) state.SkipWithError("the bound did not decide");
    constexpr int kBatch = 64;
    double horner = 0.0;
    double rounded = 0.0;
    std::int64_t batches = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(EvaluatePolynomial(store, 1, x));
        }
        const auto middle = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            benchmark::DoNotOptimize(ValueRoundedOnce(prepared, typedX).value);
        }
        const auto end = Clock::now();
        horner += std::chrono::duration<double>(middle - start).count();
        rounded += std::chrono::duration<double>(end - middle).count();
        ++batches;
        state.SetIterationTime(std::chrono::duration<double>(end - middle).count() / kBatch);
    }
    const double calls = static_cast<double>(batches) * kBatch;
    state.counters["horner_ns"] = horner / calls * 1e9;
    state.counters["ratio"] = rounded / horner;
}
BENCHMARK(BM_RoundedOnceBesideHornerDegree100)->UseManualTime();

void BM_PrepareDegree100(benchmark::State& state) {
    const std::vector<double> c = Sample();
    for (auto _ : state) benchmark::DoNotOptimize(PreparePolynomial(c).fast);
}
BENCHMARK(BM_PrepareDegree100);

// (x - 1)^50 at 1.5: its value, 2^-50, is far below the rounding errors of any fixed precision
// of its coefficients' sizes, so only the exact way decides it.
void BM_ExactWayPower50(benchmark::State& state) {
    const PreparedPolynomial prepared =
        PreparePolynomial(test::ProductOfRoots(std::vector<double>(50, 1.0)));
    const mpq_class x(3, 2);
    if (ValueRoundedOnce(prepared, x).fast) state.SkipWithError("decided without the exact way");
    for (auto _ : state) benchmark::DoNotOptimize(ValueRoundedOnce(prepared, x).value);
}
BENCHMARK(BM_ExactWayPower50);

}  // namespace
}  // namespace kaldex
