/*
 * Compares user locations with kaldex.savedOrLoaded; unless NoteSavedOrLoaded refreshes that copy,
 * the comparison keeps its old baseline.
 */
#include "ui/UnsavedChanges.h"

#include "ui/Kaldex.h"

namespace kaldex {

bool ChangedSinceSaveOrLoad(const Kaldex& kaldex) {
    return !SameUserLocations(kaldex.store, kaldex.savedOrLoaded);
}

void NoteSavedOrLoaded(Kaldex& kaldex) {
    kaldex.savedOrLoaded = CopyUserLocations(kaldex.store);
}

}  // namespace kaldex
