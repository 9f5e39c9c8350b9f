#include "text/PolynomialText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "text/NumberText.h"

namespace kaldex {

namespace {

constexpr std::size_t kLineWidth = 80;

// NumberText without its sign position, appended.
void AppendMagnitude(std::string& out, double value) {
    const std::string text = NumberText(std::fabs(value));
    out.append(text, 1);
}

// A power written without sign or blanks, appended.
void AppendPower(std::string& out, int power) {
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, power);
    out.append(digits, result.ptr);
}

// The coefficient of a term, left out when it is exactly one.
void AppendCoefficient(std::string& out, double value) {
    if (std::fabs(value) != 1.0) AppendMagnitude(out, value);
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

    // Each term is made in one string that is used again for the next, and then fitted in.
    std::string text;
    std::string term;
    if (n >= 2 && c[n] != 0.0) {
        if (c[n] < 0.0) text = " - ";
        AppendCoefficient(text, c[n]);
        text += "x^";
        AppendPower(text, n);
    }
    for (int j = n - 1; j >= 2; --j) {
        if (c[j] == 0.0) continue;
        term = Separator(c[j]);
        AppendCoefficient(term, c[j]);
        term += "x^";
        AppendPower(term, j);
        AppendFitted(text, term);
    }
    if (c[1] != 0.0) {
        term = n != 1 ? Separator(c[1]) : c[1] < 0.0 ? "- " : "";
        AppendCoefficient(term, c[1]);
        term += 'x';
        AppendFitted(text, term);
    }
    if (c[0] != 0.0) {
        term = Separator(c[0]);
        AppendMagnitude(term, c[0]);
        AppendFitted(text, term);
    }
    return text;
}

std::string GeneralFormText(int degree) {
    if (degree <= 0) return "a(0)";
    std::string text;
    std::string term;
    for (int k = degree; k >= 2; --k) {
        term = "a(";
        AppendPower(term, k);
        term += ")x^";
        AppendPower(term, k);
        term += " + ";
        AppendFitted(text, term);
    }
    AppendFitted(text, "a(1)x + a(0)");
    return text;
}

}  // namespace kaldex
