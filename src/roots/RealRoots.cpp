#include "roots/RealRoots.h"

#include "roots/CertifiedRoots.h"

namespace kaldex {

std::vector<double> RealRoots(std::span<const double> coefficients) {
    std::vector<double> out;
    for (const CertifiedRoot& root : FindCertifiedRoots(coefficients).roots) {
        if (root.imaginary.digits != "0" || !root.fitsDouble) continue;
        if (out.empty() || out.back() != root.realValue) out.push_back(root.realValue);
    }
    return out;
}

}  // namespace kaldex
