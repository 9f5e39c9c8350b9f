#pragma once
// The root list of one location written at the cursor, each root's multiplicity in a column
// after the longest root text; a listing longer than the window pauses and goes on at its top.

namespace kaldex {

struct Kaldex;

// Writes the root lines of the location at the cursor.
void ShowRootList(Kaldex& kaldex, int location);

}  // namespace kaldex
