// The validation of the balls about the approximations: the inclusion discs (proven in doubles,
// or by Arb's root inclusion), whether any two meet, and which hold a real root.

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

#include "roots/CertifiedRootStages.h"
#include "roots/RootInclusion.h"

namespace kaldex {

namespace {

// An interval of doubles holding a real ball, when its end points lie well within the normal
// range of a double.
struct DoubleSpan {
    double low = 0.0, high = 0.0;
    bool known = false;
};

DoubleSpan SpanOf(const arb_t x) {
    Float low, high;
    arb_get_lbound_arf(low, x, ARF_PREC_EXACT);
    arb_get_ubound_arf(high, x, ARF_PREC_EXACT);
    const auto inRange = [](const arf_t v) {
        return arf_is_zero(v) ||
               (arf_cmpabs_2exp_si(v, 1000) < 0 && arf_cmpabs_2exp_si(v, -1000) > 0);
    };
    if (!inRange(low) || !inRange(high)) return {};
    return {arf_get_d(low, ARF_RND_FLOOR), arf_get_d(high, ARF_RND_CEIL), true};
}

// Whether two intervals are known apart; false also when that is not known.
bool Apart(const DoubleSpan& a, const DoubleSpan& b) {
    return a.known && b.known && (a.high < b.low || b.high < a.low);
}

// Which balls overlap another. A pair of balls is compared in Arb's exact arithmetic only when
// intervals of doubles holding them meet: most pairs lie far apart, and the exact comparison of
// every pair cost more than the rest of the validation.
std::vector<char> OverlappingBalls(ComplexBallVector& roots) {
    const slong d = roots.size();
    std::vector<DoubleSpan> re(static_cast<std::size_t>(d)), im(re.size());
    for (slong i = 0; i < d; ++i) {
        re[static_cast<std::size_t>(i)] = SpanOf(acb_realref(roots[i]));
        im[static_cast<std::size_t>(i)] = SpanOf(acb_imagref(roots[i]));
    }
    std::vector<char> overlapping(static_cast<std::size_t>(d), 0);
    for (std::size_t i = 0; i < re.size(); ++i)
        for (std::size_t j = i + 1; j < re.size(); ++j)
            if (!Apart(re[i], re[j]) && !Apart(im[i], im[j]) &&
                acb_overlaps(roots[static_cast<slong>(i)], roots[static_cast<slong>(j)]))
                overlapping[i] = overlapping[j] = 1;
    return overlapping;
}

// The coefficients of f times one power of two that brings the largest below 1, each as two
// doubles and a bound on what they leave out; false when a coefficient is too small beside the
// largest for both doubles to be normal.
bool SplitCoefficients(const fmpz_poly_t f, std::vector<SplitCoefficient>& out) {
    const slong d = fmpz_poly_degree(f);
    slong largest = 0;
    for (slong i = 0; i <= d; ++i)
        largest = std::max(largest, static_cast<slong>(fmpz_bits(f->coeffs + i)));
    out.assign(static_cast<std::size_t>(d) + 1, SplitCoefficient{});
    Integer top, rest, left;
    // The leading 53 bits of v (truncated) times 2^-largest; left gets the bits left out.
    const auto leading = [&](const fmpz_t v, fmpz_t out) {
        const slong bits = static_cast<slong>(fmpz_bits(v));
        if (bits <= 53) {
            const double d = std::ldexp(fmpz_get_d(v), static_cast<int>(-largest));
            fmpz_zero(out);
            return d;
        }
        fmpz_tdiv_q_2exp(top, v, static_cast<ulong>(bits - 53));
        fmpz_mul_2exp(out, top, static_cast<ulong>(bits - 53));
        fmpz_sub(out, v, out);
        return std::ldexp(fmpz_get_d(top), static_cast<int>(bits - 53 - largest));
    };
    for (slong i = 0; i <= d; ++i) {
        const fmpz* c = f->coeffs + i;
        if (fmpz_is_zero(c)) continue;
        if (static_cast<slong>(fmpz_bits(c)) - largest < -800) return false;
        SplitCoefficient& s = out[static_cast<std::size_t>(i)];
        s.high = leading(c, rest);
        if (fmpz_is_zero(rest)) continue;
        const slong restSize = static_cast<slong>(fmpz_bits(rest)) - largest;
        if (restSize < -900) {  // below the normal range of a double: all of it an error
            s.error = std::ldexp(1.0, static_cast<int>(std::max<slong>(restSize, -1074)));
            continue;
        }
        s.low = leading(rest, left);
        if (!fmpz_is_zero(left))
            s.error =
                std::ldexp(1.0, static_cast<int>(static_cast<slong>(fmpz_bits(left)) - largest));
    }
    return true;
}

// Puts at k the ball that stood at order[k] (a permutation), by swaps of the owned balls.
void Reorder(ComplexBallVector& balls, const std::vector<slong>& order) {
    const slong d = balls.size();
    std::vector<slong> at(static_cast<std::size_t>(d));    // where ball i stands now
    std::vector<slong> held(static_cast<std::size_t>(d));  // which ball stands at k now
    std::iota(at.begin(), at.end(), 0);
    std::iota(held.begin(), held.end(), 0);
    for (slong k = 0; k < d; ++k) {
        const slong wanted = order[static_cast<std::size_t>(k)];
        const slong from = at[static_cast<std::size_t>(wanted)];
        if (from == k) continue;
        acb_swap(balls[k], balls[from]);
        const slong displaced = held[static_cast<std::size_t>(k)];
        at[static_cast<std::size_t>(displaced)] = from;
        held[static_cast<std::size_t>(from)] = displaced;
        at[static_cast<std::size_t>(wanted)] = k;
        held[static_cast<std::size_t>(k)] = wanted;
    }
}

}  // namespace

bool RealBalls(ComplexBallVector& balls, std::vector<char>& real) {
    const slong d = balls.size();
    real.assign(static_cast<std::size_t>(d), 0);
    std::vector<DoubleSpan> re(static_cast<std::size_t>(d)), im(re.size());
    for (slong i = 0; i < d; ++i) {
        re[static_cast<std::size_t>(i)] = SpanOf(acb_realref(balls[i]));
        im[static_cast<std::size_t>(i)] = SpanOf(acb_imagref(balls[i]));
    }
    ComplexBall mirrored;
    for (slong i = 0; i < d; ++i) {
        if (!arb_contains_zero(acb_imagref(balls[i]))) continue;
        const std::size_t k = static_cast<std::size_t>(i);
        const DoubleSpan mirrorIm{-im[k].high, -im[k].low, im[k].known};
        acb_conj(mirrored, balls[i]);
        for (slong j = 0; j < d; ++j) {
            const std::size_t l = static_cast<std::size_t>(j);
            if (j == i || Apart(re[k], re[l]) || Apart(mirrorIm, im[l])) continue;
            if (acb_overlaps(mirrored, balls[j])) return false;
        }
        real[k] = 1;
    }
    return true;
}

slong ValidatedRoots(ComplexBallVector& roots, const acb_poly_t p, slong prec,
                     std::vector<slong>& order) {
    const slong d = roots.size();
    ComplexBallVector derivative(d);
    _acb_poly_derivative(derivative.get(), p->coeffs, p->length, prec);
    for (slong i = 0; i < d; ++i)
        _acb_poly_root_inclusion(roots[i], roots[i], p->coeffs, derivative.get(), p->length, prec);
    const std::vector<char> overlapping = OverlappingBalls(roots);
    order.resize(static_cast<std::size_t>(d));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](slong a, slong b) {
        return overlapping[static_cast<std::size_t>(a)] < overlapping[static_cast<std::size_t>(b)];
    });
    Reorder(roots, order);
    return static_cast<slong>(std::count(overlapping.begin(), overlapping.end(), 0));
}

