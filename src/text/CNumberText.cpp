/*
 * Writes doubles and polynomials as C-form text. A double is reduced to its shortest digits and
 * the exponent of the first one, which CDecimalText lays out in fixed or exponent form.
 * Polynomials are joined from finished coefficient texts, so the overload for doubles converts
 * each value and hands the texts on.
 */
#include "text/CNumberText.h"

#include <cmath>
#include <vector>

#include "store/RunTimeError.h"
#include "text/ShortestDecimal.h"

namespace kaldex {

std::string CNumberText(double value) {
    if (!std::isfinite(value)) throw RunTimeError(kErrorOverflow);
    if (value == 0.0) return "0";
    const ScaledDecimal shortest = ShortestDecimal(value);
    const std::int64_t mantissa = shortest.mantissa;
    const std::string digits = std::to_string(mantissa < 0 ? -mantissa : mantissa);
    // Moves the exponent from the last digit to the first: mantissa 125 with exponent -2 is 1.25,
    // and -2 + 3 - 1 gives 0.
    const long exponent = shortest.exponent + static_cast<long>(digits.size()) - 1;
    return CDecimalText(value < 0, digits, exponent);
}

std::string CDecimalText(bool negative, std::string_view digits, long exponent) {
    while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);
    if (digits.empty() || digits == "0") return "0";
    const std::string sign = negative ? "-" : "";
    const long count = static_cast<long>(digits.size());

    // Fixed from 0.0001 to below 1e+16, as Python and the JSON writer choose.
    if (exponent < -4 || exponent >= 16) {
        std::string text = sign + digits[0];
        if (count > 1) text += "." + std::string(digits.substr(1));
        const long power = exponent < 0 ? -exponent : exponent;
        return text + (exponent < 0 ? "e-" : "e+") + (power < 10 ? "0" : "") +
               std::to_string(power);
    }
    const long before = exponent + 1;  // digits before the point
    // For 0.05 the exponent is -2 and before is -1, so one zero goes between the point and the 5.
    if (before <= 0)
        return sign + "0." + std::string(static_cast<std::size_t>(-before), '0') +
               std::string(digits);
    if (before < count)
        return sign + std::string(digits.substr(0, static_cast<std::size_t>(before))) + "." +
               std::string(digits.substr(static_cast<std::size_t>(before)));
    // Digits "12" with exponent 3 make before 4, so two zeros are appended: 1200.
    return sign + std::string(digits) + std::string(static_cast<std::size_t>(before - count), '0');
}

std::string CPolynomialText(std::span<const std::string> coefficients) {
    std::string text;
    // The test comes before the decrement, so the unsigned index reaches power 0 without wrapping
    // and an empty span runs no pass.
    for (std::size_t k = coefficients.size(); k-- > 0;) {
        std::string_view c = coefficients[k];
        const bool negative = !c.empty() && c.front() == '-';
        if (negative) c.remove_prefix(1);
        if (c.empty() || c == "0") continue;
        if (text.empty())
            text += negative ? "-" : "";
        else
            text += negative ? " - " : " + ";
        // A coefficient of 1 is dropped before x but must stay at power 0, where it is the whole
        // term.
        const bool unit = c == "1" && k > 0;
        if (!unit) text += c;
        if (k > 0) text += unit ? "x" : "*x";
        if (k > 1) text += "^" + std::to_string(k);
    }
    return text.empty() ? "0" : text;
}

std::string CPolynomialText(std::span<const double> coefficients) {
    std::vector<std::string> texts;
    texts.reserve(coefficients.size());
    for (const double c : coefficients) texts.push_back(CNumberText(c));
    return CPolynomialText(std::span<const std::string>(texts));
}

}  // namespace kaldex
