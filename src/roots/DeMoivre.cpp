#include "roots/DeMoivre.h"

#include <cmath>

#include "roots/ExactPolynomial.h"

namespace kaldex {

namespace {

// cos and sin of numerator/denominator degrees: the angle is reduced by whole quadrants in
// integers, so that the axes give exactly 0 and 1 and the quadrants mirror each other.
std::complex<double> UnitAt(long numerator, long denominator) {
    const long turn = 360 * denominator;
    long m = numerator % turn;
    if (m < 0) m += turn;
    const long quarter = 90 * denominator;
    const long quadrant = m / quarter;
    const long rest = m - quadrant * quarter;
    const double pi = 3.14159265358979323846;
    double c = 1.0, s = 0.0;
    if (rest != 0) {
        // The smaller of the angle and its complement, for the more accurate value.
        const bool complement = 2 * rest > quarter;
        const double angle = static_cast<double>(complement ? quarter - rest : rest) /
                             static_cast<double>(denominator) * pi / 180.0;
        c = std::cos(angle);
        s = std::sin(angle);
        if (complement) std::swap(c, s);
    }
    switch (quadrant) {
        case 1:  // 0.0 - s: no negative zero on an axis
            return {0.0 - s, c};
        case 2:
            return {0.0 - c, 0.0 - s};
        case 3:
            return {s, 0.0 - c};
        default:
            return {c, s};
    }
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
    const fmpz_poly_struct* p = exact.polynomial.get();
    fmpz_t numerator, denominator;
    fmpz_init(numerator);
    fmpz_init(denominator);
    fmpz_abs(numerator, p->coeffs + 0);
    fmpz_abs(denominator, fmpz_poly_lead(p));
    out.r = RoundedQuotient(numerator, denominator);
    fmpz_clear(numerator);
    fmpz_clear(denominator);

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
