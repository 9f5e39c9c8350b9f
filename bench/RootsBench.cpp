// The complete certified root list (square-free factorisation, isolation, every digit proven)
// of random polynomials of degree 10, 20, 25 and 50 with integer coefficients from -9 to 9 (fixed
// seed, leading and constant coefficients not 0) and of the product of x - k for k = 1 to 15; of
// x^50 - 2(1000x - 1)^2, whose two roots near .001 lie about 1D-78 apart, and of the family
// x^n - 2(a x - 1)^m it belongs to; the exact rational roots of the degree-50 random one; and
// De Moivre's roots of x^n - 1, each with its digits refined in ball arithmetic.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "../tests/support/ProductOfRoots.h"
#include "roots/CertifiedRoots.h"
#include "roots/DeMoivre.h"
#include "roots/RationalRoots.h"

namespace kaldex {
namespace {

std::vector<double> RandomPolynomial(int degree) {
    std::mt19937 random(1234u + static_cast<unsigned>(degree));
    std::uniform_int_distribution<int> digit(-9, 9);
    std::vector<double> c(static_cast<std::size_t>(degree) + 1);
    for (std::size_t i = 0; i < c.size(); ++i) {
        int k = 0;
        do k = digit(random);
        while (k == 0 && (i == 0 || i + 1 == c.size()));
        c[i] = k;
    }
    return c;
}

// Times the certified list of c, and fails the benchmark if any run left a root uncertified.
void TimeCertifiedRoots(benchmark::State& state, const std::vector<double>& c) {
    bool certified = true;
    for (auto _ : state) {
        const CertifiedRootList list = FindCertifiedRoots(c);
        certified = certified && list.certified;
        benchmark::DoNotOptimize(list);
    }
    if (!certified) state.SkipWithError("not every root was certified");
}

void BM_CertifiedRootsRandom(benchmark::State& state) {
    const std::vector<double> c = RandomPolynomial(static_cast<int>(state.range(0)));
    TimeCertifiedRoots(state, c);
}
BENCHMARK(BM_CertifiedRootsRandom)
    ->Arg(10)
    ->Arg(20)
    ->Arg(25)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond);

void BM_CertifiedRootsProductToFifteen(benchmark::State& state) {
    const std::vector<double> c =
        test::ProductOfRoots({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    for (auto _ : state) benchmark::DoNotOptimize(FindCertifiedRoots(c));
}
BENCHMARK(BM_CertifiedRootsProductToFifteen)->Unit(benchmark::kMillisecond);

void BM_CertifiedRootsCloseReal(benchmark::State& state) {
    std::vector<double> c(51, 0.0);
    c[50] = 1;
    c[2] = -2e6;
    c[1] = 4000;
    c[0] = -2;
    TimeCertifiedRoots(state, c);
}
BENCHMARK(BM_CertifiedRootsCloseReal)->Unit(benchmark::kMillisecond);

// The cluster family x^n - 2(a x - 1)^m: m roots about 1 / a, closer together the larger n, a
// and the smaller m; arguments n, log10 a and m.
void BM_CertifiedRootsClusterFamily(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), m = static_cast<int>(state.range(2));
    const double a = std::pow(10.0, static_cast<double>(state.range(1)));
    std::vector<double> c(static_cast<std::size_t>(n) + 1, 0.0);
    c.back() = 1;
    double binomial = 1;  // m choose k
    for (int k = 0; k <= m; ++k) {
        c[static_cast<std::size_t>(k)] -= 2 * binomial * std::pow(a, k) * ((m - k) % 2 ? -1 : 1);
        binomial = binomial * (m - k) / (k + 1);
    }
    TimeCertifiedRoots(state, c);
}
BENCHMARK(BM_CertifiedRootsClusterFamily)
    ->ArgsProduct({{20, 30, 50}, {2, 3}, {2, 3}})
    ->Unit(benchmark::kMillisecond);

void BM_RationalRootsRandom50(benchmark::State& state) {
    const std::vector<double> c = RandomPolynomial(50);
    for (auto _ : state) benchmark::DoNotOptimize(FindRationalRoots(c));
}
BENCHMARK(BM_RationalRootsRandom50)->Unit(benchmark::kMillisecond);

void BM_DeMoivre(benchmark::State& state) {
    std::vector<double> c(static_cast<std::size_t>(state.range(0)) + 1, 0.0);
    c.front() = -1;
    c.back() = 1;
    for (auto _ : state) benchmark::DoNotOptimize(SolveByDeMoivre(c));
}
BENCHMARK(BM_DeMoivre)->Arg(4)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kaldex
