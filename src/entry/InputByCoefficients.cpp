#include "entry/InputByCoefficients.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "entry/GridEditor.h"
#include "entry/TypedEntry.h"
#include "store/LocationCopy.h"
#include "text/Classification.h"
#include "text/NumberText.h"
#include "text/NumberValidation.h"
#include "text/PolynomialText.h"
#include "text/ShortestDecimal.h"
#include "text/TypedPolynomial.h"
#include "ui/EntryInProgress.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"
#include "ui/LineEditor.h"

namespace kaldex {

namespace {

constexpr std::string_view kSubtitle = ": Imputing by coefficients";
constexpr int kDegreeLimit = 50;

constexpr std::string_view kTypeHint = "Or type the polynomial itself, for example 3x^2 - 2x + 1.";
constexpr std::string_view kDegreePrompt = "Input the degree of the polynomial (0-50)-->";

// The answers: a location and a degree for the grid, or a location and the polynomial typed at
// the degree question.
struct LocationAndDegree {
    int location;
    int degree;
    std::optional<TypedPolynomial> typed;
};

bool NamesX(std::string_view answer) {
    return answer.find_first_of("xX") != std::string_view::npos;
}

// Both questions are asked again, title and all, until both answers are valid. An answer with x
// at the degree question is the polynomial itself: a refusal keeps the location and asks only
// that line again, for mending.
LocationAndDegree AskLocationAndDegree(Kaldex& kaldex) {
    Console& console = kaldex.console;
    Screen& screen = console.screen;
    for (;;) {
        ShowTitle(console, console.CurrentTitle, kSubtitle);
        screen.WriteLine("");
        screen.Write("Input the Location of the polynomial (0-10");
        const std::string location = PromptedInput(console, ")-->");
        const bool locationValid = ValidateNumberText(location, 0, kUserLocationCount - 1) == 0;
        const auto locationValue = [&] {
            return static_cast<int>(RoundHalfEven(ParseNumber(location).value));
        };
        screen.WriteLine(kTypeHint);
        LineState line;
        for (;;) {
            const int start = screen.CursorColumn();
            line.text = EditLine(console, kDegreePrompt, line, kaldex.typedPolynomialLines);
            if (!NamesX(line.text)) {
                const PromptAnswer degree = TakeAnswer(line.text);
                if (!degree.valid) {
                    screen.WriteLine("");
                    screen.WriteLine("Redo from start");
                    line = LineState{};
                    continue;
                }
                if (locationValid && ValidateNumberText(degree.text, 0, kDegreeLimit) == 0) {
                    return {locationValue(),
                            static_cast<int>(RoundHalfEven(ParseNumber(degree.text).value)),
                            std::nullopt};
                }
                break;
            }
            RememberLine(kaldex.typedPolynomialLines, line.text);
            if (!locationValid) break;
            TypedPolynomial typed = ReadTypedPolynomial(line.text, kDegreeLimit);
            if (typed.outcome == TypedPolynomial::Outcome::Read)
                return {locationValue(), typed.degree, std::move(typed)};
            MarkRefusal(screen, start, kDegreePrompt, typed, line);
        }
    }
}

// True when the user chose to overwrite the polynomial already stored.
bool AskOverwrite(Console& console) {
    Screen& screen = console.screen;
    screen.WriteLine("");
    screen.WriteLine("There is a polynomial already at this Loc, do you wish to (M)odify it,");
    screen.Write("or (O)verwrite from scratch (M/O)-->");
    screen.MoveCursor(screen.CursorRow(), screen.CursorColumn(), true);
    const KeyCode key = WaitKey(console);
    screen.MoveCursor(screen.CursorRow(), screen.CursorColumn(), false);
    // Any key other than o or O, not just M, means modify, so a slip keeps the stored polynomial.
    return LowerCaseKey(key) == "o";
}

// Exact values by row: those a cell was left with, else those the location kept.
using TypedValues = std::array<std::optional<mpq_class>, kDegreeLimit + 1>;

// The location as the grid leaves it.
LocationCopy TypedCoefficients(const LocationCopy& before, std::span<const RootEntry> records,
                               const TypedValues& typedValues, int degree) {
    std::array<double, kDegreeLimit + 1> typed{};
    std::vector<mpq_class> exact;
    for (int k = 0; k <= degree; ++k) {
        typed[k] = records[static_cast<std::size_t>(k)].real;
        exact.push_back(typedValues[k].value_or(ExactDecimal(typed[k])));
    }
    return EnteredLocation(before, std::span(typed).first(static_cast<std::size_t>(degree) + 1),
                           exact);
}

}  // namespace

LocationCopy EnteredLocation(const LocationCopy& before, std::span<const double> coefficients,
                             std::span<const mpq_class> exact) {
    LocationCopy entered = before;
    entered.coefficients.fill(0.0);
    for (std::size_t k = 0; k < coefficients.size(); ++k)
        entered.coefficients[k] = CheckedValue(coefficients[k]);
    int degree = static_cast<int>(coefficients.size()) - 1;
    while (degree > 0 && entered.coefficients[degree] == 0.0) --degree;
    entered.degree = static_cast<std::int16_t>(degree);
    entered.tag = degree == 0 && entered.coefficients[0] == 0.0 ? "Z" : DegreeTag(degree);
    // A typed leading value that rounds to 0 is stored as 0 yet kept exact, above the stored
    // degree, so that the polynomial solved and evaluated is still the one typed.
    std::vector<mpq_class> kept =
        ValuesBeyondDoubles(std::span(entered.coefficients).first(coefficients.size()), exact);
    while (kept.size() > static_cast<std::size_t>(degree) + 1 && kept.back() == 0) kept.pop_back();
    entered.exactValues = {std::move(kept), {}};
    if (!entered.exactValues.coefficients.empty())
        entered.exactValues.keptWith = {entered.coefficients, entered.degree, entered.tag};
    return entered;
}

void ShowEnteredPolynomial(Kaldex& kaldex, int location) {
    Screen& screen = kaldex.console.screen;
    ClassifyPolynomial(kaldex.store, location, kaldex.LastClassification);
    screen.WriteLine("");
    screen.WriteLine("Your polynomial is a " + kaldex.LastClassification + ", and has the form:");
    screen.WriteLine("");
    screen.WriteLine(PolynomialLine("f(x) = ", kaldex.store, location));
    if (const std::string kept = KeptValuesLine(kaldex.store, location); !kept.empty())
        screen.WriteLine(kept);
    screen.WriteLine("");
}

namespace {

// Writes what stands above the grid of coefficients and returns where the grid goes.
GridLayout ShowCoefficientGrid(Screen& screen, int location, int degree) {
    screen.ClearTextWindow();
    screen.WriteLine("");
    screen.WriteLine("Press the <Esc> key when finished editing this polynomial.");
    screen.WriteLine("The Location is:" + IntegerText(location) +
                     " .  The general equation has the form:");
    screen.WriteLine("");
    screen.WriteLine(GeneralFormLine("f(x) = ", degree));
    screen.WriteLine("");
    GridLayout layout;
    layout.mode = GridMode::OneColumn;
    layout.rowLimit = degree + 1;
    layout.top = screen.CursorRow();
    layout.visible = screen.Rows() - 1 - layout.top;
    layout.width = 25;
    layout.left = 10;
    return layout;
}

}  // namespace

void InputByCoefficients(Kaldex& kaldex) {
    Console& console = kaldex.console;
    PolynomialStore& store = kaldex.store;

    // Named copies, not structured bindings, which a lambda cannot capture everywhere.
    const LocationAndDegree answers = AskLocationAndDegree(kaldex);
    const int location = answers.location;
    const int degree = answers.degree;
    if (const std::optional<TypedPolynomial>& typed = answers.typed) {
        // No grid: the polynomial is stored whole once the modify or overwrite question has
        // its answer, which changes nothing else here.
        if (!IsEmpty(store, location) && AskOverwrite(console)) ClearLocation(store, location);
        StoreTypedPolynomial(store, location, *typed);
        ShowTitle(console, console.CurrentTitle, kSubtitle);
        ShowEnteredPolynomial(kaldex, location);
        return;
    }
    EntryScope entry(kaldex, location);
    bool overwrite = false;
    if (!IsEmpty(store, location)) {
        overwrite = AskOverwrite(console);
        if (overwrite) ClearLocation(store, location);
    }

    const GridLayout layout = ShowCoefficientGrid(console.screen, location, degree);
    std::array<RootEntry, kDegreeLimit + 1> records{};
    TypedValues typedValues;
    if (!overwrite) {
        for (int k = 0; k <= degree; ++k) records[k].real = store.CoefficientTable[location][k];
        const std::span<const mpq_class> kept = ExactValuesOf(store, location);
        for (std::size_t k = 0; k < kept.size() && k < typedValues.size(); ++k)
            typedValues[k] = kept[k];
    }
    // A crash handler is kept ready to rescue what has been typed so far, key by key.
    const auto rescueTyped = [&](std::span<const RootEntry> soFar) {
        entry.RescueAs(TypedCoefficients(entry.Before(), soFar, typedValues, degree));
    };
    try {
        EditGrid(console, records, layout, rescueTyped, typedValues);
    } catch (...) {
        // The program is ending: the rescue file keeps what has been typed so far.
        entry.RescueAs(TypedCoefficients(entry.Before(), records, typedValues, degree));
        throw;
    }
    RestoreLocation(store, TypedCoefficients(entry.Before(), records, typedValues, degree));
    entry.Finish();
    ShowTitle(console, console.CurrentTitle, kSubtitle);
    ShowEnteredPolynomial(kaldex, location);
}

}  // namespace kaldex
