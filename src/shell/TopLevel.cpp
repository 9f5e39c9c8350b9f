#include "shell/TopLevel.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "files/RescueSave.h"
#include "shell/ErrorPolicy.h"
#include "shell/Shell.h"
#include "store/RunTimeError.h"
#include "ui/Kaldex.h"

namespace kaldex {

namespace {

int EndWithError(Kaldex& kaldex, std::int16_t number) {
    EndAbnormally(kaldex, ApplyFatalErrorPolicy(kaldex, number));
    return 1;
}

}  // namespace

void EndAbnormally(Kaldex& kaldex, std::string_view text) {
    // Polynomials changed since the last save or load are written to a free save file first
    // (here, else in the home directory, else in the temporary one); the line naming it follows
    // the message.
    std::string words(text);
    try {
        const std::string rescued =
            RescueSave(kaldex, RescuePlaces(std::getenv("HOME"), std::getenv("TMPDIR")));
        if (!rescued.empty()) words += rescued + "\n";
    } catch (const std::exception&) {
        // Nothing more can be done for them; the program ends all the same.
    }
    kaldex.console.terminal.End(kaldex.console.screen, words);
}

int RunProgram(Terminal& terminal, Clock& clock, RandomSource& random, const MenuTables& menus) {
    Kaldex kaldex(terminal, clock, random);
    kaldex.menus = menus;
    // A crash ends the program where no exception reaches this far: its handler writes the
    // rescue file kept ready for it, brought up to date whenever an operation has ended.
    const std::vector<std::filesystem::path> places =
        RescuePlaces(std::getenv("HOME"), std::getenv("TMPDIR"));
    CrashRescueState crashRescue;
    kaldex.console.beforeKey = [&] { PrepareCrashRescue(kaldex, places, crashRescue); };
    try {
        RunKaldex(kaldex);
        terminal.End(kaldex.console.screen, kFarewellText);
        return 0;
    } catch (const RunTimeError& error) {
        return EndWithError(kaldex, error.Number());
    } catch (const std::bad_alloc&) {
        return EndWithError(kaldex, kErrorOutOfMemory);
    } catch (const InputEnded& ended) {
        EndAbnormally(kaldex, "");
        return ended.Signal() != 0 ? 128 + ended.Signal() : 1;
    } catch (const std::exception& error) {
        EndAbnormally(kaldex, "kaldex: " + std::string(error.what()) + "\n");
        return 1;
    }
}

}  // namespace kaldex
