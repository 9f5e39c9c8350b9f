#include "roots/RootFormulas.h"

#include <acb.h>
#include <arb_fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "roots/DecimalRounding.h"
#include "roots/ExactPolynomial.h"
#include "roots/NewtonMethod.h"
#include "roots/RootDistance.h"

namespace kaldex {

namespace {

using Complex = std::complex<double>;
// Ascending coefficients of a polynomial of degree 1 to 4.
using Coefficients = std::vector<double>;

// The unit of rounding of a double.
constexpr double kRounding = DBL_EPSILON / 2.0;
// Newton's method stops here at the latest; from the formulas' values it needs one or two.
constexpr int kNewtonSteps = 16;
// A step below this share of the root is rounding when it no longer shrinks.
constexpr double kNearRoot = 0x1p-40;
// The Newton polygon is cut where the roots on its two sides differ in size by more than two
// to this power.
constexpr double kPieceGap = 16.0;
// Bits of working precision beyond the coefficients' own in a Newton step.
constexpr slong kExtraBits = 256;

// z times 2^power, part by part: exact while it stays in the range of a double.
Complex Scaled(Complex z, long power) {
    const int p = static_cast<int>(power);
    return {std::ldexp(z.real(), p), std::ldexp(z.imag(), p)};
}

// Newton's method on an exact integer factor f, each step evaluated in ball arithmetic at a
// precision far above the double's, so that a step rounded to doubles is as good as the
// root's condition allows. It works in the coordinate y of the formulas, x = 2^shift y, and
// counts the roots it moved (a conjugate pair twice).
class ExactNewton {
  public:
    ExactNewton(const fmpz_poly_struct* f, long shift) : f_(f), shift_(shift) {
        fmpz_poly_derivative(derivative_.get(), f);
        prec_ = kExtraBits + 2 * std::labs(fmpz_poly_max_bits(f));
    }
    // The root near y, taken real when real is set: the steps go on while they shrink.
    Complex Refined(Complex y, bool real);
    int corrected = 0;
    double largestCorrection = 0.0;
    int unsettled = 0;  // roots whose last step was not yet down to rounding

