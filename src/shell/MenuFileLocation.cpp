#include "shell/MenuFileLocation.h"

#include <filesystem>
#include <system_error>

#ifndef KALDEX_SHARE_FROM_BIN
#define KALDEX_SHARE_FROM_BIN "../share/kaldex"
#endif

namespace kaldex {

std::vector<std::string> MenuFileCandidates(const std::string& executable) {
    std::vector<std::string> candidates{kMenuFileName};
    if (executable.empty()) return candidates;
    const std::filesystem::path bin = std::filesystem::path(executable).parent_path();
    candidates.push_back((bin / kMenuFileName).lexically_normal().string());
    candidates.push_back((bin / KALDEX_SHARE_FROM_BIN / kMenuFileName).lexically_normal().string());
    return candidates;
}

std::string MenuFilePath() {
    std::error_code error;
    std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) self.clear();
    for (const std::string& candidate : MenuFileCandidates(self)) {
        if (std::filesystem::exists(candidate, error)) return candidate;
    }
    return kMenuFileName;
}

}  // namespace kaldex
