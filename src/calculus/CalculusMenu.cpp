#include "calculus/CalculusMenu.h"

#include <array>
#include <string_view>

#include "calculus/CalculusScreens.h"
#include "entry/InputByCoefficients.h"
#include "ui/ChangeLocations.h"
#include "ui/DisplayPolynomials.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"
#include "ui/MenuSelector.h"

namespace kaldex {

namespace {

constexpr std::string_view kCalculusTitle = "Calculus of Polynomials Menu";
constexpr std::array<std::string_view, 3> kSubtitles = {
    kEvaluatingSubtitle,
    kDerivativeSubtitle,
    kIntegralSubtitle,
};

}  // namespace

void CalculusMenu(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    kaldex.console.CurrentTitle = std::string(kCalculusTitle);
    int last = 1;
    int choice;
    do {
        screen.SetColours(15, 1);
        ShowTitle(kaldex.console, kaldex.console.CurrentTitle, "");
        choice = SelectMenuItem(kaldex, kCalculusMenu, 3, 1, last);
        bool pause = choice != 0;
        if (choice != 0) last = choice;
        if (choice >= 1 && choice <= 3) {
            ShowTitle(kaldex.console, kaldex.console.CurrentTitle, kSubtitles[choice - 1]);
        }
        switch (choice) {
            case 1:
                pause = EvaluationScreen(kaldex) == EvaluationEnd::EmptyAnswer;
                break;
            case 2:
                DerivativeScreen(kaldex);
                break;
            case 3:
                IntegralScreen(kaldex);
                break;
            case 4:
                InputByCoefficients(kaldex);
                break;
            case 5:
                ChangeLocations(kaldex);
                break;
            case 6:
                DisplayPolynomials(kaldex);
                break;
            default:
                break;
        }
        screen.MoveCursor(23, 1, false);
        if (pause) StandardPause(kaldex);
    } while (choice != 0);
}

}  // namespace kaldex