  private:
    Complex Step(Complex x, bool real);
    const fmpz_poly_struct* f_;
    IntegerPolynomial derivative_;
    long shift_;
    slong prec_;
};

Complex ExactNewton::Step(Complex x, bool real) {
    ComplexBall z, value, slope;
    acb_set_d_d(z.get(), x.real(), real ? 0.0 : x.imag());
    arb_fmpz_poly_evaluate_acb(value.get(), f_, z.get(), prec_);
    arb_fmpz_poly_evaluate_acb(slope.get(), derivative_.get(), z.get(), prec_);
    if (acb_contains_zero(slope.get())) return HUGE_VAL;  // no step can follow
    acb_div(value.get(), value.get(), slope.get(), prec_);
    acb_sub(z.get(), z.get(), value.get(), prec_);
    const double re = arf_get_d(arb_midref(acb_realref(z.get())), ARF_RND_NEAR);
    const double im = real ? 0.0 : arf_get_d(arb_midref(acb_imagref(z.get())), ARF_RND_NEAR);
    return {re, im};
}

Complex ExactNewton::Refined(Complex y, bool real) {
    if (real) y = y.real();
    const Complex start = Scaled(y, shift_);
    Complex x = start;
    double lastMove = HUGE_VAL, move = HUGE_VAL;
    for (int step = 0; step < kNewtonSteps && Finite(x); ++step) {
        const Complex next = Step(x, real);
        move = Finite(next) ? std::abs(next - x) : HUGE_VAL;
        // Near the root the steps shrink; where they stop shrinking, rounding has the last word.
        if (move == HUGE_VAL || move == 0.0 ||
            (move >= lastMove && move <= kNearRoot * std::abs(x)))
            break;
        x = next;
        lastMove = move;
    }
    if (!(move <= kNearRoot * std::abs(x))) unsettled += real ? 1 : 2;
    if (x != start && Finite(x)) {
        corrected += real ? 1 : 2;
        largestCorrection = std::max(largestCorrection, std::abs(x - start) / std::abs(x));
    }
    return Scaled(x, -shift_);
}

// b^2 - 4ac with the rounding errors of both products put back (fused multiply-adds give them
// exactly), so that two nearly equal products leave their difference its digits.
double Discriminant(double a, double b, double c) {
    const double square = b * b, product = 4.0 * a * c;
    return (square - product) + (std::fma(b, b, -square) - std::fma(4.0 * a, c, -product));
}

// A start for a complex root that rounding put on the real line gets a trace of an imaginary
// part, without which Newton's method could not leave the line.
Complex OffTheRealLine(Complex z) {
    return {z.real(), std::max(std::fabs(z.imag()), std::abs(z) * 0x1p-26)};
}

// a y^2 + b y + c with two real roots (real) or a conjugate pair. The root of the larger
// magnitude comes from the formula's sign that adds, the other as c / (a y1): no difference of
// nearly equal numbers is taken.
std::vector<Complex> QuadraticRoots(const Coefficients& q, bool real, ExactNewton& newton) {
    const double a = q[2], b = q[1], c = q[0];
    const double d = Discriminant(a, b, c);
    if (real) {
        const double larger = -(b + std::copysign(std::sqrt(std::max(d, 0.0)), b)) / (2.0 * a);
        const double y1 = newton.Refined(larger, true).real();
        return {y1, newton.Refined(c / (a * y1), true)};
    }
    const Complex start(-b / (2.0 * a), std::sqrt(std::max(-d, 0.0)) / (2.0 * std::fabs(a)));
    const Complex z = newton.Refined(OffTheRealLine(start), false);
    return {z, std::conj(z)};
}

// The quotient of a by (y - r), r a root. Each coefficient comes from the top (a_n,
// a_(n-1) + r a_n, ...) or from the bottom (-a_0 / r, ...), whichever carries the smaller
// bound of rounding error: a small root taken out from the top would cost the coefficients
// next to the constant term their digits, a large one from the bottom those next to the top.
Coefficients Deflated(const Coefficients& a, double r) {
    const std::size_t n = a.size() - 1;
    Coefficients top(n), topError(n, 0.0);
    top[n - 1] = a[n];
    for (std::size_t k = n - 1; k >= 1; --k) {
        top[k - 1] = a[k] + r * top[k];
        topError[k - 1] = std::fabs(r) * topError[k] +
                          kRounding * (std::fabs(a[k]) + 2.0 * std::fabs(r * top[k]));
    }
    if (r == 0.0) return top;
    double bottom = -a[0] / r, bottomError = kRounding * std::fabs(bottom);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (bottomError < topError[k]) top[k] = bottom;
        const double next = (bottom - a[k + 1]) / r;
        bottomError =
            (bottomError + kRounding * (std::fabs(bottom) + std::fabs(a[k + 1]))) / std::fabs(r) +
            kRounding * std::fabs(next);
        bottom = next;
    }
    return top;
}

// The quotient of a by y^2 - s y + t, the factor of the conjugate pair z, z*, with each
// coefficient again from the top or the bottom, whichever carries the smaller error bound.
Coefficients DeflatedByPair(const Coefficients& a, Complex z) {
    const double s = 2.0 * z.real(), t = std::norm(z);
    const std::size_t n = a.size() - 1;  // a_k = t q_k - s q_(k-1) + q_(k-2)
    Coefficients top(n, 0.0), topError(n, 0.0), bottom(n - 1), bottomError(n - 1, 0.0);
    top[n - 2] = a[n];
    for (std::size_t k = n - 1; k >= 2; --k) {
        top[k - 2] = a[k] + s * top[k - 1] - t * top[k];
        topError[k - 2] = std::fabs(s) * topError[k - 1] + t * topError[k] +
                          kRounding * (std::fabs(a[k]) +
                                       2.0 * (std::fabs(s * top[k - 1]) + t * std::fabs(top[k])));
    }
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const double before = k >= 1 ? bottom[k - 1] : 0.0,
                     error = k >= 1 ? bottomError[k - 1] : 0.0;
        const double twoBefore = k >= 2 ? bottom[k - 2] : 0.0;
        const double twoError = k >= 2 ? bottomError[k - 2] : 0.0;
        bottom[k] = (a[k] + s * before - twoBefore) / t;
        bottomError[k] =
            (std::fabs(s) * error + twoError +
             kRounding * (std::fabs(a[k]) + 2.0 * (std::fabs(s * before) + std::fabs(twoBefore)))) /
                t +
            kRounding * std::fabs(bottom[k]);
    }
    top.pop_back();
    for (std::size_t k = 0; k + 1 < n; ++k)
        if (bottomError[k] < topError[k]) top[k] = bottom[k];
    return top;
}

