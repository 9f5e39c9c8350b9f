// The first approximations of the roots: Aberth's iteration in double precision, from circles
// of the sizes the Newton polygon gives, in plain complex doubles where the sizes allow and in
// numbers of unbounded exponent otherwise.

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <utility>
#include <vector>

#include "roots/CertifiedRootStages.h"

namespace kaldex {

namespace {

// a / b by a times conj(b) / |b|^2, several times faster than the library's division, which
// guards against overflow on the way; the library's own where |b|^2 leaves the normal range.
std::complex<double> Quotient(std::complex<double> a, std::complex<double> b) {
    const double n = b.real() * b.real() + b.imag() * b.imag();
    if (!(n > 0x1p-1000 && n < 0x1p1000)) return a / b;
    return {(a.real() * b.real() + a.imag() * b.imag()) / n,
            (a.imag() * b.real() - a.real() * b.imag()) / n};
}

std::complex<double> Reciprocal(std::complex<double> b) {
    const double n = b.real() * b.real() + b.imag() * b.imag();
    if (!(n > 0x1p-1000 && n < 0x1p1000)) return 1.0 / b;
    return {b.real() / n, -b.imag() / n};
}

// A complex number of double precision and unbounded range: m times 2^e, the larger part of m
// between 1/2 and 1 (or m = 0). Polynomials whose roots run from 1D-600 to 1D+600 are
// approximated in it without overflow.
struct Wide {
    std::complex<double> m;
    long e = 0;
};

Wide Normalised(std::complex<double> m, long e) {
    const double size = std::max(std::fabs(m.real()), std::fabs(m.imag()));
    if (size == 0.0 || !std::isfinite(size)) return {m, 0};
    int shift = 0;
    std::frexp(size, &shift);
    return {{std::ldexp(m.real(), -shift), std::ldexp(m.imag(), -shift)}, e + shift};
}

Wide operator*(const Wide& a, const Wide& b) {
    return Normalised(a.m * b.m, a.e + b.e);
}

Wide operator/(const Wide& a, const Wide& b) {
    return Normalised(Quotient(a.m, b.m), a.e - b.e);
}

// m times 2^shift, and 0 where that lies far below the range of a double.
std::complex<double> TimesPowerOfTwo(std::complex<double> m, long shift) {
    if (shift < -1100) return 0.0;
    const int s = static_cast<int>(shift);
    return {std::ldexp(m.real(), s), std::ldexp(m.imag(), s)};
}

Wide operator-(const Wide& a, const Wide& b) {
    if (b.m == 0.0) return a;
    if (a.m == 0.0) return {-b.m, b.e};
    if (a.e >= b.e) return Normalised(a.m - TimesPowerOfTwo(b.m, b.e - a.e), a.e);
    return Normalised(TimesPowerOfTwo(a.m, a.e - b.e) - b.m, b.e);
}

// The value of a Wide number when it lies within the range of a double, else infinity.
std::complex<double> AsComplexDouble(const Wide& a) {
    if (a.e > 1000) return HUGE_VAL;
    return TimesPowerOfTwo(a.m, a.e);
}

// The coefficients of f as m * 2^e, with log2 of their sizes, and the powers present.
struct CoefficientSizes {
    std::size_t degree = 0;
    std::vector<double> mantissa, logSize;
    std::vector<long> exponent;
    std::vector<std::size_t> present;
};

CoefficientSizes SizesOf(const fmpz_poly_t f) {
    CoefficientSizes s;
    s.degree = static_cast<std::size_t>(fmpz_poly_degree(f));
    s.mantissa.assign(s.degree + 1, 0.0);
    s.logSize.assign(s.degree + 1, 0.0);
    s.exponent.assign(s.degree + 1, 0);
    for (std::size_t i = 0; i <= s.degree; ++i) {
        if (fmpz_is_zero(f->coeffs + i)) continue;
        slong e = 0;
        s.mantissa[i] = fmpz_get_d_2exp(&e, f->coeffs + i);
        s.exponent[i] = e;
        s.logSize[i] = static_cast<double>(e) + std::log2(std::fabs(s.mantissa[i]));
        s.present.push_back(i);
    }
    return s;
}

// The Newton polygon: the upper convex hull of (i, log2 |c_i|). Each edge from i to j carries
// j - i roots of size 2^((log2 |c_i| - log2 |c_j|) / (j - i)).
std::vector<std::size_t> UpperHull(const CoefficientSizes& s) {
    std::vector<std::size_t> hull;
    for (std::size_t i : s.present) {
        while (hull.size() >= 2) {
            const std::size_t a = hull[hull.size() - 2], b = hull.back();
            const double cross =
                (static_cast<double>(b) - static_cast<double>(a)) * (s.logSize[i] - s.logSize[a]) -
                (s.logSize[b] - s.logSize[a]) * (static_cast<double>(i) - static_cast<double>(a));
            if (cross < 0.0) break;
            hull.pop_back();
        }
        hull.push_back(i);
    }
    return hull;
}

// The first approximations: on each edge's circle, evenly spaced and turned a little from one
// circle to the next, so that roots of very different sizes are each approached from their own.
std::vector<Wide> StartingCircles(const CoefficientSizes& s) {
    const std::vector<std::size_t> hull = UpperHull(s);
    const double n = static_cast<double>(s.degree);
    std::vector<Wide> z;
    for (std::size_t h = 0; h + 1 < hull.size(); ++h) {
        const std::size_t a = hull[h], b = hull[h + 1];
        const double count = static_cast<double>(b - a);
        const double logRadius = (s.logSize[a] - s.logSize[b]) / count;
        const long e = std::lround(std::floor(logRadius));
        const double r = std::exp2(logRadius - static_cast<double>(e));
        for (std::size_t k = 0; k < b - a; ++k) {
            const double angle = 2.0 * std::numbers::pi * static_cast<double>(k) / count +
                                 2.0 * std::numbers::pi * static_cast<double>(h) / n + 0.4;
            z.push_back(Normalised(std::polar(r, angle), e));
        }
    }
    return z;
}

// Newton's correction p(x) / p'(x) = x * sum(t_i) / sum(i t_i) with t_i = c_i x^i, each term
// scaled by the same power of two so that the largest is near 1: the two sums.
std::pair<std::complex<double>, std::complex<double>> NewtonSums(const CoefficientSizes& s,
                                                                 const Wide& x) {
    const double logX = static_cast<double>(x.e) + std::log2(std::abs(x.m));
    double top = -HUGE_VAL;
    for (std::size_t i : s.present)
        top = std::max(top, s.logSize[i] + logX * static_cast<double>(i));
    const long scale = std::lround(top);
    std::complex<double> power = 1.0, sum = 0.0, weighted = 0.0;
    std::size_t next = 0;
    for (std::size_t i = 0; i <= s.degree; ++i) {
        if (next < s.present.size() && s.present[next] == i) {
            const std::complex<double> t = TimesPowerOfTwo(
                s.mantissa[i] * power, s.exponent[i] + x.e * static_cast<long>(i) - scale);
            sum += t;
            weighted += static_cast<double>(i) * t;
            ++next;
        }
        power *= x.m;
    }
    return {sum, weighted};
}

// One Aberth step for approximation k: Newton's correction with the other approximations'
// repulsion. False when k has not settled (its step still changes its leading 46 bits, or no
// step could be taken).
bool AberthStep(const CoefficientSizes& s, std::vector<Wide>& z, std::size_t k) {
    const auto [sum, weighted] = NewtonSums(s, z[k]);
    if (sum == 0.0) return true;
    if (weighted == 0.0) return false;
    const Wide correction = z[k] * Normalised(Quotient(sum, weighted), 0);
    std::complex<double> repulsion = 0.0;
    for (std::size_t j = 0; j < z.size(); ++j)
        if (j != k) repulsion += AsComplexDouble(correction / (z[k] - z[j]));
    const Wide step = correction / Normalised(1.0 - repulsion, 0);
    if (!std::isfinite(step.m.real()) || !std::isfinite(step.m.imag())) return false;
    const bool settled = step.m == 0.0 || step.e - z[k].e <= -46;
    z[k] = z[k] - step;
    return settled;
}

// Aberth's sweeps over all approximations until every one has settled, 80 at most; step(k)
// moves approximation k and says whether it has settled.
template <typename Step>
void Sweep(std::size_t count, Step step) {
    for (int iteration = 0; iteration < 80; ++iteration) {
        bool settled = true;
        for (std::size_t k = 0; k < count; ++k) settled = step(k) && settled;
        if (settled) break;
    }
}

// The exponent of a complex double as Wide numbers count it: size in [2^(e-1), 2^e).
long ExponentOf(std::complex<double> m) {
    return std::ilogb(std::max(std::fabs(m.real()), std::fabs(m.imag()))) + 1;
}

// How far from 1 (in binary exponent) the approximations may stray while plain doubles iterate:
// with the coefficients below 2^300 in size and degree times this below 600, no value met in
// Horner's scheme can leave the range of a double.
long PlainExponentRange(const CoefficientSizes& s, const std::vector<Wide>& start) {
    for (std::size_t i : s.present)
        if (std::fabs(s.logSize[i]) > 300.0) return -1;
    long widest = 0;
    for (const Wide& w : start) widest = std::max(widest, std::labs(w.e));
    const long exponentRange = 600 / static_cast<long>(s.degree);
    return widest + 4 <= exponentRange ? exponentRange : -1;
}

// Aberth's iteration as AberthStart does it, in plain complex doubles, which is several times
// faster than the Wide numbers; false (z unchanged) when an approximation strays beyond
// `exponentRange` or a value is not finite, where only Wide numbers will do.
bool PlainAberth(const fmpz_poly_t f, const CoefficientSizes& s, long exponentRange,
                 std::vector<Wide>& z) {
    std::vector<double> c(s.degree + 1);
    for (std::size_t i = 0; i <= s.degree; ++i) c[i] = fmpz_get_d(f->coeffs + i);
    std::vector<std::complex<double>> x(z.size());
    for (std::size_t k = 0; k < z.size(); ++k) x[k] = AsComplexDouble(z[k]);
    std::vector<char> done(x.size(), 0);  // settled approximations move no more
    bool inRange = true;
    Sweep(x.size(), [&](std::size_t k) {
        if (!inRange || done[k]) return true;
        const double a = x[k].real(), b = x[k].imag();
        double vr = c[s.degree], vi = 0.0, sr = 0.0, si = 0.0;  // p(x) and p'(x)
        for (std::size_t i = s.degree; i-- > 0;) {
            const double nextSr = (sr * a - si * b) + vr;
            si = (sr * b + si * a) + vi;
            sr = nextSr;
            const double nextVr = (vr * a - vi * b) + c[i];
            vi = vr * b + vi * a;
            vr = nextVr;
        }
        if (vr == 0.0 && vi == 0.0) return true;
        if (sr == 0.0 && si == 0.0) return false;
        const std::complex<double> correction = Quotient({vr, vi}, {sr, si});
        std::complex<double> repulsion = 0.0;
        for (std::size_t j = 0; j < x.size(); ++j)
            if (j != k) repulsion += Reciprocal(x[k] - x[j]);
        const std::complex<double> step = Quotient(correction, 1.0 - correction * repulsion);
        if (!std::isfinite(step.real()) || !std::isfinite(step.imag())) return false;
        const bool settled = step == 0.0 || ExponentOf(step) - ExponentOf(x[k]) <= -46;
        x[k] -= step;
        if (x[k] != 0.0 && std::labs(ExponentOf(x[k])) > exponentRange) inRange = false;
        done[k] = settled;
        return settled;
    });
    if (!inRange) return false;
    for (std::size_t k = 0; k < z.size(); ++k) z[k] = Normalised(x[k], 0);
    return true;
}

}  // namespace

void AberthStart(const fmpz_poly_t f, acb_ptr start) {
    const CoefficientSizes sizes = SizesOf(f);
    std::vector<Wide> z = StartingCircles(sizes);
    const long exponentRange = PlainExponentRange(sizes, z);
    if (exponentRange < 0 || !PlainAberth(f, sizes, exponentRange, z)) {
        std::vector<char> done(z.size(), 0);  // settled approximations move no more
        Sweep(z.size(), [&](std::size_t k) {
            if (!done[k]) done[k] = AberthStep(sizes, z, k);
            return static_cast<bool>(done[k]);
        });
    }
    for (std::size_t k = 0; k < z.size(); ++k) {
        acb_set_d_d(start + k, z[k].m.real(), z[k].m.imag());
        acb_mul_2exp_si(start + k, start + k, z[k].e);
    }
}

}  // namespace kaldex
