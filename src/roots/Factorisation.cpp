/*
 * Splits a polynomial into a rational content and irreducible integer factors with their powers,
 * all exactly. The integer polynomial is factored by FLINT, its sign is moved into the content,
 * and the power of x set aside earlier is put back as a factor. For 2x - 2x^3 the scale is 2 and 1
 * - x^2 gives the sign -1, so the content is -2 and the factors are x and the two linear ones.
 */
#include "roots/Factorisation.h"

#include <algorithm>

#include "roots/ExactPolynomial.h"
#include "roots/FlintOwned.h"

namespace kaldex {

namespace {

IntegerFactor FactorOf(const fmpz_poly_struct* poly, int power) {
    IntegerFactor factor;
    factor.power = power;
    for (slong k = 0; k <= fmpz_poly_degree(poly); ++k)
        factor.coefficients.push_back(DecimalText(poly->coeffs + k));
    return factor;
}

}  // namespace

Factorisation FactorOverRationals(std::span<const double> coefficients,
                                  std::span<const mpq_class> kept) {
    const ExactPolynomial exact = ExactPolynomialOf(coefficients, kept);
    const fmpz_poly_struct* primitive = exact.polynomial.get();

    Rational content;
    fmpq_set_mpq(content, exact.scale.get_mpq_t());

    PolynomialFactors found;
    fmpz_poly_factor(found, primitive);
    fmpq_mul_fmpz(content, content, &found->c);  // -1 when the leading coefficient is negative

    Factorisation out;
    out.content = FlintString(fmpq_get_str(nullptr, 10, content)).get();
    for (slong i = 0; i < found->num; ++i)
        out.factors.push_back(FactorOf(found->p + i, static_cast<int>(found->exp[i])));
    // The number of coefficients is the degree plus one; factors of equal degree keep FLINT's
    // order.
    std::stable_sort(out.factors.begin(), out.factors.end(),
                     [](const IntegerFactor& a, const IntegerFactor& b) {
                         return a.coefficients.size() < b.coefficients.size();
                     });
    // Inserted after the sort, so that x stays ahead of other linear factors.
    if (exact.zeroRoots > 0) out.factors.insert(out.factors.begin(), {{"0", "1"}, exact.zeroRoots});
    return out;
}

}  // namespace kaldex
