#pragma once
// Whether the user has work to lose: the user locations are compared with the copy taken at the
// last save or load, so no screen has to remember to mark its changes. Root lists and the work
// locations 11 to 13 do not count, and a location copied onto itself changes nothing.

namespace kaldex {

struct Kaldex;

// True when a coefficient, degree or tag of locations 0 to 10 differs from the last save or load.
bool ChangedSinceSaveOrLoad(const Kaldex& kaldex);

// Takes the copy that later comparisons start from: called after a save, a load or a rescue save.
void NoteSavedOrLoaded(Kaldex& kaldex);

}  // namespace kaldex
