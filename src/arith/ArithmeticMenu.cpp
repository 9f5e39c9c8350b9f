#include "arith/ArithmeticMenu.h"

#include <array>
#include <string>
#include <string_view>

#include "arith/ArithmeticScreens.h"
#include "arith/Polynomials.h"
#include "entry/InputByCoefficients.h"
#include "text/NumberText.h"
#include "ui/ChangeLocations.h"
#include "ui/DisplayPolynomials.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"
#include "ui/MenuSelector.h"
#include "ui/OperationResult.h"

namespace kaldex {

namespace {

constexpr std::string_view kTitle = "Polynomial Arithmetic Menu";

constexpr std::array<std::string_view, 3> kNote = {
    "NOTE: To use the division and substitution algorithm, the computer must use the",
    "4th location in memory. When finished, the 4th location will hold the remainder",
    "polynomial from the division algorithm.",
};

// The subtitles of the six operations, items 1 to 6.
constexpr std::array<std::string_view, 6> kSubtitles = {
    ": Adding Polynomials",
    ": Subtracting Polynomials",
    ": Multiplying Polynomials",
    ": Dividing Polynomials",
    ": Raising a Polynomial to a Power",
    ": Substituting a Polynomial into another",
};
constexpr int kOperationItems = static_cast<int>(kSubtitles.size());

void MultiplicationScreen(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    kaldex.flags[kRefusedFlag] = MultiplyPolynomials(kaldex.store, 1, 2, 3);
    if (kaldex.flags[kRefusedFlag] != 0) {
        screen.WriteLine("");
        std::string line = "The resulting polynomial will be of a degree greater than";
        line.append(IntegerText(kMaxDegree)).append(" .");
        screen.WriteLine(line);
    } else {
        ShowOperationResult(kaldex, "x");
    }
}

void RunItem(Kaldex& kaldex, int item) {
    if (item <= kOperationItems) {
        ShowTitle(kaldex.console, kaldex.console.CurrentTitle, kSubtitles[item - 1]);
    }
    switch (item) {
        case 1:
            AddPolynomials(kaldex.store, 1, 2, 3);
            ShowOperationResult(kaldex, "+");
            break;
        case 2:
            SubtractPolynomials(kaldex.store, 1, 2, 3);
            ShowOperationResult(kaldex, "-");
            break;
        case 3:
            MultiplicationScreen(kaldex);
            break;
        case 4:
            DivisionScreen(kaldex);
            break;
        case 5:
            PowerScreen(kaldex);
            break;
        case 6:
            SubstitutionScreen(kaldex);
            break;
        case 7:
            InputByCoefficients(kaldex);
            break;
        case 8:
            ChangeLocations(kaldex);
            break;
        case 9:
            DisplayPolynomials(kaldex);
            break;
        default:
            break;
    }
}

}  // namespace

void ArithmeticMenu(Kaldex& kaldex) {
    Console& console = kaldex.console;
    Screen& screen = console.screen;
    console.CurrentTitle = std::string(kTitle);
    int choice = 1;
    for (;;) {
        screen.SetColours(15, 1);
        ShowTitle(console, console.CurrentTitle, "");
        screen.MoveCursor(13, 1, false);
        screen.WriteLine("");
        screen.WriteLine("");
        for (std::string_view line : kNote) screen.WriteLine(line);
        const int item = SelectMenuItem(kaldex, kArithmeticMenu, 3, 1, choice);
        if (item == 0) return;
        choice = item;
        RunItem(kaldex, item);
        StandardPause(kaldex);
    }
}

}  // namespace kaldex
