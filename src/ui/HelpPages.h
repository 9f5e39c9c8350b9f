#pragma once
// What F1 shows: a page of text for the place the user is in (a menu with its screens and
// pauses, the graph, the pause after the start-up explanation), saying what the items there do,
// which locations they read and write, and which keys work. Every page is in the one table of
// HelpPages.cpp and fits one 25-row screen with its pause; a lower window shows it from its
// title and scrolls it (see the function keys).

#include <string_view>
#include <vector>

#include "console/Console.h"

namespace kaldex {

// Where the user is, for F1: the number of the menu in the menu file whose items are being
// chosen or run (kGraphingMenu for the graph), or one of these.
inline constexpr int kHelpNowhere = -1;  // no page of its own: F1 answers with one sentence
inline constexpr int kHelpAtStart = -2;  // the pause after the start-up explanation

// The page takes the title row, an empty row, its lines, an empty row and the two rows every
// page ends with, above the pause on row 24.
inline constexpr int kHelpLinesPerPage = 18;

struct HelpPage {
    int place;
    std::string_view title;  // after "Help: " on the title row
    std::vector<std::string_view> lines;
};

const std::vector<HelpPage>& HelpPages();

// The rows a page takes from the title row down, the rows it ends with included.
int HelpPageRows(const HelpPage& page);

// The page of the place, or nullptr when it has none.
const HelpPage* HelpPageFor(int place);

// Draws the page over the whole text window, in the normal colours, with the rows every page
// ends with; the status line stays. The caller waits for the key and puts the screen back.
void ShowHelpPage(Console& console, const HelpPage& page);

}  // namespace kaldex
