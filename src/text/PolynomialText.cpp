#include "text/PolynomialText.h"

#include <algorithm>
#include <cmath>

#include "text/NumberText.h"

namespace kaldex {

namespace {

constexpr std::size_t kLineWidth = 80;

// NumberText without its sign position.
std::string Magnitude(double value) {
    return NumberText(std::fabs(value)).substr(1);
}
std::string Power(int power) {
    return IntegerText(power).substr(1);
}

// The coefficient of a term, left out when it is exactly one.
std::string Coefficient(double value) {
    return std::fabs(value) == 1.0 ? "" : Magnitude(value);
}

const char* Separator(double value) {
    return value < 0.0 ? " - " : " + ";
}

}  // namespace

void AppendFitted(std::string& text, std::string_view term) {
    std::size_t column = text.size();
    while (column > kLineWidth) column -= kLineWidth;
    if (column + term.size() > kLineWidth) text.append(kLineWidth - column, ' ');
    text += term;
}

std::string PolynomialText(const PolynomialStore& store, int location) {
    const std::string& tag = store.LocationTag[location];
    if (tag.empty()) return "";
    if (tag == "I") return "Indeterminate";
    if (tag == "U") return "Undefined";
    const auto& c = store.CoefficientTable[location];
    const int n = std::clamp<int>(store.DegreeTable[location], 0, kMaxDegree);
    if (n == 0) return c[0] == 0.0 ? "0" : NumberText(c[0]).substr(c[0] < 0.0 ? 0 : 1);

    std::string text;
    if (n >= 2 && c[n] != 0.0) {
        if (c[n] < 0.0) text = " - ";
        text += Coefficient(c[n]) + "x^" + Power(n);
    }
    for (int j = n - 1; j >= 2; --j)
        if (c[j] != 0.0) AppendFitted(text, Separator(c[j]) + Coefficient(c[j]) + "x^" + Power(j));
    if (c[1] != 0.0) {
        const std::string sign = n != 1 ? Separator(c[1]) : c[1] < 0.0 ? "- " : "";
        AppendFitted(text, sign + Coefficient(c[1]) + "x");
    }
    if (c[0] != 0.0) AppendFitted(text, Separator(c[0]) + Magnitude(c[0]));
    return text;
}

std::string GeneralFormText(int degree) {
    if (degree <= 0) return "a(0)";
    std::string text;
    for (int k = degree; k >= 2; --k)
        AppendFitted(text, "a(" + Power(k) + ")x^" + Power(k) + " + ");
    AppendFitted(text, "a(1)x + a(0)");
    return text;
}

}  // namespace kaldex
