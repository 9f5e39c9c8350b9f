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
#include "store/ChangeHistory.h"
#include "store/LocationCopy.h"
#include "store/PolynomialStore.h"
#include "ui/Environment.h"
#include "ui/FunctionKeys.h"
#include "ui/HelpPages.h"

namespace kaldex {

// The status flags by name; a flag is read and written only through its name.
enum class StatusFlag {
    kRefusedFlag = 1,      // status of the last arithmetic screen
    kTitleRedrawFlag = 3,  // the title must be drawn again
    kPauseKeyFlag = 4,     // the key being served was read at a pause
    kConfirmFlag = 5,      // the answer to an operation's confirmation
};
using enum StatusFlag;

// Eleven 16-bit flags, all 0 at start.
class StatusFlags {
  public:
    std::int16_t& operator[](StatusFlag flag) { return values_[static_cast<std::size_t>(flag)]; }
    std::int16_t operator[](StatusFlag flag) const {
        return values_[static_cast<std::size_t>(flag)];
    }

  private:
    std::array<std::int16_t, 11> values_{};
};

struct Kaldex {
    Kaldex(Terminal& terminal, Clock& c, RandomSource& r) : console(terminal), clock(c), random(r) {
        console.backTo25Rows = [this] { BackTo25Rows(*this); };
        console.monotonicSeconds = [this] { return clock.MonotonicSeconds(); };
    }
    Kaldex(const Kaldex&) = delete;
    Kaldex& operator=(const Kaldex&) = delete;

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
    // The changes to the store that F7 takes back and F8 does again.
    ChangeHistory changes;
    // One entry per operation running now, innermost last (see RunCancellable): true for an
    // operation, false for one that has opened a menu whose items are the operations.
    std::vector<bool> operationsRunning;
};

}  // namespace kaldex
