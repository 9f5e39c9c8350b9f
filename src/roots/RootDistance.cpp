#include "roots/RootDistance.h"

#include <acb.h>
#include <arb_fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

#include <cmath>
#include <cstdlib>

#include "roots/FlintOwned.h"

namespace kaldex {

namespace {

// Newton's method stops here at the latest; from 16 digits it needs three or four steps.
constexpr int kRefineSteps = 16;
// Bits of working precision beyond the coefficients' own.
constexpr slong kExtraBits = 256;
// Enough for the 16 digits of a root as a ball, and for the distances between them.
constexpr slong kListPrecision = 128;

// log2 of the larger part of a ball's midpoint, rounded up; very low for 0.
slong MidpointBits(const acb_t z) {
    return std::max(arf_abs_bound_lt_2exp_si(arb_midref(acb_realref(z))),
                    arf_abs_bound_lt_2exp_si(arb_midref(acb_imagref(z))));
}

// d1.d2d3... times ten to its exponent.
void SetDecimal(arb_t out, const RoundedDecimal& value) {
    Integer digits;
    SetFromDecimal(digits, value.digits);
    if (value.negative) fmpz_neg(digits, digits);
    arb_set_fmpz(out, digits);
    const long power = value.exponent - static_cast<long>(value.digits.size()) + 1;
    Ball ten;
    arb_set_ui(ten, 10);
    arb_pow_ui(ten, ten, static_cast<ulong>(std::labs(power)), kListPrecision);
    if (power >= 0)
        arb_mul(out, out, ten, kListPrecision);
    else
        arb_div(out, out, ten, kListPrecision);
}

// The square-free factor of the polynomial whose roots have the multiplicity.
const fmpz_poly_struct* FactorOfMultiplicity(const PolynomialFactors& factors, int multiplicity) {
    for (slong k = 0; k < factors->num; ++k)
        if (factors->exp[k] == multiplicity) return factors->p + k;
    return nullptr;
}

// Whether |distance| <= 4 ulp(max(|Re r|, |Im r|)) for the root r: where the balls cannot tell
// (x exactly four units away), their midpoints decide.
bool WithinFourUnits(const arb_t distance, const acb_t r) {
    // ulp(v) = 2^(floor(log2 v) - 52) for a normal v, 2^-1074 below.
    slong unit = -1074;
    if (!acb_is_zero(r)) unit = std::max<slong>(MidpointBits(r) - 1 - 52, -1074);
    Ball bound;
    arb_one(bound);
    arb_mul_2exp_si(bound, bound, unit + 2);
    if (arb_le(distance, bound)) return true;
    if (arb_gt(distance, bound)) return false;
    return arf_cmp(arb_midref(distance), arb_midref(bound)) <= 0;
}

}  // namespace

void RefineRootOf(const fmpz_poly_struct* f, acb_t z, bool real, slong prec) {
    IntegerPolynomial derivative;
    fmpz_poly_derivative(derivative, f);
    ComplexBall value, slope;
    for (int step = 0; step < kRefineSteps; ++step) {
        arb_fmpz_poly_evaluate_acb(value, f, z, prec);
        arb_fmpz_poly_evaluate_acb(slope, derivative, z, prec);
        if (acb_contains_zero(slope)) break;
        acb_div(value, value, slope, prec);
        acb_get_mid(value, value);
        acb_sub(z, z, value, prec);
        acb_get_mid(z, z);
        if (real) arb_zero(acb_imagref(z));
        if (acb_is_zero(value) || MidpointBits(value) < MidpointBits(z) - prec / 2) break;
    }
}

void SetRefinedDigits(FormulaRoot& root, const fmpz_poly_struct* f) {
    const slong prec = kExtraBits + 2 * std::labs(fmpz_poly_max_bits(f));
    ComplexBall z;
    acb_set_d_d(z, root.value.real(), std::fabs(root.value.imag()));
    RefineRootOf(f, z, root.value.imag() == 0.0, prec);
    if (root.value.real() == 0.0 &&
        arf_abs_bound_lt_2exp_si(arb_midref(acb_realref(z))) < MidpointBits(z) - prec / 2)
        arb_zero(acb_realref(z));
    root.real = RoundedFloat(arb_midref(acb_realref(z)));
    root.imaginary = RoundedFloat(arb_midref(acb_imagref(z)));
    root.imaginary.negative = root.value.imag() < 0.0 && root.imaginary.digits != "0";
}

RootDistance DistanceToNearestRoot(const ExactPolynomial& polynomial, const CertifiedRootList& list,
                                   std::complex<double> x) {
    RootDistance out;
    ComplexBall point, root, nearestRoot, difference;
    Ball distance, nearest;
    acb_set_d_d(point, x.real(), x.imag());
    for (std::size_t i = 0; i < list.roots.size(); ++i) {
        SetDecimal(acb_realref(root), list.roots[i].real);
        SetDecimal(acb_imagref(root), list.roots[i].imaginary);
        acb_sub(difference, point, root, kListPrecision);
        acb_abs(distance, difference, kListPrecision);
        if (out.root < 0 || arf_cmp(arb_midref(distance), arb_midref(nearest)) < 0) {
            out.root = static_cast<int>(i);
            arb_set(nearest, distance);
            acb_set(nearestRoot, root);
        }
    }
    if (out.root < 0) return out;
    const CertifiedRoot& r = list.roots[static_cast<std::size_t>(out.root)];
    // The root 0 is exact; any other certified root is refined on its square-free factor.
    if (list.certified && !acb_is_zero(nearestRoot)) {
        PolynomialFactors factors;
        fmpz_poly_factor_squarefree(factors, polynomial.polynomial);
        if (const fmpz_poly_struct* f = FactorOfMultiplicity(factors, r.multiplicity)) {
            const slong prec = kExtraBits + 2 * std::labs(fmpz_poly_max_bits(f)) +
                               std::labs(MidpointBits(nearestRoot));
            acb_get_mid(nearestRoot, nearestRoot);
            RefineRootOf(f, nearestRoot, IsReal(r), prec);
            acb_sub(difference, point, nearestRoot, prec);
            acb_abs(nearest, difference, prec);
        }
    }
    out.distance = RoundedFloat(arb_midref(nearest));
    out.withinFourUnits = list.certified && WithinFourUnits(nearest, nearestRoot);
    return out;
}

}  // namespace kaldex
