#pragma once
// The export screen: every user location in use as one quoted line of algebraic text in a new
// numbered text file (EXPTnnnn.TXT), never replacing an existing file; root lists are shown on
// the screen only.

#include <filesystem>

namespace kaldex {

struct Kaldex;

void ExportPolynomials(Kaldex& kaldex, const std::filesystem::path& directory = ".");

}  // namespace kaldex
