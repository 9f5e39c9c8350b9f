#include "roots/ValuesInBalls.h"

#include <arb_fmpz_poly.h>

#include <algorithm>
#include <cmath>

#include "roots/ExactPolynomial.h"
#include "roots/FlintOwned.h"

namespace kaldex {

namespace {

// Each precision doubles the last. A value still undecided at the last lies on an edge it
// cannot be told from; only exact arithmetic would place it, and it is taken as the midpoint
// places it.
constexpr slong kFirstValuePrecision = 64;
constexpr slong kLastValuePrecision = 16384;
// Bits of a value that make it a value of the automatic y range.
constexpr slong kValueBits = 30;

// The stored polynomial is num / den times x^zeroRoots times the integer polynomial.
class BallEvaluation {
  public:
    BallEvaluation(std::span<const double> coefficients, std::span<const mpq_class> kept)
        : exact_(ExactPolynomialOf(coefficients, kept)) {
        fmpq_set_mpq(scale_, exact_.scale.get_mpq_t());
    }
    // The value times den, which is positive: exact where prec holds every bit.
    void ScaledValue(arb_t out, double x, slong prec) const {
        if (exact_.degree < 0) {
            arb_zero(out);
            return;
        }
        Ball point, power;
        arb_set_d(point, x);
        arb_fmpz_poly_evaluate_arb(out, exact_.polynomial, point, prec);
        if (exact_.zeroRoots > 0) {
            arb_pow_ui(power, point, static_cast<ulong>(exact_.zeroRoots), prec);
            arb_mul(out, out, power, prec);
        }
        arb_mul_fmpz(out, out, fmpq_numref(scale_), prec);
    }
    const fmpz* Denominator() const { return fmpq_denref(scale_); }

