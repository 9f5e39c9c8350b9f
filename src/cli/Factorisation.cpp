/*
 * Splits a polynomial into a rational content and irreducible integer factors, and writes such
 * factors as text. The arithmetic stays exact throughout: the leading coefficient is read again
 * from its decimal text and divided by the primitive part's, which gives the content without
 * rounding. Roots at zero are carried apart as a count and join the list last, as a power of x.
 */
#include "cli/Factorisation.h"

#include <algorithm>

#include "roots/ExactPolynomial.h"
#include "roots/FlintOwned.h"
#include "text/NumberText.h"

namespace kaldex {

namespace {

// The exact value of a number text such as "-1.25D-07" or " .001".
void ExactDecimal(const std::string& text, fmpq_t value) {
    // The digits form one integer and each digit after the point lowers the exponent: "-1.25D-07"
    // gives 125 with exponent -2, then -9, and ends as -125/10^9 = -1/8000000. Blanks and plus
    // signs are passed over.
    Integer mantissa, scale;
    bool negative = false;
    bool afterPoint = false;
    long exponent = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'D'; ++i) {
        const char c = text[i];
        if (c == '-') negative = true;
        if (c == '.') afterPoint = true;
        if (!IsDigit(c)) continue;
        fmpz_mul_ui(mantissa, mantissa, 10);
        fmpz_add_ui(mantissa, mantissa, static_cast<ulong>(c - '0'));
        if (afterPoint) --exponent;
    }
    if (i < text.size()) exponent += std::stol(text.substr(i + 1));  // "+05", "-300"
    if (negative) fmpz_neg(mantissa, mantissa);
    fmpz_set_ui(scale, 10);
    fmpz_pow_ui(scale, scale, static_cast<ulong>(exponent < 0 ? -exponent : exponent));
    if (exponent < 0) {
        fmpq_set_fmpz_frac(value, mantissa, scale);  // in lowest terms
    } else {
        fmpz_mul(mantissa, mantissa, scale);
        fmpq_set_fmpz(value, mantissa);
    }
}

IntegerFactor FactorOf(const fmpz_poly_struct* poly, int power) {
    IntegerFactor factor;
    factor.power = power;
    for (slong k = 0; k <= fmpz_poly_degree(poly); ++k)
        factor.coefficients.push_back(DecimalText(poly->coeffs + k));
    return factor;
}

}  // namespace

Factorisation FactorOverRationals(std::span<const double> coefficients) {
    const ExactPolynomial exact = ExactPolynomialOf(coefficients);
    const fmpz_poly_struct* primitive = exact.polynomial.get();

    // The polynomial is its leading coefficient over the primitive part's times that part.
    Rational content, lead;
    // For 1.5x+0.5, whose primitive part is 3x+1, the content is (3/2)/3 = 1/2.
    ExactDecimal(NumberText(coefficients[static_cast<std::size_t>(exact.degree)]), content);
    fmpq_set_fmpz(lead, fmpz_poly_lead(primitive));
    fmpq_div(content, content, lead);

    PolynomialFactors found;
    fmpz_poly_factor(found, primitive);
    fmpq_mul_fmpz(content, content, &found->c);  // -1 when the leading coefficient is negative

    Factorisation out;
    out.content = FlintString(fmpq_get_str(nullptr, 10, content)).get();
    for (slong i = 0; i < found->num; ++i)
        out.factors.push_back(FactorOf(found->p + i, static_cast<int>(found->exp[i])));
    // The size is the degree plus one; factors of equal degree keep FLINT's order.
    std::stable_sort(out.factors.begin(), out.factors.end(),
                     [](const IntegerFactor& a, const IntegerFactor& b) {
                         return a.coefficients.size() < b.coefficients.size();
                     });
    // Inserted after the sort, so that x stays ahead of other linear factors.
    if (exact.zeroRoots > 0) out.factors.insert(out.factors.begin(), {{"0", "1"}, exact.zeroRoots});
    return out;
}

std::string IntegerPolynomialText(const std::vector<std::string>& coefficients) {
    std::string text;
    // Testing before the decrement lets the unsigned index reach 0 and end there.
    for (std::size_t k = coefficients.size(); k-- > 0;) {
        std::string c = coefficients[k];
        if (c == "0") continue;
        const bool negative = c.front() == '-';
        if (negative) c.erase(0, 1);
        if (negative)
            text += '-';
        else if (!text.empty())
            text += '+';
        // A coefficient of 1 is written only as the constant term: {"-1", "0", "1"} gives "x^2-1".
        if (c != "1" || k == 0) text += c;
        if (k >= 1) text += 'x';
        if (k >= 2) text += '^' + std::to_string(k);
    }
    return text.empty() ? "0" : text;
}

}  // namespace kaldex
