/*
 * Turns coefficients into an integer polynomial in exact arithmetic, with a rational scale and a
 * power of x split off. The highest and lowest non-zero values fix the range, the least common
 * multiple of the denominators clears the fractions, and the content is then divided out. For 0,
 * 1.5, -3 the multiple is 2, the integers are 3 and -6 with content 3, so the result is 1 - 2x
 * with scale 3/2 and one zero root.
 */
#include "roots/ExactPolynomial.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "text/ShortestDecimal.h"

namespace kaldex {

ExactPolynomial ExactPolynomialOf(std::span<const double> coefficients,
                                  std::span<const mpq_class> kept) {
    // Kept values may reach above the doubles: a typed leading value that rounds to 0.
    const std::size_t count = std::max(coefficients.size(), kept.size());
    std::vector<mpq_class> values;
    values.reserve(count);
    for (std::size_t k = 0; k < count; ++k)
        values.push_back(k < kept.size() ? kept[k] : ExactDecimal(coefficients[k]));

    ExactPolynomial out;
    for (int k = static_cast<int>(values.size()) - 1; k >= 0 && out.degree < 0; --k)
        if (values[static_cast<std::size_t>(k)] != 0) out.degree = k;
    if (out.degree < 0) return out;
    // A non-zero value exists once degree is set, so this search needs no bound of its own.
    int low = 0;
    while (values[static_cast<std::size_t>(low)] == 0) ++low;
    out.zeroRoots = low;

    // One denominator for all: the least common multiple of theirs.
    mpz_class denominator = 1;
    for (int k = low; k <= out.degree; ++k)
        mpz_lcm(denominator.get_mpz_t(), denominator.get_mpz_t(),
                values[static_cast<std::size_t>(k)].get_den_mpz_t());
    fmpz_poly_struct* p = out.polynomial;
    Integer term;
    mpz_class numerator;
    for (int k = low; k <= out.degree; ++k) {
        const mpq_class& v = values[static_cast<std::size_t>(k)];
        if (v == 0) continue;
        // The inner division leaves no remainder, since the common denominator is a multiple of
        // each one.
        numerator = v.get_num() * (denominator / v.get_den());
        fmpz_set_mpz(term, numerator.get_mpz_t());
        fmpz_poly_set_coeff_fmpz(p, static_cast<slong>(k - low), term);
    }
    fmpz_poly_content(term, p);  // positive: the signs stay as stored
    fmpz_poly_scalar_divexact_fmpz(p, p, term);
    mpz_class content;
    fmpz_get_mpz(content.get_mpz_t(), term);
    out.scale = mpq_class(content, denominator);
    out.scale.canonicalize();
    return out;
}

int DegreeOf(const IntegerPolynomial& polynomial) {
    return static_cast<int>(fmpz_poly_degree(polynomial));
}

}  // namespace kaldex
