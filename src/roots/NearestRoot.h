#pragma once
// How far a point is from the nearest root of a root list, as the root finder measures it
// (RootDistance.h): a plain value the screens show.

#include "roots/RoundedDecimal.h"

namespace kaldex {

struct RootDistance {
    int root = -1;            // the nearest root's place in the list; -1 for an empty list
    RoundedDecimal distance;  // |x - r|
    // |x - r| at most 4 ulp(max(|Re r|, |Im r|)), or |x| at most 4 times 2^-1074 for r = 0;
    // never for a root of a list that is not certified.
    bool withinFourUnits = false;
};

}  // namespace kaldex
