// The refinement of the approximations of a square-free factor's roots: Weierstrass'
// corrections in ball arithmetic at doubling precisions, from Aberth's start in doubles, with the
// clusters a pass leaves set out anew at the precision their separation asks for, until the
// validation proves the balls or the bound on the work is reached.

#include <algorithm>
#include <cmath>
#include <complex>
#include <optional>
#include <vector>

#include "roots/CertifiedRootStages.h"

namespace kaldex {

namespace {

// The precision cap: a factor whose roots are not all isolated and rounded at this working
// precision (in bits) keeps its best approximations, marked as not certified. Each precision
// doubles the last.
constexpr slong kFirstPrecisionBits = 128;
constexpr slong kLastPrecisionBits = 2048;
// The bound on the work of one factor, in root corrections times degree times bits: about two
// seconds at the degree limit, so that no input can hang the program.
constexpr double kWorkBoundDegreeBits = 5e8;
// A pass at one precision has stalled when its largest correction has not shrunk in this many
// sweeps.
constexpr int kStallSweeps = 8;

// log2 of a correction of 0.
constexpr slong kNoCorrection = kLog2OfZero;

// The approximations of all roots of a square-free polynomial, refined in place by the
// Weierstrass (Durand-Kerner) correction p(z_i) / (lead * prod (z_i - z_j)) one root at a time,
// each on the others' newest values; the work done is counted against the bound.
struct Approximations {
    explicit Approximations(slong degree) : z(degree) {}
    ComplexBallVector z;          // midpoints only
    double workDegreeBits = 0.0;  // root corrections times degree times bits
    ComplexBall value, product, difference;
};

// Subtracts value / product from approximation i and returns log2 of the correction relative
// to it.
slong ApplyCorrection(Approximations& a, slong i, slong prec) {
    if (acb_contains_zero(a.product)) return 0;  // two approximations met: no step
    acb_div(a.value, a.value, a.product, prec);
    acb_get_mid(a.value, a.value);
    acb_sub(a.z[i], a.z[i], a.value, prec);
    acb_get_mid(a.z[i], a.z[i]);
    if (acb_is_zero(a.value)) return kNoCorrection;
    return MidpointBits(a.value) - MidpointBits(a.z[i]);
}

// Corrects approximation i and returns log2 of the correction relative to it.
slong CorrectOne(Approximations& a, const acb_poly_t p, slong i, slong prec) {
    const slong d = a.z.size();
    acb_poly_evaluate(a.value, p, a.z[i], prec);
    acb_set(a.product, p->coeffs + d);
    for (slong j = 0; j < d; ++j) {
        if (j == i) continue;
        acb_sub(a.difference, a.z[i], a.z[j], prec);
        acb_mul(a.product, a.product, a.difference, prec);
    }
    a.workDegreeBits += static_cast<double>(d) * static_cast<double>(prec);
    return ApplyCorrection(a, i, prec);
}

// Refines at one precision while the corrections shrink. A root is done once its correction is
// below 2^(-prec/2) of it (the next would be at the precision's own rounding); the pass ends
// when every root is done, or when, after 8 + sqrt(prec) sweeps, the largest correction has not
// shrunk for kStallSweeps sweeps: the precision cannot tell the remaining roots apart. (The
// start is Aberth's in doubles, or the clusters set out anew, so the roots that can settle do so
// within that; the clusters' slow approach is what the next precision's restart cuts short.) False
// when the bound on the work is reached. Only the approximations marked moving are refined; those
// not done at the end stay marked.
bool RefineAt(Approximations& a, const acb_poly_t p, slong prec, std::vector<char>& moving) {
    const slong d = a.z.size();
    const slong settling = 8 + static_cast<slong>(n_sqrt(static_cast<ulong>(prec)));
    slong smallest = WORD_MAX;
    int sinceSmallest = 0;
    for (slong sweep = 0;; ++sweep) {
        slong largest = kNoCorrection;
        bool any = false;
        for (slong i = 0; i < d; ++i) {
            if (!moving[static_cast<std::size_t>(i)]) continue;
            any = true;
            const slong correction = CorrectOne(a, p, i, prec);
            if (correction < -prec / 2) moving[static_cast<std::size_t>(i)] = 0;
            largest = std::max(largest, correction);
        }
        if (!any) return true;
        if (a.workDegreeBits > kWorkBoundDegreeBits) return false;
        if (largest < smallest) {
            smallest = largest;
            sinceSmallest = 0;
        } else if (++sinceSmallest >= kStallSweeps && sweep >= settling) {
            return true;
        }
    }
}

// One sweep of corrections from a start that was already right to about 40 bits leaves every
// approximation right to about 80, which usually proves all the digits shown: tried at once,
// before the sweeps the stopping rule needs to see the corrections vanish. Whether the start
// was that good.
// The denominator lead * prod (z_i - z_j) needs only the accuracy of a double there (the
// correction is small against z_i, so its own last bits do not matter), and is taken in doubles
// where they hold it.
bool SweptOnce(Approximations& a, const acb_poly_t p, slong prec) {
    const slong d = a.z.size();
    const auto nearest = [](acb_srcptr z) {
        return std::complex<double>(arf_get_d(arb_midref(acb_realref(z)), ARF_RND_NEAR),
                                    arf_get_d(arb_midref(acb_imagref(z)), ARF_RND_NEAR));
    };
    std::vector<std::complex<double>> x(static_cast<std::size_t>(d));
    for (slong i = 0; i < d; ++i) x[static_cast<std::size_t>(i)] = nearest(a.z[i]);
    const double lead = arf_get_d(arb_midref(acb_realref(p->coeffs + d)), ARF_RND_NEAR);
    slong largest = kNoCorrection;
    for (slong i = 0; i < d; ++i) {
        std::complex<double> product = lead;
        for (slong j = 0; j < d; ++j)
            if (j != i) product *= x[static_cast<std::size_t>(i)] - x[static_cast<std::size_t>(j)];
        const double size = std::abs(product);
        slong correction = 0;
        if (std::isfinite(size) && size > 0x1p-900 && size < 0x1p900) {
            acb_poly_evaluate(a.value, p, a.z[i], prec);
            acb_set_d_d(a.product, product.real(), product.imag());
            a.workDegreeBits += static_cast<double>(d) * static_cast<double>(prec);
            correction = ApplyCorrection(a, i, prec);
        } else {
            correction = CorrectOne(a, p, i, prec);
        }
        x[static_cast<std::size_t>(i)] = nearest(a.z[i]);
        largest = std::max(largest, correction);
    }
    return largest < -40;
}

// Approximations a pass could not tell apart, as groups of two or more (indices into the
// approximations), with an estimate of how far apart their roots lie and the precision that
// should separate them.
struct ClusterPlan {
    std::vector<std::vector<slong>> groups;
    double log2Separation = 0.0;  // the mean of log2 |r_i - r_j| over pairs within a group
    slong precision = 0;
};

// The approximations as complex doubles; nothing when one lies beyond 2^900 or below 2^-900 in
// size, where the estimate below would leave the range of a double.
std::optional<std::vector<std::complex<double>>> ApproximationsAsDoubles(ComplexBallVector& z) {
    const slong d = z.size();
    std::vector<std::complex<double>> x(static_cast<std::size_t>(d));
    for (slong i = 0; i < d; ++i) {
        const arf_struct* re = arb_midref(acb_realref(z[i]));
        const arf_struct* im = arb_midref(acb_imagref(z[i]));
        if (arf_cmpabs_2exp_si(re, 900) >= 0 || arf_cmpabs_2exp_si(im, 900) >= 0)
            return std::nullopt;
        x[static_cast<std::size_t>(i)] = {arf_get_d(re, ARF_RND_NEAR), arf_get_d(im, ARF_RND_NEAR)};
        if (std::abs(x[static_cast<std::size_t>(i)]) < 0x1p-900) return std::nullopt;
    }
    return x;
}

// For each approximation, the one that stands for its group: the approximations that a pass at
// prec left within 2^(-prec/4) of their size of each other, or moving (not done) and within
// 2^-8, are one group.
std::vector<std::size_t> CloseGroups(const std::vector<std::complex<double>>& x,
                                     const std::vector<char>& moving, slong prec) {
    std::vector<std::size_t> group(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) group[i] = i;
    const auto root = [&](std::size_t i) {
        while (group[i] != i) i = group[i] = group[group[i]];
        return i;
    };
    const double close = std::ldexp(1.0, static_cast<int>(-prec / 4));
    for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t j = i + 1; j < x.size(); ++j) {
            const double gap = std::abs(x[i] - x[j]) / std::max(std::abs(x[i]), std::abs(x[j]));
            if (gap <= close || (moving[i] && moving[j] && gap <= 0x1p-8)) group[root(i)] = root(j);
        }
    for (std::size_t i = 0; i < x.size(); ++i) group[i] = root(i);
    return group;
}

// The mean of log2 |r_i - r_j| over the given number of pairs within the groups. The
// discriminant of f is the product of the squares of all the roots' differences (times a power
// of the leading coefficient); the pairs apart from each other are known well from the
// approximations x, so what is left of it is the product over the pairs within the groups.
// Nothing when the discriminant is 0.
std::optional<double> MeanLog2Separation(const fmpz_poly_t f,
                                         const std::vector<std::complex<double>>& x,
                                         const std::vector<std::size_t>& group, double pairs) {
    double apart = 0.0;  // sum of log2 |x_i - x_j| over pairs in different groups
    for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t j = i + 1; j < x.size(); ++j)
            if (group[i] != group[j]) apart += std::log2(std::abs(x[i] - x[j]));
    Integer discriminant;
    fmpz_poly_discriminant(discriminant, f);
    if (fmpz_is_zero(discriminant)) return std::nullopt;
    const auto log2Of = [](const fmpz_t v) {
        slong e = 0;
        const double m = fmpz_get_d_2exp(&e, v);
        return static_cast<double>(e) + std::log2(std::fabs(m));
    };
    const double d = static_cast<double>(x.size());
    const double within =
        (log2Of(discriminant) - (2.0 * d - 2.0) * log2Of(fmpz_poly_lead(f))) / 2 - apart;
    return within / pairs;
}

