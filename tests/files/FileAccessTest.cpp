/*
 * Exercises the file helpers against real directories and real system errors. WriteNewFile and
 * ReadSmallFile report failures as errno values, with 0 for a successful write, while the lookup
 * returns an empty optional when it finds nothing. Names are matched without regard to case
 * throughout, which matters on a file system that keeps SAVE0001.KLD and save0001.kld apart.
 */
#include "files/FileAccess.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <string>

#include "support/TempDirectory.h"

namespace kaldex::test {
namespace {

TEST(WriteNewFile, CreatesTheFileAndNeverReplacesOne) {
    TempDirectory dir;
    EXPECT_EQ(WriteNewFile(dir.path(), "SAVE0001.KLD", "first\r\n"), 0);
    EXPECT_EQ(dir.Read("SAVE0001.KLD"), "first\r\n");
    EXPECT_EQ(WriteNewFile(dir.path(), "SAVE0001.KLD", "second\r\n"), EEXIST);
    EXPECT_EQ(dir.Read("SAVE0001.KLD"), "first\r\n");
    // A dangling link under the name is not followed either.
    std::filesystem::create_symlink(dir.path() / "elsewhere", dir.path() / "SAVE0002.KLD");
    EXPECT_EQ(WriteNewFile(dir.path(), "SAVE0002.KLD", "x"), EEXIST);
    // The link's target does not exist, so a check that follows links would call the name free,
    // and a plain open for writing would then create the target.
    EXPECT_FALSE(dir.Has("elsewhere"));
}

// Places where no file can be created, even for root: each failure comes back as an error
// number and leaves nothing behind.
TEST(WriteNewFile, ReportsADirectoryWhereNothingCanBeCreated) {
    TempDirectory dir;
    dir.Write("plain", "not a directory");
    const std::filesystem::path places[] = {dir.path() / "plain", dir.path() / "missing", "/proc",
                                            "/proc/self/fd"};
    for (const auto& place : places) {
        // The error number differs from place to place, so any nonzero value is accepted.
        EXPECT_NE(WriteNewFile(place, "SAVE0001.KLD", "data"), 0) << place;
        EXPECT_FALSE(std::filesystem::exists(place / "SAVE0001.KLD")) << place;
    }
    EXPECT_EQ(dir.Names(), "plain");
}

// A write that fails part way (here the file-size limit, as a full disk would) removes the
// partly written file, and the process goes on.
TEST(WriteNewFile, RemovesAPartlyWrittenFile) {
    TempDirectory dir;
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int error = WriteNewFile(dir.path(), "SAVE0003.KLD", std::string(5000, '7'));
    // The limit applies to the whole process, so it is restored before any check can end the test
    // or write output.
    setrlimit(RLIMIT_FSIZE, &previous);
    // Passing the limit raises SIGXFSZ, whose default action ends the process. Getting EFBIG back
    // means the signal did not do so.
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(dir.Names(), "");
    EXPECT_FALSE(FileErrorText(error).empty());
}

TEST(FindFileIgnoringCase, FindsTheNameInAnyCase) {
    TempDirectory dir;
    dir.Write("save0012.kld", "lower");
    dir.Write("Save0013.Kld", "mixed");
    dir.Write("SAVE0014.KLD", "upper");
    dir.Write("save0014.kld", "lower twin");
    EXPECT_EQ(FindFileIgnoringCase(dir.path(), "SAVE0012.KLD"), "save0012.kld");
    EXPECT_EQ(FindFileIgnoringCase(dir.path(), "SAVE0013.KLD"), "Save0013.Kld");
    // Two files match when case is ignored; the exact spelling wins over its twin.
    EXPECT_EQ(FindFileIgnoringCase(dir.path(), "SAVE0014.KLD"), "SAVE0014.KLD");
    EXPECT_EQ(FindFileIgnoringCase(dir.path(), "SAVE0015.KLD"), std::nullopt);
    EXPECT_EQ(FindFileIgnoringCase(dir.path() / "missing", "SAVE0012.KLD"), std::nullopt);
}

TEST(ReadSmallFile, ReadsRefusesLongFilesAndReportsFailures) {
    TempDirectory dir;
    dir.Write("SAVE0001.KLD", "1\r\n");
    dir.Write("SAVE0002.KLD", std::string(2000, '1'));
    std::filesystem::create_directory(dir.path() / "SAVE0003.KLD");
    EXPECT_EQ(ReadSmallFile(dir.path(), "SAVE0001.KLD", 1000).text, "1\r\n");
    // 2000 bytes exceed the limit of 1000. The result is flagged and carries no text, rather than
    // the first 1000 bytes.
    const FileContents longFile = ReadSmallFile(dir.path(), "SAVE0002.KLD", 1000);
    EXPECT_TRUE(longFile.tooLarge);
    EXPECT_EQ(longFile.text, "");
    EXPECT_EQ(ReadSmallFile(dir.path(), "SAVE0003.KLD", 1000).error, EISDIR);
    EXPECT_EQ(ReadSmallFile(dir.path(), "SAVE0004.KLD", 1000).error, ENOENT);
}

TEST(ListSaveFiles, RegularFilesMatchingSaveStarKldInAnyCase) {
    TempDirectory dir;
    dir.Write("SAVE0002.KLD", "12345");
    dir.Write("save0001.kld", "1");
    dir.Write("Save-old.Kld", "");
    dir.Write("save.kld", "");
    dir.Write("SAVE0003.TXT", "");
    dir.Write("EXPT0001.TXT", "");
    dir.Write("mysave1.kld", "");
    std::filesystem::create_directory(dir.path() / "SAVE0009.KLD");
    std::string names;
    for (const SaveFileEntry& entry : ListSaveFiles(dir.path())) {
        names += entry.name + "=" + std::to_string(entry.size) + " ";
    }
    // The order ignores case: after the shared "save" come '-', '.', then the digits, in character
    // order. The directory SAVE0009.KLD is left out, and save.kld shows that nothing need stand
    // between the prefix and the extension.
    EXPECT_EQ(names, "Save-old.Kld=0 save.kld=0 save0001.kld=1 SAVE0002.KLD=5 ");

    const std::vector<bool> used = UsedSaveNumbers(dir.path());
    EXPECT_TRUE(used[1]);
    EXPECT_TRUE(used[2]);
    EXPECT_TRUE(used[9]);  // a directory still takes the name
    EXPECT_FALSE(used[0]);
    // SAVE0003.TXT does not occupy number 3, because the extension counts.
    EXPECT_FALSE(used[3]);
}

}  // namespace
}  // namespace kaldex::test
