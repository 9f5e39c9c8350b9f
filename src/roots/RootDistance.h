#pragma once
// How far a point is from the nearest root of a polynomial's root list, and whether it lies
// within four units in the last place of that root: what Newton's method in doubles is measured
// against. The distance is taken to the root itself, refined in ball arithmetic far beyond its
// 16 digits where the list is certified, so that even a distance of a fraction of a unit in the
// last place has its digits right. The closed forms' roots get their digits the same way.

#include <complex>

#include "roots/CertifiedRoots.h"
#include "roots/DecimalRounding.h"
#include "roots/ExactPolynomial.h"
#include "roots/NearestRoot.h"
#include "roots/RootFormulas.h"

namespace kaldex {

// The list is that of the polynomial, from FindCertifiedRoots.
RootDistance DistanceToNearestRoot(const ExactPolynomial& polynomial, const CertifiedRootList& list,
                                   std::complex<double> x);

// Newton's steps in ball arithmetic on the square-free integer polynomial f from z, each new
// midpoint kept whole at the precision prec, until a step is below 2^(-prec/2) of the root (or
// the derivative's ball holds 0); with real set, z stays on the real axis.
void RefineRootOf(const fmpz_poly_struct* f, acb_t z, bool real, slong prec);

// The 16 digits of the root of the square-free f nearest root.value, a double good to a few
// units in its last place: refined from it by RefineRootOf, where the midpoint is good to far
// more than 16 digits, then each part rounded once. A part the double has as 0 stays 0 where the
// steps leave no more than rounding in it; a negative imaginary part is refined as its conjugate.
void SetRefinedDigits(FormulaRoot& root, const fmpz_poly_struct* f);

}  // namespace kaldex
