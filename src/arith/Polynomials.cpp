#include "arith/Polynomials.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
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

// The loops that do most of the work come in two forms. Checked (kChecked true), each value goes
// through StoreCoefficient, which raises the overflow error at the first one that is not finite.
// Unchecked, the values are stored as they come and the loops run without a test for each. A
// value that is not finite stays so through every later step of these routines (an infinity
// times or plus a finite number is an infinity or not a number, and not a number stays so), so
// it shows in the finished result: one look at the result tells whether the checked form would
// have raised the error. Only then does the routine run again, checked, from its start, which
// clears whatever the first run wrote; the error comes at the same value, with the same store, as
// when every value is checked. Results almost always stay in range, and pay only that one look.
template <bool kChecked>
void Put(PolynomialStore& store, int location, int power, double value) {
    if constexpr (kChecked) {
        StoreCoefficient(store, location, power, value);
    } else {
        store.CoefficientTable[location][power] = value;
    }
}

// Whether every coefficient of the location is finite. The magnitude of a double plus one unit of
// its exponent reaches bit 63 exactly when its exponent is all ones (an infinity or not a
// number), so one bitwise or over all of them answers without a branch for each.
bool AllFinite(const PolynomialStore& store, int location) {
    constexpr std::uint64_t kMagnitude = 0x7FFF'FFFF'FFFF'FFFFULL;
    constexpr std::uint64_t kExponentUnit = 0x0010'0000'0000'0000ULL;
    std::uint64_t carried = 0;
    for (const double c : store.CoefficientTable[location]) {
        carried |= (std::bit_cast<std::uint64_t>(c) & kMagnitude) + kExponentUnit;
    }
    return (carried >> 63) == 0;
}

// result := result + first * second, first of degree m and second of degree n: for i from m
// down, and for j from n down within it, coefficient i + j of result := (coefficient i of first
// times coefficient j of second) + coefficient i + j of result.
template <bool kChecked>
void AddProducts(PolynomialStore& store, int first, int m, int second, int n, int result) {
    for (int i = m; i >= 0; --i) {
        const double c = Coefficient(store, first, i);
        for (int j = n; j >= 0; --j) {
            Put<kChecked>(store, result, i + j,
                          c * Coefficient(store, second, j) + Coefficient(store, result, i + j));
        }
    }
}

// The repeated multiplication of a power: `repeats` times, destination := source * work, then
// that product moves into work and destination is 0 again. Work starts as a power of the source,
// destination cleared.
template <bool kChecked>
void MultiplyRepeatedly(PolynomialStore& store, int source, int work, int destination,
                        int repeats) {
    const int sourceDegree = store.DegreeTable[source];
    for (int r = 0; r < repeats; ++r) {
        AddProducts<kChecked>(store, source, sourceDegree, work, store.DegreeTable[work],
                              destination);
        store.DegreeTable[work] = static_cast<std::int16_t>(store.DegreeTable[work] + sourceDegree);
        for (int k = 0; k <= store.DegreeTable[work]; ++k) {
            store.CoefficientTable[work][k] = Coefficient(store, destination, k);
            store.CoefficientTable[destination][k] = 0.0;
        }
    }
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

template <bool kChecked>
std::int16_t Divide(PolynomialStore& store, int dividend, int divisor, int quotient,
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
            Put<kChecked>(store, quotient, k, Coefficient(store, dividend, k) / c);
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
        Put<kChecked>(store, quotient, g - m, Coefficient(store, remainder, g) / leading);
        const double t = Coefficient(store, quotient, g - m);
        for (int j = m; j >= 0; --j) {
            Put<kChecked>(
                store, remainder, j + g - m,
                Coefficient(store, remainder, j + g - m) - t * Coefficient(store, divisor, j));
        }
    }
    store.LocationTag[quotient] = DegreeTag(n - m);
    SetDegree(store, remainder, m - 1);
    return 0;
}

template <bool kChecked>
void RaiseToPower(PolynomialStore& store, int source, int work, int destination, double power) {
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
        Put<kChecked>(store, work, 0, std::pow(base, power));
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
    MultiplyRepeatedly<kChecked>(store, source, work, destination,
                                 static_cast<int>(std::nearbyint(power - 1.0)));
    CopyLocation(store, work, destination);
    ClearLocation(store, work);
    SetDegree(store, destination, static_cast<int>(resultDegree));
}

// What a substitution does first: clears what it writes; false when degree(f) * degree(g)
// exceeds 100, the result then left empty.
bool ClearForSubstitution(PolynomialStore& store, int f, int g, int result, int scratch) {
    ClearLocation(store, result);
    ClearLocation(store, scratch);
    ClearLocation(store, kSubstitutionWork);
    return store.DegreeTable[f] * store.DegreeTable[g] <= kMaxDegree;
}

// And last: the result's degree, and the work space left empty.
void FinishSubstitution(PolynomialStore& store, int result, int scratch, int degree) {
    SetDegree(store, result, degree);
    ClearLocation(store, kSubstitutionWork);
    ClearLocation(store, scratch);
}

// f[g(x)] as the steps go: each power of g taken with RaiseToPower, checked.
std::int16_t SubstituteChecked(PolynomialStore& store, int f, int g, int result, int scratch) {
    if (!ClearForSubstitution(store, f, g, result, scratch)) return 1;
    const int n = store.DegreeTable[f];
    const int m = store.DegreeTable[g];

    for (int h = 0; h <= n; ++h) {
        const double a = Coefficient(store, f, h);
        if (h == 0) {
            StoreCoefficient(store, result, 0, Coefficient(store, result, 0) + a);
        } else if (h == 1) {
            for (int i = 0; i <= m; ++i) {
                StoreCoefficient(store, result, i,
                                 a * Coefficient(store, g, i) + Coefficient(store, result, i));
            }
        } else if (a != 0.0) {
            RaiseToPower<true>(store, g, kSubstitutionWork, scratch, h);
            for (int i = 0; i <= m * h; ++i) {
                StoreCoefficient(
                    store, result, i,
                    a * Coefficient(store, scratch, i) + Coefficient(store, result, i));
            }
        }
    }
    FinishSubstitution(store, result, scratch, n * m);
    return 0;
}

