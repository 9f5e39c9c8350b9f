/*
 * Pins down how the words of a command line become an action, an exit status and the text for
 * standard error, and how the usage text is laid out. Parsing is driven by one table of word
 * lists, each row parsed afresh and compared field by field. The two checks meet in the usage
 * text: a rejected command line must print it whole after its complaint, and the layout tests
 * measure that same text against the command table.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"

namespace kaldex {
namespace {

TEST(ParseCommandLine, OptionsAnywhereBeforeDoubleDashAndAnythingElseIsAMistakeNamingTheWord) {
    struct Case {
        std::vector<std::string> arguments;
        CommandLineAction action;
        int status;
        std::string complaint;  // the first line on standard error
        // Rows that leave these defaults still check them: a lone "--json" is a mistake, and its
        // result must have json false and no command words.
        std::vector<std::string> command = {};
        bool json = false;
    };
    // Of --version and -h the earlier wins, and --help wins even beside the unknown command x.
    // Only the first "--" is dropped: "-- roots --json --" yields roots, --json, --, with json
    // still false.
    const std::vector<Case> cases = {
        {{}, CommandLineAction::Run, 0, ""},
        {{"-h"}, CommandLineAction::Help, 0, ""},
        {{"--help"}, CommandLineAction::Help, 0, ""},
        {{"--version"}, CommandLineAction::Version, 0, ""},
        {{"-v"}, CommandLineAction::Mistake, 2, "kaldex: unexpected argument '-v'"},
        {{"SAVE0001.KLD"}, CommandLineAction::Mistake, 2, "kaldex: unknown command 'SAVE0001.KLD'"},
        {{"--json"}, CommandLineAction::Mistake, 2, "kaldex: --json needs a command after it"},
        {{"--json", "--json", "roots", "--help"}, CommandLineAction::Help, 0, ""},
        {{"roots", "x", "--version", "-h"}, CommandLineAction::Version, 0, ""},
        {{"--help", "x"}, CommandLineAction::Help, 0, ""},
        {{""}, CommandLineAction::Mistake, 2, "kaldex: unknown command ''"},
        {{"--", "--help"}, CommandLineAction::Mistake, 2, "kaldex: unexpected argument '--help'"},
        {{"roots", "--json"}, CommandLineAction::Command, 0, "", {"roots"}, true},
        {{"roots", "--json", "x-1"}, CommandLineAction::Command, 0, "", {"roots", "x-1"}, true},
        {{"--json", "--json", "roots", "-"},
         CommandLineAction::Command,
         0,
         "",
         {"roots", "-"},
         true},
        {{"roots", "--", "-x+1"}, CommandLineAction::Command, 0, "", {"roots", "-x+1"}},
        {{"--", "roots", "--json", "--"},
         CommandLineAction::Command,
         0,
         "",
         {"roots", "--json", "--"}},
        {{"eval", "-x^2+1", "-1", "-.5"},
         CommandLineAction::Command,
         0,
         "",
         {"eval", "-x^2+1", "-1", "-.5"}},
    };
    for (const Case& c : cases) {
        std::string words;
        // The quotes keep an empty word visible in the trace, so {""} differs from no words at
        // all.
        for (const std::string& w : c.arguments) words += " '" + w + "'";
        SCOPED_TRACE(words);
        const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.status, c.status);
        if (c.action == CommandLineAction::Mistake) {
            EXPECT_EQ(parsed.out, "");
            EXPECT_EQ(parsed.err, c.complaint + "\n" + UsageText());
        } else {
            EXPECT_EQ(parsed.err, "");
        }
        EXPECT_EQ(parsed.command, c.command);
        EXPECT_EQ(parsed.json, c.json);
    }
}

// The commands are listed as the options are: two blanks in, each summary in the column of the
// options' descriptions, after a blank.
TEST(UsageText, CommandsLineUpWithTheOptions) {
    const std::string usage = UsageText();
    const std::string option = "  -h, --help     ";
    ASSERT_NE(usage.find("\n" + option + "show"), std::string::npos);
    // Two blanks, "-h, --help" and five blanks make 17 characters, so descriptions start at index
    // 17.
    const std::size_t column = option.size();
    for (const CommandSpec& command : CommandTable()) {
        const std::string start =
            "\n  " + std::string(command.name) + " " + std::string(command.operands) + " ";
        const std::size_t at = usage.find(start);
        ASSERT_NE(at, std::string::npos) << command.name;
        // Skips the newline that begins the match, then cuts before the next one, so positions
        // count from the line's own start.
        const std::string line = usage.substr(at + 1, usage.find('\n', at + 1) - at - 1);
        EXPECT_EQ(line.find(command.summary), column) << line;
        EXPECT_EQ(line[column - 1], ' ') << line;
    }
}

TEST(UsageText, FitsAnEightyColumnTerminal) {
    std::istringstream usage(UsageText());
    for (std::string line; std::getline(usage, line);) EXPECT_LE(line.size(), 80U) << line;
}

}  // namespace
}  // namespace kaldex
