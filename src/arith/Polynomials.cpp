#include "arith/Polynomials.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "store/RunTimeError.h"

namespace kaldex {

namespace {

constexpr int kSubstitutionWork = kWork11;  // holds the powers of g while a substitution runs

double Coefficient(const PolynomialStore& store, int location, int power) {
    return store.CoefficientTable[location][power];
}

// The one-letter tags "Z", "I", "U" and "0". (Assigned as a character: assigning a literal here
// makes GCC 12 report a false -Wrestrict overlap at -O2.)
void SetTag(PolynomialStore& store, int location, char tag) {
    store.LocationTag[location].assign(1, tag);
}

// An empty operand takes part as the zero polynomial and keeps that tag afterwards.
void TagEmptyAsZero(PolynomialStore& store, int location) {
    if (IsZeroPolynomial(store, location)) SetTag(store, location, 'Z');
}

void SetDegree(PolynomialStore& store, int location, int degree) {
    store.DegreeTable[location] = static_cast<std::int16_t>(degree);
    store.LocationTag[location] = DegreeTag(degree);
}

template <typename Operation>
void CombineTermByTerm(PolynomialStore& store, int first, int second, int result,
                       Operation operation) {
    const int n = std::max(store.DegreeTable[first], store.DegreeTable[second]);
    ClearLocation(store, result);
    TagEmptyAsZero(store, first);
    TagEmptyAsZero(store, second);
    for (int k = 0; k <= n; ++k) {
        StoreCoefficient(store, result, k,
                         operation(Coefficient(store, first, k), Coefficient(store, second, k)));
    }
    SetDegree(store, result, n);
    if (n == 0 && Coefficient(store, result, 0) == 0.0) SetTag(store, result, 'Z');
}

// The degree a division works with: the highest power whose coefficient is not 0.0, or -1 when
// every coefficient up to the nominal degree is 0.0.
int EffectiveDegree(const PolynomialStore& store, int location) {
    int m = store.DegreeTable[location];
    while (m >= 0 && Coefficient(store, location, m) == 0.0) --m;
    return m;
}

}  // namespace

void AddPolynomials(PolynomialStore& store, int first, int second, int result) {
    CombineTermByTerm(store, first, second, result, [](double a, double b) { return a + b; });
}

void SubtractPolynomials(PolynomialStore& store, int first, int second, int result) {
    CombineTermByTerm(store, first, second, result, [](double a, double b) { return a - b; });
}

std::int16_t MultiplyPolynomials(PolynomialStore& store, int first, int second, int result) {
    std::int16_t status = 0;
    ClearLocation(store, result);
    for (int operand : {first, second}) {
        if (IsZeroPolynomial(store, operand)) {
            SetTag(store, operand, 'Z');
            SetTag(store, result, 'Z');
        }
    }
    const int m = store.DegreeTable[first];
    const int n = store.DegreeTable[second];
    if (m + n <= kMaxDegree && store.LocationTag[first] != "Z" &&
        store.LocationTag[second] != "Z") {
        for (int i = m; i >= 0; --i) {
            for (int j = n; j >= 0; --j) {
                const double product = Coefficient(store, first, i) * Coefficient(store, second, j);
                StoreCoefficient(store, result, i + j, product + Coefficient(store, result, i + j));
            }
        }
        SetDegree(store, result, m + n);
    } else if (m + n > kMaxDegree) {
        status = 1;
    }
    return status;
}

double DivideByLinear(PolynomialStore& store, int dividend, int divisor, int quotient) {
    const int n = store.DegreeTable[dividend];
    const double c = -Coefficient(store, divisor, 0);
    if (n <= 1) {
        StoreCoefficient(store, quotient, 0, Coefficient(store, dividend, 1));
    } else {
        StoreCoefficient(store, quotient, n - 1, Coefficient(store, dividend, n));
        for (int d = n - 1; d >= 1; --d) {
            const double product = Coefficient(store, quotient, d) * c;
            StoreCoefficient(store, quotient, d - 1, product + Coefficient(store, dividend, d));
        }
    }
    const double product = Coefficient(store, quotient, 0) * c;
    const double remainder = CheckedValue(product + Coefficient(store, dividend, 0));
    SetDegree(store, quotient, n > 1 ? n - 1 : 0);
    return remainder;
}

std::int16_t DividePolynomials(PolynomialStore& store, int dividend, int divisor, int quotient,
                               int remainder) {
    ClearLocation(store, quotient);
    ClearLocation(store, remainder);
    TagEmptyAsZero(store, dividend);

    // A divisor whose terms all cancelled (degree above 0, every coefficient 0.0) is zero as
    // well; it keeps its tag, since "Z" would contradict its stored degree.
    const int m = IsZeroPolynomial(store, divisor) ? -1 : EffectiveDegree(store, divisor);
    if (m < 0) {
        if (store.DegreeTable[divisor] == 0) SetTag(store, divisor, 'Z');
        SetTag(store, quotient, store.LocationTag[dividend] == "Z" ? 'I' : 'U');
        SetTag(store, remainder, 'Z');
        return 0;
    }

    const int n = store.DegreeTable[dividend];
    if (n < m) return 1;
    store.DegreeTable[quotient] = static_cast<std::int16_t>(n - m);

    if (m == 0) {
        const double c = Coefficient(store, divisor, 0);
        for (int k = 0; k <= n; ++k) {
            StoreCoefficient(store, quotient, k, Coefficient(store, dividend, k) / c);
        }
        SetTag(store, remainder, 'Z');
        store.LocationTag[quotient] = DegreeTag(n - m);
        return 0;
    }

    if (m == 1 && Coefficient(store, divisor, 1) == 1.0) {
        const double rho = DivideByLinear(store, dividend, divisor, quotient);
        StoreCoefficient(store, remainder, 0, rho);
        SetDegree(store, remainder, 0);
        return 0;
    }

    CopyLocation(store, dividend, remainder);
    // Half eliminated, the remainder is no polynomial yet: it stays untagged until its degree is
    // set, so an overflow on the way leaves the location empty rather than a wrong polynomial.
    store.LocationTag[remainder].clear();
    const double leading = Coefficient(store, divisor, m);
    for (int g = n; g >= m; --g) {
        StoreCoefficient(store, quotient, g - m, Coefficient(store, remainder, g) / leading);
        const double t = Coefficient(store, quotient, g - m);
        for (int j = m; j >= 0; --j) {
            const double product = t * Coefficient(store, divisor, j);
            StoreCoefficient(store, remainder, j + g - m,
                             Coefficient(store, remainder, j + g - m) - product);
        }
    }
    store.LocationTag[quotient] = DegreeTag(n - m);
    SetDegree(store, remainder, m - 1);
    return 0;
}

void RaisePolynomialToPower(PolynomialStore& store, int source, int work, int destination,
                            double power) {
    ClearLocation(store, work);
    ClearLocation(store, destination);
    if (IsZeroPolynomial(store, source)) {
        SetTag(store, source, 'Z');
        SetTag(store, destination, power > 0.0 ? 'Z' : power == 0.0 ? 'I' : 'U');
        return;
    }

    const int sourceDegree = store.DegreeTable[source];
    const bool whole = power == std::trunc(power);
    if (sourceDegree == 0 || power == 0.0 || power == 1.0) {
        if (power == 1.0) {
            CopyLocation(store, source, destination);
            return;
        }
        const double base = Coefficient(store, source, 0);
        // A negative number has no real power that is not whole.
        if (base < 0.0 && !whole) throw RunTimeError(kErrorIllegalFunctionCall);
        StoreCoefficient(store, work, 0, std::pow(base, power));
        CopyLocation(store, work, destination);
        ClearLocation(store, work);
        store.DegreeTable[destination] = 0;
        SetTag(store, destination, Coefficient(store, destination, 0) == 0.0 ? 'Z' : '0');
        return;
    }

    // Repeated multiplication needs a whole power and room for the result's degree.
    if (!whole || power < 0.0) throw RunTimeError(kErrorIllegalFunctionCall);
    const double resultDegree = std::nearbyint(sourceDegree * power);
    if (resultDegree > kMaxDegree) throw RunTimeError(kErrorSubscriptOutOfRange);

    CopyLocation(store, source, work);
    // A partial power is no polynomial of its own: untagged, an overflow on the way leaves the
    // work location empty.
    store.LocationTag[work].clear();
    const int repeats = static_cast<int>(std::nearbyint(power - 1.0));
    for (int r = 0; r < repeats; ++r) {
        for (int i = sourceDegree; i >= 0; --i) {
            for (int j = store.DegreeTable[work]; j >= 0; --j) {
                const double product = Coefficient(store, source, i) * Coefficient(store, work, j);
                StoreCoefficient(store, destination, i + j,
                                 product + Coefficient(store, destination, i + j));
            }
        }
        store.DegreeTable[work] = static_cast<std::int16_t>(store.DegreeTable[work] + sourceDegree);
        for (int k = 0; k <= store.DegreeTable[work]; ++k) {
            store.CoefficientTable[work][k] = Coefficient(store, destination, k);
            store.CoefficientTable[destination][k] = 0.0;
        }
    }
    CopyLocation(store, work, destination);
    ClearLocation(store, work);
    SetDegree(store, destination, static_cast<int>(resultDegree));
}

std::int16_t SubstitutePolynomial(PolynomialStore& store, int f, int g, int result, int scratch) {
    ClearLocation(store, result);
    ClearLocation(store, scratch);
    ClearLocation(store, kSubstitutionWork);
    const int n = store.DegreeTable[f];
    const int m = store.DegreeTable[g];
    if (n * m > kMaxDegree) return 1;

    for (int h = 0; h <= n; ++h) {
        const double a = Coefficient(store, f, h);
        if (h == 0) {
            StoreCoefficient(store, result, 0, Coefficient(store, result, 0) + a);
        } else if (h == 1) {
            for (int i = 0; i <= m; ++i) {
                const double product = a * Coefficient(store, g, i);
                StoreCoefficient(store, result, i, product + Coefficient(store, result, i));
            }
        } else if (a != 0.0) {
            RaisePolynomialToPower(store, g, kSubstitutionWork, scratch, h);
            for (int i = 0; i <= m * h; ++i) {
                const double product = a * Coefficient(store, scratch, i);
                StoreCoefficient(store, result, i, product + Coefficient(store, result, i));
            }
        }
    }
    SetDegree(store, result, n * m);
    ClearLocation(store, kSubstitutionWork);
    ClearLocation(store, scratch);
    return 0;
}

double EvaluatePolynomial(const PolynomialStore& store, int location, double x) {
    double acc = 0.0;
    for (int k = store.DegreeTable[location]; k >= 1; --k) {
        const double sum = Coefficient(store, location, k) + acc;
        acc = CheckedValue(sum * x);
    }
    return CheckedValue(Coefficient(store, location, 0) + acc);
}

double PowerBound(PolynomialStore& store, int location) {
    const int n = store.DegreeTable[location];
    if (n >= 1) return 100.0 / n;
    const double c = Coefficient(store, location, 0);
    if (c == 0.0) {
        SetTag(store, location, 'Z');
        return 1e308;
    }
    if (std::fabs(c) == 1.0) return 1e308;
    return std::fabs((std::log(10.0) * 308.0) / std::log(std::fabs(c)));
}

}  // namespace kaldex
