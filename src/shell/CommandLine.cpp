/*
 * Turns the program's arguments into one result and carries out none of it: the caller gets an
 * action, an exit status and the texts for output and errors. A single pass separates the options
 * from the words, and the choice then follows a fixed order: help or version, no words at all, a
 * known command, and last a mistake. The usage text serves twice, as the output of a help request
 * and after the message of a mistake.
 */
#include "shell/CommandLine.h"

#include <optional>

#include "cli/CommandRun.h"
#include "cli/Commands.h"

#ifndef KALDEX_VERSION
// Used when the build defines no version. A definition from the build has to be a quoted string,
// since VersionText appends it to a std::string.
#define KALDEX_VERSION "unknown"
#endif

namespace kaldex {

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
           "input; X and N are numbers. The options below are taken anywhere before a --;\n"
           "every other word after the command is an operand, so \"kaldex eval -x^2+1 -1\"\n"
           "reads two, and so is every word after --. Under -, blank lines and lines that\n"
           "start with # are skipped, and every other line gets as many lines of answer as\n"
           "a good one has, empty when refused. Exit status: 0 done, 1 refused by the\n"
           "mathematics (a degree beyond the limits, division by zero, overflow, no memory)\n"
           "or a failure to read or write, 2 a usage mistake; over the lines of standard\n"
           "input, the worst of them.\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "      --json     one JSON object per result of the command, one per line\n"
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

// Leaves json and command at their defaults; the branch for a known command sets them afterwards.
ParsedCommandLine Parsed(CommandLineAction action, int status, std::string out, std::string err) {
    ParsedCommandLine parsed;
    parsed.action = action;
    parsed.status = status;
    parsed.out = std::move(out);
    parsed.err = std::move(err);
    return parsed;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    // The options are taken wherever they stand before a "--", as people put them; every other
    // word, and every word after "--", is the command or one of its operands: "-" and words such
    // as "-x^2+1" or "-1" stay operands.
    bool json = false;
    // Later requests do not replace the first: "--version --help" shows the version.
    std::optional<CommandLineAction> asked;  // the first of help and version
    bool optionsEnded = false;
    std::vector<std::string> words;
    for (const std::string& word : arguments) {
        // Only the first "--" is dropped. From "eval -- --json --" the words are eval, --json and
        // --, and json stays false.
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && word == "--json") {
            json = true;
        } else if (!optionsEnded && (IsHelp(word) || IsVersion(word))) {
            if (!asked) asked = IsHelp(word) ? CommandLineAction::Help : CommandLineAction::Version;
        } else {
            words.push_back(word);
        }
    }
    // Tested before the words are looked at, so a help or version request succeeds with status 0
    // even beside an unknown command.
    if (asked == CommandLineAction::Help) return Parsed(*asked, 0, UsageText(), "");
    if (asked == CommandLineAction::Version) return Parsed(*asked, 0, VersionText(), "");
    if (words.empty()) {
        // Reached with no arguments or with a lone "--"; the result then keeps its default values.
        if (!json) return {};
        return Parsed(CommandLineAction::Mistake, 2, "",
                      "kaldex: --json needs a command after it\n" + UsageText());
    }
    // The words are known not to be empty here, so front() is valid. The command's name stays
    // first in parsed.command with its operands after it, and their number is not checked here.
    if (FindCommand(words.front()) != nullptr) {
        ParsedCommandLine parsed = Parsed(CommandLineAction::Command, 0, "", "");
        parsed.json = json;
        parsed.command = std::move(words);
        return parsed;
    }
    const std::string& word = words.front();
    // An empty argument has no front(), so its length is tested first; it is reported as an
    // unknown command. A lone "-" in first place counts as an unexpected argument.
    const bool looksLikeOption = !word.empty() && word.front() == '-';
    return Parsed(CommandLineAction::Mistake, 2, "",
                  std::string("kaldex: ") +
                      (looksLikeOption ? "unexpected argument '" : "unknown command '") + word +
                      "'\n" + UsageText());
}

}  // namespace kaldex
