#include "graph/GraphScreen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "calculus/CalculusScreens.h"
#include "console/WindowView.h"
#include "graph/GraphDrawing.h"
#include "graph/GraphSamples.h"
#include "graph/GraphTicks.h"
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
constexpr std::string_view kGraphLegend =
    " Left/Right=Pan    +=Zoom in    -=Zoom out    A=Automatic range   ESC=Main menu ";
static_assert(kGraphLegend.size() == Screen::kColumns);

void Refuse(Kaldex& kaldex, std::string_view message) {
    kaldex.console.screen.WriteLine("");
    kaldex.console.screen.WriteLine(message);
    StandardPause(kaldex);
}

// What an answer to the question for one end of a range asks for.
enum class RangeEndKind {
    Automatic,   // the empty answer: that end of the automatic range
    Number,      // a number within the graph's limits
    NotANumber,  // refused
    TooLarge,    // refused: beyond a double, or beyond the largest value a graph shows
};

struct RangeEnd {
    RangeEndKind kind = RangeEndKind::Automatic;
    double value = 0.0;  // the number, for RangeEndKind::Number
};

RangeEnd ReadRangeEnd(const std::string& answer) {
    if (answer.empty()) return {};
    if (!IsDecimalNumberText(answer)) return {RangeEndKind::NotANumber};
    const ParsedNumber number = ParseNumber(answer);
    if (number.overflow || std::fabs(number.value) > kLargestGraphX)
        return {RangeEndKind::TooLarge};
    return {RangeEndKind::Number, number.value};
}

// The questions and their names for one axis.
struct RangeQuestions {
    std::string_view axis;  // "x" or "y"
    std::string_view smallestPrompt;
    std::string_view largestPrompt;
};

constexpr RangeQuestions kXQuestions{"x", "Input the smallest x (Enter for automatic) -->",
                                     "Input the largest x (Enter for automatic) -->"};
constexpr RangeQuestions kYQuestions{"y", "Input the smallest y (Enter for automatic) -->",
                                     "Input the largest y (Enter for automatic) -->"};

// The least width a range around this centre may have, rounded up to two digits for a message.
std::string NarrowestWidthText(double centre) {
    const double width = NarrowestGraphWidth(centre);
    const int power = static_cast<int>(std::floor(std::log10(width))) - 1;
    const double unit = std::pow(10.0, power);
    const auto digits = static_cast<long long>(std::ceil(width / unit));
    return TickText(digits, power);
}

// The one line that says why two answers do not make a range and what they may be, or nothing
// when they do.
std::string RangeRefusal(const RangeQuestions& q, const RangeEnd& low, const RangeEnd& high,
                         const GraphRange& range) {
    const std::string axis(q.axis);
    for (const auto& [end, name] : {std::pair{low, "smallest"}, std::pair{high, "largest"}}) {
        const std::string which = std::string("The ") + name + " " + axis;
        if (end.kind == RangeEndKind::NotANumber)
            return which + " is not a number: type one such as -2.5 or 1D+03, or just Enter.";
        if (end.kind == RangeEndKind::TooLarge)
            return which + " lies beyond the graph's limits, -1D+300 and 1D+300.";
    }
    // The automatic range itself is always drawn, however flat the polynomial.
    if (low.kind == RangeEndKind::Automatic && high.kind == RangeEndKind::Automatic) return "";
    if (!(range.low < range.high)) {
        return "The smallest " + axis + " must lie below the largest " + axis + ", here " +
               WithoutLeadingBlank(NumberText(range.high)) + ".";
    }
    const double centre = range.low / 2 + range.high / 2;
    if (range.high - range.low < NarrowestGraphWidth(centre))
        return "Too narrow to draw: the ends of " + axis + " must lie at least " +
               NarrowestWidthText(centre) + " apart here.";
    return "";
}

struct RangeAnswers {
    GraphRange range;
    bool typed = false;  // at least one end was typed
};