// a x^2 + b x + c by (-b +- sqrt(D)) / 2a, as Ferrari's formula uses it.
std::vector<Complex> QuadraticFormula(Complex a, Complex b, Complex c) {
    const Complex root = std::sqrt(b * b - 4.0 * a * c);
    return {(-b + root) / (2.0 * a), (-b - root) / (2.0 * a)};
}

// The principal cube root, real for a real argument.
Complex CubeRoot(Complex z) {
    if (z.imag() == 0.0) return std::cbrt(z.real());
    return std::polar(std::cbrt(std::abs(z)), std::arg(z) / 3.0);
}

// a x^3 + b x^2 + c x + d by Cardano: x = t - b/3a with t^3 + p t + q = 0, t = u - p/3u where
// u^3 = -q/2 + sqrt(q^2/4 + p^3/27), and u times the cube roots of unity for the others.
std::vector<Complex> Cubic(Complex a, Complex b, Complex c, Complex d) {
    const Complex p = (3.0 * a * c - b * b) / (3.0 * a * a);
    const Complex q = (2.0 * b * b * b - 9.0 * a * b * c + 27.0 * a * a * d) / (27.0 * a * a * a);
    const Complex shift = -b / (3.0 * a);
    const Complex root = std::sqrt(q * q / 4.0 + p * p * p / 27.0);
    Complex cube = -q / 2.0 + root;
    if (std::abs(cube) < std::abs(-q / 2.0 - root)) cube = -q / 2.0 - root;
    const Complex u = CubeRoot(cube);
    if (u == 0.0) return {shift, shift, shift};
    const Complex omega(-0.5, std::sqrt(3.0) / 2.0);
    std::vector<Complex> out;
    Complex uk = u;
    for (int k = 0; k < 3; ++k) {
        out.push_back(uk - p / (3.0 * uk) + shift);
        uk *= omega;
    }
    return out;
}

// a x^4 + ... + e by Ferrari: x = y - b/4a with y^4 + p y^2 + q y + r = 0, which for a root m
// of the resolvent 8m^3 + 8p m^2 + (2p^2 - 8r) m - q^2 splits into the quadratics
// y^2 -+ s y + (p/2 + m +- q/2s), s = sqrt(2m).
std::vector<Complex> Quartic(Complex a, Complex b, Complex c, Complex d, Complex e) {
    const Complex B = b / a, C = c / a, D = d / a, E = e / a;
    const Complex p = C - 3.0 * B * B / 8.0;
    const Complex q = D - B * C / 2.0 + B * B * B / 8.0;
    const Complex r = E - B * D / 4.0 + B * B * C / 16.0 - 3.0 * B * B * B * B / 256.0;
    const Complex shift = -B / 4.0;
    std::vector<Complex> y;
    if (q == 0.0) {  // biquadratic: y^2 from the quadratic formula
        for (const Complex& square : QuadraticFormula(1.0, p, r)) {
            y.push_back(std::sqrt(square));
            y.push_back(-std::sqrt(square));
        }
    } else {
        Complex m = 0.0;
        for (const Complex& candidate : Cubic(8.0, 8.0 * p, 2.0 * p * p - 8.0 * r, -q * q))
            if (std::abs(candidate) > std::abs(m)) m = candidate;
        const Complex s = std::sqrt(2.0 * m);
        for (const Complex& root : QuadraticFormula(1.0, -s, p / 2.0 + m + q / (2.0 * s)))
            y.push_back(root);
        for (const Complex& root : QuadraticFormula(1.0, s, p / 2.0 + m - q / (2.0 * s)))
            y.push_back(root);
    }
    for (Complex& root : y) root += shift;
    return y;
}

