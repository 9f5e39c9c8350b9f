#pragma once
// The root finder's exact and ball arithmetic (FLINT, Arb and what they bring: NTL, gf2x, MPFR)
// is a part of the program of its own, kaldex-roots.so, loaded the first time a root, a graph's
// marks or a factorisation is wanted: starting, typing, the arithmetic and evaluation never map
// those libraries. The rest of the program reaches that part only through this table of
// functions on plain values (doubles, GMP's rationals, texts, the result structs), which the
// part hands over once loaded (RootFinderModule.cpp fills it in). Where a function takes
// `kept`, those are the exact values a location keeps beside its doubles (none: the doubles'
// shortest decimals).
//
// A function the rest of the program needs from the part: its pointer here, its entry in the
// table in RootFinderModule.cpp, and its source file listed in RootFinderModule.txt.

#include <gmpxx.h>

#include <complex>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "roots/CertifiedRoots.h"
#include "roots/DeMoivre.h"
#include "roots/Factorisation.h"
#include "roots/NearestRoot.h"
#include "roots/RationalRoots.h"
#include "roots/RootFormulas.h"
#include "roots/ValuesInBalls.h"
#include "store/RunTimeError.h"

namespace kaldex {

struct RootFinderLibrary {
    // sizeof(RootFinderLibrary) where the part was built: a part built from other sources is
    // refused rather than called.
    std::size_t size = 0;
    const char* version = "";

    CertifiedRootList (*findCertifiedRoots)(std::span<const double> coefficients,
                                            std::span<const mpq_class> kept) = nullptr;
    std::string (*certifiedRootText)(const CertifiedRoot& root) = nullptr;
    RationalRootResult (*findRationalRoots)(std::span<const double> coefficients,
                                            std::span<const mpq_class> kept) = nullptr;
    FormulaResult (*solveByFormula)(std::span<const double> coefficients,
                                    std::span<const mpq_class> kept) = nullptr;
    double (*largestFormulaDifference)(const std::vector<FormulaRoot>& roots,
                                       const CertifiedRootList& certified) = nullptr;
    // How far x is from the nearest root of the list, which is the polynomial's certified one.
    RootDistance (*distanceToNearestRoot)(std::span<const double> coefficients,
                                          std::span<const mpq_class> kept,
                                          const CertifiedRootList& list,
                                          std::complex<double> x) = nullptr;
    DeMoivreResult (*solveByDeMoivre)(std::span<const double> coefficients,
                                      std::span<const mpq_class> kept) = nullptr;
    // A decimal integer of any length rounded to 16 digits.
    RoundedDecimal (*roundedInteger)(const std::string& digits) = nullptr;
    std::vector<double> (*realRoots)(std::span<const double> coefficients,
                                     std::span<const mpq_class> kept) = nullptr;
    std::vector<double> (*turningPoints)(std::span<const double> coefficients, double low,
                                         double high, std::span<const mpq_class> kept) = nullptr;
    // The graph's values and dot positions by ball arithmetic, where doubles cannot place them.
    std::vector<BoundedValue> (*valuesInBalls)(std::span<const double> coefficients,
                                               std::span<const double> xs,
                                               std::span<const mpq_class> kept) = nullptr;
    std::vector<double> (*dotPositionsInBalls)(std::span<const double> coefficients,
                                               std::span<const double> xs, const DotScale& scale,
                                               std::span<const mpq_class> kept) = nullptr;
    Factorisation (*factorOverRationals)(std::span<const double> coefficients,
                                         std::span<const mpq_class> kept) = nullptr;
    // Frees what the libraries keep for the calling thread; for a thread about to end.
    void (*releaseThreadCaches)() = nullptr;
};

// The part could not be loaded: a screen's operation ends with these words as after any
// run-time failure (a file not found, as far as its number goes).
class RootFinderUnavailable : public RunTimeError {
  public:
    explicit RootFinderUnavailable(const std::string& reason)
        : RunTimeError(kErrorFileNotFound, "The root finder could not be loaded: " + reason + "."),
          reason_(reason) {}
    // Why, as dlopen or the check of the table said it.
    const std::string& Reason() const { return reason_; }

  private:
    std::string reason_;
};

// The table, the part loaded on the first call (on any thread, once); throws
// RootFinderUnavailable when it cannot be, on that call and every later one.
const RootFinderLibrary& RootFinder();

// The table when the part has been loaded already, else nullptr: for clean-ups that must not
// load it.
const RootFinderLibrary* LoadedRootFinder();

// The file loaded: KALDEX_ROOT_FINDER when set, else kaldex-roots.so beside the program, else
// the one installed with it.
std::string RootFinderPath();

}  // namespace kaldex
