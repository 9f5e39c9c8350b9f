#include "calculus/RoundedValue.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "text/NearestDouble.h"
#include "text/ShortestDecimal.h"

namespace kaldex {

namespace {

// Error-free transformations (Dekker, Knuth): each gives a rounded result and its exact error,
// with no fused multiply-add, so that every machine gives the same bits; a product's error is
// formed from the halves of Veltkamp's split in the loop below.
DoubleDouble TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// For |a| >= |b| (or a zero).
DoubleDouble FastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// Veltkamp's split into two halves of 26 bits; exact unless 2^27 a overflows.
DoubleDouble Split(double a) {
    const double t = 134217729.0 * a;
    const double hi = t - (t - a);
    return {hi, a - hi};
}

// Where a double-double keeps the bounds the error analysis needs: magnitudes from 2^-959 (so
// that the low part's own rounding stays below 2^-104 of the value) to 2^995 (so that a split
// cannot overflow).
constexpr long kLowestExponent = -958;
constexpr long kHighestExponent = 994;

// The exact value within 2^-104 of itself, or false outside the range above. Both truncations
// are toward zero: hi within one unit of its last place, lo within one of its own.
bool ToDoubleDouble(const mpq_class& value, DoubleDouble& out) {
    out = {};
    if (sgn(value) == 0) return true;
    const mpz_class& numerator = value.get_num();
    const mpz_class& denominator = value.get_den();
    const long exponent = static_cast<long>(mpz_sizeinbase(numerator.get_mpz_t(), 2)) -
                          static_cast<long>(mpz_sizeinbase(denominator.get_mpz_t(), 2));
    if (exponent < kLowestExponent || exponent > kHighestExponent) return false;
    const double hi = value.get_d();
    // hi = m 2^e exactly; the rest, value - hi, over a denominator that needs no reduction.
    int e = 0;
    const double fraction = std::frexp(hi, &e);
    const mpz_class m(std::ldexp(fraction, 53));
    e -= 53;
    mpz_class restNumerator = numerator;
    mpz_class restDenominator = denominator;
    mpz_class scaled = m * denominator;
    if (e >= 0) {
        scaled <<= static_cast<mp_bitcnt_t>(e);
    } else {
        restNumerator <<= static_cast<mp_bitcnt_t>(-e);
        restDenominator <<= static_cast<mp_bitcnt_t>(-e);
    }
    restNumerator -= scaled;
    out = FastTwoSum(hi, mpq_class(restNumerator, restDenominator).get_d());
    return true;
}

}  // namespace

PreparedPolynomial PreparePolynomial(std::span<const double> coefficients,
                                     std::span<const mpq_class> kept) {
    PreparedPolynomial out;
    // Kept values may reach above the doubles: a typed leading value that rounds to 0.
    const std::size_t count = std::max(coefficients.size(), kept.size());
    out.degree = static_cast<int>(count) - 1;
    std::vector<mpq_class> exact;
    exact.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        exact.push_back(k < kept.size() ? kept[k] : ExactDecimal(coefficients[k]));
        DoubleDouble approximation;
        out.fast = ToDoubleDouble(exact.back(), approximation) && out.fast;
        out.approximations.push_back(approximation);
        mpz_lcm(out.denominator.get_mpz_t(), out.denominator.get_mpz_t(),
                exact.back().get_den_mpz_t());
    }
    for (const mpq_class& c : exact)
        out.numerators.push_back(c.get_num() * (out.denominator / c.get_den()));
    return out;
}

