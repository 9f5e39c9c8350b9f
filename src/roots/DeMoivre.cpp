#include "roots/DeMoivre.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "roots/DecimalRounding.h"
#include "roots/ExactPolynomial.h"
#include "roots/RootDistance.h"

namespace kaldex {

namespace {

// cos and sin of numerator/denominator degrees. The angle is brought into the first quadrant
// by its symmetries in integers, so that the axes give exactly 0 and 1, conjugate angles give
// conjugate values and 45 degrees gives equal parts.
std::complex<double> UnitAt(long numerator, long denominator) {
    const long half = 180 * denominator, quarter = 90 * denominator;
    long m = numerator % (2 * half);
    if (m < 0) m += 2 * half;
    const bool below = m > half;  // the lower half plane: the conjugate of 360 - angle
    if (below) m = 2 * half - m;
    const bool left = m > quarter;  // cos(180 - angle) = -cos(angle)
    if (left) m = half - m;
    double c = 1.0, s = 0.0;
    if (m == quarter) {
        c = 0.0;
        s = 1.0;
    } else if (2 * m == quarter) {
        c = s = std::sqrt(0.5);
    } else if (m != 0) {
        // The smaller of the angle and its complement, for the more accurate value.
        const bool complement = 2 * m > quarter;
        const double angle = static_cast<double>(complement ? quarter - m : m) /
                             static_cast<double>(denominator) * std::numbers::pi / 180.0;
        c = std::cos(angle);
        s = std::sin(angle);
        if (complement) std::swap(c, s);
    }
    return {left ? 0.0 - c : c, below ? 0.0 - s : s};
}

}  // namespace

DeMoivreResult SolveByDeMoivre(std::span<const double> coefficients,
                               std::span<const mpq_class> kept) {
    DeMoivreResult out;
    // The form of the polynomial the user means: the exact A x^n + B times x^k, B not 0.
    const ExactPolynomial exact = ExactPolynomialOf(coefficients, kept);
    const fmpz_poly_struct* p = exact.polynomial;
    const slong length = fmpz_poly_length(p);
    if (length < 2) return out;
    for (slong k = 1; k + 1 < length; ++k)
        if (!fmpz_is_zero(p->coeffs + k)) return out;
    out.applies = true;
    out.zeroRoots = exact.zeroRoots;
    out.n = static_cast<int>(length - 1);
    out.a = coefficients[static_cast<std::size_t>(exact.degree)];
    out.b = coefficients[static_cast<std::size_t>(exact.zeroRoots)];
    out.t = fmpz_sgn(fmpz_poly_lead(p)) == fmpz_sgn(p->coeffs + 0) ? 180 : 0;
    Integer numerator, denominator;
    fmpz_abs(numerator, p->coeffs + 0);
    fmpz_abs(denominator, fmpz_poly_lead(p));
    out.r = RoundedQuotient(numerator, denominator);

    const double n = static_cast<double>(out.n);
    const double size = std::pow(std::fabs(out.b), 1.0 / n) / std::pow(std::fabs(out.a), 1.0 / n);
    if (!std::isfinite(size) || size == 0.0) {
        out.finite = false;
        return out;
    }
    for (int j = 0; j < out.n; ++j) {
        FormulaRoot root{size * UnitAt(out.t + 360L * j, out.n), 1, {}, {}};
        SetRefinedDigits(root, p);
        out.roots.push_back(root);
    }
    return out;
}

}  // namespace kaldex