bool BySize(Complex x, Complex y) {
    return std::abs(x) < std::abs(y);
}

// The real root of the largest magnitude among a formula's roots, the realCount with the
// smallest imaginary parts being the real ones.
double LargestRealRoot(std::vector<Complex> roots, int realCount) {
    std::sort(roots.begin(), roots.end(),
              [](Complex x, Complex y) { return std::fabs(x.imag()) < std::fabs(y.imag()); });
    roots.resize(static_cast<std::size_t>(realCount));
    return std::max_element(
               roots.begin(), roots.end(),
               [](Complex x, Complex y) { return std::fabs(x.real()) < std::fabs(y.real()); })
        ->real();
}

// Whether the largest of a formula's roots is real, the realCount roots with the smallest
// imaginary parts for their size being the real ones.
bool LargestIsReal(std::vector<Complex> roots, int realCount) {
    const Complex largest = *std::max_element(roots.begin(), roots.end(), BySize);
    std::stable_sort(roots.begin(), roots.end(), [](Complex x, Complex y) {
        return std::fabs(x.imag()) * std::abs(y) < std::fabs(y.imag()) * std::abs(x);
    });
    return std::find(roots.begin(), roots.begin() + realCount, largest) !=
           roots.begin() + realCount;
}

// Which root a formula's roots give up first: the largest of all, or the largest real one.
enum class Order { LargestFirst, RealFirst };

// The roots of q with realCount real ones, one at a time: Cardano's or Ferrari's formula gives
// the largest with no worse than the rounding of the largest coefficients (adding back the
// shift, the mean of the roots, costs the largest root at most a factor of two); it is refined
// and taken out, and the smaller roots come from what is left, down to the quadratic formula.
std::vector<Complex> RootsOneByOne(const Coefficients& q, int realCount, ExactNewton& newton,
                                   Order order) {
    const int degree = static_cast<int>(q.size()) - 1;
    if (degree == 1) return {newton.Refined(-q[0] / q[1], true)};
    if (degree == 2) return QuadraticRoots(q, realCount == 2, newton);
    const std::vector<Complex> roots =
        degree == 3 ? Cubic(q[3], q[2], q[1], q[0]) : Quartic(q[4], q[3], q[2], q[1], q[0]);
    const bool real = order == Order::RealFirst ? realCount > 0 : LargestIsReal(roots, realCount);
    std::vector<Complex> out;
    if (real) {
        const double start = order == Order::RealFirst
                                 ? LargestRealRoot(roots, realCount)
                                 : std::max_element(roots.begin(), roots.end(), BySize)->real();
        const double y = newton.Refined(start, true).real();
        out = RootsOneByOne(Deflated(q, y), realCount - 1, newton, order);
        out.push_back(y);
    } else {
        const Complex largest = *std::max_element(roots.begin(), roots.end(), BySize);
        const Complex z = newton.Refined(OffTheRealLine(largest), false);
        out = RootsOneByOne(DeflatedByPair(q, z), realCount, newton, order);
        out.push_back(z);
        out.push_back(std::conj(z));
    }
    return out;
}

// A square-free factor in the coordinate y, x = 2^shift y, chosen so that its constant and
// leading coefficients are of one size, and divided by a power of two that brings the largest
// coefficient near 1: the formulas then neither overflow nor underflow.
struct ScaledFactor {
    Coefficients c;
    long shift = 0;
};

ScaledFactor DoubleImage(const fmpz_poly_struct* f) {
    const slong degree = fmpz_poly_degree(f);
    const auto bits = [f](slong k) {
        return static_cast<long>(fmpz_bits(fmpz_poly_get_coeff_ptr(f, k)));
    };
    ScaledFactor out;
    out.shift = (bits(0) - bits(degree)) / degree;
    long top = LONG_MIN;
    for (slong k = 0; k <= degree; ++k)
        if (!fmpz_is_zero(fmpz_poly_get_coeff_ptr(f, k)))
            top = std::max(top, bits(k) + k * out.shift);
    for (slong k = 0; k <= degree; ++k) {
        slong exponent = 0;
        const double mantissa = fmpz_get_d_2exp(&exponent, fmpz_poly_get_coeff_ptr(f, k));
        out.c.push_back(std::ldexp(mantissa, static_cast<int>(exponent + k * out.shift - top)));
    }
    return out;
}

