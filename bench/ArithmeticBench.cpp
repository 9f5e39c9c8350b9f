// The arithmetic routines at the limits the screens allow: products and quotients of the largest
// degrees, the highest power of a binomial, the largest substitution and evaluation.
//
// Each routine runs beside a reference loop that does the same floating-point operations in the
// same order, and the same clearing and tagging of the result location, with no overflow checks.
// Both run in turn, a batch of calls each, in the same benchmark, so the machine's load falls on
// both alike: the time is the routine's per call, `reference_ns` the loop's, and `ratio` what the
// routine costs over the loop (the CPU column counts the whole batch of both). Before timing, each
// reference loop must leave the store exactly as its routine does.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "arith/Polynomials.h"

namespace kaldex {
namespace {

using Row = std::array<double, kMaxDegree + 1>;

// A polynomial of the given degree with coefficients near 1, none of them 0.
void PutSample(PolynomialStore& store, int location, int degree, double leading = 1.0) {
    ClearLocation(store, location);
    for (int k = 0; k < degree; ++k) store.CoefficientTable[location][k] = 1.0 + k / 1024.0;
    store.CoefficientTable[location][degree] = leading;
    store.DegreeTable[location] = static_cast<std::int16_t>(degree);
    store.LocationTag[location] = DegreeTag(degree);
}

void SetDegree(PolynomialStore& store, int location, int degree) {
    store.DegreeTable[location] = static_cast<std::int16_t>(degree);
    store.LocationTag[location] = DegreeTag(degree);
}

// r := r + a * b in the routines' order, the loops of the product and of the power.
void AddProduct(Row& r, const Row& a, int m, const Row& b, int n) {
    for (int i = m; i >= 0; --i) {
        for (int j = n; j >= 0; --j) r[i + j] = a[i] * b[j] + r[i + j];
    }
}

[[gnu::noinline]] void MultiplyReference(PolynomialStore& store, int first, int second,
                                         int result) {
    ClearLocation(store, result);
    const int m = store.DegreeTable[first];
    const int n = store.DegreeTable[second];
    auto& table = store.CoefficientTable;
    AddProduct(table[result], table[first], m, table[second], n);
    SetDegree(store, result, m + n);
}

[[gnu::noinline]] void DivideReference(PolynomialStore& store, int dividend, int divisor,
                                       int quotient, int remainder) {
    ClearLocation(store, quotient);
    ClearLocation(store, remainder);
    const int n = store.DegreeTable[dividend];
    const int m = store.DegreeTable[divisor];
    Row& q = store.CoefficientTable[quotient];
    Row& s = store.CoefficientTable[remainder];
    const Row& b = store.CoefficientTable[divisor];
    store.DegreeTable[quotient] = static_cast<std::int16_t>(n - m);
    CopyLocation(store, dividend, remainder);
    store.LocationTag[remainder].clear();
    for (int g = n; g >= m; --g) {
        q[g - m] = s[g] / b[m];
        const double t = q[g - m];
        for (int j = m; j >= 0; --j) s[j + g - m] = s[j + g - m] - t * b[j];
    }
    store.LocationTag[quotient] = DegreeTag(n - m);
    SetDegree(store, remainder, m - 1);
}

[[gnu::noinline]] void PowerReference(PolynomialStore& store, int source, int work, int destination,
                                      int power) {
    ClearLocation(store, work);
    ClearLocation(store, destination);
    const int degree = store.DegreeTable[source];
    Row& w = store.CoefficientTable[work];
    Row& d = store.CoefficientTable[destination];
    CopyLocation(store, source, work);
    store.LocationTag[work].clear();
    for (int r = 1; r < power; ++r) {
        AddProduct(d, store.CoefficientTable[source], degree, w, store.DegreeTable[work]);
        store.DegreeTable[work] = static_cast<std::int16_t>(store.DegreeTable[work] + degree);
        for (int k = 0; k <= store.DegreeTable[work]; ++k) {
            w[k] = d[k];
            d[k] = 0.0;
        }
    }
    CopyLocation(store, work, destination);
    ClearLocation(store, work);
    SetDegree(store, destination, degree * power);
}

// Each power of g formed once, from the one before, in location 11.
[[gnu::noinline]] void SubstituteReference(PolynomialStore& store, int f, int g, int result,
                                           int scratch) {
    constexpr int kWork = 11;
    ClearLocation(store, result);
    ClearLocation(store, scratch);
    ClearLocation(store, kWork);
    const int n = store.DegreeTable[f];
    const int m = store.DegreeTable[g];
    const Row& a = store.CoefficientTable[f];
    Row& r = store.CoefficientTable[result];
    Row& w = store.CoefficientTable[kWork];
    Row& d = store.CoefficientTable[scratch];
    r[0] = r[0] + a[0];
    for (int i = 0; i <= m; ++i) r[i] = a[1] * store.CoefficientTable[g][i] + r[i];
    w = store.CoefficientTable[g];
    int reached = 1;
    for (int h = 2; h <= n; ++h) {
        if (a[h] == 0.0) continue;
        for (; reached < h; ++reached) {
            AddProduct(d, store.CoefficientTable[g], m, w, reached * m);
            for (int k = 0; k <= (reached + 1) * m; ++k) {
                w[k] = d[k];
                d[k] = 0.0;
            }
        }
        for (int i = 0; i <= m * h; ++i) r[i] = a[h] * w[i] + r[i];
    }
    SetDegree(store, result, n * m);
    ClearLocation(store, kWork);
    ClearLocation(store, scratch);
}

[[gnu::noinline]] double EvaluateReference(const PolynomialStore& store, int location, double x) {
    const Row& c = store.CoefficientTable[location];
    double acc = 0.0;
    for (int k = store.DegreeTable[location]; k >= 1; --k) acc = (c[k] + acc) * x;
    return c[0] + acc;
}

bool SameStore(const PolynomialStore& a, const PolynomialStore& b) {
    return std::memcmp(&a.CoefficientTable, &b.CoefficientTable, sizeof a.CoefficientTable) == 0 &&
           a.DegreeTable == b.DegreeTable && a.LocationTag == b.LocationTag;
}

// Times `routine` and `reference` in turn on the same store, a batch of calls each.
template <typename Routine, typename Reference>
void Compare(benchmark::State& state, PolynomialStore& store, Routine routine,
             Reference reference) {
    PolynomialStore byRoutine = store;
    PolynomialStore byReference = store;
    routine(byRoutine);
    reference(byReference);
    if (!SameStore(byRoutine, byReference)) {
        state.SkipWithError("the reference loop leaves other bits than the routine");
        return;
    }
    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 8;
    Clock::duration routineTime{};
    Clock::duration referenceTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            routine(store);
            benchmark::ClobberMemory();
        }
        const auto middle = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            reference(store);
            benchmark::ClobberMemory();
        }
        const auto end = Clock::now();
        routineTime += middle - start;
        referenceTime += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count() / kBatch);
    }
    const double calls = static_cast<double>(state.iterations()) * kBatch;
    state.counters["reference_ns"] =
        benchmark::Counter(std::chrono::duration<double>(referenceTime).count() / calls * 1e9);
    state.counters["ratio"] = std::chrono::duration<double>(routineTime).count() /
                              std::chrono::duration<double>(referenceTime).count();
}

