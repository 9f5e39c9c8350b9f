#pragma once
// The stored polynomials of the polynomial text tests with their texts, shared with the tests
// that read those texts back.

#include <string>
#include <vector>

#include "store/PolynomialStore.h"

namespace kaldex::test {

inline constexpr int kTextLocation = 5;

struct StoredPolynomial {
    int degree;
    std::vector<double> coefficients;  // c0 upwards
    std::string tag;                   // "" means the degree as text
    std::string text;                  // its PolynomialText
};

inline PolynomialStore StoreWith(int degree, const std::vector<double>& coefficients,
                                 std::string tag = "") {
    PolynomialStore store;
    store.DegreeTable[kTextLocation] = static_cast<std::int16_t>(degree);
    for (std::size_t k = 0; k < coefficients.size(); ++k)
        store.CoefficientTable[kTextLocation][k] = coefficients[k];
    store.LocationTag[kTextLocation] = tag.empty() ? std::to_string(degree) : tag;
    return store;
}

inline const std::vector<StoredPolynomial>& StoredPolynomialTexts() {
    static const std::vector<StoredPolynomial> cases = {
        {3, {-7, 1, -2, 5}, "", "5x^3 - 2x^2 + x - 7"},
        {2, {0.5, 0, -1}, "", " - x^2 + .5"},
        {1, {2, -3}, "", "- 3x + 2"},
        {1, {-1, -1}, "", "- x - 1"},
        {1, {0, 1}, "", "x"},
        {1, {-2, 1.5}, "", "1.5x - 2"},
        {0, {-2.5}, "", "-2.5"},
        {0, {7}, "", "7"},
        {0, {0.5}, "", ".5"},
        {0, {0}, "", "0"},
        {0, {0}, "Z", "0"},
        {5, {1, 0, 0, 0, 0, 1}, "", "x^5 + 1"},
        {3, {0, 0, 1.5E20, -1}, "", " - x^3 + 1.5D+20x^2"},
        {2, {1.0 / 3.0, 0, -10}, "", " - 10x^2 + .3333333333333333"},
        {4, {0, 0, 0, 0, -1}, "", " - x^4"},
        {4, {0, 0, 0, 0, -2}, "", " - 2x^4"},
        {3, {0, -1, 1, 1.0000000000000002}, "", "1x^3 + x^2 - x"},
        {2, {0, 0, 1.0000000000000002}, "", "1x^2"},
        {3, {0, 0, -0.001, 2}, "", "2x^3 - .001x^2"},
        // Not normalised: the zero coefficient at the stored degree writes nothing.
        {2, {4, 0, 0}, "", " + 4"},
        {3, {0, 2, 0, 0}, "", " + 2x"},
        {3, {0, 0, 0, 0}, "", ""},
        {1, {5, 0}, "", " + 5"},
        {1, {0, 0}, "", ""},
        {1, {0, -1}, "", "- x"},
        // The tag decides before anything else is looked at.
        {3, {1, 2, 3, 4}, "I", "Indeterminate"},
        {3, {1, 2, 3, 4}, "U", "Undefined"},
    };
    return cases;
}

// 1.25, -2.5, 3.75, ... up to 26.25 at power 20: three 80-column lines of text.
inline std::vector<double> Degree20Coefficients() {
    std::vector<double> c;
    for (int k = 0; k <= 20; ++k) c.push_back((k % 2 == 0 ? 1 : -1) * (k + 1) * 1.25);
    return c;
}

}  // namespace kaldex::test
