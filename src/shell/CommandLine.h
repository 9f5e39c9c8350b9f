#pragma once
// The command line: without arguments the full-screen program runs; the flags for the usage and
// the version have their text written and end; a command (with --json anywhere before a "--", if
// wanted) is run by cli/CommandRun without a terminal. Anything else is a mistake, told with the
// usage on standard error.

#include <string>
#include <vector>

namespace kaldex {

enum class CommandLineAction {
    Run,      // no arguments: the full-screen program
    Help,     // -h or --help: the usage on standard output, status 0
    Version,  // --version: the version on standard output, status 0
    Command,  // a command and its operands: `command` and `json` say which and how
    Mistake,  // anything else: a complaint and the usage on standard error, status 2
};

// What the command line asks for, and the text it is to have written.
struct ParsedCommandLine {
    CommandLineAction action = CommandLineAction::Run;
    int status = 0;
    std::string out;                   // for standard output
    std::string err;                   // for standard error
    bool json = false;                 // --json was given
    std::vector<std::string> command;  // the command and its operands, without the options
};

// `arguments` are the words after the program's name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();
std::string VersionText();

}  // namespace kaldex
