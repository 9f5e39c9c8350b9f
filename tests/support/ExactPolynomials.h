#pragma once
// Polynomials with integer coefficients beyond a double, written out exactly as a user would
// type them: (x - 1)(x - 2)...(x - n) expanded, and Chebyshev's T_n (Chebyshev<mpz_class>).

#include <gmpxx.h>

#include <string>
#include <vector>

#include "support/ProductOfRoots.h"

namespace kaldex::test {

// Integer coefficients from power 0 up as typed text, highest power first: "x^2-3x+2".
inline std::string IntegerPolynomialLine(const std::vector<mpz_class>& coefficients) {
    std::string text;
    for (std::size_t k = coefficients.size(); k-- > 0;) {
        const mpz_class& c = coefficients[k];
        if (c == 0) continue;
        text += c < 0 ? "-" : (text.empty() ? "" : "+");
        const mpz_class magnitude = abs(c);
        if (magnitude != 1 || k == 0) text += magnitude.get_str();
        if (k >= 1) text += "x";
        if (k >= 2) text += "^" + std::to_string(k);
    }
    return text;
}

// (x - 1)(x - 2)...(x - n) with its exact integer coefficients.
inline std::vector<mpz_class> ExpandedProduct(int n) {
    std::vector<mpz_class> roots;
    for (int r = 1; r <= n; ++r) roots.push_back(r);
    return ProductOfRoots(roots);
}

// The same coefficients as decimal texts, from power 0 up.
inline std::vector<std::string> ExpandedProductText(int n) {
    std::vector<std::string> texts;
    for (const mpz_class& c : ExpandedProduct(n)) texts.push_back(c.get_str());
    return texts;
}

}  // namespace kaldex::test
