#include "shell/MenuFileLocation.h"

#include <filesystem>
#include <system_error>

#ifndef KALDEX_SHARE_FROM_BIN
#define KALDEX_SHARE_FROM_BIN "../share/kaldex"
#endif

namespace kaldex {

std::string InstalledMenuFile(const std::string& executable) {
    const std::filesystem::path bin = std::filesystem::path(executable).parent_path();
    return (bin / KALDEX_SHARE_FROM_BIN / kMenuFileName).lexically_normal().string();
}

std::string MenuFilePath() {
    std::error_code error;
    if (std::filesystem::exists(kMenuFileName, error)) return kMenuFileName;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::string installed = InstalledMenuFile(self.string());
        if (std::filesystem::exists(installed, error)) return installed;
    }
    return kMenuFileName;
}

}  // namespace kaldex
