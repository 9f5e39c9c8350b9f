// The entry of kaldex-roots.so: the table of what the rest of the program calls in it.

#include <flint/flint.h>

#include "roots/CertifiedRoots.h"
#include "roots/DeMoivre.h"
#include "roots/DecimalRounding.h"
#include "roots/ExactPolynomial.h"
#include "roots/Factorisation.h"
#include "roots/FlintOwned.h"
#include "roots/RationalRoots.h"
#include "roots/RealRoots.h"
#include "roots/RootDistance.h"
#include "roots/RootFinderLibrary.h"
#include "roots/RootFormulas.h"
#include "roots/ValuesInBalls.h"

#ifndef KALDEX_VERSION
// The loader compares this text with its own KALDEX_VERSION and refuses the part when they differ,
// so both need the same definition.
#define KALDEX_VERSION ""
#endif

namespace kaldex {

namespace {

RoundedDecimal RoundedInteger(const std::string& digits) {
    Integer value, one;
    // RoundedQuotient takes a fraction, so the integer is put over 1: "250" is rounded as 250/1.
    fmpz_one(one);
    SetFromDecimal(value, digits);
    return RoundedQuotient(value, one);
}

CertifiedRootList CertifiedRootsOf(std::span<const double> coefficients,
                                   std::span<const mpq_class> kept) {
    return FindCertifiedRoots(coefficients, kept);
}

// The exact polynomial is rebuilt on each call, as the table passes only plain values; list must
// come from the same coefficients and kept.
RootDistance DistanceToNearestRootOf(std::span<const double> coefficients,
                                     std::span<const mpq_class> kept, const CertifiedRootList& list,
                                     std::complex<double> x) {
    return DistanceToNearestRoot(ExactPolynomialOf(coefficients, kept), list, x);
}

// The initialisers must follow the struct's order of declaration, and a function left out stays
// nullptr, which the loader's check of size and version does not notice.
const RootFinderLibrary kTable{
    .size = sizeof(RootFinderLibrary),
    .version = KALDEX_VERSION,
    .findCertifiedRoots = CertifiedRootsOf,
    .certifiedRootText = CertifiedRootText,
    .findRationalRoots = FindRationalRoots,
    .solveByFormula = SolveByFormula,
    .largestFormulaDifference = LargestRelativeDifference,
    .distanceToNearestRoot = DistanceToNearestRootOf,
    .solveByDeMoivre = SolveByDeMoivre,
    .roundedInteger = RoundedInteger,
    .realRoots = RealRoots,
    .turningPoints = TurningPoints,
    .valuesInBalls = ValuesInBalls,
    .dotPositionsInBalls = DotPositionsInBalls,
    .factorOverRationals = FactorOverRationals,
    .releaseThreadCaches = flint_cleanup,
};

}  // namespace

}  // namespace kaldex

// C linkage keeps the name unmangled for the loader's dlsym; its cast is unchecked, so name and
// signature must change in both places together.
extern "C" const kaldex::RootFinderLibrary* kaldex_root_finder() {
    return &kaldex::kTable;
}
