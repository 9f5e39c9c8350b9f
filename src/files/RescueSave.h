#pragma once
// What an abnormal end does for the user's work: when the user locations hold changes made since
// the last save or load, they are written as a save file under the lowest number that is still
// free, so that no polynomial is lost with the program. An entry under way has its location
// saved as the entry has left it; what the last save or load wrote or read is not written again.
// When one place cannot take the file (read-only, full, gone), the next one is tried.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "store/PolynomialStore.h"

namespace kaldex {

struct Kaldex;

// Where a rescue file may go, in order: the current directory, the home directory (when `home`
// names one), the temporary directory (`temporary`, or /tmp when that names none).
std::vector<std::filesystem::path> RescuePlaces(const char* home, const char* temporary);

// What the crash handler has been given to save: whether anything, and what it holds.
struct CrashRescueState {
    bool prepared = false;
    UserLocationContents holds;
    std::array<std::string, kUserLocationCount> lines;  // each location's lines in the text
};

// Brings the rescue file a crash handler writes up to date with what RescueSave would write now
// (nothing, when nothing would be lost), for the places given; called between operations, it
// makes the text again only when what it holds has changed.
void PrepareCrashRescue(const Kaldex& kaldex, const std::vector<std::filesystem::path>& places,
                        CrashRescueState& state);

// Writes the rescue file into the first of the places that takes it and returns the line that
// gives its full path, or says that it could not be written anywhere and why; "" when there was
// nothing unsaved.
std::string RescueSave(Kaldex& kaldex, const std::vector<std::filesystem::path>& places);

}  // namespace kaldex
