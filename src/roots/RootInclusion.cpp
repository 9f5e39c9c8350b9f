#include "roots/RootInclusion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// The bound, and why it holds.
//
// Notation. u = 2^-53 is the unit roundoff of a double, eta = 2^-1074 its smallest step below
// the normal range. Every product or quotient of doubles, rounded to nearest, is
// fl(a o b) = (a o b)(1 + d) + t with |d| <= u and |t| <= eta / 2; a sum is
// fl(a + b) = (a + b)(1 + d) with no t, since a sum that falls below the normal range is exact.
// With g_k = k u (1 + 2^-45) >= k u / (1 - k u), a sum of k + 1 terms added one after the
// other is within g_k (the sum of their magnitudes) of its exact value. For a complex number
// |z|_1 = |Re z| + |Im z| >= |z|, and |x|^ = sqrt(fl(a^2 + b^2)) (1 + 2^-50) >= |x| for
// x = a + ib (the sum errs by 2u at most, the square root halves that and rounds once more);
// x is kept within 2^-500 <= |x|_1 <= 2^500, where those squares neither overflow nor leave the
// normal range. Values that overflow leave an infinity or a NaN in the
// quantities below, which are tested last; the bounds only hold where every one is finite.
//
// Error-free transformations. TwoSum(a, b) gives s = fl(a + b) and e with a + b = s + e exactly
// (Knuth; it holds below the normal range too). TwoProduct(a, b) gives p = fl(a b) and
// e = fl(a b - p) by a fused multiply-add; a b - p is a double unless it lies below the normal
// range, so a b = p + e to within eta / 2.
//
// The polynomial is p(y) = sum c_k y^k, c_k = h_k + l_k + e_k with |e_k| <= error_k, degree n.
// Horner's rule s_n = c_n, s_k = s_(k+1) x + c_k gives s_0 = p(x); its derivative's partial
// values d_(n-1) = s_n, d_k = d_(k+1) x + s_(k+1) give d_0 = p'(x).
//
// Compensated value. The loop keeps S_k (a complex double) and the exact remainder
// E_k = s_k - S_k. With S x = P + T' exactly (four TwoProducts and two TwoSums) and
// P + h_k = S_k + e7 (one TwoSum on the real part),
//     E_k = E_(k+1) x + T_k + e_k,  T_k = T' + e7 + l_k  (six doubles real, three imaginary).
// T_k is summed in doubles as T^_k, within tau_k = g_4 (the sum of the magnitudes of its terms),
// and E_k is followed by E^_k = fl(E^_(k+1) x + T^_k). Each part of that is a sum of two
// rounded products and one term, so it errs by at most g_3 (|E^_(k+1)|_1 |x|_1 + |T^_k|_1).
// Then |E_k - E^_k| <= mu_k with
//     mu_n = error_n,
//     mu_k = mu_(k+1) |x|^ + tau_k + g_3 (|E^_(k+1)|_1 |x|_1 + |T^_k|_1) + error_k,
// so that p(x) = S_0 + E_0 with |E_0 - E^_0| <= mu_0.
//
// Derivative. D^_k = fl(D^_(k+1) x + S_(k+1)) against d_k = d_(k+1) x + S_(k+1) + E_(k+1):
//     nu_(n-1) = |E^_n|_1 + mu_n,
//     nu_k = nu_(k+1) |x|^ + |E^_(k+1)|_1 + mu_(k+1) + g_3 (|D^_(k+1)|_1 |x|_1 + |S_(k+1)|_1),
// so that |p'(x) - D^_0| <= nu_0.
//
// Majorant. With m_k >= |c_k| and r >= |x| + |dx|, the derivatives of P(y) = sum m_k y^k bound
// those of p on the disc |y| <= r: |p''(y)| <= P''(r). Horner's rule on P gives b2 = P''(r) / 2.
//
// Newton's step dx = -(S_0 + E^_0) / D^_0, taken in doubles (its own rounding only moves the
// centre z = x + dx, which is kept exactly as the two doubles of each part). It must be small,
// |dx|_1 <= 2^-21 |x|^, so that r = |x|^ (1 + 2^-20) holds the segment from x to z. (The
// errors carried from step to step grow by |x|^, not |x|_1: at degree 100 the 1-norm, up to
// sqrt(2) times the modulus, would make them 2^50 times too large.)
// Taylor's formula with the integral remainder along that segment gives
//     p(z) = p(x) + dx p'(x) + R,  |R| <= |dx|^2 P''(r) / 2 = |dx|^2 b2,
//     |p'(z) - p'(x)| <= |dx| P''(r) = 2 |dx| b2.
// With dx D^_0 = G + F exactly (TwoProducts again, F six doubles) and S_0 + G = Y + H exactly
// (TwoSum on each part), W = S_0 + E^_0 + dx D^_0 = Y + H + E^_0 + F, a sum of six doubles a
// part, taken in doubles as W^ within g_5 (the sum of their magnitudes). Then
//     p(z) = W + (E_0 - E^_0) + dx (p'(x) - D^_0) + R,
//     |p(z)| <= |W^|_1 + g_5 (...) + mu_0 + |dx|_1 nu_0 + |dx|_1^2 b2,
//     |p'(z)| >= max(|Re D^_0|, |Im D^_0|) - nu_0 - 2 |dx|_1 b2.
//
// Underflow. Each product above may lose at most eta / 2 below the normal range; there are
// fewer than 32 a step, every one of them later multiplied by x (or by r in the majorant) at most
// n times, so every bound grows by at most U = 64 eta (n + 1) max(1, r)^n for them. The bounds
// are themselves sums of products of non-negative doubles, fewer than 2000 operations in all, so
// the computed values are at least the exact ones times (1 - u)^2000 > 1 - 2^-40: each is raised
// by the factor 1 + 2^-40.
//
// Inclusion. p'(z) / p(z) = sum 1 / (z - root_j) over the n roots, so some root lies within
// n |p(z)| / |p'(z)| of z (or z is one). The radius is that quotient of the two bounds, raised
// for its own two roundings.

