#pragma once
// The root list of one location written at the cursor, each root's multiplicity in a column
// after the longest root text; a listing longer than the window pauses and goes on at its top.
// The root finder lists what it finds in the same form.

#include <string>
#include <vector>

namespace kaldex {

struct Kaldex;

// Writes the root lines of the location at the cursor.
void ShowRootList(Kaldex& kaldex, int location);

// The root list of a location under whatever polynomial it holds now, as a listing of the store
// shows it: a line before the list says when the list belongs to an earlier polynomial there.
// Nothing when the location has no list.
void ShowStoredRootList(Kaldex& kaldex, int location);

// One line of a root listing: "x = 1 + 5i", the multiplicity, and what may follow it.
struct RootLine {
    std::string text;
    int multiplicity = 1;
    std::string note;
};

// The lines as a root list shows them: each text padded to the longest, then ", M =" and the
// multiplicity printed as a number (a blank before and after it), then the note.
std::vector<std::string> RootLineTexts(const std::vector<RootLine>& lines);

// Writes the lines at the cursor in the form of a location's root list.
void ShowRootLines(Kaldex& kaldex, const std::vector<RootLine>& lines);

}  // namespace kaldex
