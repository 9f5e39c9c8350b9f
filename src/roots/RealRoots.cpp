#include "roots/RealRoots.h"

#include <algorithm>

#include "roots/CertifiedRoots.h"
#include "roots/ExactPolynomial.h"

namespace kaldex {

namespace {

std::vector<double> RealValues(const CertifiedRootList& list) {
    std::vector<double> out;
    for (const CertifiedRoot& root : list.roots) {
        if ((IsReal(root) || root.likelyReal) && root.realFitsDouble) out.push_back(root.realValue);
    }
    // The certified list puts zero roots first, and two roots can share their nearest double.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

std::vector<double> RealRoots(std::span<const double> coefficients) {
    return RealValues(FindCertifiedRoots(coefficients));
}

std::vector<double> TurningPoints(std::span<const double> coefficients) {
    const ExactPolynomial exact = ExactPolynomialOf(coefficients);
    if (exact.degree < 2) return {};
    // The derivative of x^k p, taken whole: p alone would lose the turning points that x^k
    // moves (x^3 - x is x (x^2 - 1)). Its own factor x^j and its content come out again, as
    // the root finder wants them.
    IntegerPolynomial whole;
    fmpz_poly_shift_left(whole, exact.polynomial, exact.zeroRoots);
    IntegerPolynomial derivative;
    fmpz_poly_derivative(derivative, whole);
    ExactPolynomial turning;
    turning.degree = exact.degree - 1;
    while (fmpz_is_zero(derivative->coeffs + turning.zeroRoots)) ++turning.zeroRoots;
    fmpz_poly_shift_right(turning.polynomial, derivative, turning.zeroRoots);
    fmpz_poly_primitive_part(turning.polynomial, turning.polynomial);
    return RealValues(FindCertifiedRoots(turning));
}

}  // namespace kaldex
