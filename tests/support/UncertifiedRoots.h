#pragma once
// A polynomial whose certified list the bound of the work leaves uncertified, quickly: degree
// 50, coefficients from 1.8D+308 down to 5D-324, roots near 3D-07 with one pair whose real part
// is about 0.

#include <vector>

namespace kaldex::test {

inline std::vector<double> UncertifiedRoots() {
    std::vector<double> c(51, 0.0);
    c[50] = 1.7976931348623157e308;
    c[49] = 5e-324;
    c[2] = -1e-5;
    c[0] = 1e-20;
    return c;
}

}  // namespace kaldex::test
