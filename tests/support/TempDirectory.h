#pragma once
// A fresh directory for one test, removed with everything in it afterwards, and the small file
// helpers the file tests share.

#include <filesystem>
#include <string>

namespace kaldex::test {

class TempDirectory {
  public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The bytes of a file in the directory ("" when it is missing).
    std::string Read(const std::string& name) const;
    void Write(const std::string& name, const std::string& contents) const;
    bool Has(const std::string& name) const;
    // The names in the directory, sorted.
    std::string Names() const;

  private:
    std::filesystem::path path_;
};

}  // namespace kaldex::test
