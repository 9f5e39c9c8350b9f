#pragma once
// A polynomial whose roots are known: the coefficients, from power 0 up, of the product of
// x - r over the given real roots, each product formed in doubles. Header only, so the
// benchmarks can use it too.

#include <cstddef>
#include <vector>

namespace kaldex::test {

inline std::vector<double> ProductOfRoots(const std::vector<double>& roots) {
    std::vector<double> c{1.0};
    for (double r : roots) {
        std::vector<double> next(c.size() + 1, 0.0);
        for (std::size_t i = 0; i < c.size(); ++i) {
            next[i + 1] += c[i];
            next[i] -= r * c[i];
        }
        c = next;
    }
    return c;
}

}  // namespace kaldex::test
