#include "roots/RootFormulas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "roots/ExactPolynomial.h"

namespace kaldex {

namespace {

using Complex = std::complex<double>;

// Coefficients whose largest lies within two to the power of this (either way) are used as
// stored; the products of four of them stay far inside the range of a double.
constexpr int kStoredExponentLimit = 64;

bool Finite(Complex z) {
    return std::isfinite(z.real()) && std::isfinite(z.imag());
}

// a x^2 + b x + c by (-b +- sqrt(D)) / 2a.
std::vector<Complex> Quadratic(Complex a, Complex b, Complex c) {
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
        for (const Complex& square : Quadratic(1.0, p, r)) {
            y.push_back(std::sqrt(square));
            y.push_back(-std::sqrt(square));
        }
    } else {
        Complex m = 0.0;
        for (const Complex& candidate : Cubic(8.0, 8.0 * p, 2.0 * p * p - 8.0 * r, -q * q))
            if (std::abs(candidate) > std::abs(m)) m = candidate;
        const Complex s = std::sqrt(2.0 * m);
        for (const Complex& root : Quadratic(1.0, -s, p / 2.0 + m + q / (2.0 * s)))
            y.push_back(root);
        for (const Complex& root : Quadratic(1.0, s, p / 2.0 + m - q / (2.0 * s)))
            y.push_back(root);
    }
    for (Complex& root : y) root += shift;
    return y;
}

}  // namespace

FormulaResult SolveByFormula(std::span<const double> coefficients) {
    FormulaResult out;
    out.degree = RealDegree(coefficients);
    if (out.degree < 1 || out.degree > kFormulaDegreeLimit) return out;
    // The formulas give the same roots for the coefficients times a power of two, and that
    // product loses no bit of them. Coefficients far from 1 are taken so scaled that the
    // largest is near 1: a common factor (1D+100x^3 + 1D+100 is 1D+100 times x^3 + 1) must not
    // carry the products of the formulas beyond the range of a double. Near 1 they are used as
    // stored.
    double largest = 0.0;
    for (int k = 0; k <= out.degree; ++k)
        largest = std::max(largest, std::fabs(coefficients[static_cast<std::size_t>(k)]));
    const int exponent = std::ilogb(largest);
    const int shift = std::abs(exponent) > kStoredExponentLimit ? -exponent : 0;
    std::array<double, kFormulaDegreeLimit + 1> scaled{};
    for (int k = 0; k <= out.degree; ++k)
        scaled[static_cast<std::size_t>(k)] =
            std::ldexp(coefficients[static_cast<std::size_t>(k)], shift);
    const auto c = [&](int k) { return Complex(scaled[static_cast<std::size_t>(k)]); };

    std::vector<Complex> roots;
    double discriminant = 0.0;  // of the scaled coefficients
    switch (out.degree) {
        case 1:
            roots = {-c(0) / c(1)};
            break;
        case 2: {
            const double a = scaled[2], b = scaled[1], k = scaled[0];
            out.hasDiscriminant = true;
            discriminant = b * b - 4.0 * a * k;
            roots = Quadratic(c(2), c(1), c(0));
            break;
        }
        case 3: {
            const double a = scaled[3], b = scaled[2], k = scaled[1], d = scaled[0];
            out.hasDiscriminant = true;
            discriminant = 18.0 * a * b * k * d - 4.0 * b * b * b * d + b * b * k * k -
                           4.0 * a * k * k * k - 27.0 * a * a * d * d;
            roots = Cubic(c(3), c(2), c(1), c(0));
            // The sign of the discriminant says which roots are real (all three when it is
            // not negative); the complex cube roots leave a trace of an imaginary part on them.
            std::sort(roots.begin(), roots.end(), [](Complex x, Complex y) {
                return std::fabs(x.imag()) < std::fabs(y.imag());
            });
            for (std::size_t i = 0; i < (discriminant >= 0.0 ? 3u : 1u); ++i)
                roots[i] = roots[i].real();
            break;
        }
        default:
            roots = Quartic(c(4), c(3), c(2), c(1), c(0));
            break;
    }
    if (out.hasDiscriminant) {
        // The discriminant has the degree 2n - 2 in the coefficients.
        out.discriminant = std::ldexp(discriminant, -shift * (2 * out.degree - 2));
        out.discriminantSign = (discriminant > 0.0) - (discriminant < 0.0);
        out.discriminantFits =
            std::isfinite(out.discriminant) && (out.discriminant != 0.0 || discriminant == 0.0);
        if (!std::isfinite(discriminant)) out.finite = false;
    }
    for (Complex z : roots) {
        if (!Finite(z)) {
            out.finite = false;
            continue;
        }
        auto same = std::find_if(out.roots.begin(), out.roots.end(),
                                 [&](const FormulaRoot& r) { return r.value == z; });
        if (same != out.roots.end())
            ++same->multiplicity;
        else
            out.roots.push_back({z, 1});
    }
    if (!out.finite) out.roots.clear();
    return out;
}

double LargestRelativeDifference(const std::vector<Complex>& roots,
                                 const CertifiedRootList& certified) {
    double largest = 0.0;
    for (const Complex& z : roots) {
        double nearest = HUGE_VAL;
        Complex match = 0.0;
        for (const CertifiedRoot& root : certified.roots) {
            if (!root.fitsDouble) continue;
            const Complex w(root.realValue, root.imaginaryValue);
            if (std::abs(z - w) < nearest) {
                nearest = std::abs(z - w);
                match = w;
            }
        }
        if (nearest == HUGE_VAL) continue;
        largest = std::max(largest, match == 0.0 ? nearest : nearest / std::abs(match));
    }
    return largest;
}

}  // namespace kaldex
