/*
 * Checks how the program's arguments are sorted into running, help, version, a command or a
 * mistake. A table gives the arguments and the expected action, exit status and complaint;
 * AnswerCommandLine returns its texts instead of printing them, so one call per case is enough.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kaldex {
namespace {

TEST(AnswerCommandLine, FlagsAnswerAndAnythingElseIsAMistakeNamingTheWord) {
    struct Case {
        std::vector<std::string> arguments;
        CommandLineAction action;
        int status;
        std::string complaint;  // the first line on standard error
    };
    // A word with a dash that is not known is an unexpected argument, any other unknown word an
    // unknown command. --json may be repeated, but needs a command after it.
    const std::vector<Case> cases = {
        {{}, CommandLineAction::Run, 0, ""},
        {{"-h"}, CommandLineAction::Help, 0, ""},
        {{"--help"}, CommandLineAction::Help, 0, ""},
        {{"--version"}, CommandLineAction::Version, 0, ""},
        {{"-v"}, CommandLineAction::Mistake, 2, "kaldex: unexpected argument '-v'"},
        {{"SAVE0001.KLD"}, CommandLineAction::Mistake, 2, "kaldex: unknown command 'SAVE0001.KLD'"},
        {{"--json"}, CommandLineAction::Mistake, 2, "kaldex: --json needs a command after it"},
        {{"--json", "--json", "roots", "--help"}, CommandLineAction::Command, 0, ""},
        {{"roots", "--json"}, CommandLineAction::Command, 0, ""},
        {{"--help", "x"}, CommandLineAction::Mistake, 2, "kaldex: unexpected argument 'x'"},
        {{"--help", "--version"},
         CommandLineAction::Mistake,
         2,
         "kaldex: unexpected argument '--version'"},
        {{""}, CommandLineAction::Mistake, 2, "kaldex: unexpected argument ''"},
    };
    for (const Case& c : cases) {
        // front() on an empty list is undefined, so the case without arguments gets a name of its
        // own.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
        const CommandLineAnswer answer = AnswerCommandLine(c.arguments);
        EXPECT_EQ(answer.action, c.action);
        EXPECT_EQ(answer.status, c.status);
        if (c.action == CommandLineAction::Mistake) {
            EXPECT_EQ(answer.out, "");
            // A mistake leaves standard output empty, so that a program reading it gets no usage
            // text as data.
            EXPECT_EQ(answer.err, c.complaint + "\n" + UsageText());
        } else {
            EXPECT_EQ(answer.err, "");
        }
        if (c.action == CommandLineAction::Command) {
            // Options before the command only; from the command on, every word is an operand.
            EXPECT_EQ(answer.json, c.arguments.front() == "--json");
            // The options are stripped from the front, and the last word is passed on untouched:
            // in "roots --help" the help is the command's to answer.
            EXPECT_EQ(answer.command.front(), "roots");
            EXPECT_EQ(answer.command.back(), c.arguments.back());
        }
    }
}

}  // namespace
}  // namespace kaldex
