/*
 * Holds the text of the help pages in one table, finds the page for a place, measures it and draws
 * it. HelpPages() owns the table and HelpPageFor hands out a pointer into it; HelpPageRows and
 * ShowHelpPage take a page by reference, so a caller looks it up first and checks for nullptr. The
 * row count and the drawing describe the same layout: title, empty row, the page's own lines,
 * empty row, the shared key rows. A change to that layout has to be made in both.
 */
#include "ui/HelpPages.h"

#include "console/MenuTables.h"
#include "ui/Interaction.h"

namespace kaldex {

namespace {

// The rows every page ends with: the function keys and where to read more.
constexpr std::string_view kKeyLines[] = {
    "F1 help  F2 shell (exit comes back)  F3 explanation  F4 25/50 rows  F5 dump",
    "F6 memory  F7 take back a change  F8 do it again  Esc cancels  More: man kaldex",
};

}  // namespace

// The table is built on the first call and lives until the program ends; later calls return the
// same object. It is const, so references and pointers to its pages stay good. Titles and lines
// are views of string literals, so a view of a temporary string put here would dangle.
const std::vector<HelpPage>& HelpPages() {
    // An empty string is an empty row and counts like any other line. A page may have up to
    // kHelpLinesPerPage lines: the arithmetic page uses all 18, so a line added there has to
    // replace another, while the calculus page has 14 and room for four. The table does not check
    // this. Item numbers, locations and limits are plain text tied to no constant, so a changed
    // limit has to be changed here too, sometimes more than once: the degree range 0-50 of the
    // input by coefficients stands on the arithmetic, calculus and input pages.
    static const std::vector<HelpPage> kPages = {
        {kHelpAtStart,
         "Getting started",
         {
             "Any key now leads to the main menu. At every menu:",
             "  Up and Down, or an item's digit, move the bar; Enter opens the item;",
             "  Esc goes back (at the main menu it asks whether to quit).",
             "",
             "Polynomials are kept in locations 0 to 10. Location 1 is f and location 2 is",
             "g: the operations read them. Results go to location 3, the remainder of a",
             "division to 4, and the derivative to 2, over g.",
             "",
             "To enter a polynomial: the arithmetic menu, item 7 (by coefficients), or the",
             "utilities menu, item 1 (by coefficients, by roots, at random or as text).",
             "",
             "After a result, PRESS ANY KEY TO CONTINUE waits: any key goes back to the",
             "menu. The last row names the function keys; F1 helps at every menu, at",
             "every pause and at the graph.",
         }},
        {kMainMenu,
         "Main Menu",
         {
             "Up and Down, or an item's digit, move the bar; Enter opens the item; Esc asks",
             "whether to quit (y quits, n or Esc stays).",
             "",
             "1. Polynomial arithmetic   add, subtract, multiply, divide, power, substitute",
             "2. Graphing a polynomial   the graph of one location, panned and zoomed by key",
             "3. Calculus of polynomials value at x, derivative, integral",
             "4. Root finder             the roots of one location, by five methods",
             "5. Utilities               input, copy, display, save, load, export, clear",
             "",
             "Locations 0 to 10 keep the polynomials: 1 is f and 2 is g, which operations",
             "read; 3 takes results, 4 the remainder of a division, 2 the derivative (over",
             "g). The others keep polynomials until you copy them to 1 or 2.",
             "",
             "At a pause (PRESS ANY KEY TO CONTINUE) any key but a function key goes on.",
             "At a menu or the pause after a result, F7 takes back the last change to the",
             "locations (up to 100) and F8 does it again.",
         }},
        {kArithmeticMenu,
         "Polynomial Arithmetic Menu",
         {
             "Items 1 to 6 read f (location 1) and, but for the power, g (location 2):",
             "1. Add              f + g into location 3",
             "2. Subtract         f - g into location 3",
             "3. Multiply         f times g into location 3 (a degree up to 100)",
             "4. Divide           f / g: the quotient into location 3, the remainder into 4",
             "5. Raise to a power f to the power p you type, into location 3; location 2 is",
             "                    used on the way and left empty",
             "6. Substitute       f[g(x)] into location 3; location 4 is used on the way and",
             "                    left empty",
             "7. Input by coefficients  asks a location (0-10) and a degree (0-50), then",
             "                    each coefficient in the grid, from a(0) up; or type the",
             "                    polynomial itself at the degree question: 2(x+1)^2 - 3",
             "8. Change the location    copies one location into another",
             "9. Display polynomials    lists the locations from and to the ones you type",
             "",
             "In the grid: Enter, Tab, Up, Down, PgUp and PgDn move between the cells; Esc",
             "ends the entry and keeps what was typed. Esc at a question cancels the item;",
             "after a result any key comes back to this menu.",
         }},
        {kGraphingMenu,
         "Graphing a Polynomial Menu",
         {
             "The graph of the polynomial in one location (0-9, one key; degree up to 50).",
             "Then the smallest and largest x, and the smallest and largest y: Enter for",
             "the automatic range, which holds every real root and turning point.",
             "",
             "While the graph is shown:",
             "  Left, Right   move the view by a quarter of its width",
             "  + and -       zoom in and out around the centre",
             "  A             back to the automatic ranges",
             "  Esc, Enter    back to the main menu",
             "",
             "The curve is drawn with half blocks, two dots to a row; an arrow at the top or",
             "bottom shows where it leaves the view. The ruler under the graph marks every",
             "real root with a triangle and labels round values of x. No location changes.",
         }},
        {kCalculusMenu,
         "Calculus of Polynomials Menu",
         {
             "1. Evaluate         asks a location (0-9, one key), then values of x one by",
             "                    one; q ends",
             "2. Find the derivative  f' of f (location 1) into location 2, over g",
             "3. Find the integral    the integral of f into location 3 (f of degree 99 at",
             "                    most)",
             "4. Input by coefficients  asks a location (0-10) and a degree (0-50), then",
             "                    each coefficient in the grid, from a(0) up; or type the",
             "                    polynomial itself at the degree question: 2(x+1)^2 - 3",
             "5. Change the location    copies one location into another",
             "6. Display polynomials    lists the locations from and to the ones you type",
             "",
             "In the grid: Enter, Tab, Up, Down, PgUp and PgDn move between the cells; Esc",
             "ends the entry and keeps what was typed. Esc at a question cancels the item;",
             "after a result any key comes back to this menu.",
         }},
        {kRootFinderMenu,
         "Root Finder Menu",
         {
             "Items 1 to 5 ask a location (0-9, one key) and find the roots of its",
             "polynomial, of degree 1 to 50; they change no polynomial.",
             "1. Rational root theorem   the rational roots, found by exact factoring",
             "2. Newton's method         from a starting value you type (real and",
             "                           imaginary part), step by step",
             "3. Formula for degree 4 or less  the quadratic, Cardano's or Ferrari's formula",
             "4. De Moivre's theorem     the n roots of a x^n + b",
             "5. All methods             every root with its multiplicity, each digit",
             "                           proven, then what the other methods find; the list",
             "                           becomes the location's root list (Display shows it)",
             "6. Input by coefficients   a location, a degree, then the grid; or type",
             "                           the polynomial itself at the degree question",
             "7. Change the location     copies one location into another",
             "8. Display polynomials     lists locations with their root lists",
             "",
             "Esc at a question cancels the item; after the roots any key comes back here.",
         }},
        {kUtilitiesMenu,
         "Polynomial Utilities Menu",
         {
             "1. Input polynomials   by coefficients, by roots, at random or as text",
             "2. Change the location copies one location into another",
             "3. Display polynomials lists the locations from and to the ones you type",
             "4. Save polynomials    every location in use into SAVEnnnn.KLD, nnnn the",
             "                       number you type (0-9999); a file is never replaced",
             "5. Load polynomials    a save file replaces every location (a question first",
             "                       when any is in use); the save files are listed",
             "6. Export polynomials  each location in use as a line of text into",
             "                       EXPTnnnn.TXT",
             "7. Clear all polynomials  empties every location, after a question",
             "",
             "The files are in the directory KALDEX was started in. Esc at a question",
             "cancels the item; after it any key comes back to this menu.",
         }},
        {kInputMenu,
         "Inputting Polynomials",
         {
             "Each item asks the location to fill (0-10), and whether to overwrite it when",
             "it holds a polynomial.",
             "1. Input by coefficients  a degree (0-50), then a(0), a(1) ... in the grid;",
             "                     or the polynomial itself typed at the degree question",
             "2. Input by roots    the real part, imaginary part and multiplicity of each",
             "                     root in the grid; a complex root gets its conjugate; the",
             "                     polynomial built has leading coefficient 1",
             "3. Generate a random polynomial  a random degree and coefficients, or limits",
             "                     you give for them",
             "4. Input a polynomial as text  one line such as (x-1)^2(x+2) - 3; Left, Right,",
             "                     Home, End, Delete and Insert edit it, Up and Down bring",
             "                     back the lines typed before",
             "",
             "In the grid: Enter, Tab, Shift-Tab, Up, Down, PgUp and PgDn move between the",
             "cells; Esc ends the entry and keeps what was typed. Esc at a question cancels",
             "the item and leaves the location as it was.",
         }},
    };
    return kPages;
}

// Counts one row for each string, so it holds while the title and the lines fit the width of the
// screen; a line that wrapped would take a row more than is counted. The result does not depend on
// how many rows the screen has now.
int HelpPageRows(const HelpPage& page) {
    // The 3 is the title row and the two empty rows ShowHelpPage writes. A full page comes to 18 +
    // 2 + 3 = 23 rows, which ends just above row 24; the 14 lines of the calculus page give 19.
    return static_cast<int>(page.lines.size() + std::size(kKeyLines)) + 3;
}

// Searches in table order and the first match wins, so a second page with the same place would
// never be found. The pointer refers to the table's own entry: the caller must not delete it and
// may keep it.
const HelpPage* HelpPageFor(int place) {
    for (const HelpPage& page : HelpPages()) {
        if (page.place == place) return &page;
    }
    // Reached for kHelpNowhere, which has no entry, and for any other number the table lacks.
    return nullptr;
}

// Writes from the title down in one pass, so the order of the calls is the layout. On a 25-row
// screen a full page has its title on row 1, its lines on rows 3 to 20 and the key rows on 22 and
// 23. One more line would push the last key row onto row 24, where PressAnyKey writes its message.
void ShowHelpPage(Console& console, const HelpPage& page) {
    Screen& screen = console.screen;
    // Has to come before ShowTitle, which writes in the colours it finds and sets none itself.
    screen.SetColours(kNormalColours);
    // ShowTitle clears the rows above the status line, then starts the text window at row 2. It
    // centres prefix and title together: "Help: Main Menu" is 15 characters, (80 - 15) / 2 is
    // 32.5, and the even neighbour 32 goes to TabTo.
    ShowTitle(console, "Help: ", page.title);
    screen.WriteLine("");
    for (std::string_view line : page.lines) screen.WriteLine(line);
    screen.WriteLine("");
    // A third shared row would be counted by HelpPageRows through std::size, but it would also
    // take a row from the 18 that kHelpLinesPerPage allows a page.
    for (std::string_view line : kKeyLines) screen.WriteLine(line);
}

}  // namespace kaldex
