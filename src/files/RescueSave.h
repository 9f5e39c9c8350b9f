#pragma once
// What an abnormal end does for the user's work: when the user locations hold changes made since
// the last save or load, they are written as a save file under the lowest number that is still
// free, so that no polynomial is lost with the program. An entry under way has its location
// saved as the entry has left it; what the last save or load wrote or read is not written again.
// When one place cannot take the file (read-only, full, gone), the next one is tried.

#include <filesystem>
#include <string>
#include <vector>

namespace kaldex {

struct Kaldex;

// Where a rescue file may go, in order: the current directory, the home directory (when `home`
// names one), the temporary directory (`temporary`, or /tmp when that names none).
std::vector<std::filesystem::path> RescuePlaces(const char* home, const char* temporary);

// Writes the rescue file into the first of the places that takes it and returns the line that
// gives its full path, or says that it could not be written anywhere and why; "" when there was
// nothing unsaved.
std::string RescueSave(Kaldex& kaldex, const std::vector<std::filesystem::path>& places);

}  // namespace kaldex