// The bits beyond prec that part the groups: the approximations of a cluster of m roots stop
// about eps^(1/m) apart at the precision's unit eps = 2^-prec, so the group needs m (log2 of the
// spread the pass left - log2 of the separation) bits more; the most any group needs.
double BitsToPart(ComplexBallVector& z, const ClusterPlan& plan, slong prec) {
    double needed = 0.0;
    ComplexBall difference;
    for (const std::vector<slong>& m : plan.groups) {
        double spread = 0.0;
        for (std::size_t i = 0; i < m.size(); ++i)
            for (std::size_t j = i + 1; j < m.size(); ++j) {
                acb_sub(difference, z[m[i]], z[m[j]], prec);
                spread += static_cast<double>(MidpointBits(difference));
            }
        spread /= static_cast<double>(m.size() * (m.size() - 1) / 2);
        needed = std::max(needed, static_cast<double>(m.size()) * (spread - plan.log2Separation));
    }
    return needed;
}

// The clusters a pass at prec could not resolve (CloseGroups), their separation estimated from
// the discriminant, and the precision that should part them: prec and the bits they need
// (BitsToPart), and some to spare for the discs and the digits.
std::optional<ClusterPlan> PlanClusters(const fmpz_poly_t f, ComplexBallVector& z,
                                        const std::vector<char>& moving, slong prec) {
    const std::optional<std::vector<std::complex<double>>> x = ApproximationsAsDoubles(z);
    if (!x) return std::nullopt;
    const std::vector<std::size_t> group = CloseGroups(*x, moving, prec);
    ClusterPlan plan;
    std::vector<std::vector<slong>> members(x->size());
    for (std::size_t i = 0; i < x->size(); ++i) members[group[i]].push_back(static_cast<slong>(i));
    double pairs = 0.0;
    for (std::vector<slong>& m : members) {
        if (m.size() < 2) continue;
        pairs += static_cast<double>(m.size() * (m.size() - 1) / 2);
        plan.groups.push_back(std::move(m));
    }
    if (plan.groups.empty()) return std::nullopt;
    const std::optional<double> separation = MeanLog2Separation(f, *x, group, pairs);
    if (!separation) return std::nullopt;
    plan.log2Separation = *separation;
    const double bits = static_cast<double>(prec) + BitsToPart(z, plan, prec) + 64.0;
    // Beyond the cap the passes go on doubling as they would without the estimate, and keep
    // their approximations.
    if (!(bits <= static_cast<double>(kLastPrecisionBits))) return std::nullopt;
    plan.precision = std::max(2 * prec, (static_cast<slong>(bits) / 64 + 1) * 64);
    plan.precision = std::min(plan.precision, kLastPrecisionBits);
    return plan;
}

