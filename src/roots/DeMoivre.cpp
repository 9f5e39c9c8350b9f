#include "roots/DeMoivre.h"

#include <cmath>
#include <numbers>

#include "roots/DecimalRounding.h"
#include "roots/ExactPolynomial.h"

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

DeMoivreResult SolveByDeMoivre(std::span<const double> coefficients) {
    DeMoivreResult out;
    const int degree = RealDegree(coefficients);
    int low = -1, terms = 0;
    for (int k = 0; k <= degree; ++k) {
        if (coefficients[static_cast<std::size_t>(k)] == 0.0) continue;
        if (low < 0) low = k;
        ++terms;
    }
    if (terms != 2) return out;
    out.applies = true;
    out.zeroRoots = low;
    out.n = degree - low;
    out.a = coefficients[static_cast<std::size_t>(degree)];
    out.b = coefficients[static_cast<std::size_t>(low)];
    out.t = (out.a > 0.0) == (out.b > 0.0) ? 180 : 0;

    // r from the exact decimals the two coefficients show.
    std::vector<double> pair(static_cast<std::size_t>(out.n + 1), 0.0);
    pair.front() = out.b;
    pair.back() = out.a;
    const ExactPolynomial exact = ExactPolynomialOf(pair);
    const fmpz_poly_struct* p = exact.polynomial;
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
    for (int j = 0; j < out.n; ++j) out.roots.push_back(size * UnitAt(out.t + 360L * j, out.n));
    return out;
}

}  // namespace kaldex
