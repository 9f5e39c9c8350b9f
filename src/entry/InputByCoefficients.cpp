#include "entry/InputByCoefficients.h"

#include <array>
#include <span>
#include <string>

#include "entry/GridEditor.h"
#include "store/LocationCopy.h"
#include "text/Classification.h"
#include "text/NumberText.h"
#include "text/NumberValidation.h"
#include "text/PolynomialText.h"
#include "text/ShortestDecimal.h"
#include "ui/EntryInProgress.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"

namespace kaldex {

namespace {

constexpr std::string_view kSubtitle = ": Imputing by coefficients";
constexpr int kDegreeLimit = 50;

struct LocationAndDegree {
    int location;
    int degree;
};

// Both questions are asked again, title and all, until both answers are valid.
LocationAndDegree AskLocationAndDegree(Kaldex& kaldex) {
    Console& console = kaldex.console;
    Screen& screen = console.screen;
    for (;;) {
        ShowTitle(console, console.CurrentTitle, kSubtitle);
        screen.WriteLine("");
        screen.Write("Input the Location of the polynomial (0-10");
        const std::string location = PromptedInput(console, ")-->");
        screen.Write("Input the degree of the polynomial (0-50)-->");
        const std::string degree = PromptedInput(console, "");
        if (ValidateNumberText(location, 0, kUserLocationCount - 1) +
                ValidateNumberText(degree, 0, kDegreeLimit) ==
            0) {
            return {static_cast<int>(RoundHalfEven(ParseNumber(location).value)),
                    static_cast<int>(RoundHalfEven(ParseNumber(degree).value))};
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
    return LowerCaseKey(key) == "o";
}

// The location as the grid leaves it.
LocationCopy TypedCoefficients(const LocationCopy& before, std::span<const RootEntry> records,
                               int degree) {
    std::array<double, kDegreeLimit + 1> typed{};
    for (int k = 0; k <= degree; ++k) typed[k] = records[static_cast<std::size_t>(k)].real;
    return EnteredLocation(before, std::span(typed).first(static_cast<std::size_t>(degree) + 1));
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
    const auto held = std::span(entered.coefficients).first(static_cast<std::size_t>(degree) + 1);
    entered.exactValues = {ValuesBeyondDoubles(held, exact), {}};
    if (!entered.exactValues.coefficients.empty())
        entered.exactValues.keptWith = {entered.coefficients, entered.degree, entered.tag};
    return entered;
}

void InputByCoefficients(Kaldex& kaldex) {
    Console& console = kaldex.console;
    Screen& screen = console.screen;
    PolynomialStore& store = kaldex.store;

    const auto [location, degree] = AskLocationAndDegree(kaldex);
    EntryScope entry(kaldex, location);
    bool overwrite = false;
    if (!IsEmpty(store, location)) {
        overwrite = AskOverwrite(console);
        if (overwrite) ClearLocation(store, location);
    }

    screen.ClearTextWindow();
    screen.WriteLine("");
    screen.WriteLine("Press the <Esc> key when finished editing this polynomial.");
    screen.WriteLine("The Location is:" + IntegerText(location) +
                     " .  The general equation has the form:");
    screen.WriteLine("");
    screen.WriteLine(GeneralFormLine("f(x) = ", degree));
    screen.WriteLine("");
    const int top = screen.CursorRow();

    std::array<RootEntry, kDegreeLimit + 1> records{};
    if (!overwrite) {
        for (int k = 0; k <= degree; ++k) records[k].real = store.CoefficientTable[location][k];
    }
    GridLayout layout;
    layout.mode = GridMode::OneColumn;
    layout.rowLimit = degree + 1;
    layout.top = top;
    layout.visible = screen.Rows() - 1 - top;
    layout.width = 25;
    layout.left = 10;
    // A crash handler is kept ready to rescue what has been typed so far, key by key.
    const auto rescueTyped = [&](std::span<const RootEntry> typed) {
        entry.RescueAs(TypedCoefficients(entry.Before(), typed, degree));
    };
    try {
        EditGrid(console, records, layout, rescueTyped);
    } catch (...) {
        // The program is ending: the rescue file keeps what has been typed so far.
        entry.RescueAs(TypedCoefficients(entry.Before(), records, degree));
        throw;
    }
    RestoreLocation(store, TypedCoefficients(entry.Before(), records, degree));
    entry.Finish();

    ShowTitle(console, console.CurrentTitle, kSubtitle);
    ClassifyPolynomial(store, location, kaldex.LastClassification);
    screen.WriteLine("");
    screen.WriteLine("Your polynomial is a " + kaldex.LastClassification + ", and has the form:");
    screen.WriteLine("");
    screen.WriteLine(PolynomialLine("f(x) = ", store, location));
    screen.WriteLine("");
}

}  // namespace kaldex
