/*
 * Checks the emergency save of polynomials that have not been saved yet. RescueSave goes through a
 * list of directories in order, writes to the first that accepts a new file, and returns the
 * sentence to show the user, or an empty one when there is nothing to save. RescuePlaces supplies
 * such a list. Success also marks the store as saved; failure leaves it marked as changed.
 */
#include "files/RescueSave.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "files/FileAccess.h"
#include "files/SaveFile.h"
#include "support/TempDirectory.h"
#include "support/TestKaldex.h"
#include "ui/UnsavedChanges.h"

namespace kaldex::test {
namespace {

TEST(RescueSave, WritesNothingWhenNothingIsUnsaved) {
    TestKaldex t;
    TempDirectory dir;
    SetPolynomial(t.store(), 1, {1, 2});
    NoteSavedOrLoaded(t.kaldex);  // as if just saved
    // The store does hold a polynomial here, so it is the absence of changes that stops the save.
    EXPECT_EQ(RescueSave(t.kaldex, {dir.path()}), "");
    ClearLocation(t.store(), 1);  // changed, but nothing left to keep
    EXPECT_EQ(RescueSave(t.kaldex, {dir.path()}), "");
    EXPECT_EQ(dir.Names(), "");
}

TEST(RescueSave, UsesTheLowestFreeNumberAndLoadsBack) {
    TestKaldex t;
    TempDirectory dir;
    dir.Write("SAVE0000.KLD", "old");
    dir.Write("save0001.kld", "old");
    dir.Write("SAVE0003.KLD", "old");
    SetPolynomial(t.store(), 3, {0.25, -1, 1e-300});
    SetPolynomial(t.store(), 12, {5});
    // Numbers 0, 1 and 3 are taken, 1 by a lower-case name, so the gap at 2 is used rather than 4.
    EXPECT_EQ(RescueSave(t.kaldex, {dir.path()}),
              "Your unsaved polynomials have been saved in the file " +
                  (dir.path() / "SAVE0002.KLD").string() + ".");
    EXPECT_FALSE(ChangedSinceSaveOrLoad(t.kaldex));
    const SaveFileContents contents = ParseSaveFile(dir.Read("SAVE0002.KLD"));
    ASSERT_TRUE(contents.valid) << contents.reason;
    PolynomialStore loaded;
    PutSavedPolynomials(loaded, contents);
    PolynomialStore expected;
    // Location 12 is missing from the expected store because it is not saved. The values must come
    // back exactly, down to 1e-300.
    SetPolynomial(expected, 3, {0.25, -1, 1e-300});
    EXPECT_EQ(loaded.CoefficientTable, expected.CoefficientTable);
    EXPECT_EQ(loaded.LocationTag, expected.LocationTag);
    EXPECT_EQ(dir.Read("SAVE0003.KLD"), "old");
}

// Places where no file can be created, even for root, are passed over for the next one; the
// last words give the full path of the file written.
TEST(RescueSave, TriesTheNextPlaceWhenOneCannotTakeTheFile) {
    TestKaldex t;
    TempDirectory dir;
    SetPolynomial(t.store(), 0, {1});
    EXPECT_EQ(RescueSave(t.kaldex, {"/proc/self/fd", dir.path() / "missing", dir.path()}),
              "Your unsaved polynomials have been saved in the file " +
                  (dir.path() / "SAVE0000.KLD").string() + ".");
    EXPECT_EQ(dir.Names(), "SAVE0000.KLD");
    EXPECT_FALSE(ChangedSinceSaveOrLoad(t.kaldex));
}

TEST(RescueSave, SaysWhyNothingCouldBeWrittenAnywhere) {
    TestKaldex t;
    TempDirectory dir;
    SetPolynomial(t.store(), 0, {1});
    for (int n = 0; n <= 9999; ++n) dir.Write(NumberedFileName("SAVE", n, ".KLD"), "");
    // The full directory is listed twice but named once in the message, so a repeated place does
    // not repeat its reason.
    const std::string words = RescueSave(t.kaldex, {dir.path() / "gone", dir.path(), dir.path()});
    EXPECT_EQ(words, "Your unsaved polynomials could not be saved (" +
                         (dir.path() / "gone").string() + ": " + FileErrorText(ENOENT) + "; " +
                         dir.path().string() + ": no save file number is free).")
        << words;
    EXPECT_TRUE(ChangedSinceSaveOrLoad(t.kaldex));
}

TEST(RescuePlaces, HereThenHomeThenTheTemporaryDirectory) {
    using Places = std::vector<std::filesystem::path>;
    EXPECT_EQ(RescuePlaces("/home/ann", "/var/tmp"), (Places{".", "/home/ann", "/var/tmp"}));
    // A null or empty home is skipped, while a null or empty temporary directory falls back to
    // /tmp.
    EXPECT_EQ(RescuePlaces(nullptr, nullptr), (Places{".", "/tmp"}));
    EXPECT_EQ(RescuePlaces("", ""), (Places{".", "/tmp"}));
}

}  // namespace
}  // namespace kaldex::test
