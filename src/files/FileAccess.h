#pragma once
// The few file-system operations the save, load and export screens need, each taking the
// directory it works in (the current one in the program, a temporary one in tests). New files
// are created exclusively, so an existing file is never overwritten, and a file that could not
// be written completely is removed again. Failures come back as an errno value, never thrown.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kaldex {

// The name of the entry of `directory` that equals `name` without regard to ASCII case (the
// exact name first), or nothing when there is none or the directory cannot be read.
std::optional<std::string> FindFileIgnoringCase(const std::filesystem::path& directory,
                                                std::string_view name);

// Creates directory/name (never replacing an existing entry), writes the contents and makes
// them durable. 0 when it worked; otherwise the errno of the failure (EEXIST when the name was
// taken), and no file is left behind.
int WriteNewFile(const std::filesystem::path& directory, std::string_view name,
                 std::string_view contents);

struct FileContents {
    int error = 0;          // errno of a failed open or read, 0 when read
    bool tooLarge = false;  // the file is longer than the limit and was not read
    std::string text;
};
FileContents ReadSmallFile(const std::filesystem::path& directory, std::string_view name,
                           std::size_t limit);

struct SaveFileEntry {
    std::string name;
    std::uintmax_t size = 0;
    std::time_t modified = 0;
};
// The regular files of the directory whose names match save*.kld in any case, sorted by name
// without regard to case.
std::vector<SaveFileEntry> ListSaveFiles(const std::filesystem::path& directory);

// The numbers n for which SAVEnnnn.KLD exists in the directory, in any case.
std::vector<bool> UsedSaveNumbers(const std::filesystem::path& directory);

// The system's words for an errno value, such as "No space left on device".
std::string FileErrorText(int error);

}  // namespace kaldex
