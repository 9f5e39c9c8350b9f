#include "e2e/Terminfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

// term.h defines macros named after every capability (lines, columns, ...): this file is the only
// one that sees them.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace kaldex::e2e {

std::string TerminfoString(const std::string& term, const std::string& name) {
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    TERMINAL* previous = cur_term;
    int error = 0;
    const int result = setupterm(term.c_str(), sink, &error);
    if (sink >= 0) close(sink);
    if (result != OK) {
        set_curterm(previous);
        throw std::runtime_error("unknown terminal type " + term);
    }
    TERMINAL* loaded = cur_term;
    const char* value = tigetstr(name.c_str());
    std::string text;
    if (value != nullptr && value != reinterpret_cast<const char*>(-1)) text = value;
    set_curterm(previous);
    del_curterm(loaded);
    return text;
}

}  // namespace kaldex::e2e
