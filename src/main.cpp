// kaldex: writes the help or the version, or runs the command given on its command line;
// otherwise reads the menu file, takes over the terminal and runs the program until the user quits.

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/CommandRun.h"
#include "cli/InputLines.h"
#include "console/CursesTerminal.h"
#include "shell/CommandLine.h"
#include "shell/MenuFileLocation.h"
#include "shell/SystemEnvironment.h"
#include "shell/TopLevel.h"
#include "ui/MenuSelector.h"

namespace {

// A command needs no terminal and no menu file.
int RunGivenCommand(const kaldex::ParsedCommandLine& parsed) {
    std::ios::sync_with_stdio(false);
    std::error_code ignored;
    // Standard input read by descriptor, so that a failure to read it is not its end.
    kaldex::DescriptorInput input(STDIN_FILENO);
    std::istream in(&input);
    return kaldex::RunCommand(parsed.command, parsed.json, {in, std::cout, std::cerr},
                              std::filesystem::current_path(ignored),
                              kaldex::AvailableProcessors());
}

// The help, the version, or a mistake in the command line with the usage.
int WriteParsedText(const kaldex::ParsedCommandLine& parsed) {
    std::fputs(parsed.err.c_str(), stderr);
    // The help or the version that could not be written was not given.
    if (std::fputs(parsed.out.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "kaldex: cannot write to standard output: %s\n", std::strerror(errno));
        return 1;
    }
    return parsed.status;
}

int RunFullScreen() {
    // Escape sequences written into a file or a pipe help nobody.
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::fputs("kaldex: needs a terminal (standard input and output must both be one)\n",
                   stderr);
        return 1;
    }

    // The character set alone, which says whether the terminal takes UTF-8: the program writes
    // its numbers and texts itself, and loading every category of a locale costs more than a
    // millisecond of the start. The command line needs none of it.
    std::setlocale(LC_CTYPE, "");

    // The menu file is read before the terminal is touched: without it the program ends with a
    // plain report on the normal screen.
    const std::string menuFile = kaldex::MenuFilePath();
    kaldex::MenuTables menus;
    try {
        menus = kaldex::LoadMenuFile(menuFile);
    } catch (const kaldex::MenuFileError& error) {
        std::fputs(
            kaldex::MenuFileFailure(menuFile, error.what(), kaldex::RunningExecutable()).c_str(),
            stderr);
        return 1;
    }

    try {
        kaldex::CursesTerminal terminal;
        kaldex::SystemClock clock;
        kaldex::SystemRandom random;
        return kaldex::RunProgram(terminal, clock, random, menus);
    } catch (const std::exception& error) {
        // The terminal has been given back by now (its destructor ran).
        std::fprintf(stderr, "kaldex: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "kaldex: unexpected failure\n");
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Help and version are written and end the program, whatever the terminal and the menu file.
    const kaldex::ParsedCommandLine parsed =
        kaldex::ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (parsed.action == kaldex::CommandLineAction::Command) return RunGivenCommand(parsed);
    if (parsed.action != kaldex::CommandLineAction::Run) return WriteParsedText(parsed);
    return RunFullScreen();
}
