#pragma once
// What an abnormal end does for the user's work: when the user locations hold changes made since
// the last save or load, they are written as a save file under the lowest number that is still
// free, so that no polynomial is lost with the program.

#include <filesystem>
#include <string>

namespace kaldex {

struct Kaldex;

// Writes the rescue file and returns the line that names it (or says why it could not be
// written); "" when there was nothing unsaved.
std::string RescueSave(Kaldex& kaldex, const std::filesystem::path& directory = ".");

}  // namespace kaldex
