#include "roots/CertifiedRoots.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "roots/CertifiedRootStages.h"
#include "roots/DecimalRounding.h"
#include "roots/ExactPolynomial.h"
#include "roots/FlintOwned.h"
#include "text/RootList.h"

namespace kaldex {

namespace {

// One root of a factor as it is being certified.
struct FactorRoot {
    CertifiedRoot root;
    double sortImaginary = 0.0;  // |imaginary part|, to order pairs of equal real part
    bool paired = true;          // a complex root whose conjugate the list adds
};

void SetNearest(FactorRoot& r, NearestDouble re, NearestDouble im) {
    r.root.realValue = re.value;
    r.root.imaginaryValue = im.value;
    r.root.fitsDouble = re.fits && im.fits;
    r.root.realFitsDouble = re.fits;
    r.sortImaginary = std::fabs(im.value);
}

// The number of negative real roots of the square-free g (g(0) != 0); -1 when not known
// within the bound.
slong NegativeRealRoots(const fmpz_poly_t g, RootProof proof) {
    const slong d = fmpz_poly_degree(g);
    if (d < 1) return 0;
    if (d == 1) return fmpz_sgn(g->coeffs + 0) == fmpz_sgn(g->coeffs + 1) ? 1 : 0;
    ComplexBallVector roots(d);
    slong negatives = 0;
    const auto count = [&](ComplexBallVector& balls, const std::vector<char>& real) {
        negatives = 0;
        for (slong i = 0; i < d; ++i) {
            if (!real[static_cast<std::size_t>(i)]) continue;
            if (arb_contains_zero(acb_realref(balls[i]))) return false;
            negatives += arf_sgn(arb_midref(acb_realref(balls[i]))) < 0;
        }
        return true;
    };
    return IsolateWithinBound(g, roots, proof, count) ? negatives : -1;
}

// The distinct roots of g: its square-free part.
void SquareFreePart(fmpz_poly_t g) {
    IntegerPolynomial derivative;
    fmpz_poly_derivative(derivative, g);
    fmpz_poly_gcd(derivative, g, derivative);
    fmpz_poly_div(g, g, derivative);
}

// How many roots of the square-free f have real part exactly t: f(t) = 0 counts one; the
// roots t + iy with y != 0 are those of h(x) = f(t + x) at x = iy, where the even and the odd
// parts of h (h(x) = E(x^2) + x O(x^2)) both vanish at u = -y^2 < 0. -1 when the count is
// not known within the bound.
slong RootsWithRealPart(const fmpz_poly_t f, const fmpq_t t, RootProof proof) {
    const slong d = fmpz_poly_degree(f);
    IntegerPolynomial h, even, odd, g;
    // q^d f((x + p) / q) for t = p / q: its roots are q z - p.
    Integer power;
    for (slong i = 0; i <= d; ++i) {
        fmpz_pow_ui(power, fmpq_denref(t), static_cast<ulong>(d - i));
        fmpz_mul(power, power, f->coeffs + i);
        fmpz_poly_set_coeff_fmpz(h, i, power);
    }
    fmpz_poly_taylor_shift(h, h, fmpq_numref(t));
    const slong count = fmpz_is_zero(h->coeffs) ? 1 : 0;
    for (slong i = 0; i <= d; ++i)
        fmpz_poly_set_coeff_fmpz(i % 2 == 0 ? even : odd, i / 2, h->coeffs + i);
    fmpz_poly_gcd(g, even, odd);
    if (fmpz_poly_degree(g) < 1) return count;
    SquareFreePart(g);
    const slong negatives = NegativeRealRoots(g, proof);
    return negatives < 0 ? -1 : count + 2 * negatives;
}

// Whether the real part of a root, whose ball holds the rounding boundary but whose end points
// round apart, is exactly the boundary: a real root at it, or as many roots with that real part
// as there are balls holding it.
bool RealPartIsBoundary(const fmpz_poly_t f, ComplexBallVector& roots, bool isReal,
                        const fmpq_t boundary, RootProof proof) {
    if (isReal) {
        Rational value;
        fmpz_poly_evaluate_fmpq(value, f, boundary);
        return fmpq_is_zero(value);
    }
    slong holding = 0;
    for (slong j = 0; j < roots.size(); ++j)
        holding += arb_contains_fmpq(acb_realref(roots[j]), boundary);
    return holding == RootsWithRealPart(f, boundary, proof);
}

// Root i with every digit proven, or nothing when its ball is still too wide.
std::optional<FactorRoot> ProvenRoot(const fmpz_poly_t f, ComplexBallVector& roots, slong i,
                                     bool isReal, RootProof proof) {
    acb_ptr z = roots[i];
    Rational boundary;
    NearestDouble re = NearestOf(arb_midref(acb_realref(z)));
    const NearestDouble im = isReal ? NearestDouble{} : NearestOf(arb_midref(acb_imagref(z)));
    PartDigits realDigits = DigitsOf(acb_realref(z), boundary);
    if (!realDigits.text && realDigits.hasBoundary &&
        RealPartIsBoundary(f, roots, isReal, boundary, proof)) {
        realDigits.text = RoundedRational(boundary);
        re = NearestOf(boundary);
    }
    std::optional<RoundedDecimal> imaginaryText = RoundedDecimal{};
    if (!isReal) imaginaryText = DigitsOf(acb_imagref(z), boundary).text;
    if (!realDigits.text || !imaginaryText) return std::nullopt;
    FactorRoot r;
    r.root.real = *realDigits.text;
    r.root.imaginary = Magnitude(*imaginaryText);
    SetNearest(r, re, im);
    return r;
}

// The real roots and the roots of positive imaginary part among the balls, every digit proven;
// false when a ball is still too wide.
bool ProvenRoots(const fmpz_poly_t f, ComplexBallVector& roots, const std::vector<char>& real,
                 RootProof proof, std::vector<FactorRoot>& out) {
    out.clear();
    for (slong i = 0; i < roots.size(); ++i) {
        const bool isReal = real[static_cast<std::size_t>(i)];
        if (!isReal && arf_sgn(arb_midref(acb_imagref(roots[i]))) < 0) continue;
        const std::optional<FactorRoot> r = ProvenRoot(f, roots, i, isReal, proof);
        if (!r) return false;
        out.push_back(*r);
    }
    return true;
}

// How an approximation that is not certified is shown: real; with its own imaginary part (it
// stands for a real root not proven real); or as the upper root of a conjugate pair, its
// imaginary part taken positive, which the list completes by the conjugate.
enum class Shown { Real, AsItIs, UpperOfPair };

FactorRoot ApproximateRoot(acb_srcptr z, Shown shown) {
    FactorRoot r;
    r.root.certified = false;
    r.paired = shown == Shown::UpperOfPair;
    r.root.real = RoundedFloat(arb_midref(acb_realref(z)));
    NearestDouble im;
    if (shown != Shown::Real) {
        Float imaginary;
        arf_set(imaginary, arb_midref(acb_imagref(z)));
        if (r.paired) arf_abs(imaginary, imaginary);
        r.root.imaginary = RoundedFloat(imaginary);
        im = NearestOf(imaginary);
    }
    SetNearest(r, NearestOf(arb_midref(acb_realref(z))), im);
    return r;
}

// The sign of f at x, exactly.
int ExactSignAt(const fmpz_poly_t f, const fmpq_t x) {
    Rational value;
    fmpz_poly_evaluate_fmpq(value, f, x);
    return fmpq_sgn(value);
}

// The sign of f towards plus or minus infinity.
int SignTowardsInfinity(const fmpz_poly_t f, bool minus) {
    const int lead = fmpz_sgn(fmpz_poly_lead(f));
    return minus && fmpz_poly_degree(f) % 2 == 1 ? -lead : lead;
}

// Which of the candidates (indices of balls, real parts ascending) are proven to stand for a
// real root of their own: f has opposite signs at the ends of the interval from halfway to the
// candidate below to halfway to the one above (or to infinity), so a real root lies in it, and
// the intervals do not meet.
std::vector<char> SignChanges(const fmpz_poly_t f, ComplexBallVector& roots,
                              const std::vector<slong>& candidates) {
    const std::size_t n = candidates.size();
    std::vector<int> signs(n + 1);  // at the ends: signs[k] below candidate k, signs[k + 1] above
    signs.front() = SignTowardsInfinity(f, true);
    signs.back() = SignTowardsInfinity(f, false);
    Rational low, high;
    for (std::size_t k = 1; k < n; ++k) {
        arf_get_fmpq(low, arb_midref(acb_realref(roots[candidates[k - 1]])));
        arf_get_fmpq(high, arb_midref(acb_realref(roots[candidates[k]])));
        fmpq_add(low, low, high);
        fmpq_div_2exp(low, low, 1);
        signs[k] = ExactSignAt(f, low);
    }
    std::vector<char> proven(n);
    for (std::size_t k = 0; k < n; ++k) proven[k] = signs[k] * signs[k + 1] < 0;
    return proven;
}

// log2 of the imaginary part of a midpoint relative to its size: how near the real axis it is.
slong AxisNearness(acb_srcptr z) {
    const arf_struct* im = arb_midref(acb_imagref(z));
    if (arf_is_zero(im)) return kLog2OfZero;
    return arf_abs_bound_lt_2exp_si(im) - MidpointBits(z);
}

// The cap or the bound on the work is reached: the midpoints of the last balls, not certified.
// f has exactly realCount real roots (counted exactly); the approximations nearest the real
// axis stand for them. Each is shown as real only where a change of sign proves a real root of
// its own around it; all others are shown as they are, with their imaginary parts. The ones
// standing for real roots are marked likelyReal either way, for a graph's marks.
std::vector<FactorRoot> UnprovenRoots(const fmpz_poly_t f, ComplexBallVector& roots) {
    const slong d = roots.size();
    std::vector<slong> order(static_cast<std::size_t>(d));
    for (slong i = 0; i < d; ++i) order[static_cast<std::size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](slong a, slong b) {
        return AxisNearness(roots[a]) < AxisNearness(roots[b]);
    });
    const std::size_t realCount = static_cast<std::size_t>(fmpz_poly_num_real_roots(f));
    std::vector<slong> candidates(order.begin(), order.begin() + realCount);
    std::sort(candidates.begin(), candidates.end(), [&](slong a, slong b) {
        return arf_cmp(arb_midref(acb_realref(roots[a])), arb_midref(acb_realref(roots[b]))) < 0;
    });
    const std::vector<char> proven = SignChanges(f, roots, candidates);
    std::vector<FactorRoot> out;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        out.push_back(
            ApproximateRoot(roots[candidates[k]], proven[k] ? Shown::Real : Shown::AsItIs));
        out.back().root.likelyReal = !proven[k];
    }
    // The others are conjugate pairs: the half above the axis stands for them, so that the two
    // of a pair show one real part. (An approximation may have strayed across the axis: the
    // half with the larger imaginary parts is taken, whatever their signs.)
    std::vector<slong> complex(order.begin() + static_cast<std::ptrdiff_t>(realCount), order.end());
    std::sort(complex.begin(), complex.end(), [&](slong a, slong b) {
        return arf_cmp(arb_midref(acb_imagref(roots[a])), arb_midref(acb_imagref(roots[b]))) > 0;
    });
    complex.resize(complex.size() / 2);
    for (slong k : complex) out.push_back(ApproximateRoot(roots[k], Shown::UpperOfPair));
    return out;
}

