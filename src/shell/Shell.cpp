#include "shell/Shell.h"

#include <cmath>
#include <string>

#include "arith/ArithmeticMenu.h"
#include "calculus/CalculusMenu.h"
#include "entry/InputByCoefficients.h"
#include "files/SaveFile.h"
#include "files/UtilitiesMenu.h"
#include "graph/GraphScreen.h"
#include "roots/RootFinderMenu.h"
#include "ui/CancellableScreen.h"
#include "ui/ChangeLocations.h"
#include "ui/DisplayPolynomials.h"
#include "ui/Explanation.h"
#include "ui/HelpPages.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"
#include "ui/MenuLoop.h"
#include "ui/MenuSelector.h"
#include "ui/UnsavedChanges.h"

namespace kaldex {

namespace {

// A window lower than the screen always shows the status line on its last line, with the keys
// it names; the two screens that clear it draw it again there.
void KeepStatusLineOnALowWindow(Kaldex& kaldex) {
    Console& console = kaldex.console;
    if (console.terminal.WindowRows() >= console.screen.Rows()) return;
    const std::uint8_t colour = console.screen.Colour();
    DrawStatusLine(console);
    console.screen.SetColours(colour & 0x0F, colour >> 4);
}

constexpr std::string_view kMainTitle = "Polynomial Program Main Menu v0.2";
constexpr std::string_view kFarewell = "Thank you for using KALDEX.";
constexpr std::string_view kUnsavedWarning =
    "Polynomials changed since the last save or load will be lost unless saved.";

}  // namespace

bool ConfirmQuit(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    const int row = static_cast<int>(std::nearbyint(screen.Rows() / 2.0));
    // Polynomials that quitting would lose: the question itself stays as it is, with one line
    // under it.
    const bool unsaved = ChangedSinceSaveOrLoad(kaldex) && !LocationList(kaldex.store).empty();
    std::int16_t quitFlag;
    KeyCode key;
    do {
        screen.SetTextWindow(1, screen.Rows() - 1);
        screen.ClearScreen();
        KeepStatusLineOnALowWindow(kaldex);
        screen.SetTextWindow(1, screen.Rows() - 1);
        if (unsaved) {
            screen.MoveCursor(row + 1, 1, false);
            screen.Write(kUnsavedWarning);
        }
        screen.MoveCursor(row, 1, true);
        screen.Write("Are you sure you want to quit (y/n)-->");
        key = LowerCaseKey(WaitKey(kaldex.console, EscKey::IsAnAnswer));
        // Esc takes back the wish to quit.
        if (key == keys::kEsc) key = "n";
        quitFlag = key == "n" ? 0 : 1;
    } while (key != "y" && key != "n");
    screen.MoveCursor(row, 1, false);
    return quitFlag == 1;
}

void RunKaldex(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    screen.SetScreenMode();
    int mainMenuItem = 1;
    screen.SetColours(kExplanationColours);
    screen.ClearScreen();
    KeepStatusLineOnALowWindow(kaldex);
    ShowExplanation(kaldex);
    kaldex.helpPlace = kHelpAtStart;
    StandardPause(kaldex);

    bool quit = false;
    while (!quit) {
        kaldex.console.CurrentTitle = std::string(kMainTitle);
        screen.SetColours(kNormalColours);
        ShowTitle(kaldex.console, kaldex.console.CurrentTitle, "");
        DrawStatusLine(kaldex.console);
        const int r = SelectMenuItem(kaldex, kMainMenu, 3, 1, mainMenuItem);
        if (r != 0) mainMenuItem = r;
        switch (r) {
            case 0:
                mainMenuItem = 1;
                quit = ConfirmQuit(kaldex);
                break;
            case 1:
                ArithmeticMenu(kaldex);
                break;
            case 2:
                // The graph has no menu of its own to say where the user is.
                kaldex.helpPlace = kGraphingMenu;
                if (RunCancellable(kaldex, ShowGraphingMenu, "the graph") == ScreenEnd::Failed)
                    StandardPause(kaldex);
                break;
            case 3:
                CalculusMenu(kaldex);
                break;
            case 4:
                RootFinderMenu(kaldex);
                break;
            case 5:
                UtilitiesMenu(kaldex);
                break;
            default:
                break;
        }
    }

    screen.SetColours(kShellColours);
    screen.ClearScreen();
    screen.WriteLine(kFarewell);
}

}  // namespace kaldex
