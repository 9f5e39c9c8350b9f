#include "text/ShortestDecimal.h"

#include <charconv>
#include <cstdlib>

namespace kaldex {

ScaledDecimal ShortestDecimal(double value) {
    if (value == 0.0) return {};
    // The scientific form of the shortest round trip: "-d.ddddde-XX", at most 17 digits.
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    ScaledDecimal out;
    int fractionDigits = 0;
    bool afterPoint = false;
    const char* p = text;
    for (; p < written.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
        } else if (*p >= '0' && *p <= '9') {
            out.mantissa = out.mantissa * 10 + (*p - '0');
            if (afterPoint) ++fractionDigits;
        }
    }
    int power = 0;
    std::from_chars(p + 1 + (p[1] == '+'), written.ptr, power);
    out.exponent = power - fractionDigits;
    while (out.mantissa % 10 == 0) {
        out.mantissa /= 10;
        ++out.exponent;
    }
    if (value < 0) out.mantissa = -out.mantissa;
    return out;
}

mpq_class ExactDecimal(double value) {
    const ScaledDecimal decimal = ShortestDecimal(value);
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(decimal.exponent)));
    const mpz_class mantissa(static_cast<signed long>(decimal.mantissa));
    mpq_class out;
    if (decimal.exponent >= 0) {
        out = mpq_class(mantissa * scale);
    } else {
        out = mpq_class(mantissa, scale);
        out.canonicalize();
    }
    return out;
}

std::vector<mpq_class> ValuesBeyondDoubles(std::span<const double> doubles,
                                           std::span<const mpq_class> exact) {
    bool beyond = false;
    for (std::size_t k = 0; k < doubles.size() && k < exact.size() && !beyond; ++k)
        beyond = exact[k] != ExactDecimal(doubles[k]);
    if (!beyond) return {};
    std::vector<mpq_class> kept;
    kept.reserve(doubles.size());
    for (std::size_t k = 0; k < doubles.size(); ++k)
        kept.push_back(k < exact.size() ? exact[k] : ExactDecimal(doubles[k]));
    return kept;
}

}  // namespace kaldex