// The real roots and the roots of positive imaginary part of a square-free factor of degree 2
// or more, certified when the bound allows.
std::vector<FactorRoot> IsolateFactor(const fmpz_poly_t f, RootProof proof) {
    ComplexBallVector roots(fmpz_poly_degree(f));
    std::vector<FactorRoot> out;
    const auto prove = [&](ComplexBallVector& balls, const std::vector<char>& real) {
        return ProvenRoots(f, balls, real, proof, out);
    };
    if (IsolateWithinBound(f, roots, proof, prove)) return out;
    return UnprovenRoots(f, roots);
}

// The root of a x + b: exact.
FactorRoot LinearRoot(const fmpz_poly_t f) {
    Rational value;
    fmpq_set_fmpz_frac(value, f->coeffs + 0, f->coeffs + 1);
    fmpq_neg(value, value);
    FactorRoot r;
    r.root.real = RoundedRational(value);
    SetNearest(r, NearestOf(value), NearestDouble{});
    return r;
}

// Real roots before complex ones; real roots ascending; complex roots by real part, then by the
// size of the imaginary part, the positive one first.
bool ListedBefore(const FactorRoot& a, const FactorRoot& b) {
    if (IsReal(a.root) != IsReal(b.root)) return IsReal(a.root);
    const int c = Compare(a.root.real, b.root.real);
    if (c != 0) return c < 0;
    if (IsReal(a.root)) return a.root.realValue < b.root.realValue;
    const int i = Compare(Magnitude(a.root.imaginary), Magnitude(b.root.imaginary));
    if (i != 0) return i < 0;
    if (a.root.imaginary.negative != b.root.imaginary.negative) return b.root.imaginary.negative;
    return a.sortImaginary < b.sortImaginary;
}

}  // namespace