// The two questions for an axis, asked again together until both answers are numbers (or
// empty) and the smallest lies below the largest by a width the graph can show; each refusal
// says why on a line of its own first.
RangeAnswers AskRange(Kaldex& kaldex, const RangeQuestions& q, const GraphRange& automatic) {
    for (;;) {
        const RangeEnd low = ReadRangeEnd(PromptedInput(kaldex.console, q.smallestPrompt));
        const RangeEnd high = ReadRangeEnd(PromptedInput(kaldex.console, q.largestPrompt));
        const auto value = [](const RangeEnd& end, double automaticEnd) {
            return end.kind == RangeEndKind::Number ? end.value : automaticEnd;
        };
        const GraphRange range{value(low, automatic.low), value(high, automatic.high)};
        const std::string refusal = RangeRefusal(q, low, high, range);
        if (refusal.empty()) {
            const bool typed =
                low.kind == RangeEndKind::Number || high.kind == RangeEndKind::Number;
            return RangeAnswers{range, typed};
        }
        kaldex.console.screen.WriteLine(refusal);
    }
}

// The y range over an x range: the typed one while there is one, else the automatic one.
GraphView ViewOver(const GraphedPolynomial& graphed, const GraphRange& x,
                   const std::optional<GraphRange>& typedY) {
    return typedY ? GraphView{x, *typedY} : AutomaticView(graphed.coefficients, x, graphed.kept);
}

// Shows the graph and serves its keys until Esc or Enter. A typed y range stays through pan and
// zoom; "a" gives both ranges back to the automatic choice.
void RunGraph(Kaldex& kaldex, const GraphedPolynomial& graphed, const GraphRange& automatic,
              GraphView view, std::optional<GraphRange> typedY) {
    bool draw = true;
    for (;;) {
        if (draw) ShowGraph(kaldex.console, graphed, view);
        const bool messageShown = !draw;
        draw = true;
        // The graph takes the rows the window has: a new size draws it again at once.
        const KeyCode key = kaldex.console.ReadKeyOrResize();
        if (key == keys::kWindowResized) continue;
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
        const bool automaticAgain = LowerCaseKey(key) == "a";
        if (automaticAgain) {
            x = automatic;
            typedY.reset();
        }
        if (x != view.x || automaticAgain) view = ViewOver(graphed, x, typedY);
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

GraphView AutomaticView(std::span<const double> coefficients, const GraphRange& x,
                        std::span<const mpq_class> kept) {
    GraphView view{x, {}, SampleValues(coefficients, x, kept)};
    view.y = AutomaticYRangeOf(ValuesOf(*view.values));
    return view;
}

void ShowGraph(Console& console, const GraphedPolynomial& graphed, const GraphView& view) {
    Screen& screen = console.screen;
    screen.SetColours(kNormalColours);
    ShowTitle(console, console.CurrentTitle, graphed.subtitle);
    // On a window lower than the screen the curve takes the rows it shows above the legend.
    const int shown = std::clamp(console.terminal.WindowRows(), kLowestWindowRows, screen.Rows());
    const int rows = shown - 2;
    const GraphCells cells =
        DrawGraph(graphed.coefficients, view.x, view.y, rows, graphed.realRoots,
                  view.values ? &*view.values : nullptr, graphed.kept);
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
    // The values typed beyond the doubles, up to the real degree drawn.
    const std::span<const mpq_class> kept = ExactValuesOf(kaldex.store, location);
    graphed.kept = kept.first(std::min(kept.size(), graphed.coefficients.size()));
    if (graphed.coefficients.size() - 1 > kLargestGraphedDegree)
        return Refuse(kaldex, kDegreeTooHigh);
    graphed.subtitle = GraphSubtitle(kGraphTitle, text);
    GraphedRoots roots = FindGraphedRoots(graphed.coefficients, graphed.kept);
    graphed.realRoots = std::move(roots.realRoots);
    const GraphRange automatic = roots.automaticX;
    kaldex.console.screen.WriteLine("");
    const GraphRange x = AskRange(kaldex, kXQuestions, automatic).range;
    const RangeAnswers y =
        AskRange(kaldex, kYQuestions, AutomaticYRange(graphed.coefficients, x, graphed.kept));
    const std::optional<GraphRange> typedY =
        y.typed ? std::optional<GraphRange>(y.range) : std::nullopt;
    RunGraph(kaldex, graphed, automatic, GraphView{x, y.range}, typedY);
}

}  // namespace kaldex