// The same, unchecked, for a g that is not the zero polynomial, with each power of g formed once,
// from the one before, in the work location. RaiseToPower forms g^h by way of every lower power
// of g, so these are the same products in the same order, without forming the lower powers again
// for every term of f; the store ends as above.
std::int16_t SubstituteUnchecked(PolynomialStore& store, int f, int g, int result, int scratch) {
    if (!ClearForSubstitution(store, f, g, result, scratch)) return 1;
    const int n = store.DegreeTable[f];
    const int m = store.DegreeTable[g];

    auto& r = store.CoefficientTable[result];
    const auto& power = store.CoefficientTable[kSubstitutionWork];
    r[0] = r[0] + Coefficient(store, f, 0);
    const double linear = Coefficient(store, f, 1);
    for (int i = 0; i <= m; ++i) r[i] = linear * Coefficient(store, g, i) + r[i];
    CopyLocation(store, g, kSubstitutionWork);
    int reached = 1;  // the power of g in the work location
    for (int h = 2; h <= n; ++h) {
        const double a = Coefficient(store, f, h);
        if (a == 0.0) continue;
        MultiplyRepeatedly<false>(store, g, kSubstitutionWork, scratch, h - reached);
        reached = h;
        for (int i = 0; i <= m * h; ++i) r[i] = a * power[i] + r[i];
    }
    FinishSubstitution(store, result, scratch, n * m);
    return 0;
}

template <bool kChecked>
std::int16_t Multiply(PolynomialStore& store, int first, int second, int result) {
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
        AddProducts<kChecked>(store, first, m, second, n, result);
        SetDegree(store, result, m + n);
    } else if (m + n > kMaxDegree) {
        status = 1;
    }
    return status;
}

}  // namespace

void AddPolynomials(PolynomialStore& store, int first, int second, int result) {
    CombineTermByTerm(store, first, second, result, [](double a, double b) { return a + b; });
}

void SubtractPolynomials(PolynomialStore& store, int first, int second, int result) {
    CombineTermByTerm(store, first, second, result, [](double a, double b) { return a - b; });
}

std::int16_t MultiplyPolynomials(PolynomialStore& store, int first, int second, int result) {
    const std::int16_t status = Multiply<false>(store, first, second, result);
    if (AllFinite(store, result)) return status;
    return Multiply<true>(store, first, second, result);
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
    const std::int16_t status = Divide<false>(store, dividend, divisor, quotient, remainder);
    if (AllFinite(store, quotient) && AllFinite(store, remainder)) return status;
    return Divide<true>(store, dividend, divisor, quotient, remainder);
}

void RaisePolynomialToPower(PolynomialStore& store, int source, int work, int destination,
                            double power) {
    RaiseToPower<false>(store, source, work, destination, power);
    if (!AllFinite(store, destination)) {
        RaiseToPower<true>(store, source, work, destination, power);
    }
}

std::int16_t SubstitutePolynomial(PolynomialStore& store, int f, int g, int result, int scratch) {
    if (!IsZeroPolynomial(store, g)) {
        const std::int16_t status = SubstituteUnchecked(store, f, g, result, scratch);
        if (AllFinite(store, result)) return status;
    }
    return SubstituteChecked(store, f, g, result, scratch);
}

bool SubstituteConstants(PolynomialStore& store, int f, int g, int result, int scratch) {
    ClearLocation(store, result);
    ClearLocation(store, scratch);
    if (store.DegreeTable[f] == 0) {
        store.LocationTag[f] = DegreeTag(0);
        CopyLocation(store, f, result);
    }
    if (store.DegreeTable[g] == 0) {
        store.LocationTag[g] = DegreeTag(0);
        if (store.DegreeTable[f] >= 1) {
            const double y = EvaluatePolynomial(store, f, store.CoefficientTable[g][0]);
            StoreCoefficient(store, result, 0, y);
            store.DegreeTable[result] = 0;
            store.LocationTag[result] = DegreeTag(0);
        }
    }
    return store.DegreeTable[f] >= 1 && store.DegreeTable[g] >= 1;
}

double EvaluatePolynomial(const PolynomialStore& store, int location, double x) {
    // Horner's rule, each sum formed first and then multiplied by x. A step that leaves the range
    // leaves every later one out of it too, so the value returned is checked, and not each step.
    double acc = 0.0;
    for (int k = store.DegreeTable[location]; k >= 1; --k) {
        acc = (Coefficient(store, location, k) + acc) * x;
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

PowerLimits PowerLimitsOf(PolynomialStore& store, int location) {
    const double bound = PowerBound(store, location);
    return {bound, store.DegreeTable[location] == 0 && store.CoefficientTable[location][0] >= 0.0};
}

PowerCheck CheckPower(const PowerLimits& limits, double power, bool beyondDouble) {
    if (beyondDouble || std::fabs(power) > limits.bound) return PowerCheck::BeyondBound;
    if (!limits.realPower && (power < 0.0 || power != std::trunc(power)))
        return PowerCheck::NotWhole;
    return PowerCheck::Accepted;
}

}  // namespace kaldex
