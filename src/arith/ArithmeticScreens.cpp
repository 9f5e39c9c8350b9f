#include "arith/ArithmeticScreens.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "arith/Polynomials.h"
#include "text/Classification.h"
#include "text/NumberText.h"
#include "text/PolynomialText.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"

namespace kaldex {

namespace {

// Eight full rows: what a refused power leaves below the prompt is blanked with this.
constexpr int kRefusalBlanks = 640;

// Joins the pieces of one line of output.
std::string Line(std::initializer_list<std::string_view> pieces) {
    std::string line;
    for (std::string_view piece : pieces) line.append(piece);
    return line;
}

// A number printed by itself: its text and one blank after it.
std::string Printed(double value) {
    return Line({NumberText(value), " "});
}

std::string Text(const Kaldex& kaldex, int location) {
    return PolynomialText(kaldex.store, location);
}

bool IsUndefinedOrIndeterminate(const Kaldex& kaldex, int location) {
    const std::string& tag = kaldex.store.LocationTag[location];
    return tag == "I" || tag == "U";
}

// From the empty line before "The resulting polynomial is a" to the empty line after the
// classification.
void WriteClassification(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    screen.WriteLine("");
    screen.WriteLine("The resulting polynomial is a");
    screen.WriteLine("");
    ClassifyPolynomial(kaldex.store, kResult, kaldex.LastClassification);
    screen.WriteLine(Line({kaldex.LastClassification, ", and has the form:"}));
    screen.WriteLine("");
}

}  // namespace

void DivisionScreen(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    PolynomialStore& store = kaldex.store;
    const std::int16_t status = DividePolynomials(store, kF, kG, kResult, kRemainder);
    kaldex.flags[kRefusedFlag] = status;
    if (status == 1) {
        screen.WriteLine("");
        screen.WriteLine(
            "The 1st polynomial's degree is smaller than the 2nd polynomial's degree.");
        screen.WriteLine("");
        return;
    }

    screen.WriteLine("");
    screen.WriteLine(PolynomialLine("(", store, kF) + ") /");
    screen.WriteLine(PolynomialLine("(", store, kG) + ") =");
    screen.WriteLine("");
    // One line, so that each polynomial is fitted from the column where it starts.
    const bool noRemainder = store.LocationTag[kRemainder] == "Z";
    std::string quotient = PolynomialLine("(", store, kResult);
    if (!noRemainder) {
        quotient = PolynomialLine(PolynomialLine(quotient + ") + (", store, kRemainder) + ") / (",
                                  store, kG);
    }
    screen.WriteLine(quotient + ")");
    WriteClassification(kaldex);

    if (IsUndefinedOrIndeterminate(kaldex, kResult)) {
        screen.WriteLine(Text(kaldex, kResult));
        // An undefined or indeterminate quotient is shown, never kept.
        ClearLocation(store, kResult);
    } else if (noRemainder && store.LocationTag[kG] != "Z") {
        screen.WriteLine(Text(kaldex, kResult));
        screen.WriteLine("");
        screen.Write("The 2nd polynomial ");
        screen.SetColours(kHighlightColours);
        screen.Write("IS");
        screen.SetColours(kNormalColours);
        screen.WriteLine(" a factor of the first.");
        screen.WriteLine("");
    } else {
        // The note is a term of its own: a quotient that ends near column 80 sends all of it
        // to the next line rather than leave "R" at the end of one and "(x)/Q(x)" on the next.
        std::string line = Text(kaldex, kResult);
        AppendFitted(line, " + R(x)/Q(x)");
        screen.WriteLine(line);
        screen.WriteLine("");
    }
}

namespace {

// The power, asked again after a pause until it is within the limits.
double AskPower(Kaldex& kaldex, const PowerLimits& limits) {
    Screen& screen = kaldex.console.screen;
    const double bound = limits.bound;
    for (;;) {
        const int row = screen.CursorRow();
        screen.WriteLine("");
        const ParsedNumber parsed =
            ParseNumber(PromptedInput(kaldex.console, "Input the power, p-->"));
        const double power = parsed.value;
        screen.WriteLine("");
        // A typed value beyond the range of a double is beyond every bound.
        const PowerCheck check = CheckPower(limits, power, parsed.overflow);
        if (check == PowerCheck::BeyondBound) {
            screen.WriteLine(
                Line({"Input error!  Your value for abs(p) must be <", Printed(bound)}));
            screen.WriteLine("please input again!");
        } else if (check == PowerCheck::NotWhole) {
            screen.WriteLine(
                "Input Error! Your value for p must be an integer greater than zero.  Please");
            screen.WriteLine("input again!");
        } else {
            return power;
        }
        StandardPause(kaldex);
        // F4 at the pause can take the screen to 25 rows, below the row remembered in 50.
        const int again = std::min(row, screen.WindowBottom());
        screen.MoveCursor(again, 1);
        screen.WriteBlanks(kRefusalBlanks);
        screen.WriteLine("");
        screen.MoveCursor(again, 1);
    }
}

}  // namespace

void PowerScreen(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    PolynomialStore& store = kaldex.store;
    const PowerLimits limits = PowerLimitsOf(store, kF);
    const double bound = limits.bound;
    screen.WriteLine("");
    screen.WriteLine(PolynomialLine("f(x) = ", store, kF));
    screen.WriteLine("");
    screen.WriteLine("You can raise this polynomial to a");
    if (limits.realPower) {
        screen.WriteLine(Line({"real power from ", Printed(-bound), "to", Printed(bound), "."}));
    } else {
        screen.WriteLine(
            Line({"positive integer power from 0 to", Printed(std::trunc(bound)), "."}));
    }

    const double power = AskPower(kaldex, limits);
    screen.ClearTextWindow();
    screen.WriteLine("");
    screen.WriteLine(PolynomialLine("(", store, kF) + ") ^ " +
                     WithoutLeadingBlank(NumberText(power)) + " = ");
    screen.WriteLine("");
    RaisePolynomialToPower(store, kF, kG, kResult, power);
    screen.WriteLine(PolynomialLine("(", store, kResult) + ")");
    WriteClassification(kaldex);
    screen.WriteLine(Text(kaldex, kResult));
    screen.WriteLine("");
    if (IsUndefinedOrIndeterminate(kaldex, kResult)) {
        ClearLocation(store, kG);
        ClearLocation(store, kResult);
    }
}

void SubstitutionScreen(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    PolynomialStore& store = kaldex.store;
    kaldex.flags[kRefusedFlag] = 0;
    const bool substitute = SubstituteConstants(store, kF, kG, kResult, kRemainder);

    screen.WriteLine("");
    screen.WriteLine(PolynomialLine("f(x) = ", store, kF));
    screen.WriteLine(PolynomialLine("g(x) = ", store, kG));
    if (substitute) {
        kaldex.flags[kRefusedFlag] = SubstitutePolynomial(store, kF, kG, kResult, kRemainder);
    }
    if (kaldex.flags[kRefusedFlag] != 0) {
        screen.WriteLine(Line({"f[g(x)] is of a degree >", IntegerText(kMaxDegree), " ."}));
        return;
    }
    screen.WriteLine(PolynomialLine("f[g(x)] = ", store, kResult));
    WriteClassification(kaldex);
    screen.WriteLine(Text(kaldex, kResult));
    screen.WriteLine("");
}

}  // namespace kaldex
