#include "graph/GraphScreen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "calculus/CalculusScreens.h"
#include "console/WindowView.h"
#include "graph/GraphDrawing.h"
#include "graph/GraphSamples.h"
#include "roots/RealRoots.h"
#include "text/NumberText.h"
#include "text/PolynomialText.h"
#include "ui/FunctionKeys.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"

namespace kaldex {

namespace {

constexpr std::string_view kGraphTitle = "Graphing a Polynomial Menu";
constexpr std::string_view kFunctionPrefix = ": f(x) = ";
constexpr std::string_view kCut = " ...";
constexpr std::string_view kEmptyLocation = "There is no polynomial in this Loc.";
constexpr std::string_view kDegreeTooHigh =
    "You are limited to a polynomial of n <= 50 for graphing.";
constexpr std::string_view kSmallestPrompt = "Input the smallest x (Enter for automatic) -->";
constexpr std::string_view kLargestPrompt = "Input the largest x (Enter for automatic) -->";
constexpr std::string_view kGraphLegend =
    " Left/Right=Pan    +=Zoom in    -=Zoom out    A=Automatic range   ESC=Main menu ";
static_assert(kGraphLegend.size() == Screen::kColumns);

void Refuse(Kaldex& kaldex, std::string_view message) {
    kaldex.console.screen.WriteLine("");
    kaldex.console.screen.WriteLine(message);
    StandardPause(kaldex);
}

// One end of the x range as typed: nothing for an empty answer (the automatic end), or a
// number; no value at all for an answer that is not a number the graph can reach.
std::optional<std::optional<double>> RangeEnd(const std::string& answer) {
    if (answer.empty()) return std::optional<double>{};
    if (!IsDecimalNumberText(answer)) return std::nullopt;
    const ParsedNumber number = ParseNumber(answer);
    if (number.overflow || std::fabs(number.value) > kLargestGraphX) return std::nullopt;
    return std::optional<double>{number.value};
}

// The two questions, asked again together until both answers are numbers (or empty) and the
// smallest lies below the largest by a width the columns can show.
GraphRange AskXRange(Kaldex& kaldex, const GraphRange& automatic) {
    for (;;) {
        const auto low = RangeEnd(PromptedInput(kaldex.console, kSmallestPrompt));
        const auto high = RangeEnd(PromptedInput(kaldex.console, kLargestPrompt));
        if (!low || !high) continue;
        const GraphRange range{low->value_or(automatic.low), high->value_or(automatic.high)};
        if (range.low < range.high &&
            range.high - range.low >= NarrowestGraphWidth(range.low / 2 + range.high / 2))
            return range;
    }
}

// The turning points: the real roots of the derivative, taken of the polynomial divided by its
// largest coefficient so that no coefficient of it can overflow (the roots are the same).
std::vector<double> TurningPoints(std::span<const double> coefficients) {
    if (coefficients.size() < 3) return {};  // a line or a constant does not turn
    double largest = 0.0;
    for (double c : coefficients) largest = std::max(largest, std::fabs(c));
    std::vector<double> derivative;
    for (std::size_t k = 1; k < coefficients.size(); ++k)
        derivative.push_back(static_cast<double>(k) * (coefficients[k] / largest));
    return RealRoots(derivative);
}

GraphView ViewOver(const GraphedPolynomial& graphed, const GraphRange& x) {
    return GraphView{x, AutomaticYRange(graphed.coefficients, x)};
}

// Shows the graph and serves its keys until Esc or Enter.
void RunGraph(Kaldex& kaldex, const GraphedPolynomial& graphed, const GraphRange& automatic,
              const GraphRange& typed) {
    GraphView view = ViewOver(graphed, typed);
    bool draw = true;
    for (;;) {
        if (draw) ShowGraph(kaldex.console, graphed, view);
        const bool messageShown = !draw;
        draw = true;
        const KeyCode key = kaldex.console.ReadKey();
        if (const int n = FunctionKeyNumber(key); n != 0) {
            // A function key takes the message away as any other key does, before its own
            // service writes: messages would otherwise pile up over the graph.
            if (messageShown) ShowGraph(kaldex.console, graphed, view);
            const int rows = kaldex.console.screen.Rows();
            HandleFunctionKey(kaldex, key);
            // A message written without a wait (F1, F7 to F10, F4 refused on a window too low
            // for 50 rows) stays until the next key.
            const bool message =
                n == 1 || n >= 7 || (n == 4 && kaldex.console.screen.Rows() == rows);
            draw = !message;
            continue;
        }
        if (key == keys::kEsc || key == keys::kEnter) return;
        GraphRange x = view.x;
        if (key == keys::kLeft) x = PannedRange(view.x, -1);
        if (key == keys::kRight) x = PannedRange(view.x, 1);
        if (key == "+") x = ZoomedIn(view.x);
        if (key == "-") x = ZoomedOut(view.x);
        if (LowerCaseKey(key) == "a") x = automatic;
        if (x != view.x) view = ViewOver(graphed, x);
    }
}

}  // namespace

std::string GraphSubtitle(std::string_view title, std::string_view polynomialText) {
    // The title line is centred: 78 characters at most start in column 1 and leave it a blank
    // at either end.
    constexpr std::size_t kTitleWidth = Screen::kColumns - 2;
    std::string subtitle(kFunctionPrefix);
    const std::size_t room = kTitleWidth - title.size() - subtitle.size();
    if (polynomialText.size() <= room) return subtitle.append(polynomialText);
    // Cut before the sign of the last term that fits with the mark, so that no number is cut
    // in two; a separator at position p leaves p characters and the mark.
    const std::string_view kept = polynomialText.substr(0, room - kCut.size() + 3);
    std::size_t cut = 0;
    for (std::string_view separator : {" + ", " - "}) {
        const std::size_t at = kept.rfind(separator);
        if (at != std::string_view::npos) cut = std::max(cut, at);
    }
    if (cut == 0) cut = room - kCut.size();
    return subtitle.append(polynomialText.substr(0, cut)).append(kCut);
}

void ShowGraph(Console& console, const GraphedPolynomial& graphed, const GraphView& view) {
    Screen& screen = console.screen;
    screen.SetColours(kNormalColours);
    ShowTitle(console, console.CurrentTitle, graphed.subtitle);
    // On a window lower than the screen the curve takes the rows it shows above the legend.
    const int shown = std::clamp(console.terminal.WindowRows(), kLowestWindowRows, screen.Rows());
    const int rows = shown - 2;
    const GraphCells cells =
        DrawGraph(graphed.coefficients, view.x, view.y, rows, graphed.realRoots);
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column)
            screen.Put(row + 1, column, cells.At(row, column));
    }
    DrawStatusLine(console, kGraphLegend);
}

