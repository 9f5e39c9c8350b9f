/*
 * Each object creates its own directory on disk and removes it on destruction; the helpers in
 * between resolve names against its path.
 */
#include "support/TempDirectory.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace kaldex::test {

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kaldex-files-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string, which afterwards
    // holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal without throwing, which matters in
    // a destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDirectory::Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream text;
    // A missing or empty file inserts nothing, so the result is an empty string.
    text << in.rdbuf();
    return text.str();
}

void TempDirectory::Write(const std::string& name, const std::string& contents) const {
    std::ofstream(path_ / name, std::ios::binary) << contents;
}

bool TempDirectory::Has(const std::string& name) const {
    return std::filesystem::exists(path_ / name);
}

std::string TempDirectory::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order, so sorting makes the joined names comparable
    // with a fixed string.
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

}  // namespace kaldex::test
