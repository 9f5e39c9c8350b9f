#pragma once
// The degree a stored polynomial really has, whatever its nominal one.

#include <cstddef>
#include <span>

namespace kaldex {

// The highest power whose coefficient is not 0.0 (the division's view of a degree); -1 when
// every coefficient is 0.0.
inline int RealDegree(std::span<const double> coefficients) {
    for (int k = static_cast<int>(coefficients.size()) - 1; k >= 0; --k)
        if (coefficients[static_cast<std::size_t>(k)] != 0.0) return k;
    return -1;
}

}  // namespace kaldex
