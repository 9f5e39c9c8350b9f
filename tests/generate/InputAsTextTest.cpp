#include "generate/InputAsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roots/RootFinderScreens.h"
#include "support/Chebyshev.h"
#include "support/ExactPolynomials.h"
#include "support/ScreenText.h"
#include "support/TestKaldex.h"
#include "ui/UnsavedChanges.h"

namespace kaldex::test {
namespace {

const std::string kTitle = "           Polynomial Utilities Menu: Inputting a polynomial as text";
const std::string kPrompt = "Type the polynomial, for example 3x^2 - 2x + 1? ";

struct TextEntry {
    TextEntry() {
        t.kaldex.console.CurrentTitle = "Polynomial Utilities Menu";
        NoteSavedOrLoaded(t.kaldex);
    }
    bool Run(const std::string& keys) {
        t.terminal.Type(keys);
        return t.Run(InputAsText);
    }
    std::vector<double> Coefficients(int location) {
        const auto& table = t.store().CoefficientTable[location];
        return {table.begin(), table.begin() + t.store().DegreeTable[location] + 1};
    }
    TestKaldex t;
};

TEST(InputAsText, StoresAndShowsThePolynomialTyped) {
    TextEntry e;
    ASSERT_TRUE(e.Run("1\rx^3 - 2x + 1\r"));
    EXPECT_TRUE(RowsAre(e.t.screen(), 1,
                        {kTitle, "", "Your polynomial is a 3RD DEGREE EQUATION, and has the form:",
                         "", "f(x) = x^3 - 2x + 1", ""}));
    EXPECT_EQ(e.Coefficients(1), (std::vector<double>{1, -2, 0, 1}));
    EXPECT_EQ(e.t.store().LocationTag[1], "3");
    EXPECT_TRUE(ChangedSinceSaveOrLoad(e.t.kaldex));
}

// Leading zero coefficients go, as in input by coefficients, whatever the location held before;
// its root list stays.
TEST(InputAsText, NormalisesAndReplacesEveryPower) {
    const struct {
        std::string typed;
        std::vector<double> coefficients;
        std::string tag;
    } cases[] = {
        {"0x^5 + 2", {2}, "0"},
        {"0", {0}, "Z"},
        {"x - x", {0}, "Z"},
        {"\"-x^3+1.5*10^(+20)*x^2\"", {0, 0, 1.5E20, -1}, "3"},
        {"x^100 - 1",
         [] {
             std::vector<double> c(101, 0.0);
             c[0] = -1;
             c[100] = 1;
             return c;
         }(),
         "100"},
    };
    for (const auto& c : cases) {
        TextEntry e;
        SetPolynomial(e.t.store(), 4, {1, 2, 3, 4, 5, 6, 7});
        e.t.store().RootCountTable[4] = 1;
        e.t.store().RootTable[4][1] = {1, 0, 6};
        ASSERT_TRUE(e.Run("4\ry" + c.typed + "\r")) << c.typed;
        EXPECT_EQ(e.Coefficients(4), c.coefficients) << c.typed;
        for (int k = e.t.store().DegreeTable[4] + 1; k <= kMaxDegree; ++k)
            EXPECT_EQ(e.t.store().CoefficientTable[4][k], 0.0) << c.typed << " power " << k;
        EXPECT_EQ(e.t.store().LocationTag[4], c.tag) << c.typed;
        EXPECT_EQ(e.t.store().RootCountTable[4], 1) << c.typed;
    }
}

// What the doubles cannot hold is kept exact beside them, and the result says so under the text:
// the product's coefficients beyond 2^53, a power of ten a double rounds, a non-zero value that
// rounds to 0, more digits than a double keeps; a polynomial the doubles' shortest decimals hold
// keeps nothing beside them.
TEST(InputAsText, KeepsTheExactCoefficientsComputed) {
    const std::string note =
        "Some coefficients do not fit a double: stored rounded, solved as typed.";
    std::string product;
    for (int root = 1; root <= 20; ++root) product += "(x-" + std::to_string(root) + ")";
    const struct {
        std::string typed;
        std::vector<std::string> kept;
    } cases[] = {
        {product, ExpandedProductText(20)},
        {"(x - 1/3)^3", {"-1/27", "1/3", "-1", "1"}},
        {"1e-400x + x^2", {"0", "1/1" + std::string(400, '0'), "1"}},
        // A leading value that rounds to 0 is kept above the degree stored.
        {"1e-400x^2 + x - 1", {"-1", "1", "1/1" + std::string(400, '0')}},
        {"1e-400x + 1", {"1", "1/1" + std::string(400, '0')}},
        {"1e-400x^3 + 0x^2", {"0", "0", "0", "1/1" + std::string(400, '0')}},
        {"(x+0.1)^2", {}},
        {"2(x+1)^2 - 3", {}},
        {"x - 8.2", {}},
        {"x - .30000000000000004", {}},
        {"x - 1.00000000000000000001", {"-100000000000000000001/100000000000000000000", "1"}},
        {"9007199254740993x^2 - 1", {"-1", "0", "9007199254740993"}},
        {"0.1x + 0.2x", {}},  // the sum rounded once: .3
    };
    for (const auto& c : cases) {
        TextEntry e;
        ASSERT_TRUE(e.Run("1\r" + c.typed + "\r")) << c.typed;
        std::vector<std::string> kept;
        for (const mpq_class& v : ExactValuesOf(e.t.store(), 1)) kept.push_back(v.get_str());
        EXPECT_EQ(kept, c.kept) << c.typed;
        bool noted = false;
        for (int row = 1; row <= e.t.screen().Rows(); ++row)
            noted |= TrimmedRow(e.t.screen(), row) == note;
        EXPECT_EQ(noted, !c.kept.empty()) << c.typed;
    }

    // The expanded product of x - k to 20 is solved as typed: its roots are 1 to 20.
    TextEntry e;
    ASSERT_TRUE(e.Run("3\r" + IntegerPolynomialLine(ExpandedProduct(20)) + "\r"));
    EXPECT_EQ(ExactValuesOf(e.t.store(), 3).size(), 21u);
    e.t.terminal.Type("3 ");
    ASSERT_TRUE(e.t.Run([](Kaldex& k) { AllMethodsScreen(k); }));
    ASSERT_EQ(e.t.store().RootCountTable[3], 20) << Dump(e.t.screen());
    for (int k = 1; k <= 20; ++k)
        EXPECT_EQ(e.t.store().RootTable[3][k], (RootEntry{1.0 * k, 0, 1}));

    // Chebyshev's T_50 typed exactly: fifty real roots, certified, where its doubles give
    // complex ones.
    ASSERT_TRUE(e.Run("4\r" + IntegerPolynomialLine(Chebyshev<mpz_class>(50)) + "\r"));
    e.t.terminal.Type("4" + std::string(8, ' '));
    ASSERT_TRUE(e.t.Run([](Kaldex& k) { AllMethodsScreen(k); }));
    ASSERT_EQ(e.t.store().RootCountTable[4], 50) << Dump(e.t.screen());
    for (int k = 1; k <= 50; ++k) EXPECT_EQ(e.t.store().RootTable[4][k].imaginary, 0.0) << k;

    // A leading value that rounds to 0: stored as x - 1, solved as typed, so 1 is no root and
    // the other root lies near -1D+400.
    const auto shows = [&e](const std::string& text) {
        return Dump(e.t.screen()).find(text) != std::string::npos;
    };
    ASSERT_TRUE(e.Run("5\r1e-400x^2 + x - 1\r"));
    EXPECT_TRUE(shows("f(x) = x - 1")) << Dump(e.t.screen());
    e.t.terminal.Type("5");
    ASSERT_TRUE(e.t.Run([](Kaldex& k) { RationalRootScreen(k); }));
    EXPECT_FALSE(shows("x = 1, M = 1")) << Dump(e.t.screen());
    e.t.terminal.Type("5");
    ASSERT_TRUE(e.t.Run([](Kaldex& k) { AllMethodsScreen(k); }));
    EXPECT_TRUE(shows("x = -1D+400, M = 1")) << Dump(e.t.screen());
}

// "n" at the overwrite question, or an empty line, leaves the store as it was.
TEST(InputAsText, NoAnswerChangesNothing) {
    for (const std::string keys : {"2\rn", "2\ry\r", "5\r  \r"}) {
        TextEntry e;
        SetPolynomial(e.t.store(), 2, {1, 1});
        NoteSavedOrLoaded(e.t.kaldex);
        ASSERT_TRUE(e.Run(keys));
        EXPECT_EQ(e.t.store().LocationTag[2], "1");
        EXPECT_EQ(e.t.store().LocationTag[5], "");
        EXPECT_FALSE(ChangedSinceSaveOrLoad(e.t.kaldex)) << keys;
    }
}

// A line that cannot be read is answered with a marker under the place and what was expected
// there, and asked again with the text kept for editing.
TEST(InputAsText, RefusalMarksTheColumnAndKeepsTheText) {
    TextEntry e;
    ASSERT_FALSE(e.Run("1\rx^101\r"));
    EXPECT_TRUE(
        RowsAre(e.t.screen(), 3,
                {"Input the Location of the polynomial (0-10)-->? 1", "", kPrompt + "x^101",
                 "       Expected a power from 0 to 100 at column 3 ^", "", kPrompt + "x^101"}));
    // The marker stands under the first digit of the power.
    EXPECT_EQ(RowText(e.t.screen(), 6)[50], '^');
    EXPECT_EQ(RowText(e.t.screen(), 5)[50], '1');
    EXPECT_EQ(e.t.store().LocationTag[1], "");

    // The cursor comes back on the first digit of the power.
    EXPECT_EQ(e.t.screen().CursorRow(), 8);
    EXPECT_EQ(e.t.screen().CursorColumn(), 51);

    TextEntry again;
    again.t.terminal.Type("1\rx^101\r");
    again.t.terminal.Feed({keys::kDelete, keys::kDelete, keys::kEnd});
    ASSERT_TRUE(again.Run("0 + 1\r"));
    EXPECT_EQ(again.Coefficients(1), (std::vector<double>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

// A refused line is mended where the cursor comes back, at the marker; the next entry brings
// the lines typed before back with Up and Down, most recent first.
TEST(InputAsText, MendsTheLineAtTheMarkerAndRecallsEarlierLines) {
    TextEntry e;
    ASSERT_FALSE(e.Run("1\r2y^2\r"));
    EXPECT_EQ(TrimmedRow(e.t.screen(), 6),
              std::string(11, ' ') + "The variable is x, not y, at column 2 ^");
    EXPECT_EQ(e.t.screen().CursorColumn(), 50);
    e.t.terminal.Type("1\r2y^2\r");
    e.t.terminal.Feed({keys::kDelete});
    ASSERT_TRUE(e.Run("x\r"));
    EXPECT_EQ(e.Coefficients(1), (std::vector<double>{0, 0, 2}));

    e.t.terminal.Feed({"2", keys::kEnter, keys::kUp, keys::kUp});
    ASSERT_FALSE(e.Run(""));
    EXPECT_EQ(TrimmedRow(e.t.screen(), 5), kPrompt + "2y^2");
    e.t.terminal.Feed({"2", keys::kEnter, keys::kUp, keys::kUp, keys::kDown, keys::kEnter});
    ASSERT_TRUE(e.Run(""));
    EXPECT_EQ(e.Coefficients(2), (std::vector<double>{0, 0, 2}));
}

// Past column 32 of the line the text has wrapped: the marker goes under the place on the row
// below the text, with the message after it where that fits.
TEST(InputAsText, RefusalOfAWrappedLine) {
    TextEntry e;
    const std::string typed = "x^40 + x^39 + x^38 + x^37 + x^36 + 2 3";
    ASSERT_FALSE(e.Run("1\r" + typed + "\r"));
    // Column 38 of the line stands in screen column 48 + 38 - 80 = 6 of the row below.
    EXPECT_TRUE(RowsAre(e.t.screen(), 5,
                        {kPrompt + typed.substr(0, 32), typed.substr(32),
                         "     ^ Expected +, -, * or / before this number at column 38"}));
}

// A message too long for either side of the marker stands whole on the row below it, rather
// than running over the end of the marker's row and cutting a word in two.
TEST(InputAsText, RefusalTooLongForEitherSideOfTheMarker) {
    TextEntry e;
    ASSERT_FALSE(e.Run("1\rx^2^3\r"));
    EXPECT_TRUE(RowsAre(
        e.t.screen(), 5,
        {kPrompt + "x^2^3", std::string(51, ' ') + "^",
         "Expected brackets around a power raised to a power at column 4", "", kPrompt + "x^2^3"}))
        << Dump(e.t.screen());
    EXPECT_EQ(e.t.screen().CursorRow(), 9);
    EXPECT_EQ(e.t.screen().CursorColumn(), 52);
}

}  // namespace
}  // namespace kaldex::test
