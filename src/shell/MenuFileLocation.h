#pragma once
// Where the menu file is read from: the current directory first, as the program always did; then
// the copy beside the executable, which the build tree keeps, so a program started from the
// build runs from any directory; then the copy installed with the program.

#include <string>
#include <vector>

namespace kaldex {

inline constexpr const char* kMenuFileName = "KALDMENU.DAT";

// The first of MenuFileCandidates that exists, for the running executable; else "KALDMENU.DAT",
// so that the failure names the file the user expects.
std::string MenuFilePath();

// The places looked at, in order, for an executable at the given path (empty when unknown):
// "KALDMENU.DAT", the file beside the executable, the installed copy in share/kaldex/ of the
// installation the executable belongs to.
std::vector<std::string> MenuFileCandidates(const std::string& executable);

}  // namespace kaldex