// Sets each group of approximations out where its roots are. Seen from afar a cluster of m roots
// acts as one root of multiplicity m, whose centre is the simple root of p^(m-1) there: Newton's
// steps on that from the group's mean come to it fast. About that centre c, the m roots are those
// of the polynomial made of the first m + 1 terms of p's Taylor expansion at c: its other terms
// are smaller by the ratio of the cluster's size to the distance of the other roots. That small
// polynomial's roots stand apart at their own scale, and Arb finds them at once. The
// approximations outside the groups were right to about twice the last precision, which the
// discs and digits need, and are left where they are: the approximations to move are returned.
std::vector<char> RestartClusters(Approximations& a, const acb_poly_t p, const ClusterPlan& plan,
                                  slong prec) {
    const slong d = a.z.size();
    // The units of the separation, where the roots of the small polynomial are of size 1.
    const slong unit = static_cast<slong>(std::floor(plan.log2Separation));
    ComplexBall centre, shift;
    ComplexBallVector b(d + 1);
    // The Taylor coefficients 0 to m of p at the centre, by repeated division by x - centre.
    const auto taylor = [&](slong m) {
        _acb_vec_set(b.get(), p->coeffs, d + 1);
        for (slong k = 0; k <= m; ++k)
            for (slong i = d - 1; i >= k; --i) acb_addmul(b[i], b[i + 1], centre, prec);
        a.workDegreeBits +=
            static_cast<double>(m + 1) * static_cast<double>(d) * static_cast<double>(prec);
    };
    for (const std::vector<slong>& group : plan.groups) {
        const slong m = static_cast<slong>(group.size());
        acb_zero(centre);
        for (slong i : group) acb_add(centre, centre, a.z[i], prec);
        acb_div_si(centre, centre, m, prec);
        acb_get_mid(centre, centre);
        for (int iteration = 0; iteration < 20; ++iteration) {
            taylor(m);
            if (acb_contains_zero(b[m])) break;
            acb_div(shift, b[m - 1], b[m], prec);
            acb_div_si(shift, shift, m, prec);
            acb_get_mid(shift, shift);
            acb_sub(centre, centre, shift, prec);
            acb_get_mid(centre, centre);
            if (acb_is_zero(shift) || MidpointBits(shift) < unit - 2) break;
        }
        taylor(m);
        BallPolynomial local;
        acb_poly_fit_length(local, m + 1);
        for (slong k = 0; k <= m; ++k) {
            acb_mul_2exp_si(b[k], b[k], k * unit);
            acb_poly_set_coeff_acb(local, k, b[k]);
        }
        ComplexBallVector found(m);
        acb_poly_find_roots(found.get(), local, nullptr, 0, prec);
        for (slong k = 0; k < m; ++k) {
            acb_ptr z = a.z[group[static_cast<std::size_t>(k)]];
            acb_mul_2exp_si(found[k], found[k], unit);
            acb_add(z, centre, found[k], prec);
            acb_get_mid(z, z);
        }
    }
    std::vector<char> moving(static_cast<std::size_t>(d), 0);
    for (const std::vector<slong>& group : plan.groups)
        for (slong i : group) moving[static_cast<std::size_t>(i)] = 1;
    return moving;
}

}  // namespace