void ShowGraphingMenu(Kaldex& kaldex) {
    kaldex.console.CurrentTitle = std::string(kGraphTitle);
    kaldex.console.screen.SetColours(kNormalColours);
    const int location = AskLocationDigit(kaldex, "");
    if (location < 0) return;
    // Emptiness is the tag's: a polynomial whose stored coefficients are all 0 (the difference
    // of two equal ones keeps its degree) has an empty text form, yet it is there to be drawn.
    if (IsEmpty(kaldex.store, location)) return Refuse(kaldex, kEmptyLocation);
    const std::string text = PolynomialText(kaldex.store, location);
    GraphedPolynomial graphed{GraphedCoefficients(kaldex.store, location), {}, ""};
    if (graphed.coefficients.size() - 1 > kLargestGraphedDegree)
        return Refuse(kaldex, kDegreeTooHigh);
    graphed.subtitle = GraphSubtitle(kGraphTitle, text);
    graphed.realRoots = RealRoots(graphed.coefficients);

    std::vector<double> held = graphed.realRoots;
    const std::vector<double> turning = TurningPoints(graphed.coefficients);
    held.insert(held.end(), turning.begin(), turning.end());
    const GraphRange automatic = AutomaticXRange(held);
    kaldex.console.screen.WriteLine("");
    const GraphRange typed = AskXRange(kaldex, automatic);
    RunGraph(kaldex, graphed, automatic, typed);
}

}  // namespace kaldex