// The roots of f found one way, as values of x, with what Newton's method did to them.
struct Attempt {
    std::vector<Complex> roots;
    int corrected = 0;
    double largestCorrection = 0.0;
    int unsettled = 0;
};

// Adds the roots of g, f itself or a piece of it, by the formulas, each refined on f.
void AddRootsOf(const fmpz_poly_struct* f, const fmpz_poly_struct* g, int realCount, Order order,
                Attempt& out) {
    const ScaledFactor image = DoubleImage(g);
    ExactNewton newton(f, image.shift);
    for (Complex y : RootsOneByOne(image.c, realCount, newton, order))
        out.roots.push_back(Scaled(y, image.shift));
    out.corrected += newton.corrected;
    out.largestCorrection = std::max(out.largestCorrection, newton.largestCorrection);
    out.unsettled += newton.unsettled;
}

// log2 of the size of a coefficient that is not 0.
double SizeInBits(const fmpz* c) {
    slong exponent = 0;
    const double mantissa = fmpz_get_d_2exp(&exponent, c);
    return static_cast<double>(exponent) + std::log2(std::fabs(mantissa));
}

// The corners of the Newton polygon of f (the upper hull of the points (k, log2 |a_k|)) where
// the sizes of the roots on the two sides differ by more than 2^kPieceGap: the ends of the
// pieces whose coefficients alone give the roots of one size.
std::vector<slong> PieceEnds(const fmpz_poly_struct* f) {
    std::vector<slong> hull;
    const auto bits = [f](slong k) { return SizeInBits(fmpz_poly_get_coeff_ptr(f, k)); };
    for (slong k = 0; k <= fmpz_poly_degree(f); ++k) {
        if (fmpz_is_zero(fmpz_poly_get_coeff_ptr(f, k))) continue;
        while (hull.size() >= 2) {
            const slong i = hull[hull.size() - 2], j = hull.back();
            if ((bits(j) - bits(i)) * static_cast<double>(k - i) >
                (bits(k) - bits(i)) * static_cast<double>(j - i))
                break;
            hull.pop_back();
        }
        hull.push_back(k);
    }
    // The roots between corners i and j have the size 2^((bits(i) - bits(j)) / (j - i)).
    const auto size = [&](std::size_t e) {
        return (bits(hull[e - 1]) - bits(hull[e])) / static_cast<double>(hull[e] - hull[e - 1]);
    };
    std::vector<slong> ends = {0};
    for (std::size_t e = 1; e + 1 < hull.size(); ++e)
        if (size(e + 1) - size(e) > kPieceGap) ends.push_back(hull[e]);
    ends.push_back(fmpz_poly_degree(f));
    return ends;
}

// Takes a root out of q (in the coordinate of the image of f): a real one alone, a pair once.
void TakeOut(Coefficients& q, Complex y, int& realCount) {
    if (y.imag() == 0.0) {
        q = Deflated(q, y.real());
        --realCount;
    } else if (y.imag() > 0.0) {
        q = DeflatedByPair(q, y);
    }
}