  private:
    ExactPolynomial exact_;
    Rational scale_;
};

// The precision after prec that should bring the ball's radius below the target's size (a
// ball narrows by a bit for each bit of precision once prec is beyond the rounding of its
// inputs), and at least half as much again, so that a value on an edge reaches the precision
// that holds it exactly in a few steps.
slong NextPrecision(slong prec, const arb_t ball, const arb_t target) {
    slong bits = std::max<slong>(32, prec / 2);
    if (!arb_is_zero(target) && !mag_is_inf(arb_radref(ball)) && !mag_is_zero(arb_radref(ball))) {
        MagnitudeBound size;
        arb_get_mag_lower(size, target);
        const slong needed = mag_is_zero(size) ? 0
                                               : fmpz_get_si(MAG_EXPREF(arb_radref(ball))) -
                                                     fmpz_get_si(MAG_EXPREF(size.get())) + 8;
        bits = std::max(bits, needed);
    }
    return std::min(prec + bits, kLastValuePrecision);
}

// The position of the value at x, or a negative "undecided" at this precision; then next holds
// the precision to try.
double PositionAt(const BallEvaluation& values, double x, const DotScale& s, slong prec,
                  slong& next) {
    // t = (high - v) * dots * den, compared with k * (high - low) * den for the edges k.
    Ball t, step, edge, below;
    values.ScaledValue(t, x, prec);
    arb_set_d(edge, s.high);
    arb_mul_fmpz(edge, edge, values.Denominator(), prec);
    arb_sub(t, edge, t, prec);
    arb_mul_si(t, t, s.dots, prec);
    arb_set_d(step, s.high);
    arb_set_d(edge, s.low);
    arb_sub(step, step, edge, prec);
    arb_mul_fmpz(step, step, values.Denominator(), prec);
    if (arb_is_negative(t)) return -0.5;
    arb_mul_si(edge, step, s.dots, prec);
    arb_sub(edge, t, edge, prec);
    if (arb_is_positive(edge)) return s.dots + 0.5;
    // The dot the midpoints point to, and its two edges.
    arb_div(edge, t, step, prec);
    double k = std::floor(arf_get_d(arb_midref(edge), ARF_RND_FLOOR));
    k = std::fmin(std::fmax(k, 0.0), static_cast<double>(s.dots));
    arb_mul_si(edge, step, static_cast<slong>(k), prec);
    arb_sub(edge, t, edge, prec);
    if (arb_is_zero(edge)) return k;
    arb_mul_si(below, step, static_cast<slong>(k) + 1, prec);
    arb_sub(below, t, below, prec);
    if (arb_is_zero(below)) return k + 1;
    if (arb_is_positive(edge) && arb_is_negative(below)) return k + 0.5;
    if (prec >= kLastValuePrecision) return k + 0.5;
    // A thousandth of a dot is what the ball is narrowed to next.
    arb_div_si(step, step, 1024, prec);
    next = NextPrecision(prec, t, step);
    return -1.0;
}

// From the precision `start` (that of the sample before, which usually suffices), which becomes
// the precision this value needed.
BoundedValue ValueAt(const BallEvaluation& values, double x, slong& start) {
    Ball v, target;
    slong prec = start;
    for (;;) {
        values.ScaledValue(v, x, prec);
        arb_div_fmpz(v, v, values.Denominator(), prec);
        if (arb_is_zero(v) || arb_rel_accuracy_bits(v) >= kValueBits || prec >= kLastValuePrecision)
            break;
        arb_get_mid_arb(target, v);
        arb_mul_2exp_si(target, target, -kValueBits);
        prec = NextPrecision(prec, v, target);
    }
    start = std::max(kFirstValuePrecision, prec - 16);
    const arf_struct* mid = arb_midref(v);
    if (arf_cmpabs_2exp_si(mid, 1024) >= 0)
        return {arf_sgn(mid) < 0 ? -HUGE_VAL : HUGE_VAL, HUGE_VAL};
    BoundedValue out{arf_get_d(mid, ARF_RND_NEAR), 0.0};
    Ball error;
    MagnitudeBound bound;
    arb_set_d(error, out.value);
    arb_sub(error, v, error, kLastValuePrecision);
    arb_get_mag(bound, error);
    out.bound = mag_get_d(bound);
    return out;
}

// The first precision to try at x: enough for Horner's rule to err by a thousandth of a dot,
// from the size of the terms in doubles (a ball's radius is about the precision's unit times
// the sum of |c_k| |x|^k).
slong StartPrecision(std::span<const double> coefficients, double x, const DotScale& s) {
    double size = 0.0;
    for (std::size_t k = coefficients.size(); k-- > 0;)
        size = size * std::fabs(x) + std::fabs(coefficients[k]);
    const double dot = (s.high / 2 - s.low / 2) / s.dots * 2;
    const double bits = std::log2(size) - std::log2(dot) + 10 + 16;
    if (!std::isfinite(bits)) return kFirstValuePrecision;
    return std::clamp(static_cast<slong>(bits), kFirstValuePrecision, kLastValuePrecision);
}

}  // namespace

std::vector<double> DotPositionsInBalls(std::span<const double> coefficients,
                                        std::span<const double> xs, const DotScale& scale,
                                        std::span<const mpq_class> kept) {
    std::vector<double> out;
    if (xs.empty()) return out;
    const BallEvaluation values(coefficients, kept);
    for (double x : xs) {
        double position = -1.0;
        const slong start = StartPrecision(coefficients, x, scale);
        for (slong prec = start, next = prec; position == -1.0; prec = next)
            position = PositionAt(values, x, scale, prec, next);
        out.push_back(position);
    }
    return out;
}

std::vector<BoundedValue> ValuesInBalls(std::span<const double> coefficients,
                                        std::span<const double> xs,
                                        std::span<const mpq_class> kept) {
    std::vector<BoundedValue> out;
    if (xs.empty()) return out;
    const BallEvaluation values(coefficients, kept);
    slong start = kFirstValuePrecision;
    for (double x : xs) out.push_back(ValueAt(values, x, start));
    return out;
}

}  // namespace kaldex
