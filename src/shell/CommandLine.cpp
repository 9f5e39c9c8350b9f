#include "shell/CommandLine.h"

#ifndef KALDEX_VERSION
#define KALDEX_VERSION "unknown"
#endif

namespace kaldex {

std::string UsageText() {
    return "Usage: kaldex [--help | --version]\n"
           "\n"
           "KALDEX is a full-screen, keyboard-driven polynomial calculator for the terminal.\n"
           "Started without arguments, it takes over an 80-column terminal of 25 rows.\n"
           "\n"
           "Keys to start with: Up, Down or a digit highlight a menu item, Enter chooses it,\n"
           "Esc goes back (at the main menu it asks whether to quit); F3 shows the\n"
           "explanation screen again, F4 switches between 25 and 50 rows.\n"
           "\n"
           "Files, in the current directory:\n"
           "  KALDMENU.DAT   the menu texts, read at start-up (else the copy beside the\n"
           "                 program, else the installed one in share/kaldex/)\n"
           "  SAVEnnnn.KLD   save files, written and read by the utilities menu\n"
           "  EXPTnnnn.TXT   export files, written by the utilities menu\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "More in the manual: man kaldex\n";
}

std::string VersionText() {
    return std::string("kaldex ") + KALDEX_VERSION + "\n";
}

namespace {

bool IsHelp(const std::string& word) {
    return word == "-h" || word == "--help";
}

bool IsVersion(const std::string& word) {
    return word == "--version";
}

}  // namespace

CommandLineAnswer AnswerCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return {};
    if (arguments.size() == 1 && IsHelp(arguments.front())) {
        return {CommandLineAction::Help, 0, UsageText(), ""};
    }
    if (arguments.size() == 1 && IsVersion(arguments.front())) {
        return {CommandLineAction::Version, 0, VersionText(), ""};
    }
    // Name the first word that is not a known flag, or else the one too many.
    std::string offending = arguments.size() > 1 ? arguments[1] : arguments.front();
    for (const std::string& word : arguments) {
        if (!IsHelp(word) && !IsVersion(word)) {
            offending = word;
            break;
        }
    }
    return {CommandLineAction::Mistake, 2, "",
            "kaldex: unexpected argument '" + offending + "'\n" + UsageText()};
}

}  // namespace kaldex
