#include "generate/InputByRoots.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "entry/GridEditor.h"
#include "generate/GeneratedEntry.h"
#include "generate/RootFactors.h"
#include "store/RunTimeError.h"
#include "text/NumberText.h"
#include "ui/EntryInProgress.h"
#include "ui/FunctionKeys.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"
#include "ui/RootListScreen.h"

namespace kaldex {

namespace {

constexpr std::string_view kSubtitle = ": Inputting by roots";

void ShowExplanation(Screen& screen) {
    screen.ClearTextWindow();
    constexpr std::array<std::string_view, 21> kLines = {
        "",
        "This routine will enable you to create a polynomial just by specifying the",
        "roots of the polynomial and the multiplicity's of those roots.  You can specify",
        "real AND imaginary parts to the roots.  If the conjugate of a root is not input",
        "then it is assumed to be a root with the same multiplicity in order to preserve",
        "real coefficients (M stands for multiplicity, multiplicity 2 is: M = 2).  Ex:",
        "A polynomial is input with the following roots:",
        "x = -4, M = 2;  x = 1 + 5i, M = 5;  x = -10 + 2i, M = 1",
        "                                    x = -10 - 2i, M = 3",
        "The program will build an equation of 18th degree with the following roots:",
        "x = -4, M = 2;  x = 1 + 5i, M = 5;  x = -10 + 2i, M = 3",
        "                x = 1 - 5i, M = 5;  x = -10 - 2i, M = 3",
        "When inputing complex conjugates, they must be exactly, character per character,",
        "be input the same.  Ex:",
        "x = -1 + 1.414213562373095i",
        "x = -1 - 1.414213562373i",
        "this example will NOT register as a complex conjugate.",
        "",
        "If at any time the building of an equation will result in the polynomials'",
        "degree becoming > 100, then an alert will be displayed saying that the",
        "polynomial cannot be created.",
    };
    for (std::string_view line : kLines) screen.WriteLine(line);
}

// The number as the screen prints it: its text and one blank after it.
std::string Printed(int value) {
    return IntegerText(value) + " ";
}

// Heads the grid and lets the user type the rows; returns the rows reached.
int EditRootRows(Kaldex& kaldex, int location, std::array<RootEntry, kRootRows>& rows) {
    Screen& screen = kaldex.console.screen;
    screen.ClearTextWindow();
    screen.WriteLine("");
    screen.WriteLine(
        "Press the <Esc> key when finished editing this polynomial.  Press <TAB> to move");
    screen.WriteLine("right, Shift-<TAB> to move left.");
    screen.WriteLine("The Location is:" + Printed(location) + ". ");
    const int r = screen.CursorRow();
    screen.WriteLine("");
    screen.TabTo(10);
    screen.Write("Re[r(n)]");
    screen.TabTo(40);
    screen.Write("Im[r(n)]");
    screen.TabTo(70);
    screen.WriteLine("M =");

    for (RootEntry& row : rows) row.multiplicity = 1;
    GridLayout layout;
    layout.mode = GridMode::ThreeColumns;
    layout.rowLimit = kRootRows;
    layout.top = r + 3;
    layout.visible = screen.Rows() == 25 ? 11 : 36;
    layout.width = 25;
    layout.left = 10;
    return EditGrid(kaldex.console, rows, layout);
}

void ShowDegreeAlert(Screen& screen, int degree, int location) {
    screen.WriteLine("");
    screen.WriteLine("The degree of the polynomial that you are trying to create will be " +
                     std::to_string(degree) + ",");
    screen.WriteLine("which is greater than the maximum allowable degree of " +
                     std::to_string(kMaxDegree) + ".");
    screen.WriteLine("Note: Current polynomial at location" + Printed(location) +
                     " has not been touched.");
}

}  // namespace

void InputByRoots(Kaldex& kaldex) {
    Console& console = kaldex.console;
    Screen& screen = console.screen;

    const int location = AskLocation(kaldex, kSubtitle);
    if (!ConfirmOverwrite(kaldex, location)) return;
    // The rows typed cannot be saved; until the polynomial is built a rescue file keeps what
    // the location held, and counts the entry as a change.
    EntryScope entry(kaldex, location);

    ShowExplanation(screen);
    // Esc at the explanation's pause gives the entry up before the grid opens, also when it
    // answers the pause after a function key's service (every service brings the pause back).
    // The service is called with every key, so that it clears the pause's flag.
    const KeyCode key = PressAnyKey(kaldex);
    const KeyCode last = HandleFunctionKey(kaldex, key);
    if (key == keys::kEsc || last == keys::kEsc) throw QuestionCancelled{};

    std::array<RootEntry, kRootRows> rows{};
    const int reached = EditRootRows(kaldex, location, rows);
    const RootPlan plan =
        PlanRootFactors(MergeEqualRows(std::span(rows).first(std::clamp(reached, 0, kRootRows))));

    ShowTitle(console, console.CurrentTitle, kSubtitle);
    if (plan.degree > kMaxDegree) {
        ShowDegreeAlert(screen, plan.degree, location);
        return;
    }
    try {
        BuildPolynomialFromRoots(kaldex.store, location, plan);
    } catch (const RunTimeError& error) {
        // The entry ends with words that say which value was too large.
        if (error.Number() != kErrorOverflow) throw;
        throw RunTimeError(kErrorOverflow,
                           "Overflow error: the polynomial of these roots is beyond the range of "
                           "a double.");
    }
    entry.Finish();
    ShowGeneratedPolynomial(kaldex, location);
    if (plan.degree > 0) ShowRootList(kaldex, location);
}

}  // namespace kaldex
