#pragma once
// The real roots of an integer polynomial, each as the double nearest it, for a graph: isolated
// by Descartes' rule of signs on halved intervals in exact integer arithmetic, then narrowed by
// Newton's method inside the isolating interval, every sign proven by ball arithmetic (or
// exactly), until the interval rounds to one double. No complex root is sought, so this is much
// less work than the certified list, whatever the polynomial's conditioning.

#include <optional>
#include <vector>

#include "roots/FlintOwned.h"

namespace kaldex {

// The real roots of the square-free f (f(0) != 0) whose nearest doubles are finite and normal,
// ascending; a root within [skipLow, skipHigh] may be left out. Roots closer together than a
// double can tell apart are listed at their shared double (which may come twice); a complex
// pair that lies within such a step of the real axis is left out where the exact number of real
// roots shows it holds none, else listed too: a root is never lost. Nothing when the bound on
// the work is reached (clusters far below a double's step at extreme sizes).
std::optional<std::vector<double>> NearestRealRoots(const fmpz_poly_t f, double skipLow,
                                                    double skipHigh);

}  // namespace kaldex
