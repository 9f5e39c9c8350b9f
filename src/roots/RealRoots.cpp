#include "roots/RealRoots.h"

#include <algorithm>

#include "roots/CertifiedRoots.h"

namespace kaldex {

std::vector<double> RealRoots(std::span<const double> coefficients) {
    std::vector<double> out;
    for (const CertifiedRoot& root : FindCertifiedRoots(coefficients).roots) {
        if (IsReal(root) && root.fitsDouble) out.push_back(root.realValue);
    }
    // The certified list puts zero roots first, and two roots can share their nearest double.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace kaldex
