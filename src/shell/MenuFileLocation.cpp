/*
 * Finds the menu file by trying a short list of places in order, and words the failure when it
 * cannot be read. MenuFilePath and MenuFileFailure both build on MenuFileCandidates, so the places
 * searched and the places reported stay the same.
 */
#include "shell/MenuFileLocation.h"

#include <filesystem>
#include <system_error>

#include "ui/MenuSelector.h"

#ifndef KALDEX_SHARE_FROM_BIN
#define KALDEX_SHARE_FROM_BIN "../share/kaldex"
#endif

namespace kaldex {

std::vector<std::string> MenuFileCandidates(const std::string& executable) {
    std::vector<std::string> candidates{kMenuFileName};
    if (executable.empty()) return candidates;
    const std::filesystem::path bin = std::filesystem::path(executable).parent_path();
    // Normalising works on the text alone: for /usr/bin/kaldex the next entry becomes
    // /usr/share/kaldex/KALDMENU.DAT, with no ".." left to show the user.
    candidates.push_back((bin / kMenuFileName).lexically_normal().string());
    candidates.push_back((bin / KALDEX_SHARE_FROM_BIN / kMenuFileName).lexically_normal().string());
    return candidates;
}

std::string RunningExecutable() {
    std::error_code error;
    std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) self.clear();
    return self;
}

std::string MenuFilePath() {
    std::error_code error;
    for (const std::string& candidate : MenuFileCandidates(RunningExecutable())) {
        // With an error code, a place that cannot be examined counts as absent instead of
        // throwing.
        if (std::filesystem::exists(candidate, error)) return candidate;
    }
    return kMenuFileName;
}

std::string MenuFileFailure(const std::string& path, const std::string& reason,
                            const std::string& executable) {
    std::string line = "kaldex: " + path + ": " + reason;
    if (path == kMenuFileName && reason == kMenuFileNotFound) {
        line += " (looked in .";
        const std::vector<std::string> candidates = MenuFileCandidates(executable);
        // Starts at 1 because entry 0 is the current directory, already written as ".".
        for (std::size_t k = 1; k < candidates.size(); ++k)
            line += ", " + std::filesystem::path(candidates[k]).parent_path().string();
        line += ")";
    }
    return line + "\n";
}

}  // namespace kaldex
