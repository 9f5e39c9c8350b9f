#pragma once
// A polynomial whose roots are known: the coefficients, from power 0 up, of the product of
// x - r over the given real roots, each product formed in doubles (or in another number type,
// such as GMP's integers for exact coefficients). Header only, so the benchmarks can use it too.

#include <cstddef>
#include <vector>

namespace kaldex::test {

template <typename Number = double>
std::vector<Number> ProductOfRoots(const std::vector<Number>& roots) {
    std::vector<Number> c{1};
    for (const Number& r : roots) {
        std::vector<Number> next(c.size() + 1, 0);
        for (std::size_t i = 0; i < c.size(); ++i) {
            next[i + 1] += c[i];
            next[i] -= r * c[i];
        }
        c = next;
    }
    return c;
}

}  // namespace kaldex::test
