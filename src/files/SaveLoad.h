#pragma once
// The saving and loading screens of the utilities menu, and the questions and tests they share
// with the export: the file number question and the existence test. Every routine works in the
// directory it is given, the current one unless a test says otherwise.

#include <filesystem>
#include <string>
#include <string_view>

namespace kaldex {

struct Kaldex;

// The file number, 0 to 9999: the prompt line and "(0000-9999)-->" until the answer is a valid
// whole number. With redrawTitle the title and subtitle are drawn before every attempt.
int AskFileNumber(Kaldex& kaldex, std::string_view prompt, bool redrawTitle,
                  std::string_view subtitle);

// Whether the directory holds the file, in any case of its name; records "file not found" in
// LastFileError when it does not.
bool FileExists(Kaldex& kaldex, std::string_view name,
                const std::filesystem::path& directory = ".");

// The save files of the directory, one line each with name, size and date, in light grey on
// black, a page at a time ("-- More --" waits for a key; Esc or q ends the listing).
void ShowSaveFileListing(Kaldex& kaldex, const std::filesystem::path& directory = ".");

// True when no user location holds a polynomial, after saying so under the screen's title: there
// is nothing to save or export.
bool ShowNothingToWrite(Kaldex& kaldex, std::string_view subtitle);

// Writes every user location in use to a new save file; an existing file is never replaced.
void SavePolynomials(Kaldex& kaldex, const std::filesystem::path& directory = ".");

// Replaces the whole store by a save file, after the overwrite question when the store holds
// polynomials. A file that is missing, unreadable or not a valid save file leaves the store
// exactly as it was.
void LoadPolynomials(Kaldex& kaldex, const std::filesystem::path& directory = ".");

}  // namespace kaldex
