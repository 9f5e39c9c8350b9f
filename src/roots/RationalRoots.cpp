#include "roots/RationalRoots.h"

#include <algorithm>

#include "roots/DecimalRounding.h"
#include "roots/ExactPolynomial.h"
#include "roots/FlintOwned.h"

namespace kaldex {

namespace {

// The exponent of each prime in |value|, added to the table.
void AddPrimePowers(const fmpz_t value, std::vector<std::pair<std::string, ulong>>& powers) {
    IntegerFactors factors;
    fmpz_factor(factors, value);
    for (slong i = 0; i < factors->num; ++i) {
        const std::string prime = DecimalText(factors->p + i);
        auto it = std::find_if(powers.begin(), powers.end(),
                               [&](const auto& entry) { return entry.first == prime; });
        if (it == powers.end())
            powers.emplace_back(prime, factors->exp[i]);
        else
            it->second += factors->exp[i];
    }
}

}  // namespace

RationalRootResult FindRationalRoots(std::span<const double> coefficients,
                                     std::span<const mpq_class> kept) {
    RationalRootResult out;
    const ExactPolynomial exact = ExactPolynomialOf(coefficients, kept);
    out.degree = exact.degree;
    out.zeroRoots = exact.zeroRoots;
    if (exact.degree < 1) return out;
    const fmpz_poly_struct* p = exact.polynomial;
    out.constantTerm = DecimalText(p->coeffs + 0);
    out.leadingCoefficient = DecimalText(fmpz_poly_lead(p));

    // A fraction in lowest terms is fixed by the exponent of each prime in it, which runs from
    // minus its exponent in the leading coefficient to its exponent in the constant term: the
    // candidates are twice the product of (a + b + 1) over the primes.
    std::vector<std::pair<std::string, ulong>> powers;
    AddPrimePowers(p->coeffs + 0, powers);
    AddPrimePowers(fmpz_poly_lead(p), powers);
    Integer count;
    fmpz_set_ui(count, 2);
    for (const auto& entry : powers) fmpz_mul_ui(count, count, entry.second + 1);
    out.candidateCount = DecimalText(count);

    if (out.zeroRoots > 0) out.roots.push_back({"0", "1", RoundedDecimal{}, out.zeroRoots});
    PolynomialFactors factors;
    fmpz_poly_factor(factors, p);
    IntegerPolynomial rest;
    fmpz_poly_set_fmpz(rest, &factors->c);
    Rational root;
    std::vector<RationalRoot> rational;
    for (slong k = 0; k < factors->num; ++k) {
        const fmpz_poly_struct* f = factors->p + k;
        if (fmpz_poly_degree(f) == 1) {
            fmpq_set_fmpz_frac(root, f->coeffs + 0, f->coeffs + 1);
            fmpq_neg(root, root);
            rational.push_back({DecimalText(fmpq_numref(root)), DecimalText(fmpq_denref(root)),
                                RoundedQuotient(fmpq_numref(root), fmpq_denref(root)),
                                static_cast<int>(factors->exp[k])});
        } else {
            for (slong e = 0; e < factors->exp[k]; ++e) fmpz_poly_mul(rest, rest, f);
        }
    }
    std::sort(rational.begin(), rational.end(), [](const RationalRoot& a, const RationalRoot& b) {
        return Compare(a.value, b.value) < 0;
    });
    out.roots.insert(out.roots.end(), rational.begin(), rational.end());
    for (slong i = 0; i < rest->length; ++i)
        out.remainingFactor.push_back(DecimalText(rest->coeffs + i));
    return out;
}

}  // namespace kaldex