// The roots of f piece by piece: each piece without a multiple root by its own formula, each
// root refined on f and taken out of f; what is left (the pieces with a multiple root, whose
// roots f splits) by the formulas.
Attempt PieceByPiece(const fmpz_poly_struct* f, const std::vector<slong>& ends, int realCount) {
    Attempt out;
    const ScaledFactor image = DoubleImage(f);
    Coefficients rest = image.c;
    for (std::size_t e = 1; e < ends.size(); ++e) {
        IntegerPolynomial piece;
        for (slong k = ends[e - 1]; k <= ends[e]; ++k)
            fmpz_poly_set_coeff_fmpz(piece.get(), k - ends[e - 1], fmpz_poly_get_coeff_ptr(f, k));
        Integer discriminant;
        fmpz_poly_discriminant(discriminant.get(), piece.get());
        if (fmpz_poly_degree(piece.get()) > 1 && fmpz_is_zero(discriminant.get())) continue;
        Attempt found;
        AddRootsOf(f, piece.get(), static_cast<int>(fmpz_poly_num_real_roots(piece.get())),
                   Order::LargestFirst, found);
        if (found.unsettled > 0) continue;  // left to f
        for (Complex root : found.roots) {
            out.roots.push_back(root);
            TakeOut(rest, Scaled(root, -image.shift), realCount);
        }
        out.corrected += found.corrected;
        out.largestCorrection = std::max(out.largestCorrection, found.largestCorrection);
    }
    if (rest.size() < 2) return out;
    ExactNewton newton(f, image.shift);
    for (Complex y : RootsOneByOne(rest, realCount, newton, Order::LargestFirst))
        out.roots.push_back(Scaled(y, image.shift));
    out.corrected += newton.corrected;
    out.largestCorrection = std::max(out.largestCorrection, newton.largestCorrection);
    out.unsettled += newton.unsettled;
    return out;
}

// What speaks against a way of finding the roots: a wrong count of real roots, two roots that
// coincide though not a conjugate pair (two starts led to one root), roots left unsettled.
int Faults(const Attempt& a, int realCount) {
    const auto isReal = [](Complex z) { return z.imag() == 0.0; };
    int faults = a.unsettled;
    if (std::count_if(a.roots.begin(), a.roots.end(), isReal) != realCount) faults += 100;
    for (std::size_t i = 0; i < a.roots.size(); ++i)
        for (std::size_t j = i + 1; j < a.roots.size(); ++j) {
            const Complex x = a.roots[i], y = a.roots[j];
            if (y != std::conj(x) &&
                std::abs(x - y) <= kNearRoot * std::max(std::abs(x), std::abs(y)))
                faults += 10;
        }
    return faults;
}

// The roots by the largest first; where that has a fault, by the largest real one first, and
// then from the pieces of the Newton polygon, each of roots of one size; of ways that all have
// faults, the one with the fewest.
Attempt FactorRoots(const fmpz_poly_struct* f, int realCount) {
    const auto faults = [realCount](const Attempt& a) { return Faults(a, realCount); };
    Attempt best;
    AddRootsOf(f, f, realCount, Order::LargestFirst, best);
    if (faults(best) == 0) return best;
    Attempt second;
    AddRootsOf(f, f, realCount, Order::RealFirst, second);
    if (faults(second) < faults(best)) best = std::move(second);
    const std::vector<slong> ends = PieceEnds(f);
    if (faults(best) > 0 && ends.size() > 2) {
        Attempt third = PieceByPiece(f, ends, realCount);
        if (faults(third) < faults(best)) best = std::move(third);
    }
    return best;
}

void AddFactorRoots(FormulaResult& out, const fmpz_poly_struct* f, int multiplicity) {
    const int realCount = static_cast<int>(fmpz_poly_num_real_roots(f));
    const Attempt found = FactorRoots(f, realCount);
    for (Complex root : found.roots) {
        // A root of a factor is not 0: one that came out below the range of a double is
        // beyond it as much as one above. Adding 0 turns a part -0 into 0.
        const Complex x = root + 0.0;
        FormulaRoot r{std::abs(x) >= DBL_MIN ? x : Complex(HUGE_VAL), multiplicity, {}, {}};
        if (Finite(r.value)) SetRefinedDigits(r, f);
        out.roots.push_back(r);
    }
    out.realRoots += realCount;
    out.correctedRoots += found.corrected;
    out.largestCorrection = std::max(out.largestCorrection, found.largestCorrection);
}

// The discriminant of the exact polynomial p = lambda x^k g, g primitive: that of x^k g times
// lambda^(2n - 2).
RoundedDecimal ExactDiscriminant(const ExactPolynomial& exact) {
    IntegerPolynomial full;
    fmpz_poly_shift_left(full.get(), exact.polynomial.get(), exact.zeroRoots);
    Integer numerator, denominator, power;
    fmpz_poly_discriminant(numerator.get(), full.get());
    const ulong exponent = static_cast<ulong>(2 * exact.degree - 2);
    fmpz_set_mpz(power.get(), exact.scale.get_num_mpz_t());
    fmpz_pow_ui(power.get(), power.get(), exponent);
    fmpz_mul(numerator.get(), numerator.get(), power.get());
    fmpz_set_mpz(denominator.get(), exact.scale.get_den_mpz_t());
    fmpz_pow_ui(denominator.get(), denominator.get(), exponent);
    return RoundedQuotient(numerator.get(), denominator.get());
}

