#pragma once
// The complete list of roots of a stored polynomial, each with its exact multiplicity and with
// texts whose every digit is proven: the polynomial the user means (ExactPolynomial) is split
// into square-free factors by exact integer arithmetic, the factor's exponent giving the
// multiplicity, and the roots of each factor are isolated by discs proven in double arithmetic
// with a bound on every rounding error (RootInclusion) or, where that proof fails, by Arb's ball
// arithmetic, refined until each part rounds to one 16-digit text. The work is bounded; where the
// bound is reached the best approximations are kept and marked as not certified, and a root is
// shown as real only where it is proven real.

#include <gmpxx.h>

#include <span>
#include <string>
#include <vector>

#include "roots/RoundedDecimal.h"

namespace kaldex {

struct ExactPolynomial;

struct CertifiedRoot {
    RoundedDecimal real;
    RoundedDecimal imaginary;  // "0" for a real root
    // The nearest doubles; fitsDouble is false when a part is beyond the range of a double or
    // below its normal range (1D-600), where the double would not stand for the root.
    double realValue = 0.0;
    double imaginaryValue = 0.0;
    bool fitsDouble = true;
    bool realFitsDouble = true;  // the real part alone
    int multiplicity = 1;
    bool certified = true;  // false: the bound was reached, the digits are the best approximation
    // Not proven real and so shown with its approximate imaginary part, but the approximation
    // of one of the real roots (whose number is exact): a graph marks it.
    bool likelyReal = false;
};

struct CertifiedRootList {
    int degree = -1;  // the real degree of the polynomial
    // Zero roots first, then real roots ascending, then complex pairs by real part, each pair
    // with the positive imaginary part first.
    std::vector<CertifiedRoot> roots;
    bool certified = true;  // every root certified
};

// Whether a root of the list is real (its imaginary part's digits are 0).
inline bool IsReal(const CertifiedRoot& root) {
    return root.imaginary.digits == "0";
}

// How the balls around the roots of a factor are proven. Doubles with a proven bound on their
// rounding errors are tried first and ball arithmetic settles what they leave (the default, and
// several times faster); the other two are for comparing the proofs: balls alone, or doubles
// alone, where a factor that the doubles cannot prove is left as not certified.
enum class RootProof { DoublesFirst, BallsOnly, DoublesOnly };

// Coefficients from power 0 upwards (as many as the nominal degree plus one).
CertifiedRootList FindCertifiedRoots(std::span<const double> coefficients,
                                     std::span<const mpq_class> kept = {});
CertifiedRootList FindCertifiedRoots(const ExactPolynomial& polynomial,
                                     RootProof proof = RootProof::DoublesFirst);

// The root list form: "x = 1 + 5i", "x = - 2i", "x = 0", "x = 1D-600".
std::string CertifiedRootText(const CertifiedRoot& root);

}  // namespace kaldex
