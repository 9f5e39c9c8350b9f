#include "ui/FunctionKeys.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "console/WindowView.h"
#include "text/Classification.h"
#include "text/NumberText.h"
#include "text/PolynomialText.h"
#include "ui/Explanation.h"
#include "ui/HelpPages.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"
#include "ui/MemoryFigures.h"
#include "ui/TakeBack.h"

namespace kaldex {

namespace {

constexpr std::string_view kHelpMessage = "Sorry, help not available on that subject.";
// F7 to F10: the words padded with blanks to 43 characters.
constexpr std::array<std::string_view, 4> kIdleKeyMessages = {
    "Function key F7 does nothing               ",
    "Function key F8 does nothing               ",
    "Function key F9 does nothing               ",
    "Function key F10 does nothing              ",
};
static_assert(kIdleKeyMessages[0].size() == 43 && kIdleKeyMessages[3].size() == 43);

// The two lines shown above the user's shell: the notice and an empty line.
constexpr std::string_view kShellAnnouncement =
    "Type exit at any time to return to kaldex.exe...\n"
    "\n";

// The rows the row switch keeps.
constexpr int kKeptRows = 24;

// The refusal of F4 stands where F1's line would, so it is padded to the width of the other
// messages, as theirs are: each of them covers it whole, and it covers each of them.
std::string FiftyRowsRefusal(int windowRows) {
    std::string message =
        "50 rows need a window 50 rows high, not " + std::to_string(windowRows) + ".";
    message.resize(std::max(message.size(), kIdleKeyMessages[0].size()), ' ');
    return message;
}

// The last line of a help page on a window lower than the screen, for a page taller than the
// rows above it and for one that fits.
constexpr std::string_view kHelpScrollLegend =
    " Up, Down, PgUp, PgDn: more of this page; any other key goes back.              ";
constexpr std::string_view kHelpPauseLegend =
    "                           PRESS ANY KEY TO CONTINUE                            ";
static_assert(kHelpScrollLegend.size() == 80 && kHelpPauseLegend.size() == 80);

// Shows the help page and returns the key that leaves it. A window that shows the whole screen
// shows the page above the pause; a lower one shows it from its title, the keys that move it on
// the last line, for as long as they are pressed, following changes of the window's size.
KeyCode ShowHelpPageUntilKey(Kaldex& kaldex, const HelpPage& page) {
    Console& console = kaldex.console;
    Screen& screen = console.screen;
    ShowHelpPage(console, page);
    int top = 1;
    for (;;) {
        const int lines = console.terminal.WindowRows();
        if (lines >= screen.Rows()) {
            DrawStatusLine(console);
            return PressAnyKey(kaldex);
        }
        const int above = std::max(1, lines - 1);  // the rows above the last line
        const int last = std::max(1, HelpPageRows(page) - above + 1);
        const bool scrolls = last > 1;
        top = std::clamp(top, 1, last);
        DrawStatusLine(console, scrolls ? kHelpScrollLegend : kHelpPauseLegend);
        screen.MoveCursor(CursorRowForViewFrom(top, lines), 1, false);
        const KeyCode key = console.ReadKeyOrResize();
        if (key == keys::kWindowResized) continue;
        const int step = std::max(1, above - 1);  // a line of the last view stays in sight
        if (scrolls && key == keys::kUp) {
            --top;
        } else if (scrolls && key == keys::kDown) {
            ++top;
        } else if (scrolls && key == keys::kPgUp) {
            top -= step;
        } else if (scrolls && key == keys::kPgDn) {
            top += step;
        } else if (scrolls && key == keys::kHome) {
            top = 1;
        } else if (scrolls && key == keys::kEnd) {
            top = last;
        } else {
            kaldex.flags[kPauseKeyFlag] = 1;  // as PressAnyKey leaves it
            return key;
        }
    }
}

void WriteMessage(Screen& screen, std::string_view message) {
    screen.WriteLine("");
    screen.WriteLine("");
    screen.WriteLine(message);
}

// Hands the terminal to the user's shell and puts back exactly the screen that was there.
void ShellOut(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    const int row = screen.CursorRow();
    const int column = screen.CursorColumn();
    const Screen::Cells saved = screen.AllCells();

    screen.SetScreenMode();
    screen.SetTextWindow(1, screen.Rows());
    screen.SetColours(kShellColours);
    screen.ClearScreen();
    const std::string failure = kaldex.console.terminal.ShellOut(screen, kShellAnnouncement);

    screen.SetColours(kNormalColours);
    screen.ClearScreen();
    screen.SetScreenMode();
    screen.RestoreCells(saved);
    screen.SetTextWindow(2, screen.Rows() - 1);
    // Row 1 is the title line; the cursor goes back into the text window.
    screen.MoveCursor(row == 1 ? 2 : row, column);
    // A shell that could not be started is no reason to end the program: the line says why.
    if (!failure.empty()) WriteMessage(screen, failure);
}

// Switches between 25 and 50 rows; rows 1 to 24 keep what they showed.
void ToggleScreenRows(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    const Screen::Cells saved = screen.AllCells();
    screen.SetRows(screen.Rows() == 25 ? 50 : 25);
    screen.SetScreenMode();
    screen.SetColours(kNormalColours);
    screen.ClearScreen();
    Screen::Cells cells = screen.AllCells();
    std::copy(saved.begin(), saved.begin() + kKeptRows * Screen::kColumns, cells.begin());
    screen.RestoreCells(cells);
    DrawStatusLine(kaldex.console);
}

}  // namespace

void BackTo25Rows(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    if (screen.Rows() != Screen::kMaxRows) return;
    const int row = screen.CursorRow();
    const int column = screen.CursorColumn();
    const bool visible = screen.CursorVisible();
    const std::uint8_t colour = screen.Colour();
    const int top = screen.WindowTop();
    const int bottom = screen.WindowBottom();
    const int movedUp = std::max(0, row - kKeptRows);
    if (movedUp > 0) {
        Screen::Cells cells = screen.AllCells();
        std::copy(cells.begin() + (1 + movedUp) * Screen::kColumns,
                  cells.begin() + (row)*Screen::kColumns, cells.begin() + Screen::kColumns);
        screen.RestoreCells(cells);
    }
    ToggleScreenRows(kaldex);
    kaldex.console.rowsMovedUp += movedUp;
    const int lastRow = Screen::kMaxRows / 2 - 1;
    screen.SetTextWindow(std::clamp(top - movedUp, 2, lastRow),
                         std::clamp(bottom - movedUp, 2, lastRow));
    screen.SetColours(colour & 0x0F, colour >> 4);
    screen.MoveCursor(row - movedUp, column, visible);
}

namespace {

// The value of a one-key answer: its digit, or 0 for any other key.
int DigitValue(const KeyCode& key) {
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return key[0] - '0';
    return 0;
}

// A raw view of one location: its degree, the coefficients from a chosen power down to 0, its
// text and its class. Since each answer is one key, locations and powers 0 to 9 can be shown;
// Esc at either question throws QuestionCancelled.
void ShowLocationDump(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    const PolynomialStore& store = kaldex.store;
    screen.MoveCursor(16, 1, false);
    screen.WriteLine(std::string(640, ' '));  // rows 16 to 23 blank
    screen.MoveCursor(16, 1, true);
    screen.Write("Loc-->");
    const int location = DigitValue(WaitKey(kaldex.console));
    screen.Write("Degree-->");
    const int degree = DigitValue(WaitKey(kaldex.console));
    screen.WriteLine(IntegerText(store.DegreeTable[location]) + " ");
    for (int power = degree; power >= 0; --power) {
        screen.Write(NumberText(store.CoefficientTable[location][power]) + " ");
        screen.WriteBlanks(5);
    }
    ClassifyPolynomial(store, location, kaldex.LastClassification);
    screen.WriteLine("");
    screen.WriteLine(PolynomialLine("'", store, location) + "'");
    screen.WriteLine("'" + kaldex.LastClassification + "'");
}

// Where a service did its work: over the screen at hand, which stays so, or on a screen of its
// own drawn over it (the explanation, the dump, the memory report), up to the key it waits for.
enum class Served { InPlace, OwnScreen };

// F1: the help page of where the user is, with a pause of its own; then the screen comes back
// cell for cell, and at a pause the pause with it, as after the shell-out.
void ServeHelp(Kaldex& kaldex, bool atPause, KeyCode& key) {
    Screen& screen = kaldex.console.screen;
    const HelpPage* page = HelpPageFor(kaldex.helpPlace);
    if (page == nullptr) {
        WriteMessage(screen, kHelpMessage);
        return;
    }
    const Screen before = screen;
    key = ShowHelpPageUntilKey(kaldex, *page);
    screen = before;
    if (atPause && FunctionKeyNumber(key) == 0) key = PressAnyKey(kaldex);
}

// F4: 50 rows on a window that cannot show them would leave the user looking at a part of the
// screen: the switch is refused where F1's line would stand, saying why.
void ServeRowSwitch(Kaldex& kaldex, bool atPause, KeyCode& key) {
    Screen& screen = kaldex.console.screen;
    const int windowRows = kaldex.console.terminal.WindowRows();
    if (screen.Rows() < Screen::kMaxRows && windowRows < Screen::kMaxRows) {
        WriteMessage(screen, FiftyRowsRefusal(windowRows));
        return;
    }
    ToggleScreenRows(kaldex);
    if (atPause) key = PressAnyKey(kaldex);
}

// F5: Esc at either question takes the dump back: the screen is as it was before F5. At a pause
// the pause waits again, as after the shell-out; elsewhere nothing waits.
Served ServeDump(Kaldex& kaldex, bool atPause, KeyCode& key) {
    Screen& screen = kaldex.console.screen;
    const Screen before = screen;
    try {
        ShowLocationDump(kaldex);
    } catch (const QuestionCancelled&) {
        screen = before;
        if (atPause) key = PressAnyKey(kaldex);
        return Served::InPlace;
    }
    key = PressAnyKey(kaldex);
    return Served::OwnScreen;
}

// F7 and F8: the result the change left stays on the screen, and at a pause the pause goes on.
void ServeTakeBack(Kaldex& kaldex, int n, bool atPause) {
    Screen& screen = kaldex.console.screen;
    const int row = screen.CursorRow();
    const int column = screen.CursorColumn();
    WriteMessage(screen, n == 7 ? TakeBackLastChange(kaldex) : DoChangeAgain(kaldex));
    // At a pause the next F7 or F8 writes its line over this one, so that the result above
    // scrolls no further away.
    const int scrolled = std::max(0, row + 2 - (screen.CursorRow() - 1));
    if (atPause) screen.MoveCursor(std::max(row - scrolled, screen.WindowTop()), column);
}

// Performs the service of F1..F10 (n = 1..10). A service that waits for a key afterwards
// leaves that key in `key`; the others leave it empty.
Served Serve(Kaldex& kaldex, int n, KeyCode& key) {
    // The shell-out and the row switch wipe a pause message; at a pause they wait again.
    const bool atPause = kaldex.flags[kPauseKeyFlag] == 1;
    switch (n) {
        case 1:
            ServeHelp(kaldex, atPause, key);
            break;
        case 2:
            ShellOut(kaldex);
            if (atPause) key = PressAnyKey(kaldex);
            break;
        case 3:
            ShowExplanation(kaldex);
            kaldex.flags[kTitleRedrawFlag] = 1;
            key = PressAnyKey(kaldex);
            return Served::OwnScreen;
        case 4:
            ServeRowSwitch(kaldex, atPause, key);
            break;
        case 5:
            return ServeDump(kaldex, atPause, key);
        case 6:
            ShowMemoryReport(kaldex, ReadMemoryFigures());
            key = PressAnyKey(kaldex);
            return Served::OwnScreen;
        case 7:
        case 8:
            ServeTakeBack(kaldex, n, atPause);
            break;
        default:
            WriteMessage(kaldex.console.screen, kIdleKeyMessages[n - 7]);
            break;
    }
    return Served::InPlace;
}

}  // namespace

void ShowMemoryReport(Kaldex& kaldex, const MemoryFigures& figures) {
    Screen& screen = kaldex.console.screen;
    screen.WriteLine("");
    screen.WriteZoned("Stack Space");
    screen.WriteZoned("Array Space");
    screen.WriteZoned("String Space");
    screen.WriteLine("Defraged String Space");
    screen.WriteZoned(IntegerText(figures.stackSpace) + " ");
    screen.WriteZoned(IntegerText(figures.arraySpace) + " ");
    screen.WriteZoned(IntegerText(figures.stringSpace) + " ");
    screen.WriteLine(IntegerText(figures.compactedStringSpace) + " ");
}

KeyCode HandleFunctionKey(Kaldex& kaldex, KeyCode key) {
    kaldex.flags[kTitleRedrawFlag] = 0;
    // Each service that reads a key afterwards hands it on: a function key is served in turn,
    // any other key ends the chain.
    const bool served = FunctionKeyNumber(key) != 0;
    // A key read at a pause leaves the pause waiting: after each service the screen of the pause
    // comes back with its pause, so that no function key takes away the result it stands under.
    const bool atPause = kaldex.flags[kPauseKeyFlag] == 1;
    Screen& screen = kaldex.console.screen;
    Screen pauseScreen = screen;
    for (int n = FunctionKeyNumber(key); n != 0; n = FunctionKeyNumber(key)) {
        key.clear();
        const Served how = Serve(kaldex, n, key);
        if (!atPause) continue;
        if (how == Served::OwnScreen) {
            // Whatever key left the service's screen, the pause's screen is shown again.
            screen = pauseScreen;
            kaldex.flags[kTitleRedrawFlag] = 0;
            if (FunctionKeyNumber(key) == 0) key = PressAnyKey(kaldex);
            continue;
        }
        // What the service did stays in view: a message, the other row mode.
        pauseScreen = screen;
        if (key.empty()) key = PressAnyKey(kaldex);
    }
    if (kaldex.flags[kTitleRedrawFlag] > 0) {
        Screen& screen = kaldex.console.screen;
        screen.SetColours(kNormalColours);
        ShowTitle(kaldex.console, kaldex.console.CurrentTitle, "");
        kaldex.flags[kTitleRedrawFlag] = 0;
    }
    kaldex.flags[kPauseKeyFlag] = 0;
    return served ? key : KeyCode{};
}

}  // namespace kaldex
