#include "shell/TopLevel.h"

#include <exception>
#include <new>
#include <string>

#include "shell/ErrorPolicy.h"
#include "shell/Kaldex.h"
#include "shell/Shell.h"
#include "store/RunTimeError.h"

namespace kaldex {

namespace {

int EndWithError(Kaldex& kaldex, std::int16_t number) {
    EndAbnormally(kaldex, ApplyFatalErrorPolicy(kaldex, number));
    return 1;
}

}  // namespace

void EndAbnormally(Kaldex& kaldex, std::string_view text) {
    kaldex.console.terminal.End(kaldex.console.screen, text);
}

int RunProgram(Terminal& terminal, Clock& clock, RandomSource& random, const MenuTables& menus) {
    Kaldex kaldex(terminal, clock, random);
    kaldex.menus = menus;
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
