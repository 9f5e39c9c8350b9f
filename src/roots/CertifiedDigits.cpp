// The digits of a proven root: each part of its ball rounded to 16 digits, or the one rounding
// boundary the ball holds, and the nearest doubles.

#include <cfloat>
#include <cmath>

#include "roots/CertifiedRootStages.h"
#include "roots/DecimalRounding.h"

namespace kaldex {

RoundedDecimal RoundedRational(const fmpq_t value) {
    return RoundedQuotient(fmpq_numref(value), fmpq_denref(value));
}

RoundedDecimal Magnitude(RoundedDecimal value) {
    value.negative = false;
    return value;
}

PartDigits DigitsOf(const arb_t part, fmpq_t boundary) {
    PartDigits out;
    if (arb_contains_zero(part)) {
        fmpq_zero(boundary);
        out.hasBoundary = true;
        return out;
    }
    Float low, high;
    arb_get_lbound_arf(low, part, ARF_PREC_EXACT);
    arb_get_ubound_arf(high, part, ARF_PREC_EXACT);
    const RoundedDecimal lowText = RoundedFloat(low);
    const RoundedDecimal highText = RoundedFloat(high);
    if (lowText == highText) {
        out.text = lowText;
        return out;
    }
    // The end point nearer to 0 and the boundary just beyond its rounding.
    const bool negative = lowText.negative;
    const RoundedDecimal& inner = negative ? highText : lowText;
    const RoundedDecimal& outer = negative ? lowText : highText;
    UpperBoundary(inner, fmpq_numref(boundary), fmpq_denref(boundary));
    fmpq_canonicalise(boundary);
    if (RoundedRational(boundary) == Magnitude(outer)) {
        if (negative) fmpq_neg(boundary, boundary);
        out.hasBoundary = true;
    }
    return out;
}

NearestDouble NearestOf(const arf_t value) {
    if (arf_is_zero(value)) return {};
    if (arf_cmpabs_2exp_si(value, 1024) >= 0) return {0.0, false};
    const double d = arf_get_d(value, ARF_RND_NEAR);
    if (!std::isfinite(d) || std::fabs(d) < DBL_MIN) return {0.0, false};
    return {d, true};
}

NearestDouble NearestOf(const fmpq_t value) {
    Float a;
    arf_fmpz_div_fmpz(a, fmpq_numref(value), fmpq_denref(value), 256, ARF_RND_NEAR);
    return NearestOf(a);
}

}  // namespace kaldex
