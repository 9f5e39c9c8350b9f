#include "roots/RealRootIsolation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kaldex {

namespace {

// The bound on the work of one side (the positive or the negative roots), in degree squared
// times coefficient limbs over the Taylor shifts: a few tens of milliseconds.
constexpr double kShiftWorkBound = 5e7;
// Signs are first taken in ball arithmetic at this precision, which doubles while a ball still
// holds 0; beyond the last one they are taken exactly.
constexpr slong kFirstSignPrecision = 64;
constexpr slong kLastSignPrecision = 8192;
// Newton's steps for one root, after which the interval is only halved; and the last step.
constexpr int kNewtonSteps = 64;
constexpr int kLastStep = 4000;

double Nearest(const arf_t x) {
    return arf_get_d(x, ARF_RND_NEAR);
}

bool Fits(double d) {
    return std::isfinite(d) && std::fabs(d) >= DBL_MIN;
}

slong CeilingOfQuotient(slong a, slong b) {
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// e with every root of g below 2^e in size: Fujiwara's bound 2 max |c_i / c_n|^(1 / (n - i))
// (the constant term halved), from the bit lengths of the coefficients.
slong BoundExponent(const fmpz_poly_t g) {
    const slong n = fmpz_poly_degree(g);
    const slong lead = static_cast<slong>(fmpz_bits(g->coeffs + n)) - 1;
    slong e = -WORD_MAX / 4;
    for (slong i = 0; i < n; ++i) {
        if (fmpz_is_zero(g->coeffs + i)) continue;
        const slong bits = static_cast<slong>(fmpz_bits(g->coeffs + i)) - lead - (i == 0 ? 1 : 0);
        e = std::max(e, CeilingOfQuotient(bits, n - i));
    }
    return e + 1;
}

int SignVariations(const fmpz_poly_t p) {
    int variations = 0, last = 0;
    for (slong i = 0; i < p->length; ++i) {
        const int s = fmpz_sgn(p->coeffs + i);
        if (s == 0) continue;
        if (last != 0 && s != last) ++variations;
        last = s;
    }
    return variations;
}

// g's sign at a point, proven: in ball arithmetic at a precision raised while the ball holds 0,
// then exactly.
struct SignOracle {
    explicit SignOracle(const fmpz_poly_t polynomial) : g(polynomial) {
        arb_poly_set_fmpz_poly(balls, g, prec);
    }
    const fmpz_poly_struct* g;
    slong prec = kFirstSignPrecision;
    RealBallPolynomial balls;
    Ball x, value, slope;
};

// The sign of g at x; newton is the point Newton's method goes to from x (x itself when the
// slope is not known).
int ProvenSign(SignOracle& o, const arf_t x, arf_t newton) {
    arf_set(newton, x);
    arb_set_arf(o.x, x);
    while (o.prec <= kLastSignPrecision) {
        arb_poly_evaluate2(o.value, o.slope, o.balls, o.x, o.prec);
        if (arb_is_zero(o.value)) return 0;
        if (!arb_contains_zero(o.value)) {
            const int sign = arf_sgn(arb_midref(o.value));
            if (!arb_contains_zero(o.slope)) {
                arb_div(o.value, o.value, o.slope, o.prec);
                arf_sub(newton, x, arb_midref(o.value), o.prec, ARF_RND_NEAR);
            }
            return sign;
        }
        o.prec *= 2;
        arb_poly_set_fmpz_poly(o.balls, o.g, o.prec);
    }
    Rational point, value;
    arf_get_fmpq(point, x);
    fmpz_poly_evaluate_fmpq(value, o.g, point);
    return fmpq_sgn(value);
}

bool Inside(const arf_t x, const arf_t a, const arf_t b) {
    return arf_cmp(x, a) > 0 && arf_cmp(x, b) < 0;
}

// Whether Newton's step from x to newton is below 2^-40 of the point: the next estimate is then
// far within a double's step of the root.
bool NewtonSettled(const arf_t x, const arf_t newton) {
    Float step;
    arf_sub(step, newton, x, 64, ARF_RND_NEAR);
    if (arf_is_zero(step)) return true;
    return arf_abs_bound_lt_2exp_si(step) < arf_abs_bound_lt_2exp_si(newton) - 40;
}

// The bracket (a, b) around the one root, g having the sign `below` between a and the root,
// narrowed by g's signs at the ends of the interval of the reals that round to d; d when the
// root lies within it, nothing when it does not (or d is not a normal double).
std::optional<double> RoundsTo(SignOracle& o, arf_t a, arf_t b, int below, double d) {
    if (!Fits(d) || std::fabs(d) == DBL_MAX) return std::nullopt;
    Float low, high, middle, unused;
    arf_set_d(low, std::nextafter(d, -HUGE_VAL));
    arf_set_d(high, std::nextafter(d, HUGE_VAL));
    arf_set_d(middle, d);
    for (arf_ptr end : {low.get(), high.get()}) {
        arf_add(end, end, middle, ARF_PREC_EXACT, ARF_RND_DOWN);
        arf_mul_2exp_si(end, end, -1);
        if (!Inside(end, a, b)) continue;
        const int sign = ProvenSign(o, end, unused);
        if (sign == 0) return Nearest(end);  // a root halfway between two doubles
        arf_set(sign == below ? a : b, end);
    }
    if (arf_cmp(a, low) >= 0 && arf_cmp(b, high) <= 0) return d;
    return std::nullopt;
}

// The next point of the narrowing: Newton's point where it lies inside the bracket (a, b); where
// it lies a little beyond an end, the root is near that end, and the point as far inside it
// (Newton's error is about as large); otherwise the middle.
void NextPoint(arf_t x, const arf_t newton, const arf_t a, const arf_t b, bool newtonAllowed) {
    if (newtonAllowed && Inside(newton, a, b)) return arf_set(x, newton);
    arf_add(x, a, b, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_2exp_si(x, x, -1);
    if (!newtonAllowed) return;
    Float mirrored;
    const bool below = arf_cmp(newton, a) <= 0;
    arf_mul_2exp_si(mirrored, below ? a : b, 1);
    arf_sub(mirrored, mirrored, newton, ARF_PREC_EXACT, ARF_RND_DOWN);
    if (Inside(mirrored, a, b) && (arf_cmp(mirrored, x) < 0) == below) arf_set(x, mirrored);
}

// The double nearest the one root of g in (a, b), g having the sign `below` between a and the
// root: Newton's method from the middle, each point's sign narrowing the bracket, the middle
// again wherever Newton's point would leave it; until the bracket rounds to one double.
double NearestDoubleOfRoot(SignOracle& o, arf_t a, arf_t b, int below) {
    Float x, newton;
    for (int step = 0; step < kLastStep; ++step) {
        const double d = Nearest(a);
        if (d == Nearest(b)) return d;
        NextPoint(x, newton, a, b, step > 0 && step < kNewtonSteps);
        const int sign = ProvenSign(o, x, newton);
        if (sign == 0) return Nearest(x);
        arf_set(sign == below ? a : b, x);
        if (!NewtonSettled(x, newton)) continue;
        if (const std::optional<double> r = RoundsTo(o, a, b, below, Nearest(newton))) return *r;
    }
    arf_add(x, a, b, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_2exp_si(x, x, -1);
    return Nearest(x);
}

// An interval (c, c + 1) 2^(e - k) and q, a positive multiple of g((c + y) 2^(e - k)), whose
// roots in (0, 1) are the roots of g in the interval; bound is Descartes' bound on their number.
// q may be left empty where the bound is below 2, as nothing more is asked of it.
struct Node {
    IntegerPolynomial q;
    Integer c;
    slong k = 0;
    int bound = 0;
    int signAtLow = 0;   // g's sign just above the lower end
    int signAtHigh = 0;  // g's sign at the upper end, 0 when it is a root
};

// The positive roots of one side of f: g is f(x) for the positive roots and f(-x) for the
// negative ones, skipLow and skipHigh the part of the axis left out, in g's terms.
struct Side {
    explicit Side(const fmpz_poly_t polynomial)
        : g(polynomial), e(BoundExponent(polynomial)), oracle(polynomial) {}
    const fmpz_poly_struct* g;
    slong e;
    SignOracle oracle;
    Float skipLow, skipHigh;
    IntegerPolynomial scratch;
    double work = 0.0;
    std::vector<double> roots;  // their nearest doubles
    // Clusters of an even bound, narrower than a double's step: two real roots (or more), or a
    // complex pair that close to the axis, or both.
    std::vector<double> unsure;
    slong proven = 0;      // real roots found: each root of roots stands for one at least
    bool skipped = false;  // a node was left out as skipped
};

void CountWork(Side& s, const fmpz_poly_t q) {
    const double length = static_cast<double>(q->length);
    s.work += length * length * static_cast<double>(std::labs(fmpz_poly_max_bits(q)) / 64 + 1);
}

// An upper bound on the number of roots of q in (0, 1) and of its parity, exact when it is 0
// or 1: the sign variations of (y + 1)^d q(1 / (y + 1)).
int DescartesBound(Side& s, const fmpz_poly_t q) {
    fmpz_poly_reverse(s.scratch, q, q->length);
    Integer one;
    fmpz_one(one);
    fmpz_poly_taylor_shift(s.scratch, s.scratch, one);
    CountWork(s, q);
    return SignVariations(s.scratch);
}

void SetEnd(const Side& s, arf_t end, const fmpz_t c, slong k) {
    arf_set_fmpz(end, c);
    arf_mul_2exp_si(end, end, s.e - k);
}

// q divided by the largest power of two that divides every coefficient: halving towards a
// root of small size multiplies them all by 2^d every d steps.
void WithoutPowerOfTwo(fmpz_poly_t q) {
    flint_bitcnt_t shift = UWORD_MAX;
    for (slong i = 0; i < q->length; ++i)
        if (!fmpz_is_zero(q->coeffs + i)) shift = std::min(shift, fmpz_val2(q->coeffs + i));
    if (shift > 0 && shift != UWORD_MAX) fmpz_poly_scalar_fdiv_2exp(q, q, shift);
}

// What becomes of a node whose bound is known: left out (within the part skipped), free of
// roots, holding one root (narrowed to its double), holding roots a double cannot tell apart
// (beyond the range of a double they all round to its infinity or to 0), or kept to be halved.
void Settle(Side& s, Node&& node, std::vector<Node>& pending) {
    if (node.bound == 0) return;
    Float low, high;
    SetEnd(s, low, node.c, node.k);
    fmpz_add_ui(node.c, node.c, 1);
    SetEnd(s, high, node.c, node.k);
    fmpz_sub_ui(node.c, node.c, 1);
    if (arf_cmp(low, s.skipLow) >= 0 && arf_cmp(high, s.skipHigh) <= 0) {
        s.skipped = true;
    } else if (node.bound == 1) {
        s.roots.push_back(NearestDoubleOfRoot(s.oracle, low, high, node.signAtLow));
        ++s.proven;
    } else if (Nearest(low) == Nearest(high)) {
        // An odd bound holds an odd number of real roots, so one at least.
        (node.bound % 2 == 1 ? s.roots : s.unsure).push_back(Nearest(low));
        s.proven += node.bound % 2;
    } else {
        pending.push_back(std::move(node));
    }
}

// The upper half of a node from q_L, its lower half's polynomial. Descartes' bound is
// subadditive, so where the lower half takes all of the node's bound but one or none, the upper
// half's bound follows from the count's parity, the signs at its ends, without its polynomial.
void SettleUpperHalf(Side& s, Node& node, const Node& lower, std::vector<Node>& pending) {
    Node upper;
    upper.k = lower.k;
    fmpz_add_ui(upper.c, lower.c, 1);
    upper.signAtLow = lower.signAtHigh;
    upper.signAtHigh = node.signAtHigh;
    const int rest = node.bound - lower.bound;
    if (upper.signAtLow != 0 && upper.signAtHigh != 0 && rest <= 1) {
        upper.bound = rest == 1 && upper.signAtLow != upper.signAtHigh ? 1 : 0;
        return Settle(s, std::move(upper), pending);
    }
    Integer one;
    fmpz_one(one);
    fmpz_poly_taylor_shift(upper.q, lower.q, one);
    CountWork(s, upper.q);
    if (upper.signAtLow == 0) {  // a root at the middle
        Float middle;
        SetEnd(s, middle, upper.c, upper.k);
        s.roots.push_back(Nearest(middle));
        ++s.proven;
        fmpz_poly_shift_right(upper.q, upper.q, 1);
        upper.signAtLow = fmpz_sgn(upper.q->coeffs);
    }
    upper.bound = DescartesBound(s, upper.q);
    Settle(s, std::move(upper), pending);
}

// The two halves of a node whose bound is 2 or more, the lower one to be taken first.
void Halve(Side& s, Node& node, std::vector<Node>& pending) {
    const slong d = fmpz_poly_degree(node.q);
    Node lower;
    lower.q = std::move(node.q);
    for (slong i = 0; i < d; ++i)
        fmpz_mul_2exp(lower.q->coeffs + i, lower.q->coeffs + i, static_cast<ulong>(d - i));
    WithoutPowerOfTwo(lower.q);
    lower.k = node.k + 1;
    fmpz_mul_2exp(lower.c, node.c, 1);
    lower.signAtLow = node.signAtLow;
    Integer atOne;
    for (slong i = 0; i <= d; ++i) fmpz_add(atOne, atOne, lower.q->coeffs + i);
    lower.signAtHigh = fmpz_sgn(atOne);
    lower.bound = DescartesBound(s, lower.q);
    SettleUpperHalf(s, node, lower, pending);
    Settle(s, std::move(lower), pending);
}

// The roots of s.g in (0, 2^e) by halving; false when the bound on the work is reached.
bool PositiveRoots(Side& s) {
    Node whole;
    fmpz_poly_set(whole.q, s.g);
    const slong n = fmpz_poly_degree(whole.q);
    for (slong i = 0; i <= n; ++i) {
        const slong shift = s.e >= 0 ? s.e * i : -s.e * (n - i);
        fmpz_mul_2exp(whole.q->coeffs + i, whole.q->coeffs + i, static_cast<ulong>(shift));
    }
    whole.signAtLow = fmpz_sgn(whole.q->coeffs);
    whole.signAtHigh = fmpz_sgn(whole.q->coeffs + n);  // 2^e lies beyond every root
    whole.bound = DescartesBound(s, whole.q);
    std::vector<Node> pending;
    Settle(s, std::move(whole), pending);
    while (!pending.empty()) {
        if (s.work > kShiftWorkBound) return false;
        Node node = std::move(pending.back());
        pending.pop_back();
        Halve(s, node, pending);
    }
    return true;
}

}  // namespace

std::optional<std::vector<double>> NearestRealRoots(const fmpz_poly_t f, double skipLow,
                                                    double skipHigh) {
    std::vector<double> out, unsure;
    slong proven = 0;
    bool skipped = false;
    for (const bool negative : {false, true}) {
        IntegerPolynomial g;
        fmpz_poly_set(g, f);
        if (negative)
            for (slong i = 1; i < g->length; i += 2) fmpz_neg(g->coeffs + i, g->coeffs + i);
        Side s(g);
        arf_set_d(s.skipLow, negative ? -skipHigh : skipLow);
        arf_set_d(s.skipHigh, negative ? -skipLow : skipHigh);
        if (!PositiveRoots(s)) return std::nullopt;
        for (const double r : s.roots)
            if (Fits(r)) out.push_back(negative ? -r : r);
        for (const double r : s.unsure)
            if (Fits(r)) unsure.push_back(negative ? -r : r);
        proven += s.proven;
        skipped = skipped || s.skipped;
    }
    // The exact number of real roots tells whether the unsure clusters hold any: none when the
    // roots found account for all of them. Where it cannot tell, they are kept.
    if (!unsure.empty() && (skipped || fmpz_poly_num_real_roots(f) > proven))
        out.insert(out.end(), unsure.begin(), unsure.end());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace kaldex
