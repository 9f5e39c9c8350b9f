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

std::string KeptValuesLine(const PolynomialStore& store, int location) {
    if (ExactValuesOf(store, location).empty()) return "";
    return "Some coefficients do not fit a double: stored rounded, solved as typed.";
}

std::string PolynomialLine(std::string_view prefix, const PolynomialStore& store, int location) {
    std::string text(prefix);
    const std::string& tag = store.LocationTag[location];
    if (tag.empty()) return text;
    if (tag == "I" || tag == "U") {
        AppendFitted(text, tag == "I" ? "Indeterminate" : "Undefined");
        return text;
    }
    const auto& c = store.CoefficientTable[location];
    const int n = std::clamp<int>(store.DegreeTable[location], 0, kMaxDegree);
    if (n == 0) {
        AppendFitted(text, c[0] == 0.0 ? "0" : NumberText(c[0]).substr(c[0] < 0.0 ? 0 : 1));
        return text;
    }

    // Each term is made in one string that is used again for the next, and then fitted in. The
    // leading term is fitted too: it never needs padding at the start of a line, but after a
    // prefix it may.
    std::string term;
    if (n >= 2 && c[n] != 0.0) {
        term = c[n] < 0.0 ? " - " : "";
        AppendCoefficient(term, c[n]);
        term += "x^";
        AppendPower(term, n);
        AppendFitted(text, term);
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

std::string PolynomialText(const PolynomialStore& store, int location) {
    return PolynomialLine("", store, location);
}

std::string GeneralFormLine(std::string_view prefix, int degree) {
    std::string text(prefix);
    if (degree <= 0) {
        AppendFitted(text, "a(0)");
        return text;
    }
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

std::string GeneralFormText(int degree) {
    return GeneralFormLine("", degree);
}

}  // namespace kaldex