bool CompensatedValue(const PreparedPolynomial& polynomial, const DoubleDouble& x,
                      DoubleDouble& value, double& bound) {
    // Compensated Horner's rule (Graillat, Langlois and Louvet): Horner's rule in doubles on the
    // high parts, s_k = s_{k+1} xh + ch_k, with the exact error of each product and sum gathered,
    // together with the low parts (s_{k+1} xl and cl_k), into a second Horner's rule r that
    // never feeds back into the first: s_0 + r_0 is the value to about twice the precision, at
    // little more than the cost of the plain rule, whose chain of dependent steps it keeps.
    const std::vector<DoubleDouble>& a = polynomial.approximations;
    const int n = polynomial.degree;
    const DoubleDouble xs = Split(x.hi);
    double s = a[static_cast<std::size_t>(n)].hi;
    double r = a[static_cast<std::size_t>(n)].lo;
    // Beside the value, in plain doubles: the sum of |a_k| |x|^k, which scales the rounding
    // errors, and the sum of |x|^k, which scales what underflow may lose.
    const double ax = std::fabs(x.hi);
    double magnitudes = std::fabs(s);
    double powers = 1.0;
    for (int k = n - 1; k >= 0; --k) {
        const DoubleDouble& c = a[static_cast<std::size_t>(k)];
        const double p = s * x.hi;
        const DoubleDouble ss = Split(s);
        const double pi = ((ss.hi * xs.hi - p) + ss.hi * xs.lo + ss.lo * xs.hi) + ss.lo * xs.lo;
        const double next = p + c.hi;
        const double bb = next - p;
        const double sigma = (p - (next - bb)) + (c.hi - bb);
        r = r * x.hi + (((pi + sigma) + c.lo) + s * x.lo);
        s = next;
        magnitudes = magnitudes * ax + std::fabs(c.hi);
        powers = powers * ax + 1.0;
    }
    // With P the sum of |a_k x^k|: the plain rule's s_k are at most (1 + 2nu) of its partial
    // sums, so each gathered error term e_k is at most 4u of them and their sum with |x|^k at
    // most 4u(n + 1)P; gathering them costs 16u^2(n + 1)P, r's own rule 3nu of their sum, and
    // the conversions to double-doubles 4u^2(n + 1)P: in all (12n + 20)(n + 1)u^2 P, u = 2^-53,
    // which (12n + 24)(n + 1) covers with the doubles' sum of P. Underflow may lose up to a few
    // units of 2^-1074 an operation, each carried on by at most |x|^k. An overflow anywhere
    // leaves an infinity or a NaN, which the checks see.
    const double terms = (12.0 * n + 24.0) * (n + 1.0);
    bound = magnitudes * (terms * 0x1p-106) + powers * ((2.0 * n + 2.0) * 0x1p-1060);
    value = TwoSum(s, r);
    return std::isfinite(s) && std::isfinite(r) && std::isfinite(value.lo) && std::isfinite(bound);
}

RoundedValue ExactlyRoundedValue(const PreparedPolynomial& polynomial, const mpq_class& x) {
    // p(a/b) = sum N_k a^k b^(n-k) / (D b^n), by Horner's rule on integers.
    const mpz_class& a = x.get_num();
    const mpz_class& b = x.get_den();
    const int n = polynomial.degree;
    mpz_class sum = polynomial.numerators[static_cast<std::size_t>(n)];
    mpz_class scale = 1;
    for (int k = n - 1; k >= 0; --k) {
        scale *= b;
        sum = sum * a + polynomial.numerators[static_cast<std::size_t>(k)] * scale;
    }
    const double value = NearestDouble(mpq_class(sum, polynomial.denominator * scale));
    if (std::isinf(value)) return {0.0, true, false};
    return {value == 0.0 ? 0.0 : value, false, false};
}

RoundedValue ValueRoundedOnce(const PreparedPolynomial& polynomial, const mpq_class& x) {
    DoubleDouble point, value;
    double bound = 0.0;
    if (polynomial.fast && ToDoubleDouble(x, point) &&
        CompensatedValue(polynomial, point, value, bound)) {
        // The nearest double is h when the whole interval value +- bound lies strictly inside
        // h's rounding interval; the margins cover the rounding of this test itself.
        const double h = value.hi;
        const double magnitude = std::fabs(h);
        if (magnitude >= 0x1p-1000 && magnitude < DBL_MAX) {
            const double up = std::nextafter(h, HUGE_VAL) - h;
            const double down = h - std::nextafter(h, -HUGE_VAL);
            const double room = std::fmin(up, down) * 0.5 * (1.0 - 0x1p-50);
            if ((std::fabs(value.lo) + bound) * (1.0 + 0x1p-50) < room) return {h, false, true};
        }
    }
    return ExactlyRoundedValue(polynomial, x);
}

LocationEvaluation PrepareLocation(const PolynomialStore& store, int location) {
    const int degree = std::max<int>(store.DegreeTable[location], 0);
    const std::span<const mpq_class> kept = ExactValuesOf(store, location);
    LocationEvaluation out;
    if (degree == 0 && kept.empty()) out.constant = store.CoefficientTable[location][0];
    out.polynomial = PreparePolynomial(
        std::span(store.CoefficientTable[location]).first(static_cast<std::size_t>(degree) + 1),
        kept);
    return out;
}

double ValueRoundedOnceAt(const LocationEvaluation& evaluation, const mpq_class& x) {
    if (evaluation.constant) return *evaluation.constant;
    const RoundedValue rounded = ValueRoundedOnce(evaluation.polynomial, x);
    if (rounded.overflow) ThrowOverflow();
    return rounded.value;
}

}  // namespace kaldex