slong MidpointBits(const acb_t z) {
    const auto bits = [](const arf_t x) {
        return arf_is_zero(x) ? kLog2OfZero : arf_abs_bound_lt_2exp_si(x);
    };
    return std::max(bits(arb_midref(acb_realref(z))), bits(arb_midref(acb_imagref(z))));
}

bool IsolateWithinBound(const fmpz_poly_t f, ComplexBallVector& roots, RootProof proof,
                        const AcceptBalls& accept) {
    const slong d = roots.size();
    Approximations a(d);
    AberthStart(f, a.z.get());
    std::vector<char> real;
    if (proof != RootProof::BallsOnly && DoubleInclusion(f, a.z, roots) && RealBalls(roots, real) &&
        accept(roots, real))
        return true;
    if (proof == RootProof::DoublesOnly) {
        _acb_vec_set(roots.get(), a.z.get(), d);
        return false;
    }
    std::vector<slong> order;
    const auto proven = [&](const acb_poly_t p, slong prec) {
        _acb_vec_set(roots.get(), a.z.get(), d);
        const slong isolated = ValidatedRoots(roots, p, prec, order);
        // The balls come back with the isolated ones first; the approximations follow them.
        for (slong i = 0; i < d; ++i) acb_get_mid(a.z[i], roots[i]);
        return isolated == d && RealBalls(roots, real) && accept(roots, real);
    };
    std::optional<ClusterPlan> plan;
    for (slong prec = kFirstPrecisionBits; prec <= kLastPrecisionBits;
         prec = plan ? plan->precision : 2 * prec) {
        BallPolynomial p;
        acb_poly_set_fmpz_poly(p, f, prec);
        if (prec == kFirstPrecisionBits && SweptOnce(a, p, prec) && proven(p, prec)) return true;
        std::vector<char> moving(static_cast<std::size_t>(d), 1);
        if (plan) moving = RestartClusters(a, p, *plan, prec);
        const bool withinBound = RefineAt(a, p, prec, moving);
        plan = prec == kFirstPrecisionBits ? PlanClusters(f, a.z, moving, prec) : std::nullopt;
        if (proven(p, prec)) return true;
        if (!withinBound) return false;
        // proven put the isolated balls first, and the approximations in their order.
        if (plan) {
            std::vector<slong> position(static_cast<std::size_t>(d));
            for (std::size_t k = 0; k < position.size(); ++k)
                position[static_cast<std::size_t>(order[k])] = static_cast<slong>(k);
            for (std::vector<slong>& group : plan->groups)
                for (slong& i : group) i = position[static_cast<std::size_t>(i)];
        }
    }
    return false;
}

}  // namespace kaldex