namespace kaldex {

namespace {

constexpr double kU = 0x1p-53;
constexpr double kEta = 0x1p-1074;
constexpr double kRaise = 1.0 + 0x1p-40;

constexpr double Gamma(int k) {
    return k * kU * (1.0 + 0x1p-45);
}

struct Pair {
    double value, error;
};

inline Pair TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

inline Pair TwoProduct(double a, double b) {
    const double p = a * b;
    return {p, std::fma(a, b, -p)};
}

// (ar + i ai)(br + i bi) = (real + i imag) + the error terms, exactly but for underflow.
struct ExactProduct {
    double real, imag;
    double e1, e2, e3;  // real part's error: e1 - e2 + e3
    double e4, e5, e6;  // imaginary part's error: e4 + e5 + e6
};

inline ExactProduct ComplexTwoProduct(double ar, double ai, double br, double bi) {
    const Pair p1 = TwoProduct(ar, br), p2 = TwoProduct(ai, bi);
    const Pair p3 = TwoProduct(ar, bi), p4 = TwoProduct(ai, br);
    const Pair r = TwoSum(p1.value, -p2.value), q = TwoSum(p3.value, p4.value);
    return {r.value, q.value, p1.error, p2.error, r.error, p3.error, p4.error, q.error};
}

// Horner's rule at x = a + ib with the compensated value, the derivative and the majorant's
// second derivative, each with its bound (the derivation above); norm = |x|_1, modulus = |x|^
// and r the majorant's radius.
struct CompensatedHorner {
    double sr = 0.0, si = 0.0;  // S_0
    double er = 0.0, ei = 0.0;  // E^_0
    double mu = 0.0;
    double dr = 0.0, di = 0.0;  // D^_0
    double nu = 0.0;
    double b2 = 0.0;  // P''(r) / 2
};

// Inlined into each compiled form of NewtonInclusion, so that the fused multiply-add instruction
// serves the error-free products there.
[[gnu::always_inline]] inline CompensatedHorner Evaluate(std::span<const SplitCoefficient> c,
                                                         double a, double b, double norm,
                                                         double modulus, double r) {
    const std::size_t n = c.size() - 1;
    const double g3 = Gamma(3), g4 = Gamma(4);
    CompensatedHorner h;
    h.sr = c[n].high;
    h.er = c[n].low;
    h.mu = c[n].error;
    double b0 = std::fabs(c[n].high) + std::fabs(c[n].low) + c[n].error, b1 = 0.0;
    for (std::size_t k = n; k-- > 0;) {
        const double eNorm = std::fabs(h.er) + std::fabs(h.ei);
        const double sNorm = std::fabs(h.sr) + std::fabs(h.si);
        h.nu = h.nu * modulus + eNorm + h.mu +
               g3 * ((std::fabs(h.dr) + std::fabs(h.di)) * norm + sNorm);
        const double nextDr = (h.dr * a - h.di * b) + h.sr;
        const double nextDi = (h.dr * b + h.di * a) + h.si;

        const ExactProduct sx = ComplexTwoProduct(h.sr, h.si, a, b);
        const Pair real = TwoSum(sx.real, c[k].high);
        const double tr = (((sx.e1 - sx.e2) + sx.e3) + real.error) + c[k].low;
        const double ti = (sx.e4 + sx.e5) + sx.e6;
        const double tau =
            g4 * (std::fabs(sx.e1) + std::fabs(sx.e2) + std::fabs(sx.e3) + std::fabs(real.error) +
                  std::fabs(c[k].low) + std::fabs(sx.e4) + std::fabs(sx.e5) + std::fabs(sx.e6));
        h.mu =
            h.mu * modulus + tau + g3 * (eNorm * norm + std::fabs(tr) + std::fabs(ti)) + c[k].error;
        const double nextEr = (h.er * a - h.ei * b) + tr;
        const double nextEi = (h.er * b + h.ei * a) + ti;

        h.b2 = h.b2 * r + b1;
        b1 = b1 * r + b0;
        b0 = b0 * r + (std::fabs(c[k].high) + std::fabs(c[k].low) + c[k].error);

        h.sr = real.value;
        h.si = sx.imag;
        h.er = nextEr;
        h.ei = nextEi;
        h.dr = nextDr;
        h.di = nextDi;
    }
    return h;
}

// The bound U on what underflow adds to every bound, raised for its own rounding; nothing when it
// is not small.
[[gnu::always_inline]] inline std::optional<double> UnderflowAllowance(std::size_t n, double r) {
    double growth = 64.0 * kEta * static_cast<double>(n + 1);
    for (std::size_t k = 0; k < n; ++k) growth *= std::max(1.0, r);
    if (!std::isfinite(growth) || growth > 0x1p-100) return std::nullopt;
    return growth * kRaise;
}

// Newton's step from x = a + ib and the disc about its end holding a root, from the evaluation h
// at x and the underflow allowance U, for a polynomial of degree n.
[[gnu::always_inline]] inline std::optional<InclusionDisc> DiscAfterStep(const CompensatedHorner& h,
                                                                         double a, double b,
                                                                         double modulus, double U,
                                                                         std::size_t n) {
    const double g5 = Gamma(5);
    // Newton's step, without a library division: V conj(D) / |D|^2 with D scaled near 1.
    const double dSize = std::max(std::fabs(h.dr), std::fabs(h.di));
    if (!(dSize > 0x1p-900) || !(dSize < 0x1p900)) return std::nullopt;
    const int shift = -std::ilogb(dSize);
    const double qr = std::ldexp(h.dr, shift), qi = std::ldexp(h.di, shift);
    const double vr = h.sr + h.er, vi = h.si + h.ei;
    const double q2 = qr * qr + qi * qi;
    const double dxr = std::ldexp(-(vr * qr + vi * qi) / q2, shift);
    const double dxi = std::ldexp(-(vi * qr - vr * qi) / q2, shift);
    const double dxNorm = std::fabs(dxr) + std::fabs(dxi);
    if (!(dxNorm <= 0x1p-21 * modulus)) return std::nullopt;

    const ExactProduct g = ComplexTwoProduct(dxr, dxi, h.dr, h.di);
    const Pair yr = TwoSum(h.sr, g.real), yi = TwoSum(h.si, g.imag);
    const double wr = ((((yr.value + h.er) + yr.error) + g.e1) - g.e2) + g.e3;
    const double wi = ((((yi.value + h.ei) + yi.error) + g.e4) + g.e5) + g.e6;
    const double terms = std::fabs(yr.value) + std::fabs(h.er) + std::fabs(yr.error) +
                         std::fabs(g.e1) + std::fabs(g.e2) + std::fabs(g.e3) + std::fabs(yi.value) +
                         std::fabs(h.ei) + std::fabs(yi.error) + std::fabs(g.e4) + std::fabs(g.e5) +
                         std::fabs(g.e6);
    const double valueBound = (std::fabs(wr) + std::fabs(wi) + g5 * terms + h.mu + dxNorm * h.nu +
                               dxNorm * dxNorm * h.b2 + U * (2.0 + dxNorm + dxNorm * dxNorm)) *
                              kRaise;
    const double slopeLoss = (h.nu + 2.0 * dxNorm * h.b2 + U * (1.0 + 2.0 * dxNorm)) * kRaise;
    const double slopeBound = (dSize - slopeLoss) * (1.0 - 0x1p-50);
    if (!std::isfinite(valueBound) || !std::isfinite(slopeLoss) || !(slopeBound > 0.0))
        return std::nullopt;
    const double radius = static_cast<double>(n) * valueBound / slopeBound * (1.0 + 0x1p-50) + kEta;
    if (!std::isfinite(radius)) return std::nullopt;
    return InclusionDisc{a, dxr, b, dxi, radius};
}

}  // namespace

// Compiled twice, with and without the fused multiply-add instruction, and chosen once at start
// by the processor: the error-free products give the same doubles either way.
__attribute__((target_clones("fma", "default"))) std::optional<InclusionDisc> NewtonInclusion(
    std::span<const SplitCoefficient> c, std::complex<double> x) {
    const std::size_t n = c.size() - 1;
    const double a = x.real(), b = x.imag();
    const double norm = std::fabs(a) + std::fabs(b);
    if (!(norm > 0x1p-500) || !(norm < 0x1p500)) return std::nullopt;
    const double modulus = std::sqrt(a * a + b * b) * (1.0 + 0x1p-50);
    const double r = modulus * (1.0 + 0x1p-20);
    const CompensatedHorner h = Evaluate(c, a, b, norm, modulus, r);
    const std::optional<double> U = UnderflowAllowance(n, r);
    if (!U) return std::nullopt;
    return DiscAfterStep(h, a, b, modulus, *U, n);
}

bool NearestDoubleDecided(double high, double low, double radius) {
    const Pair centre = TwoSum(high, low);
    const double s = centre.value;
    const double reach = (radius + std::fabs(centre.error)) * (1.0 + 0x1p-50);
    if (std::fabs(s) <= reach) return true;
    if (std::fabs(s) < 0x1p-1000) return false;
    // Half the gap to the neighbours of s; below a power of two the gap is half the size.
    const int e = std::ilogb(s);
    const double halfGap = std::ldexp(1.0, std::fabs(s) == std::ldexp(1.0, e) ? e - 54 : e - 53);
    return reach < halfGap;
}

}  // namespace kaldex
