#include "files/RescueSave.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(RescueSave(t.kaldex, dir.path()), "");
    ClearLocation(t.store(), 1);  // changed, but nothing left to keep
    EXPECT_EQ(RescueSave(t.kaldex, dir.path()), "");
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
    EXPECT_EQ(RescueSave(t.kaldex, dir.path()),
              "Your unsaved polynomials have been saved in the file SAVE0002.KLD.");
    EXPECT_FALSE(ChangedSinceSaveOrLoad(t.kaldex));
    const SaveFileContents contents = ParseSaveFile(dir.Read("SAVE0002.KLD"));
    ASSERT_TRUE(contents.valid) << contents.reason;
    PolynomialStore loaded;
    PutSavedPolynomials(loaded, contents);
    PolynomialStore expected;
    SetPolynomial(expected, 3, {0.25, -1, 1e-300});
    EXPECT_EQ(loaded.CoefficientTable, expected.CoefficientTable);
    EXPECT_EQ(loaded.LocationTag, expected.LocationTag);
    EXPECT_EQ(dir.Read("SAVE0003.KLD"), "old");
}

TEST(RescueSave, SaysWhyWhenTheFileCannotBeWritten) {
    TestKaldex t;
    SetPolynomial(t.store(), 0, {1});
    EXPECT_EQ(RescueSave(t.kaldex, "/proc/self/fd")
                  .rfind("Your unsaved polynomials could not be saved: ", 0),
              0u);
    EXPECT_TRUE(ChangedSinceSaveOrLoad(t.kaldex));
}

}  // namespace
}  // namespace kaldex::test