void BM_MultiplyDegree50By50(benchmark::State& state) {
    PolynomialStore store;
    PutSample(store, 1, 50);
    PutSample(store, 2, 50);
    Compare(
        state, store, [](PolynomialStore& s) { MultiplyPolynomials(s, 1, 2, 3); },
        [](PolynomialStore& s) { MultiplyReference(s, 1, 2, 3); });
}
BENCHMARK(BM_MultiplyDegree50By50)->UseManualTime();

void BM_DivideDegree100By50(benchmark::State& state) {
    PolynomialStore store;
    PutSample(store, 1, 100);
    PutSample(store, 2, 50, 2.0);  // not monic linear: long division
    Compare(
        state, store, [](PolynomialStore& s) { DividePolynomials(s, 1, 2, 3, 4); },
        [](PolynomialStore& s) { DivideReference(s, 1, 2, 3, 4); });
}
BENCHMARK(BM_DivideDegree100By50)->UseManualTime();

void BM_BinomialToThe100th(benchmark::State& state) {
    PolynomialStore store;
    PutSample(store, 1, 1);  // x + 1
    Compare(
        state, store, [](PolynomialStore& s) { RaisePolynomialToPower(s, 1, 2, 3, 100.0); },
        [](PolynomialStore& s) { PowerReference(s, 1, 2, 3, 100); });
}
BENCHMARK(BM_BinomialToThe100th)->UseManualTime();

void BM_SubstituteDegree10Into10(benchmark::State& state) {
    PolynomialStore store;
    PutSample(store, 1, 10);
    PutSample(store, 2, 10);
    Compare(
        state, store, [](PolynomialStore& s) { SubstitutePolynomial(s, 1, 2, 3, 4); },
        [](PolynomialStore& s) { SubstituteReference(s, 1, 2, 3, 4); });
}
BENCHMARK(BM_SubstituteDegree10Into10)->UseManualTime();

void BM_EvaluateDegree100(benchmark::State& state) {
    PolynomialStore store;
    PutSample(store, 1, 100);
    double x = 0.999;
    double value = 0.0;
    Compare(
        state, store,
        [&](PolynomialStore& s) {
            benchmark::DoNotOptimize(x);
            value = EvaluatePolynomial(s, 1, x);
            s.CoefficientTable[0][0] = value;  // where the bits are compared
        },
        [&](PolynomialStore& s) {
            benchmark::DoNotOptimize(x);
            value = EvaluateReference(s, 1, x);
            s.CoefficientTable[0][0] = value;
        });
}
BENCHMARK(BM_EvaluateDegree100)->UseManualTime();

}  // namespace
}  // namespace kaldex
