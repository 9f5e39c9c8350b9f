#include "cli/Factorisation.h"

#include <flint/fmpq.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

#include <algorithm>
#include <memory>

#include "roots/ExactPolynomial.h"
#include "text/NumberText.h"

namespace kaldex {

namespace {

// The exact value of a number text such as "-1.25D-07" or " .001".
void ExactDecimal(const std::string& text, fmpq_t value) {
    fmpz_t mantissa, scale;
    fmpz_init(mantissa);
    fmpz_init(scale);
    bool negative = false;
    bool afterPoint = false;
    long exponent = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'D'; ++i) {
        const char c = text[i];
        if (c == '-') negative = true;
        if (c == '.') afterPoint = true;
        if (c < '0' || c > '9') continue;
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
    fmpz_clear(mantissa);
    fmpz_clear(scale);
}

std::string Decimal(const fmpz_t value) {
    const std::unique_ptr<char, void (*)(void*)> text(fmpz_get_str(nullptr, 10, value), flint_free);
    return text.get();
}

IntegerFactor FactorOf(const fmpz_poly_struct* poly, int power) {
    IntegerFactor factor;
    factor.power = power;
    for (slong k = 0; k <= fmpz_poly_degree(poly); ++k)
        factor.coefficients.push_back(Decimal(poly->coeffs + k));
    return factor;
}

}  // namespace

Factorisation FactorOverRationals(std::span<const double> coefficients) {
    const ExactPolynomial exact = ExactPolynomialOf(coefficients);
    const fmpz_poly_struct* primitive = exact.polynomial.get();

    // The polynomial is its leading coefficient over the primitive part's times that part.
    fmpq_t content, lead;
    fmpq_init(content);
    fmpq_init(lead);
    ExactDecimal(NumberText(coefficients[static_cast<std::size_t>(exact.degree)]), content);
    fmpq_set_fmpz(lead, fmpz_poly_lead(primitive));
    fmpq_div(content, content, lead);

    fmpz_poly_factor_t found;
    fmpz_poly_factor_init(found);
    fmpz_poly_factor(found, primitive);
    fmpq_mul_fmpz(content, content, &found->c);  // -1 when the leading coefficient is negative

    Factorisation out;
    const std::unique_ptr<char, void (*)(void*)> text(fmpq_get_str(nullptr, 10, content),
                                                      flint_free);
    out.content = text.get();
    for (slong i = 0; i < found->num; ++i)
        out.factors.push_back(FactorOf(found->p + i, static_cast<int>(found->exp[i])));
    std::stable_sort(out.factors.begin(), out.factors.end(),
                     [](const IntegerFactor& a, const IntegerFactor& b) {
                         return a.coefficients.size() < b.coefficients.size();
                     });
    if (exact.zeroRoots > 0) out.factors.insert(out.factors.begin(), {{"0", "1"}, exact.zeroRoots});
    fmpz_poly_factor_clear(found);
    fmpq_clear(content);
    fmpq_clear(lead);
    return out;
}

std::string IntegerPolynomialText(const std::vector<std::string>& coefficients) {
    std::string text;
    for (std::size_t k = coefficients.size(); k-- > 0;) {
        std::string c = coefficients[k];
        if (c == "0") continue;
        const bool negative = c.front() == '-';
        if (negative) c.erase(0, 1);
        if (negative)
            text += '-';
        else if (!text.empty())
            text += '+';
        if (c != "1" || k == 0) text += c;
        if (k >= 1) text += 'x';
        if (k >= 2) text += '^' + std::to_string(k);
    }
    return text.empty() ? "0" : text;
}

}  // namespace kaldex