bool DoubleInclusion(const fmpz_poly_t f, ComplexBallVector& z, ComplexBallVector& roots) {
    std::vector<SplitCoefficient> c;
    if (!SplitCoefficients(f, c)) return false;
    Float part;
    for (slong i = 0; i < z.size(); ++i) {
        const arf_struct* re = arb_midref(acb_realref(z[i]));
        const arf_struct* im = arb_midref(acb_imagref(z[i]));
        if (arf_cmpabs_2exp_si(re, 1000) >= 0 || arf_cmpabs_2exp_si(im, 1000) >= 0) return false;
        const std::optional<InclusionDisc> disc =
            NewtonInclusion(c, {arf_get_d(re, ARF_RND_NEAR), arf_get_d(im, ARF_RND_NEAR)});
        if (!disc || !NearestDoubleDecided(disc->realHigh, disc->realLow, disc->radius) ||
            !NearestDoubleDecided(disc->imagHigh, disc->imagLow, disc->radius))
            return false;
        acb_ptr ball = roots[i];
        arf_set_d(arb_midref(acb_realref(ball)), disc->realHigh);
        arf_set_d(part, disc->realLow);
        arf_add(arb_midref(acb_realref(ball)), arb_midref(acb_realref(ball)), part, ARF_PREC_EXACT,
                ARF_RND_DOWN);
        arf_set_d(arb_midref(acb_imagref(ball)), disc->imagHigh);
        arf_set_d(part, disc->imagLow);
        arf_add(arb_midref(acb_imagref(ball)), arb_midref(acb_imagref(ball)), part, ARF_PREC_EXACT,
                ARF_RND_DOWN);
        mag_set_d(arb_radref(acb_realref(ball)), disc->radius);
        mag_set(arb_radref(acb_imagref(ball)), arb_radref(acb_realref(ball)));
    }
    const std::vector<char> overlapping = OverlappingBalls(roots);
    return std::find(overlapping.begin(), overlapping.end(), 1) == overlapping.end();
}

}  // namespace kaldex