CertifiedRootList FindCertifiedRoots(std::span<const double> coefficients,
                                     std::span<const mpq_class> kept) {
    return FindCertifiedRoots(ExactPolynomialOf(coefficients, kept));
}

CertifiedRootList FindCertifiedRoots(const ExactPolynomial& polynomial, RootProof proof) {
    CertifiedRootList out;
    out.degree = polynomial.degree;
    if (polynomial.degree <= 0) return out;
    if (polynomial.zeroRoots > 0) {
        CertifiedRoot zero;
        zero.multiplicity = polynomial.zeroRoots;
        out.roots.push_back(zero);
    }
    if (DegreeOf(polynomial.polynomial) < 1) return out;

    PolynomialFactors factors;
    fmpz_poly_factor_squarefree(factors, polynomial.polynomial);
    std::vector<FactorRoot> found;
    for (slong k = 0; k < factors->num; ++k) {
        const fmpz_poly_struct* f = factors->p + k;
        std::vector<FactorRoot> roots;
        if (fmpz_poly_degree(f) == 1)
            roots.push_back(LinearRoot(f));
        else
            roots = IsolateFactor(f, proof);
        for (FactorRoot& r : roots) {
            r.root.multiplicity = static_cast<int>(factors->exp[k]);
            found.push_back(r);
        }
    }

    std::sort(found.begin(), found.end(), ListedBefore);
    for (const FactorRoot& r : found) {
        out.roots.push_back(r.root);
        if (!r.root.certified) out.certified = false;
        if (IsReal(r.root) || !r.paired) continue;
        CertifiedRoot conjugate = r.root;
        conjugate.imaginary.negative = true;
        conjugate.imaginaryValue = -conjugate.imaginaryValue;
        out.roots.push_back(conjugate);
    }
    return out;
}

std::string CertifiedRootText(const CertifiedRoot& root) {
    return RootTextOfParts(RoundedText(root.real), RoundedText(root.imaginary));
}

}  // namespace kaldex
