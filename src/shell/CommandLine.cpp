/*
 * Sorts the words after the program's name into a CommandLineAnswer; nothing is printed or run
 * here, the answer only carries the action, the exit status, the texts for both output streams and
 * the command's words. AnswerCommandLine tries its cases in a fixed order: no words, a lone flag,
 * leading --json, a command known to FindCommand. What fits none of these becomes a mistake with
 * status 2 and the usage after the complaint.
 */
#include "shell/CommandLine.h"

#include "cli/CommandRun.h"
#include "cli/Commands.h"

#ifndef KALDEX_VERSION
// A fallback for builds that define no version; a replacement must also be a string literal or
// something else that can be appended to a std::string.
#define KALDEX_VERSION "unknown"
#endif

namespace kaldex {

// The text ends in a newline, so the mistakes below can append it to their complaint as it is.
std::string UsageText() {
    return "Usage: kaldex [--help | --version]\n"
           "       kaldex [--json] COMMAND OPERAND...\n"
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
           "Commands, which print their results and exit without a terminal:\n" +
           CommandsUsage() +
           "\n"
           "P and Q are polynomials as typed on the screen (\"3x^2 - 2x + 1\"), FILE:N for\n"
           "location N of a save file (SAVE0001.KLD:3), or - for one per line of standard\n"
           "input; X and N are numbers. Everything after the command is an operand, so\n"
           "\"kaldex eval -x^2+1 -1\" reads two. Exit status: 0 done, 1 refused by the\n"
           "mathematics (a degree beyond the limits, division by zero, overflow), 2 a usage\n"
           "mistake; over the lines of standard input, the worst of them.\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "      --json     before a command: one JSON object per result, one per line\n"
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

CommandLineAnswer Answered(CommandLineAction action, int status, std::string out, std::string err) {
    CommandLineAnswer answer;
    answer.action = action;
    answer.status = status;
    answer.out = std::move(out);
    answer.err = std::move(err);
    return answer;
}

}  // namespace

CommandLineAnswer AnswerCommandLine(const std::vector<std::string>& arguments) {
    // A default answer already means Run, with status 0 and no texts.
    if (arguments.empty()) return {};
    // A flag counts only when it is the sole word; with anything beside it, it is not answered
    // here.
    if (arguments.size() == 1 && IsHelp(arguments.front())) {
        return Answered(CommandLineAction::Help, 0, UsageText(), "");
    }
    if (arguments.size() == 1 && IsVersion(arguments.front())) {
        return Answered(CommandLineAction::Version, 0, VersionText(), "");
    }
    // Options stand before the command; from the command on, every word is its operand.
    bool json = false;
    std::size_t k = 0;
    // Repeated --json is accepted and means the same as one. The bound is tested first because the
    // words may run out here.
    while (k < arguments.size() && arguments[k] == "--json") {
        json = true;
        ++k;
    }
    if (k < arguments.size() && FindCommand(arguments[k]) != nullptr) {
        CommandLineAnswer answer = Answered(CommandLineAction::Command, 0, "", "");
        answer.json = json;
        // The command's own name stays in front. For "--json eval -x^2+1 -1", k is 1 and the
        // command becomes "eval", "-x^2+1", "-1"; operands with a leading minus are never tested
        // as options.
        answer.command.assign(arguments.begin() + static_cast<std::ptrdiff_t>(k), arguments.end());
        return answer;
    }
    // Since there is at least one word, running out of them means that all were --json.
    if (k == arguments.size()) {
        return Answered(CommandLineAction::Mistake, 2, "",
                        "kaldex: --json needs a command after it\n" + UsageText());
    }
    const std::string& word = arguments[k];
    // The test for an empty word must come first, as front() needs a character. An empty word is
    // therefore reported below as an unexpected argument.
    if (!word.empty() && word.front() != '-') {
        return Answered(CommandLineAction::Mistake, 2, "",
                        "kaldex: unknown command '" + word + "'\n" + UsageText());
    }
    // Name the first word that is not a known flag, or else the one too many.
    std::string offending = arguments.size() > 1 ? arguments[1] : arguments.front();
    // For "--help --version" the loop finds nothing and the second word, chosen above, is named;
    // for "--help eval" it stops at "eval".
    for (const std::string& other : arguments) {
        if (!IsHelp(other) && !IsVersion(other)) {
            offending = other;
            break;
        }
    }
    return Answered(CommandLineAction::Mistake, 2, "",
                    "kaldex: unexpected argument '" + offending + "'\n" + UsageText());
}

}  // namespace kaldex
