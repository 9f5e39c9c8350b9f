/*
 * Wraps the POSIX and std::filesystem calls behind looking up, listing, reading and creating
 * files. Name lookups share EntryNames, whose sorted result makes their outcome independent of the
 * order the directory returns, and they compare names in ASCII lower case. Writing goes through
 * one path: exclusive create, write in full, sync, close, and removal if any step failed.
 */
#include "files/FileAccess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace kaldex {

namespace {

// Changes just A to Z, independent of the locale, so the bytes of other characters stay as they
// are.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    return lower;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && LowerCase(a) == LowerCase(b);
}

bool IsSaveFileName(std::string_view name) {
    const std::string lower = LowerCase(name);
    return lower.size() >= 8 && lower.starts_with("save") && lower.ends_with(".kld");
}

// The names in a directory; empty when it cannot be read.
std::vector<std::string> EntryNames(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(directory, error);
    // Both the constructor and increment report through the error code instead of throwing. A
    // failure midway ends the loop and keeps the names read so far.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A file larger than RLIMIT_FSIZE must fail its write with EFBIG instead of ending the program
// with SIGXFSZ; the signal is ignored while one file is written.
class IgnoreFileSizeSignal {
  public:
    IgnoreFileSizeSignal() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &previous_);
    }
    ~IgnoreFileSizeSignal() { sigaction(SIGXFSZ, &previous_, nullptr); }
    // A copy would restore the old signal action a second time, perhaps while another write still
    // relies on the signal being ignored.
    IgnoreFileSizeSignal(const IgnoreFileSizeSignal&) = delete;
    IgnoreFileSizeSignal& operator=(const IgnoreFileSizeSignal&) = delete;

  private:
    struct sigaction previous_ {};
};

// A write may take just part of the data: if 4096 of 10000 bytes go through, the next call asks
// for the remaining 5904. An interrupted call is repeated, and a count of 0 becomes EIO so that
// the loop cannot spin forever.
int WriteAll(int fd, std::string_view contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return EIO;
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace

std::optional<std::string> FindFileIgnoringCase(const std::filesystem::path& directory,
                                                std::string_view name) {
    struct stat status {};
    // lstat does not follow links, so a link whose target is gone still counts as an existing
    // name, as it does for the exclusive create in WriteNewFile.
    if (::lstat((directory / std::string(name)).c_str(), &status) == 0) return std::string(name);
    for (const std::string& entry : EntryNames(directory)) {
        if (EqualIgnoringCase(entry, name)) return entry;
    }
    return std::nullopt;
}

int WriteNewFile(const std::filesystem::path& directory, std::string_view name,
                 std::string_view contents) {
    const std::filesystem::path path = directory / std::string(name);
    IgnoreFileSizeSignal ignoreFileSize;
    // O_EXCL makes the check and the creation one step. It also means that the file removed below
    // after a failure is one this call created.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int error = WriteAll(fd, contents);
    // Disk full may show only when the data reaches the disk: sync before calling it saved.
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
    // The first error is the one reported; a failing close counts only if nothing failed before
    // it.
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error != 0) ::unlink(path.c_str());
    return error;
}

FileContents ReadSmallFile(const std::filesystem::path& directory, std::string_view name,
                           std::size_t limit) {
    FileContents result;
    const std::filesystem::path path = directory / std::string(name);
    // Non-blocking, so that a pipe under a save file's name reads as empty instead of waiting.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.error = errno;
            break;
        }
        if (got == 0) break;
        result.text.append(buffer, static_cast<std::size_t>(got));
        // Checked after each block, so at most one buffer beyond the limit is held. A file of
        // exactly limit bytes is accepted.
        if (result.text.size() > limit) {
            result.tooLarge = true;
            break;
        }
    }
    ::close(fd);
    // A caller gets either the whole text or none, not a part that could pass for a complete file.
    if (result.error != 0 || result.tooLarge) result.text.clear();
    return result;
}

std::vector<SaveFileEntry> ListSaveFiles(const std::filesystem::path& directory) {
    std::vector<SaveFileEntry> entries;
    for (const std::string& name : EntryNames(directory)) {
        if (!IsSaveFileName(name)) continue;
        struct stat status {};
        // stat follows links, so a link to a regular file is listed with its target's size and
        // time. An entry that vanished since the directory was read is skipped.
        if (::stat((directory / name).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        entries.push_back({name, static_cast<std::uintmax_t>(status.st_size), status.st_mtime});
    }
    // Being stable, the sort leaves names that differ only in case in the byte order from
    // EntryNames.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SaveFileEntry& a, const SaveFileEntry& b) {
                         return LowerCase(a.name) < LowerCase(b.name);
                     });
    return entries;
}

// Index n stands for number n, from 0 to 9999. SAVE0042.KLD has 12 characters, and the four from
// position 4 give 42. An entry of any kind counts, even a directory, since its name is taken.
std::vector<bool> UsedSaveNumbers(const std::filesystem::path& directory) {
    std::vector<bool> used(10000, false);
    for (const std::string& name : EntryNames(directory)) {
        const std::string lower = LowerCase(name);
        if (lower.size() != 12 || !lower.starts_with("save") || !lower.ends_with(".kld")) continue;
        const std::string digits = lower.substr(4, 4);
        // Checked first because stoi throws on text without a number and would accept a sign or
        // leading blanks.
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        used[static_cast<std::size_t>(std::stoi(digits))] = true;
    }
    return used;
}

std::string FileErrorText(int error) {
    // The returned std::string is a copy, so a later strerror call cannot change it.
    return std::strerror(error);
}

}  // namespace kaldex
