#include "roots/RealRoots.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "roots/CertifiedRoots.h"
#include "roots/ExactPolynomial.h"
#include "roots/RealRootIsolation.h"

namespace kaldex {

namespace {

std::vector<double> RealValues(const CertifiedRootList& list) {
    std::vector<double> out;
    for (const CertifiedRoot& root : list.roots) {
        if ((IsReal(root) || root.likelyReal) && root.realFitsDouble) out.push_back(root.realValue);
    }
    return out;
}

// The distinct real roots of the exact polynomial, ascending; those within [skipLow, skipHigh]
// may be left out. Where the isolation reaches its bound on the work, the certified list's
// approximations stand in, so that no root is lost.
std::vector<double> DistinctRealRoots(const ExactPolynomial& exact, double skipLow,
                                      double skipHigh) {
    std::vector<double> out;
    if (exact.degree <= 0) return out;
    if (exact.zeroRoots > 0) out.push_back(0.0);
    if (DegreeOf(exact.polynomial) >= 1) {
        // Its square-free part: the same roots, each once.
        IntegerPolynomial squareFree, derivative;
        fmpz_poly_derivative(derivative, exact.polynomial);
        fmpz_poly_gcd(derivative, exact.polynomial, derivative);
        fmpz_poly_div(squareFree, exact.polynomial, derivative);
        const std::optional<std::vector<double>> found =
            NearestRealRoots(squareFree, skipLow, skipHigh);
        const std::vector<double> roots = found ? *found : RealValues(FindCertifiedRoots(exact));
        out.insert(out.end(), roots.begin(), roots.end());
    }
    // Zero comes first, and two roots can share their nearest double.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

std::vector<double> RealRoots(std::span<const double> coefficients,
                              std::span<const mpq_class> kept) {
    return DistinctRealRoots(ExactPolynomialOf(coefficients, kept), HUGE_VAL, -HUGE_VAL);
}

std::vector<double> TurningPoints(std::span<const double> coefficients, double low, double high,
                                  std::span<const mpq_class> kept) {
    const ExactPolynomial exact = ExactPolynomialOf(coefficients, kept);
    if (exact.degree < 2) return {};
    // The derivative of x^k p, taken whole: p alone would lose the turning points that x^k
    // moves (x^3 - x is x (x^2 - 1)). Its own factor x^j and its content come out again.
    IntegerPolynomial whole;
    fmpz_poly_shift_left(whole, exact.polynomial, exact.zeroRoots);
    IntegerPolynomial derivative;
    fmpz_poly_derivative(derivative, whole);
    ExactPolynomial turning;
    turning.degree = exact.degree - 1;
    while (fmpz_is_zero(derivative->coeffs + turning.zeroRoots)) ++turning.zeroRoots;
    fmpz_poly_shift_right(turning.polynomial, derivative, turning.zeroRoots);
    fmpz_poly_primitive_part(turning.polynomial, turning.polynomial);
    std::vector<double> out = DistinctRealRoots(turning, low, high);
    std::erase_if(out, [&](double x) { return x >= low && x <= high; });
    return out;
}

}  // namespace kaldex
