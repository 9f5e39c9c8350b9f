/*
 * Checks the export of stored polynomials to a numbered text file and the clearing of the whole
 * store. ExportText is tested alone as a string rewrite; the export tests fill a store, type a
 * file number, run the dialogue against a temporary directory and compare both the file and the
 * screen. The clearing test compares the store with a copy taken before and with an empty one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/ClearPolynomials.h"
#include "files/ExportPolynomials.h"
#include "files/ExportText.h"
#include "support/ScreenText.h"
#include "support/TempDirectory.h"
#include "support/TestKaldex.h"
#include "ui/UnsavedChanges.h"

namespace kaldex::test {
namespace {

// An exponent such as D+20 becomes *10^(+20), with its sign and digits kept, and an x after it
// needs its own *, so 1.5D+20x^2 gives 1.5*10^(+20)*x^2. A plain coefficient stays joined to its
// x, as in 3x, and words without an exponent pass unchanged.
TEST(ExportText, RewritesExponentsAndDropsBlanks) {
    const struct {
        std::string text;
        std::string exported;
    } cases[] = {
        {" - x^3 + 1.5D+20x^2", "-x^3+1.5*10^(+20)*x^2"},
        {"x^2 - 1.5D-05", "x^2-1.5*10^(-05)"},
        {"2x + 1D+300", "2x+1*10^(+300)"},
        {"1.5D+20x", "1.5*10^(+20)*x"},
        {"1D-300x", "1*10^(-300)*x"},
        {"1D+20", "1*10^(+20)"},
        {"- 3x + 2", "-3x+2"},
        {"x", "x"},
        {"0", "0"},
        {"-2.5", "-2.5"},
        {"5x^3 - 2x^2 + x - 7", "5x^3-2x^2+x-7"},
        {"4x^2", "4x^2"},
        {"Indeterminate", "Indeterminate"},
        {"Undefined", "Undefined"},
        // Line-fitting blanks of a long text go too.
        {"26.25x^20 - 25x^19" + std::string(62, ' ') + " - 17.5x^13", "26.25x^20-25x^19-17.5x^13"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExportText(c.text), c.exported) << c.text;
}

// Each object has its own store and temporary directory, so files from one case cannot make a
// later one report an existing file.
struct ExportScreen {
    ExportScreen() { t.kaldex.console.CurrentTitle = "Polynomial Utilities Menu"; }
    TestKaldex t;
    TempDirectory dir;
    bool Export() {
        return t.Run([this](Kaldex& k) { ExportPolynomials(k, dir.path()); });
    }
};

// Coefficients are given from the constant up, so {-7, 1, -2, 5} is 5x^3-2x^2+x-7. Lines follow
// location order, end in CR LF and skip empty locations. Location 11, above the 0-10 that input
// accepts, gets no line.
TEST(ExportPolynomials, WritesOneQuotedLinePerLocation) {
    ExportScreen s;
    SetPolynomial(s.t.store(), 0, {-7, 1, -2, 5});
    SetPolynomial(s.t.store(), 3, {0, 0, 1.5e20, -1});
    SetPolynomial(s.t.store(), 11, {1});
    // A save file with the same number must not count as an existing export, since the names
    // differ.
    s.dir.Write("SAVE0007.KLD", "a save file under the same number");
    s.t.terminal.Type("7\r");
    EXPECT_TRUE(s.Export());
    EXPECT_EQ(s.dir.Read("EXPT0007.TXT"), "\"5x^3-2x^2+x-7\"\r\n\"-x^3+1.5*10^(+20)*x^2\"\r\n");
    EXPECT_TRUE(RowsAre(s.t.screen(), 1,
                        {"       Polynomial Utilities Menu: Exporting Polynomials to a text file",
                         "", "Please input the number of the file name that you want to save:",
                         "(0000-9999)-->? 7", "File successfully saved as EXPT0007.TXT"}));
}

// The lists go to the screen only, as the display shows them: a list left from an earlier
// polynomial of its location says so.
TEST(ExportPolynomials, ShowsRootListsOnTheScreenOnly) {
    for (const bool changedSince : {false, true}) {
        ExportScreen s;
        SetPolynomial(s.t.store(), 4, {-4, 0, 1});
        s.t.store().RootCountTable[4] = 2;
        s.t.store().RootTable[4][1] = {2, 0, 1};
        s.t.store().RootTable[4][2] = {-2, 0, 1};
        // Ties the list to x^2 - 4 while that is still the stored polynomial. Done after the
        // replacement below, it would tie the list to x^2 - 9 and the heading would not appear.
        NoteRootListOwner(s.t.store(), 4);
        if (changedSince) SetPolynomial(s.t.store(), 4, {-9, 0, 1});
        s.t.terminal.Type("1\r");
        EXPECT_TRUE(s.Export());
        EXPECT_EQ(s.dir.Read("EXPT0001.TXT"), changedSince ? "\"x^2-9\"\r\n" : "\"x^2-4\"\r\n");
        std::vector<std::string> rows = {"x = 2 , M = 1", "x = -2, M = 1",
                                         "File successfully saved as EXPT0001.TXT"};
        if (changedSince)
            rows.insert(rows.begin(), "These roots belong to an earlier polynomial of location 4:");
        EXPECT_TRUE(RowsAre(s.t.screen(), 5, rows)) << changedSince;
    }
}

TEST(ExportPolynomials, RefusesAnEmptyStoreAndAnExistingFile) {
    ExportScreen s;
    // No keys are typed, so finishing shows that an empty store is reported before the file number
    // is asked for.
    EXPECT_TRUE(s.Export());
    EXPECT_EQ(TrimmedRow(s.t.screen(), 3),
              "There are no polynomials in memory.  Please input a polynomial first.");

    SetPolynomial(s.t.store(), 2, {1});
    // The existing name is in lower case, while the export would write EXPT0002.TXT. The check
    // must ignore case, or a case-sensitive file system would end up with both files.
    s.dir.Write("expt0002.txt", "theirs");
    s.t.terminal.Type("2\r");
    EXPECT_TRUE(s.Export());
    EXPECT_TRUE(
        RowsAre(s.t.screen(), 5, {"", "File NOT exported, file: EXPT0002.TXT already exists!"}));
    EXPECT_EQ(s.dir.Read("expt0002.txt"), "theirs");
    EXPECT_EQ(s.dir.Names(), "expt0002.txt");
}

TEST(ExportPolynomials, ReportsAFailingFileSystem) {
    ExportScreen s;
    SetPolynomial(s.t.store(), 2, {1});
    s.t.terminal.Type("2\r");
    // Ordinary files cannot be created in /proc, whatever the user's rights, so the write fails
    // even for root. Only the start of the reason is compared because the rest is the system's
    // wording.
    EXPECT_TRUE(s.t.Run([&](Kaldex& k) { ExportPolynomials(k, "/proc"); }));
    EXPECT_TRUE(RowsAre(s.t.screen(), 5,
                        {"", "File NOT exported, file: EXPT0002.TXT could not be written!"}));
    EXPECT_TRUE(TrimmedRow(s.t.screen(), 7).starts_with("Reason: ")) << Dump(s.t.screen());
}

TEST(ClearAllPolynomials, AsksAgainUntilYesOrNo) {
    TestKaldex t;
    t.kaldex.console.CurrentTitle = "Polynomial Utilities Menu";
    SetPolynomial(t.store(), 0, {1, 2});
    SetPolynomial(t.store(), 13, {3});
    // A root list at a location without a polynomial, to show that clearing does not depend on the
    // location being filled.
    t.store().RootCountTable[5] = 1;
    t.store().RootTable[5][1] = {1, 1, 1};
    // Called after the setup, so that answering n must leave the store unchanged since the save,
    // and clearing it must count as a change.
    NoteSavedOrLoaded(t.kaldex);
    const PolynomialStore before = t.store();

    t.terminal.Type("n");
    EXPECT_TRUE(t.Run(ClearAllPolynomials));
    EXPECT_TRUE(RowsAre(t.screen(), 1,
                        {"               Polynomial Utilities Menu: Clearing Polynomials", "",
                         "Are you sure you want to clear all polynomials (y/n)-->n", "",
                         "Existing polynomials have not been touched."}));
    EXPECT_EQ(t.store().CoefficientTable, before.CoefficientTable);
    EXPECT_EQ(t.store().LocationTag, before.LocationTag);
    EXPECT_FALSE(ChangedSinceSaveOrLoad(t.kaldex));

    // x is neither answer, so the question stays and takes the next key; the row shows only the
    // accepted Y.
    t.terminal.Type("xY");
    EXPECT_TRUE(t.Run(ClearAllPolynomials));
    EXPECT_TRUE(RowsAre(t.screen(), 2,
                        {"", "Are you sure you want to clear all polynomials (y/n)-->Y", "",
                         "All Polynomials have been cleared.", ""}));
    EXPECT_EQ(t.store().LocationTag, PolynomialStore{}.LocationTag);
    EXPECT_EQ(t.store().CoefficientTable, PolynomialStore{}.CoefficientTable);
    EXPECT_EQ(t.store().RootCountTable, PolynomialStore{}.RootCountTable);
    EXPECT_EQ(t.store().RootTable, PolynomialStore{}.RootTable);
    EXPECT_TRUE(ChangedSinceSaveOrLoad(t.kaldex));
}

}  // namespace
}  // namespace kaldex::test