// Whether the nearest doubles of a certified root stand for it: where no part lies beyond the
// range of a double, a part below it is as good as 0 beside the other.
bool Matchable(const CertifiedRoot& root) {
    return root.fitsDouble || (root.real.exponent < 308 && root.imaginary.exponent < 308 &&
                               std::abs(Complex(root.realValue, root.imaginaryValue)) >= DBL_MIN);
}

}  // namespace

FormulaResult SolveByFormula(std::span<const double> coefficients,
                             std::span<const mpq_class> kept) {
    FormulaResult out;
    const ExactPolynomial exact = ExactPolynomialOf(coefficients, kept);
    out.degree = exact.degree;
    if (out.degree < 1 || out.degree > kFormulaDegreeLimit) return out;
    if (out.degree >= 2) {
        out.hasDiscriminant = true;
        out.discriminant = ExactDiscriminant(exact);
        out.discriminantSign =
            out.discriminant.digits == "0" ? 0 : (out.discriminant.negative ? -1 : 1);
    }
    if (exact.zeroRoots > 0) {
        out.roots.push_back({0.0, exact.zeroRoots, {}, {}});
        out.realRoots = 1;
    }
    PolynomialFactors factors;
    fmpz_poly_factor_squarefree(factors.get(), exact.polynomial.get());
    for (slong i = 0; i < factors.get()->num; ++i)
        AddFactorRoots(out, factors.get()->p + i, static_cast<int>(factors.get()->exp[i]));
    out.finite = std::all_of(out.roots.begin(), out.roots.end(),
                             [](const FormulaRoot& r) { return Finite(r.value); });
    if (!out.finite) out.roots.clear();
    return out;
}

namespace {

// The certified root nearest z, of those whose doubles stand for them; none when there is none.
const CertifiedRoot* NearestCertified(Complex z, const CertifiedRootList& certified) {
    const CertifiedRoot* match = nullptr;
    double nearest = HUGE_VAL;
    for (const CertifiedRoot& root : certified.roots) {
        if (!Matchable(root)) continue;
        const double distance = std::abs(z - Complex(root.realValue, root.imaginaryValue));
        if (distance < nearest) {
            nearest = distance;
            match = &root;
        }
    }
    return match;
}

double RelativeDifference(Complex z, Complex w) {
    return w == 0.0 ? std::abs(z - w) : std::abs(z - w) / std::abs(w);
}

// The value of 16 digits as a double.
double ValueOf(const RoundedDecimal& d) {
    const std::string text = (d.negative ? "-" : "") + d.digits.substr(0, 1) + "." +
                             d.digits.substr(1) + "e" + std::to_string(d.exponent);
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

double LargestRelativeDifference(const std::vector<FormulaRoot>& roots,
                                 const CertifiedRootList& certified) {
    double largest = 0.0;
    for (const FormulaRoot& r : roots) {
        const CertifiedRoot* match = NearestCertified(r.value, certified);
        if (match == nullptr || (r.real == match->real && r.imaginary == match->imaginary))
            continue;
        const Complex w(match->realValue, match->imaginaryValue);
        double difference = RelativeDifference(Complex(ValueOf(r.real), ValueOf(r.imaginary)), w);
        // Two texts of 16 digits may round to one double: they still differ by a unit in the
        // last digit of one part.
        if (difference == 0.0) {
            const long exponent = r.real != match->real ? r.real.exponent : r.imaginary.exponent;
            difference =
                std::pow(10.0, static_cast<double>(exponent - 15)) / (w == 0.0 ? 1.0 : std::abs(w));
        }
        largest = std::max(largest, difference);
    }
    return largest;
}

}  // namespace kaldex
