#pragma once
// The coefficients, from power 0 up, of the Chebyshev polynomial T_n, from
// T_{k+1} = 2x T_k - T_{k-1}, formed in doubles (from T_n for n around 50 the largest are no
// longer exact) or in any other number type, such as GMP's integers for the exact ones. Header
// only, so the benchmarks can use it too.

#include <cstddef>
#include <utility>
#include <vector>

namespace kaldex::test {

template <typename Number = double>
std::vector<Number> Chebyshev(int n) {
    std::vector<Number> previous{1};
    std::vector<Number> current{0, 1};
    if (n == 0) return previous;
    for (int k = 1; k < n; ++k) {
        std::vector<Number> next(current.size() + 1, 0);
        for (std::size_t i = 0; i < current.size(); ++i) next[i + 1] = 2 * current[i];
        for (std::size_t i = 0; i < previous.size(); ++i) next[i] -= previous[i];
        previous = std::move(current);
        current = std::move(next);
    }
    return current;
}

}  // namespace kaldex::test
