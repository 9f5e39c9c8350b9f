/*
 * Checks how a range of locations is listed: each polynomial with the roots stored for it, the
 * notice above an outdated root list, the repeated questions and the pause when the window is
 * full. Each test fills a store directly, queues the two answers and compares screen rows. The
 * title takes row 1 and the questions rows 3 and 4, so a listing starts on row 6. Run gives false
 * when the routine is left waiting for a key.
 */
#include "ui/DisplayPolynomials.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScreenText.h"
#include "support/TestKaldex.h"
#include "ui/RootListScreen.h"

namespace kaldex::test {
namespace {

const std::string kFrom = "Display the Location from (0-10)-->? ";
const std::string kTo = "                       to (0-10)-->? ";

// Entries are stored from index 1, so roots[0] lands in RootTable[location][1]. No owner is noted
// here; a list without one is shown without the notice about an earlier polynomial, even under an
// empty location. Tests of that notice call NoteRootListOwner themselves.
void SetRoots(PolynomialStore& store, int location, const std::vector<RootEntry>& roots) {
    store.RootCountTable[location] = static_cast<std::int16_t>(roots.size());
    for (std::size_t k = 0; k < roots.size(); ++k) store.RootTable[location][k + 1] = roots[k];
}

TEST(ShowRootList, MultiplicitiesInOneColumnAfterTheLongestText) {
    TestKaldex t;
    // "x = 1 + 5i" is the longest text with 10 characters, so "x = -4" gets four blanks before its
    // comma. The third root has multiplicity 0 and is listed all the same.
    SetRoots(t.store(), 6, {{-4, 0, 2}, {1, 5, 5}, {0, 0, 0}});
    t.screen().SetTextWindow(2, 24);
    t.screen().MoveCursor(2, 1);
    ASSERT_TRUE(t.Run([](Kaldex& k) { ShowRootList(k, 6); }));
    EXPECT_TRUE(
        RowsAre(t.screen(), 2, {"x = -4    , M = 2", "x = 1 + 5i, M = 5", "x = 0     , M = 0"}));
}

TEST(DisplayPolynomials, FromAboveToListsTheRangeAscending) {
    TestKaldex t;
    t.kaldex.console.CurrentTitle = "Polynomial Arithmetic Menu";
    // Location n holds nx + 1, so each line tells where it came from. Locations 2 and 9 lie just
    // outside the range 3 to 8 and must not appear.
    for (int location = 2; location <= 9; ++location)
        SetPolynomial(t.store(), location, {1, static_cast<double>(location)});
    ClearLocation(t.store(), 4);
    SetRoots(t.store(), 4, {{-4, 0, 2}, {1, 5, 5}});  // roots stay listed under an empty location
    t.terminal.Type("8\r3\r");
    ASSERT_TRUE(t.Run(DisplayPolynomials));
    const std::string title = TrimmedRow(t.screen(), 1);
    EXPECT_EQ(title.substr(title.find_first_not_of(' ')),
              "Polynomial Arithmetic Menu: Displaying Polynomials");
    EXPECT_TRUE(RowsAre(t.screen(), 2,
                        {"", kFrom + "8", kTo + "3", "", "P(3) = 3x + 1",
                         "P(4) =", "x = -4    , M = 2", "x = 1 + 5i, M = 5", "P(5) = 5x + 1",
                         "P(6) = 6x + 1", "P(7) = 7x + 1", "P(8) = 8x + 1", ""}));
}

// A root list stays under whatever the location holds now; a line before it says when that is
// no longer the polynomial it was stored for: changed, or emptied.
TEST(DisplayPolynomials, ARootListOfAnEarlierPolynomialSaysSo) {
    TestKaldex t;
    for (int location = 1; location <= 3; ++location) {
        SetPolynomial(t.store(), location, {-4, 0, 1});
        SetRoots(t.store(), location, {{2, 0, 1}, {-2, 0, 1}});
        NoteRootListOwner(t.store(), location);
    }
    // Both changes come after the owners are noted, so the lists of 2 and 3 are outdated while
    // that of 1 still belongs. Neither change removes the roots.
    SetPolynomial(t.store(), 2, {-4, 0, 2});
    ClearLocation(t.store(), 3);
    t.terminal.Type("1\r3\r");
    ASSERT_TRUE(t.Run(DisplayPolynomials));
    EXPECT_TRUE(RowsAre(
        t.screen(), 6,
        {"P(1) = x^2 - 4", "x = 2 , M = 1", "x = -2, M = 1", "P(2) = 2x^2 - 4",
         "These roots belong to an earlier polynomial of location 2:", "x = 2 , M = 1",
         "x = -2, M = 1", "P(3) =", "These roots belong to an earlier polynomial of location 3:",
         "x = 2 , M = 1", "x = -2, M = 1", ""}));
}

TEST(DisplayPolynomials, AnyInvalidAnswerAsksBothQuestionsAgain) {
    const std::vector<std::vector<std::string>> invalid = {
        {"11", "3"}, {"3", "11"}, {"a", "3"}, {"", "3"}, {"3", ""}, {"2.5", "3"}, {"-1", "3"}};
    for (const auto& answers : invalid) {
        TestKaldex t;
        SetPolynomial(t.store(), 4, {0, 0, 1});
        // The bad pair is followed by 4 and 4, which must be read as a new pair. If "11" were
        // refused before the second question, "3" and "4" would become the range and the last 4
        // would stay unread.
        t.terminal.Type(answers[0] + "\r" + answers[1] + "\r4\r4\r");
        ASSERT_TRUE(t.Run(DisplayPolynomials)) << answers[0] << " / " << answers[1];
        EXPECT_EQ(t.terminal.KeysLeft(), 0u);
        EXPECT_TRUE(RowsAre(t.screen(), 2, {"", kFrom + "4", kTo + "4", "", "P(4) = x^2", ""}))
            << answers[0] << " / " << answers[1];
    }
}

TEST(DisplayPolynomials, LongRootListPausesThenGoesOnAtTheWindowTop) {
    // The complex root is the longest text and sets the column for all thirty lines. Root k has
    // multiplicity k, so both halves of a line identify it.
    std::vector<RootEntry> roots = {{1, 5, 1}};
    for (int k = 2; k <= 30; ++k)
        roots.push_back({static_cast<double>(k), 0, static_cast<std::int16_t>(k)});
    // Builds the expected line for root k, padded to the 10 characters of "x = 1 + 5i": k = 2
    // gives "x = 2", five blanks, then ", M = 2".
    const auto line = [](int k) {
        const std::string text = k == 1 ? "x = 1 + 5i" : "x = " + std::to_string(k);
        return text + std::string(10 - text.size(), ' ') + ", M = " + std::to_string(k);
    };

    TestKaldex waiting;
    SetRoots(waiting.store(), 0, roots);
    waiting.terminal.Type("0\r0\r");
    // With no key left after the answers, the run stops at the pause, and the full window can be
    // examined.
    EXPECT_FALSE(waiting.Run(DisplayPolynomials));
    // P(0) on row 6, roots from row 7: the seventeenth leaves the cursor on row 24.
    EXPECT_TRUE(RowsAre(waiting.screen(), 6, {"P(0) =", line(1), line(2)}));
    EXPECT_TRUE(RowsAre(waiting.screen(), 22, {line(16), line(17)}));
    EXPECT_EQ(TrimmedRow(waiting.screen(), 24), std::string(27, ' ') + "PRESS ANY KEY TO CONTINUE");

    TestKaldex t;
    SetRoots(t.store(), 0, roots);
    // The blank after the answers is the key that ends the pause.
    t.terminal.Type("0\r0\r ");
    ASSERT_TRUE(t.Run(DisplayPolynomials));
    std::vector<std::string> rest;
    // Roots 18 to 30 fill rows 2 to 14 with the multiplicities in the same column as before the
    // pause; row 15 must be blank, so nothing of the first page remains there.
    for (int k = 18; k <= 30; ++k) rest.push_back(line(k));
    rest.push_back("");
    EXPECT_TRUE(RowsAre(t.screen(), 2, rest));
}

}  // namespace
}  // namespace kaldex::test
