#include "calculus/CalculusScreens.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "calculus/Calculus.h"
#include "calculus/RoundedValue.h"
#include "store/RunTimeError.h"
#include "text/Classification.h"
#include "text/NumberSyntax.h"
#include "text/NumberText.h"
#include "text/NumberValidation.h"
#include "text/PolynomialText.h"
#include "text/ShortestDecimal.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"

namespace kaldex {

namespace {

constexpr std::string_view kInvalidValue = "Invalid input, Please enter agin!";
constexpr int kDerivative = kG;     // f' overwrites g
constexpr int kIntegral = kResult;  // F goes where results go

// Shows f above its derivative or integral; an empty f counts as the zero polynomial from here on.
void ShowF(Kaldex& kaldex) {
    PolynomialStore& store = kaldex.store;
    if (IsEmpty(store, kF)) store.LocationTag[kF] = "Z";
    Screen& screen = kaldex.console.screen;
    screen.WriteLine("");
    screen.WriteLine(PolynomialLine("f(x) = ", store, kF));
    screen.WriteLine("");
}

// The one-key location question, asked until a digit names a polynomial. Returns the location,
// or -1 for Esc.
int AskEvaluationLocation(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    for (;;) {
        const KeyCode key = AskLocationKey(kaldex, kEvaluatingSubtitle);
        // A function key does nothing here, as at every question: it is no answer to be tested
        // against location 0.
        if (FunctionKeyNumber(key) != 0) continue;
        const bool bad = ValidateNumberText(key, 0, 9) != 0;
        // A key that is not a digit reads as 0, so it is tested against location 0 below.
        const int location = bad ? 0 : static_cast<int>(RoundHalfEven(ParseNumber(key).value));
        if (key == keys::kEsc) return -1;
        if (PolynomialText(kaldex.store, location).empty()) {
            screen.WriteLine("");
            screen.WriteLine("There is no polynomial in this Loc.");
            StandardPause(kaldex);
            continue;
        }
        if (!bad) return location;
    }
}

bool IsQuit(const std::string& answer) {
    return answer == "q" || answer == "Q";
}

// The value of a typed answer at x, as one line of the dialogue.
std::string ValueLine(const Kaldex& kaldex, int location, const std::string& answer) {
    // A number through to its end, or nothing: "2x" read as 2 would answer a question that
    // was not asked.
    if (!IsTypedNumber(answer)) return std::string(kInvalidValue);
    const ParsedNumber x = ParseNumber(answer);
    // A value of x beyond the range of a double is a mistyped answer, not a failure.
    if (x.overflow) return std::string(kInvalidValue);
    const std::string at = "f(" + WithoutLeadingBlank(NumberText(x.value)) + ")";
    double y = 0.0;
    try {
        y = ValueRoundedOnceAt(PrepareLocation(kaldex.store, location),
                               ExactNumberText(answer).value_or(ExactDecimal(x.value)));
    } catch (const RunTimeError& error) {
        // The evaluation ends with the words of the command line's refusal.
        if (error.Number() != kErrorOverflow) throw;
        throw RunTimeError(kErrorOverflow,
                           "Overflow error: " + at + " is beyond the range of a double.");
    }
    return at + " = " + WithoutLeadingBlank(NumberText(y));
}

}  // namespace

KeyCode AskLocationKey(Kaldex& kaldex, std::string_view subtitle) {
    Screen& screen = kaldex.console.screen;
    ShowTitle(kaldex.console, kaldex.console.CurrentTitle, subtitle);
    screen.WriteLine("");
    screen.Write("Input the polynomial Loc (0-9)-->");
    screen.MoveCursor(screen.CursorRow(), screen.CursorColumn(), true);
    const KeyCode key = WaitKey(kaldex.console, EscKey::IsAnAnswer);
    // The digit is the whole answer: an Enter after it does not answer what comes next.
    if (key != keys::kEsc) kaldex.console.NoteOneKeyAnswer();
    screen.MoveCursor(screen.CursorRow(), screen.CursorColumn(), false);
    return key;
}

int AskLocationDigit(Kaldex& kaldex, std::string_view subtitle) {
    for (;;) {
        const KeyCode key = AskLocationKey(kaldex, subtitle);
        if (key == keys::kEsc) return -1;
        if (ValidateNumberText(key, 0, 9) == 0) return key[0] - '0';
    }
}

void ShowGivenPolynomial(Kaldex& kaldex, int location) {
    Screen& screen = kaldex.console.screen;
    screen.WriteLine("The polynomial in the given Loc is:");
    screen.Write(PolynomialLine("f(x) = ", kaldex.store, location));
    screen.WriteLine(",");
    ClassifyPolynomial(kaldex.store, location, kaldex.LastClassification);
    screen.WriteLine("");
    screen.WriteLine("and is a " + kaldex.LastClassification + ".");
    screen.WriteLine("");
}

EvaluationEnd EvaluationScreen(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    const int location = AskEvaluationLocation(kaldex);
    if (location < 0) return EvaluationEnd::Esc;

    ShowGivenPolynomial(kaldex, location);
    // The dialogue scrolls below the polynomial, which stays in sight. It keeps two rows at
    // least (the upper one then holds the empty line above): in one row each value printed would
    // scroll away under the next question before it could be read.
    screen.SetTextWindow(std::min(screen.CursorRow(), screen.Rows() - 2), screen.Rows() - 1);

    for (;;) {
        const std::string answer =
            PromptedInput(kaldex.console, "Input a value for x (or q to quit) -->");
        if (answer.empty()) return EvaluationEnd::EmptyAnswer;
        if (IsQuit(answer)) return EvaluationEnd::Quit;
        screen.WriteLine(ValueLine(kaldex, location, answer));
    }
}

void DerivativeScreen(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    PolynomialStore& store = kaldex.store;
    ShowF(kaldex);
    DifferentiatePolynomial(store, kF, kDerivative);
    screen.WriteLine(PolynomialLine("f'(x) = ", store, kDerivative));
    screen.WriteLine("");
}

void IntegralScreen(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    PolynomialStore& store = kaldex.store;
    if (store.DegreeTable[kF] >= kMaxDegree) {
        screen.WriteLine("");
        screen.WriteLine("The resulting integral will be of a degree >" + IntegerText(kMaxDegree) +
                         " ");
        screen.WriteLine("");
        return;
    }
    ShowF(kaldex);
    IntegratePolynomial(store, kF, kIntegral);
    screen.WriteLine(PolynomialLine("F(x) = ", store, kIntegral));
    screen.WriteLine("");
    screen.WriteLine("Where F'(x) = f(x).");
    screen.WriteLine("");
    screen.WriteLine("Note: Don't forget to add the constant of integration, C, to F(x).");
    screen.WriteLine("");
}

}  // namespace kaldex
