#pragma once
// The utilities menu: the input menu, copying, display, saving, loading, export and clearing.

#include <filesystem>

namespace kaldex {

struct Kaldex;

// Runs the menu until Esc; save files and export files live in the given directory.
void UtilitiesMenu(Kaldex& kaldex, const std::filesystem::path& directory = ".");

}  // namespace kaldex
