#include "files/RescueSave.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>

#include "console/SignalHandling.h"
#include "files/FileAccess.h"
#include "files/SaveFile.h"
#include "store/LocationCopy.h"
#include "ui/Kaldex.h"
#include "ui/UnsavedChanges.h"

namespace kaldex {

namespace {

// The full path of a place or file, for the user to find it; empty when the current directory
// has no name any more (it has been removed).
std::filesystem::path FullPath(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error).lexically_normal();
    if (error) return {};
    if (!full.has_filename() && full.has_parent_path()) full = full.parent_path();
    return full;
}

std::string PlaceName(const std::filesystem::path& place) {
    const std::filesystem::path full = FullPath(place);
    return full.empty() ? "the current directory" : full.string();
}

// Whether a place is one of those before it (the home directory may be the current one).
bool TriedBefore(const std::vector<std::filesystem::path>& places, std::size_t index) {
    const std::filesystem::path full = FullPath(places[index]);
    for (std::size_t k = 0; k < index; ++k) {
        std::error_code error;
        if (std::filesystem::equivalent(places[k], places[index], error)) return true;
        if (!full.empty() && FullPath(places[k]) == full) return true;
    }
    return false;
}

// Writes the text under the lowest free number of the directory: 0 and the name, or the errno of
// the failure (EEXIST when every number is taken).
int WriteUnderFreeNumber(const std::filesystem::path& directory, const std::string& text,
                         std::string& name) {
    const std::vector<bool> used = UsedSaveNumbers(directory);
    int error = EEXIST;
    for (int number = 0; number <= 9999 && error == EEXIST; ++number) {
        if (used[static_cast<std::size_t>(number)]) continue;
        name = NumberedFileName("SAVE", number, ".KLD");
        error = WriteNewFile(directory, name, text);
    }
    return error;
}

}  // namespace

std::vector<std::filesystem::path> RescuePlaces(const char* home, const char* temporary) {
    std::vector<std::filesystem::path> places = {"."};
    if (home != nullptr && *home != '\0') places.emplace_back(home);
    places.emplace_back(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp");
    return places;
}

namespace {

// The store a rescue file is to hold, null when there is nothing to save. An entry under way has
// its location as the entry has left it. Nothing is saved when that is what the last save or
// load wrote or read: an entry opened and not touched loses nothing.
std::unique_ptr<PolynomialStore> RescuedStore(const Kaldex& kaldex) {
    const std::optional<LocationCopy>& entry = kaldex.entryInProgress;
    if (!entry && !ChangedSinceSaveOrLoad(kaldex)) return nullptr;
    auto rescued = std::make_unique<PolynomialStore>(kaldex.store);
    if (entry) RestoreLocation(*rescued, *entry);
    if (LocationList(*rescued).empty()) return nullptr;
    if (SameUserLocations(*rescued, kaldex.savedOrLoaded)) return nullptr;
    return rescued;
}

}  // namespace

void PrepareCrashRescue(const Kaldex& kaldex, const std::vector<std::filesystem::path>& places,
                        CrashRescueState& state) {
    // Most keys change nothing: with no entry under way, the store itself is what was prepared.
    if (state.prepared && !kaldex.entryInProgress && SameUserLocations(kaldex.store, state.holds) &&
        ChangedSinceSaveOrLoad(kaldex)) {
        return;
    }
    const std::unique_ptr<PolynomialStore> rescued = RescuedStore(kaldex);
    if (rescued == nullptr) {
        if (state.prepared) SetCrashRescue("", {});
        state.prepared = false;
        return;
    }
    // The text is made again only when what it holds has changed.
    if (state.prepared && SameUserLocations(*rescued, state.holds)) return;
    std::vector<std::string> fullPaths;
    for (const std::filesystem::path& place : places) {
        const std::filesystem::path full = FullPath(place);
        fullPaths.push_back(full.empty() ? place.string() : full.string());
    }
    // The lines of a location that has not changed since the last text are used again.
    const UserLocationContents holds = CopyUserLocations(*rescued);
    const auto locationText = [&](int location) {
        const auto k = static_cast<std::size_t>(location);
        if (!state.prepared || state.holds.degrees[k] != holds.degrees[k] ||
            state.holds.tags[k] != holds.tags[k] ||
            std::memcmp(state.holds.coefficients[k].data(), holds.coefficients[k].data(),
                        sizeof holds.coefficients[k]) != 0 ||
            state.lines[k].empty()) {
            state.lines[k] = SavedLocationText(*rescued, location);
        }
        return state.lines[k];
    };
    SetCrashRescue(SaveFileText(*rescued, locationText), fullPaths);
    state.holds = holds;
    state.prepared = true;
}

std::string RescueSave(Kaldex& kaldex, const std::vector<std::filesystem::path>& places) {
    const std::unique_ptr<PolynomialStore> rescued = RescuedStore(kaldex);
    if (rescued == nullptr) return "";
    const std::string text = SaveFileText(*rescued);
    std::string reasons;
    for (std::size_t k = 0; k < places.size(); ++k) {
        if (TriedBefore(places, k)) continue;
        std::string name;
        const int error = WriteUnderFreeNumber(places[k], text, name);
        if (error == 0) {
            NoteSavedOrLoaded(kaldex);
            return "Your unsaved polynomials have been saved in the file " +
                   PlaceName(places[k] / name) + ".";
        }
        if (!reasons.empty()) reasons += "; ";
        reasons += PlaceName(places[k]) + ": " +
                   (error == EEXIST ? "no save file number is free" : FileErrorText(error));
    }
    return "Your unsaved polynomials could not be saved (" + reasons + ").";
}

}  // namespace kaldex
