/*
 * Each stored double passes through its number text to become an integer mantissa and a power of
 * ten, and no later step rounds. ExactPolynomialOf drops the zero coefficients below the lowest
 * non-zero one, brings the rest to their smallest exponent and divides out the content.
 */
#include "roots/ExactPolynomial.h"

#include <cstdint>
#include <string>
#include <vector>

#include "text/NumberText.h"

namespace kaldex {

namespace {

// Read from a number text such as "-1.25D-07" or " .001".
ScaledDecimal DecimalOfText(const std::string& text) {
    ScaledDecimal out;
    bool negative = false;
    int fractionDigits = 0;
    bool afterPoint = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-') {
            negative = true;
        } else if (c == '.') {
            afterPoint = true;
        } else if (IsDigit(c)) {
            // Sixteen digits at most keep the mantissa below 10^16, well within 64 bits.
            out.mantissa = out.mantissa * 10 + (c - '0');
            if (afterPoint) ++fractionDigits;
        } else if (c == 'D') {
            break;
        }
    }
    long power = 0;
    if (i < text.size()) power = std::stol(text.substr(i + 1));  // "+05", "-300"
    // For "-1.25D-07" the digits give 125 with two after the point, so the exponent is -7 - 2 =
    // -9.
    out.exponent = power - fractionDigits;
    if (negative) out.mantissa = -out.mantissa;
    return out;
}

}  // namespace

ScaledDecimal DecimalOf(double value) {
    return value == 0.0 ? ScaledDecimal{} : DecimalOfText(NumberText(value));
}

int RealDegree(std::span<const double> coefficients) {
    for (int k = static_cast<int>(coefficients.size()) - 1; k >= 0; --k)
        if (coefficients[static_cast<std::size_t>(k)] != 0.0) return k;
    return -1;
}

ExactPolynomial ExactPolynomialOf(std::span<const double> coefficients) {
    ExactPolynomial out;
    out.degree = RealDegree(coefficients);
    if (out.degree < 0) return out;
    int low = 0;
    while (coefficients[static_cast<std::size_t>(low)] == 0.0) ++low;
    out.zeroRoots = low;

    std::vector<ScaledDecimal> decimals;
    long lowest = 0;
    for (int k = low; k <= out.degree; ++k) {
        const double c = coefficients[static_cast<std::size_t>(k)];
        decimals.push_back(DecimalOf(c));
        // The first entry is non-zero and sets the minimum, since starting from 0 would miss
        // exponents that are all positive. Inner zeros are passed over because their exponent 0
        // means nothing.
        if (c != 0.0 && (decimals.size() == 1 || decimals.back().exponent < lowest))
            lowest = decimals.back().exponent;
    }
    Integer term;
    fmpz_poly_struct* p = out.polynomial;
    for (std::size_t i = 0; i < decimals.size(); ++i) {
        if (decimals[i].mantissa == 0) continue;
        fmpz_set_ui(term, 10);
        // Never negative, as lowest is the minimum: 0.5 + 20x has exponents -1 and 0, giving 5 +
        // 200x, then 1 + 40x once the content 5 is divided out.
        fmpz_pow_ui(term, term, static_cast<ulong>(decimals[i].exponent - lowest));
        fmpz_mul_si(term, term, static_cast<slong>(decimals[i].mantissa));
        fmpz_poly_set_coeff_fmpz(p, static_cast<slong>(i), term);
    }
    fmpz_poly_content(term, p);  // positive: the signs stay as stored
    fmpz_poly_scalar_divexact_fmpz(p, p, term);
    return out;
}

int DegreeOf(const IntegerPolynomial& polynomial) {
    return static_cast<int>(fmpz_poly_degree(polynomial));
}

}  // namespace kaldex
