#pragma once
// Where the menu file is read from: the current directory first, as the program always did, and
// otherwise the copy installed with the program, so an installed kaldex starts from anywhere.

#include <string>

namespace kaldex {

inline constexpr const char* kMenuFileName = "KALDMENU.DAT";

// "KALDMENU.DAT" when the current directory has it; else the installed copy (share/kaldex/ of the
// installation the executable belongs to) when that exists; else "KALDMENU.DAT" again, so that
// the failure names the file the user expects.
std::string MenuFilePath();

// The installed copy for an executable at the given path.
std::string InstalledMenuFile(const std::string& executable);

}  // namespace kaldex
