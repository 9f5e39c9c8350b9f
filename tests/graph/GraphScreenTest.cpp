#include "graph/GraphScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "graph/GraphDrawing.h"
#include "shell/Shell.h"
#include "support/ScreenText.h"
#include "support/TestKaldex.h"

namespace kaldex::test {
namespace {

constexpr const char* kLocPrompt = "Input the polynomial Loc (0-9)-->";
const std::string kSmallest = "Input the smallest x (Enter for automatic) -->? ";
const std::string kLargest = "Input the largest x (Enter for automatic) -->? ";
const std::string kSmallestY = "Input the smallest y (Enter for automatic) -->? ";
const std::string kLargestY = "Input the largest y (Enter for automatic) -->? ";
const std::string kGraphLegend =
    " Left/Right=Pan    +=Zoom in    -=Zoom out    A=Automatic range   ESC=Main menu ";
const std::string kStatusLine =
    " F1=Help     F2=Shell out     F3=Explanation    F4=25/50 row mode    ESC=Cancel ";

// The first and last x labels as the graph shows them, on the row under the ruler (the last
// row of the window holding a line across it).
std::pair<std::string, std::string> XLabels(const Screen& screen) {
    int ruler = 0;
    for (int row = 2; row < screen.Rows(); ++row) {
        const std::string text = RowText(screen, row);
        if (std::count(text.begin(), text.end(), '\xC4') >= 20) ruler = row;
    }
    if (ruler == 0) return {"", ""};
    std::istringstream labels(RowText(screen, ruler + 1));
    std::string first;
    std::string last;
    labels >> first;
    for (std::string word; labels >> word;) last = word;
    return {first, last};
}

// The main menu item highlighted: its row, or 0.
int HighlightedRow(const Screen& screen) {
    for (int r = 3; r < 12; ++r) {
        if (RowText(screen, r).rfind("> ", 0) == 0) return r;
    }
    return 0;
}

// From the start-up pause into the graphing screen of the main menu.
void ToGraphing(TestKaldex& t) {
    t.terminal.Feed({"x", "2", keys::kEnter});
}

TEST(GraphingScreen, RefusalsPauseThenBackToTheMainMenuWithItemTwo) {
    struct Case {
        const char* name;
        std::vector<double> coefficients;  // none: the location stays empty
        const char* message;
    };
    std::vector<double> degree51(52, 0.0);
    degree51[51] = 1;
    const Case cases[] = {
        {"an empty location", {}, "There is no polynomial in this Loc."},
        {"a degree above 50", degree51, "You are limited to a polynomial of n <= 50 for graphing."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestKaldex t;
        if (!c.coefficients.empty()) {
            for (std::size_t k = 0; k < c.coefficients.size(); ++k)
                t.store().CoefficientTable[5][k] = c.coefficients[k];
            t.store().DegreeTable[5] = static_cast<std::int16_t>(c.coefficients.size() - 1);
            t.store().LocationTag[5] = DegreeTag(t.store().DegreeTable[5]);
        }
        ToGraphing(t);
        t.terminal.Feed({"q", "5"});  // a key that is not a digit asks again
        EXPECT_FALSE(t.Run(RunKaldex));
        EXPECT_TRUE(RowsAre(t.screen(), 2, {"", std::string(kLocPrompt) + "5", "", c.message}))
            << Dump(t.screen());
        EXPECT_NE(RowText(t.screen(), 24).find("PRESS ANY KEY TO CONTINUE"), std::string::npos);

        TestKaldex after;
        if (!c.coefficients.empty()) after.store() = t.store();
        ToGraphing(after);
        after.terminal.Feed({"5", "x"});
        EXPECT_FALSE(after.Run(RunKaldex));
        EXPECT_EQ(HighlightedRow(after.screen()), 4);
        EXPECT_EQ(RowText(after.screen(), 25), kStatusLine);
    }
}

TEST(GraphingScreen, EscAtTheLocationReturnsAtOnce) {
    TestKaldex t;
    ToGraphing(t);
    t.terminal.Feed({keys::kEsc});
    EXPECT_FALSE(t.Run(RunKaldex));
    EXPECT_EQ(HighlightedRow(t.screen()), 4) << "no pause before the main menu";
    EXPECT_EQ(t.terminal.KeysLeft(), 0u);
}

// A polynomial of nominal degree 60 whose terms above x^3 are 0 has real degree 3 and is drawn.
TEST(GraphingScreen, TheRealDegreeCountsNotTheNominalOne) {
    TestKaldex t;
    SetPolynomial(t.store(), 1, {0, -4, 0, 1});
    t.store().DegreeTable[1] = 60;
    t.kaldex.console.CurrentTitle = "Graphing a Polynomial Menu";
    t.terminal.Feed({"1", keys::kEnter, keys::kEnter, keys::kEnter, keys::kEnter});
    EXPECT_FALSE(t.Run(ShowGraphingMenu));
    EXPECT_EQ(RowText(t.screen(), 25), kGraphLegend);
    // The text form writes the terms as the nominal degree leads it to.
    EXPECT_EQ(TrimmedRow(t.screen(), 1),
              "                Graphing a Polynomial Menu: f(x) =  + x^3 - 4x");

    // (x^2 + 1) - (x^2 + 1) keeps degree 2 with every coefficient 0: no text, but a polynomial,
    // drawn as the zero it is.
    TestKaldex zero;
    SetPolynomial(zero.store(), 3, {0, 0, 0});
    zero.kaldex.console.CurrentTitle = "Graphing a Polynomial Menu";
    zero.terminal.Feed({"3", keys::kEnter, keys::kEnter, keys::kEnter, keys::kEnter});
    EXPECT_FALSE(zero.Run(ShowGraphingMenu));
    EXPECT_EQ(RowText(zero.screen(), 25), kGraphLegend) << Dump(zero.screen());
}

// x^3 - 4x in location 1, graphed from the main menu after the given answers and keys.
struct GraphOfACubic : TestKaldex {
    explicit GraphOfACubic(const std::string& answers, const std::vector<KeyCode>& keys = {}) {
        SetPolynomial(store(), 1, {0, -4, 0, 1});
        ToGraphing(*this);
        terminal.Type("1" + answers);
        terminal.Feed(keys);
        EXPECT_FALSE(Run(RunKaldex));
    }
    GraphOfACubic(const char* smallest, const char* largest, const std::vector<KeyCode>& keys,
                  const char* yRange = "\r\r")
        : GraphOfACubic(std::string(smallest) + "\r" + largest + "\r" + yRange, keys) {}
};

TEST(GraphingScreen, KeysMoveTheView) {
    struct Step {
        KeyCode key;
        const char* left;
        const char* right;
    };
    const Step steps[] = {
        {keys::kRight, "0", "4"},                    // a quarter of the width
        {keys::kLeft, "-1", "3"},  {"+", "0", "2"},  // half the width around the centre
        {"-", "-1", "3"},          {"-", "-3", "5"}, {"=", "-3", "5"},  // other keys change nothing
        {"A", "-2", "2"},           // the automatic [-2.4, 2.4]: roots -2, 0, 2, turning at +-1.15
        {keys::kRight, "-1", "3"},  // [-1.2, 3.6]
        {"a", "-2", "2"},
    };
    std::vector<KeyCode> keys;
    for (const Step& s : steps) {
        keys.push_back(s.key);
        SCOPED_TRACE(::testing::Message() << "after " << keys.size() << " keys");
        const GraphOfACubic graph("-1", "3", keys);
        EXPECT_EQ(XLabels(graph.kaldex.console.screen),
                  std::make_pair(std::string(s.left), std::string(s.right)))
            << Dump(graph.kaldex.console.screen);
    }
}

TEST(GraphingScreen, RangeAnswers) {
    struct Case {
        std::vector<std::string> typed;  // every answer, x then y, in order
        const char* left;                // the first and last x labels
        const char* right;
        std::string refusal;  // the line after the first answers, then their questions again
    };
    const std::string notANumber =
        " is not a number: type one such as -2.5 or 1D+03, or just Enter.";
    const std::string beyond = " lies beyond the graph's limits, -1D+300 and 1D+300.";
    // clang-format off
    const Case cases[] = {
        {{"", "", "", ""}, "-2", "2", ""},  // empty answers: the automatic [-2.4, 2.4]
        {{"-1", "3", "", ""}, "-1", "3", ""},
        // Each empty answer takes its end of the automatic range.
        {{"", "3", "", ""}, "-2", "3", ""},
        {{"1", "", "", ""}, "1", "2.4", ""},
        {{"-.5D+1", "1E1", "", ""}, "-4", "10", ""},  // [-5, 10] in steps of 2
        {{"-1D+300", "1D+300", "", ""}, "-1D+300", "1D+300", ""},  // the limits themselves
        {{"3", "-1", "-1", "3", "", ""}, "-1", "3",
         "The smallest x must lie below the largest x, here -1."},
        {{"2", "2", "-1", "3", "", ""}, "-1", "3",
         "The smallest x must lie below the largest x, here 2."},
        // 5 lies beyond the automatic 2.4.
        {{"5", "", "-1", "3", "", ""}, "-1", "3",
         "The smallest x must lie below the largest x, here 2.4."},
        {{"abc", "3", "-1", "3", "", ""}, "-1", "3", "The smallest x" + notANumber},
        {{"1", "1e400", "-1", "3", "", ""}, "-1", "3", "The largest x" + beyond},
        {{"-1e308", "1e308", "-1", "3", "", ""}, "-1", "3", "The smallest x" + beyond},
        {{"1e301", "1e302", "-1", "3", "", ""}, "-1", "3", "The smallest x" + beyond},
        {{"1", "1.0000000000000002", "-1", "3", "", ""}, "-1", "3",
         "Too narrow to draw: the ends of x must lie at least 1D-12 apart here."},
        {{"", "", "2", "1", "", ""}, "-2", "2",
         "The smallest y must lie below the largest y, here 1."},
        {{"", "", "", "y", "", ""}, "-2", "2", "The largest y" + notANumber},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string typed;
        for (const std::string& answer : c.typed) typed += answer + "\r";
        SCOPED_TRACE(typed);
        const GraphOfACubic graph(typed);
        EXPECT_EQ(XLabels(graph.kaldex.console.screen),
                  std::make_pair(std::string(c.left), std::string(c.right)))
            << Dump(graph.kaldex.console.screen);
        if (c.refusal.empty()) continue;
        // Stopped after the first two answers: the refusal, then the same questions again.
        const bool y = c.typed[0].empty() && c.typed[1].empty() && c.typed.size() == 6;
        std::string first;
        for (std::size_t i = 0; i < (y ? 4u : 2u); ++i) first += c.typed[i] + "\r";
        const GraphOfACubic asked(first);
        const auto trimmed = [](std::string row) {
            while (row.back() == ' ') row.pop_back();
            return row;
        };
        const std::size_t at = y ? 2 : 0;
        EXPECT_TRUE(RowsAre(asked.kaldex.console.screen, y ? 7 : 5,
                            {trimmed((y ? kSmallestY : kSmallest) + c.typed[at]),
                             trimmed((y ? kLargestY : kLargest) + c.typed[at + 1]), c.refusal,
                             trimmed(y ? kSmallestY : kSmallest)}))
            << Dump(asked.kaldex.console.screen);
    }
}

// 1 + 1D-15 x changes by less over [-10, 10] than a typed y range may span, yet two empty
// answers always give the automatic range, never a refusal.
TEST(GraphingScreen, TheAutomaticYRangeIsNeverRefused) {
    TestKaldex t;
    SetPolynomial(t.store(), 1, {1, 1e-15});
    ToGraphing(t);
    t.terminal.Type("1-10\r10\r\r\r");
    EXPECT_FALSE(t.Run(RunKaldex));
    EXPECT_EQ(RowText(t.screen(), 25), kGraphLegend) << Dump(t.screen());
}

// A typed y range stays while the view moves; "a" gives both ranges back to the automatic
// choice. The x axis row shows which y range is in force: y = 0 stands low in [-2, 8].
TEST(GraphingScreen, ATypedYRangeStaysUntilA) {
    const auto axisRow = [](const Screen& screen) {
        for (int row = 2; row < screen.Rows(); ++row) {
            const std::string text = RowText(screen, row);
            if (std::count(text.begin(), text.end(), '\xC4') >= 20) return row;
        }
        return 0;
    };
    const GraphOfACubic typed("-3", "3", {}, "-2\r8\r");
    const int row = axisRow(typed.kaldex.console.screen);
    EXPECT_EQ(row, 18) << Dump(typed.kaldex.console.screen);
    std::vector<KeyCode> keys;
    for (const KeyCode& key : {keys::kRight, KeyCode("+"), KeyCode("-"), keys::kLeft}) {
        keys.push_back(key);
        const GraphOfACubic moved("-3", "3", keys, "-2\r8\r");
        EXPECT_EQ(axisRow(moved.kaldex.console.screen), row) << Dump(moved.kaldex.console.screen);
    }
    keys.push_back("a");
    const GraphOfACubic automatic("-3", "3", keys, "-2\r8\r");
    EXPECT_LT(axisRow(automatic.kaldex.console.screen), 15)
        << Dump(automatic.kaldex.console.screen);
    // One end typed: the other comes from the automatic range over the x range, and stays too.
    const GraphOfACubic half("-3", "3", {keys::kRight}, "-2\r\r");
    EXPECT_GT(axisRow(half.kaldex.console.screen), 15) << Dump(half.kaldex.console.screen);
}

// x^3 - 4x over its automatic range [-2.4, 2.4]: its roots -2, 0 and 2 fall in columns 7, 41
// and 74, each marked on the ruler.
TEST(GraphingScreen, RealRootsAreMarked) {
    const GraphOfACubic graph("", "", {});
    const Screen& screen = graph.kaldex.console.screen;
    std::vector<int> marked;
    for (int row = 2; row <= 24; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const Cell cell = screen.At(row, column);
            if (cell.character == kRootMark && cell.colour == kGraphColour)
                marked.push_back(column);
        }
    }
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ(marked, (std::vector<int>{7, 41, 74})) << Dump(screen);
}

TEST(GraphingScreen, EscAndEnterBackToTheMainMenuWithItemTwo) {
    for (const KeyCode& key : {keys::kEsc, keys::kEnter}) {
        const GraphOfACubic graph("", "", {"+", key});
        const Screen& screen = graph.kaldex.console.screen;
        EXPECT_EQ(HighlightedRow(screen), 4) << Dump(screen);
        EXPECT_EQ(RowText(screen, 25), kStatusLine);
        EXPECT_EQ(graph.terminal.KeysLeft(), 0u);
    }
}

TEST(GraphingScreen, FillsTheTextWindowInTheCurveColours) {
    const GraphOfACubic graph("-3", "3", {});
    const Screen& screen = graph.kaldex.console.screen;
    EXPECT_EQ(TrimmedRow(screen, 1),
              "                 Graphing a Polynomial Menu: f(x) = x^3 - 4x");
    int curveCells = 0;
    for (int row = 2; row <= 24; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const Cell cell = screen.At(row, column);
            const bool arrow = (cell.character == kCutAbove || cell.character == kCutBelow) &&
                               cell.colour == kCurveColour;
            const bool curve = cell.character == kUpperHalfBlock ||
                               cell.character == kLowerHalfBlock || cell.character == kFullBlock;
            curveCells += curve ? 1 : 0;
            if (arrow) continue;
            EXPECT_EQ(ColoursAt(screen, row, column), curve ? (Colours{14, 1}) : (Colours{15, 1}));
        }
    }
    EXPECT_GT(curveCells, 80);
    // The y axis stands where x = 0 is, in column 41 of [-3, 3].
    EXPECT_EQ(screen.At(4, 41).character, kVerticalLine) << Dump(screen);
    EXPECT_EQ(RowText(screen, 25), kGraphLegend);
    EXPECT_EQ(ColoursAt(screen, 25, 1), (Colours{14, 0}));
}

TEST(GraphingScreen, FunctionKeysAreServedAndTheGraphDrawnAgain) {
    // F1's page waits for a key of its own, and then the graph is back cell for cell.
    const GraphOfACubic plain("-3", "3", {});
    const GraphOfACubic help("-3", "3", {FunctionKey(1)});
    EXPECT_NE(TrimmedRow(help.kaldex.console.screen, 1).find("Help: Graphing"), std::string::npos);
    const GraphOfACubic helped("-3", "3", {FunctionKey(1), "x"});
    EXPECT_TRUE(helped.kaldex.console.screen.AllCells() == plain.kaldex.console.screen.AllCells());
    // F9's message stays until the next key, which draws the graph again.
    const GraphOfACubic message("-3", "3", {FunctionKey(9)});
    EXPECT_EQ(TrimmedRow(message.kaldex.console.screen, 4).substr(0, 28),
              "Function key F9 does nothing");
    const GraphOfACubic messaged("-3", "3", {FunctionKey(9), "x"});
    EXPECT_EQ(XLabels(messaged.kaldex.console.screen),
              std::make_pair(std::string("-3"), std::string("3")));
    EXPECT_EQ(TrimmedRow(messaged.kaldex.console.screen, 4).find("F9"), std::string::npos);
    // A function key is a next key too: F10 after F9 stands where F9's message stood, alone.
    const GraphOfACubic twice("-3", "3", {FunctionKey(9), FunctionKey(10)});
    EXPECT_EQ(TrimmedRow(twice.kaldex.console.screen, 4).substr(0, 43),
              "Function key F10 does nothing              ");
    EXPECT_EQ(TrimmedRow(twice.kaldex.console.screen, 7).find("F9"), std::string::npos);
    // The graph is an operation under way: F7 takes nothing back there.
    const GraphOfACubic undo("-3", "3", {FunctionKey(7)});
    EXPECT_EQ(TrimmedRow(undo.kaldex.console.screen, 4).substr(0, 38),
              "Finish or cancel this operation first.");

    // F4 switches to 50 rows and draws the graph at the new height, with no pause.
    const GraphOfACubic tall("-3", "3", {FunctionKey(4)});
    const Screen& screen = tall.kaldex.console.screen;
    ASSERT_EQ(screen.Rows(), 50);
    EXPECT_EQ(RowText(screen, 50), kGraphLegend);
    EXPECT_EQ(screen.At(47, 41).character, kVerticalLine) << Dump(screen);
    EXPECT_EQ(screen.At(48, 41).character, kRootMark) << "the ruler in the last rows but one";
    int lowerCurveCells = 0;
    for (int row = 25; row <= 49; ++row) {
        for (int column = 1; column <= 80; ++column)
            lowerCurveCells += ColoursAt(screen, row, column) == Colours{14, 1} ? 1 : 0;
    }
    EXPECT_GT(lowerCurveCells, 10) << "the curve reaches into the rows below 24";

    // F4 refused on a window of 25 rows: its message stays until the next key.
    TestKaldex low;
    low.terminal.windowRows = 25;
    SetPolynomial(low.store(), 1, {0, -4, 0, 1});
    ToGraphing(low);
    low.terminal.Type("1-3\r3\r\r\r");
    low.terminal.Feed(FunctionKey(4));
    EXPECT_FALSE(low.Run(RunKaldex));
    EXPECT_EQ(low.screen().Rows(), 25);
    EXPECT_EQ(TrimmedRow(low.screen(), 4).substr(0, 40),
              "50 rows need a window 50 rows high, not ");
    EXPECT_EQ(RowText(low.screen(), 25), kGraphLegend);

    // F5's dump and its pause, then the graph again.
    const GraphOfACubic dumped("-3", "3", {FunctionKey(5), "1", "3", "x"});
    EXPECT_EQ(XLabels(dumped.kaldex.console.screen),
              std::make_pair(std::string("-3"), std::string("3")));
    EXPECT_EQ(RowText(dumped.kaldex.console.screen, 25), kGraphLegend);
}

// The title line leaves 43 characters to the polynomial after "Graphing a Polynomial Menu" and
// ": f(x) = ": a text of 43 is shown whole, one of 44 is cut before a term.
TEST(GraphSubtitle, ATextThatFillsTheLineIsShownWhole) {
    const std::string title = "Graphing a Polynomial Menu";
    EXPECT_EQ(GraphSubtitle(title, "x^10 + x^9 + x^8 + x^7 + x^6 + x^5 + 123x^4"),
              ": f(x) = x^10 + x^9 + x^8 + x^7 + x^6 + x^5 + 123x^4");
    EXPECT_EQ(GraphSubtitle(title, "x^10 + x^9 + x^8 + x^7 + x^6 + x^5 + 1234x^4"),
              ": f(x) = x^10 + x^9 + x^8 + x^7 + x^6 + x^5 ...");
}

TEST(GraphingScreen, ALongPolynomialIsShortenedInTheTitle) {
    TestKaldex t;
    std::vector<double> c(51, 0.0);
    for (std::size_t k = 0; k <= 50; ++k) c[k] = static_cast<double>(k) + 0.5;
    for (std::size_t k = 0; k <= 50; ++k) t.store().CoefficientTable[1][k] = c[k];
    t.store().DegreeTable[1] = 50;
    t.store().LocationTag[1] = "50";
    t.kaldex.console.CurrentTitle = "Graphing a Polynomial Menu";
    t.terminal.Type("1\r\r\r\r");
    EXPECT_FALSE(t.Run(ShowGraphingMenu));
    EXPECT_EQ(TrimmedRow(t.screen(), 1),
              "     Graphing a Polynomial Menu: f(x) = 50.5x^50 + 49.5x^49 + 48.5x^48 ...")
        << Dump(t.screen());
}

// Coefficients near the largest double: every value beyond it lies past the edge of the view,
// and no key can end the program with the overflow error.
TEST(GraphingScreen, HugeValuesAreClippedNeverAnError) {
    TestKaldex t;
    std::vector<double> c{1e308, -1e308, 1e308};
    SetPolynomial(t.store(), 1, {1e308, -1e308, 1e308});
    ToGraphing(t);
    t.terminal.Type("1\r\r\r\r");
    std::vector<KeyCode> keys(200, "-");
    t.terminal.Feed(keys);
    t.terminal.Feed({keys::kRight, keys::kLeft, "+", "a"});
    EXPECT_FALSE(t.Run(RunKaldex));
    EXPECT_EQ(RowText(t.screen(), 25), kGraphLegend);
    EXPECT_FALSE(t.terminal.ended);
}

}  // namespace
}  // namespace kaldex::test
