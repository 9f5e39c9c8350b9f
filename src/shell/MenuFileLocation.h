#pragma once
// Where the menu file is read from: the current directory first, as the program always did; then
// the copy beside the executable, which the build tree keeps, so a program started from the
// build runs from any directory; then the copy installed with the program.

#include <string>
#include <vector>

namespace kaldex {

inline constexpr const char* kMenuFileName = "KALDMENU.DAT";

// The path of the running executable, empty when the system does not tell.
std::string RunningExecutable();

// The first of MenuFileCandidates that exists, for the running executable; else "KALDMENU.DAT",
// so that the failure names the file the user expects.
std::string MenuFilePath();

// The places looked at, in order, for an executable at the given path (empty when unknown):
// "KALDMENU.DAT", the file beside the executable, the installed copy in share/kaldex/ of the
// installation the executable belongs to.
std::vector<std::string> MenuFileCandidates(const std::string& executable);

// The line that ends the start when the menu file at `path` cannot be read for `reason`. A file
// found nowhere is said to be so together with the directories looked in, "." first, so that the
// user knows where to put one.
std::string MenuFileFailure(const std::string& path, const std::string& reason,
                            const std::string& executable);

}  // namespace kaldex
