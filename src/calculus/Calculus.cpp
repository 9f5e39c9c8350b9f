/*
 * Applies the power rule one coefficient at a time, from one location into another. Degree and tag
 * are written after the last coefficient, so an overflow raised midway skips them.
 */
#include "calculus/Calculus.h"

#include "arith/Polynomials.h"

namespace kaldex {

void DifferentiatePolynomial(PolynomialStore& store, int source, int destination) {
    ClearLocation(store, destination);
    const int n = store.DegreeTable[source];
    if (n <= 0) {
        store.LocationTag[destination] = "Z";
        return;
    }
    // Starting at 1 drops the constant term; 3x^2 gives 2 * 3 = 6 at power 1.
    for (int u = 1; u <= n; ++u) {
        StoreCoefficient(store, destination, u - 1,
                         static_cast<double>(u) * store.CoefficientTable[source][u]);
    }
    store.DegreeTable[destination] = static_cast<std::int16_t>(n - 1);
    store.LocationTag[destination] = DegreeTag(n - 1);
}

std::int16_t IntegratePolynomial(PolynomialStore& store, int source, int destination) {
    const int n = store.DegreeTable[source];
    // Tested before the clearing, so that a refusal keeps what destination held.
    if (n >= kMaxDegree) return 1;
    ClearLocation(store, destination);
    if (n == 0 && store.CoefficientTable[source][0] == 0.0) {
        store.LocationTag[destination] = "Z";
        return 0;
    }
    // The constant coefficient stays 0: the constant of integration is taken as 0.
    for (int t = 0; t <= n; ++t) {
        // 6x^2 gives 6 / 3 = 2 at power 3.
        StoreCoefficient(store, destination, t + 1,
                         store.CoefficientTable[source][t] / static_cast<double>(t + 1));
    }
    store.DegreeTable[destination] = static_cast<std::int16_t>(n + 1);
    store.LocationTag[destination] = DegreeTag(n + 1);
    return 0;
}

}  // namespace kaldex
