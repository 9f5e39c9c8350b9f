#pragma once
// The state the whole program shares, in one value passed by reference to every screen: the
// console, the polynomial store, the menu tables, the status flags and the few shared variables.
// Every test starts from a fresh one.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/MenuTables.h"
#include "store/LocationCopy.h"
#include "store/PolynomialStore.h"
#include "ui/Environment.h"
#include "ui/HelpPages.h"

namespace kaldex {

using StatusFlags = std::array<std::int16_t, 11>;
inline constexpr int kRefusedFlag = 1;      // status of the last arithmetic screen
inline constexpr int kTitleRedrawFlag = 3;  // the title must be drawn again
inline constexpr int kPauseKeyFlag = 4;     // the key being served was read at a pause
inline constexpr int kConfirmFlag = 5;      // the answer to an operation's confirmation
inline constexpr int kRootMatchFlag = 6;    // input by roots: a matching root was found

struct Kaldex {
    Kaldex(Terminal& terminal, Clock& c, RandomSource& r)
        : console(terminal), clock(c), random(r) {}

    Console console;
    PolynomialStore store;
    MenuTables menus;
    StatusFlags flags{};
    std::string LastClassification;
    std::int16_t LastFileError = 0;
    Clock& clock;
    RandomSource& random;
    // What the user locations held at the last save or load (nothing at start); see
    // ChangedSinceSaveOrLoad.
    UserLocationContents savedOrLoaded;
    // While an entry is under way (see EntryScope): what a rescue file holds for its location.
    std::optional<LocationCopy> entryInProgress;
    // Where the user is, for the page F1 shows: the menu last shown (see HelpPages.h).
    int helpPlace = kHelpNowhere;
    // The lines typed at "Input a polynomial as text" so far, oldest first, for Up and Down.
    std::vector<std::string> typedPolynomialLines;
};

}  // namespace kaldex
