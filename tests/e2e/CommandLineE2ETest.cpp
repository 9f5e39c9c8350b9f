// The real program's command line and its refusal to run without a terminal: the flags answer
// before anything else (here with TERM=dumb and no menu file anywhere near), a mistake gets the
// usage on standard error, and standard input from /dev/null gets one line instead of a screen.
// The build's program started far from its menu file finds the copy the build keeps beside it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/KaldexSteps.h"
#include "e2e/PtyHarness.h"

namespace kaldex::e2e {
namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a shell script in the harness's directory with $K the program, bounded in time, and
// takes what it wrote.
Outcome RunScript(const PtyHarness& place, const std::string& script) {
    const std::filesystem::path dir = place.Directory();
    {
        std::ofstream file(dir / "script.sh");
        file << script << "\n";
    }
    const std::string command = "cd '" + dir.string() + "' && K='" + place.Options().binary +
                                "' timeout 120 sh script.sh > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    Outcome outcome;
    if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    outcome.out = Slurp(dir / "out.txt");
    outcome.err = Slurp(dir / "err.txt");
    return outcome;
}

// Runs a copy of the program in the harness's directory (no menu file, no terminal), standard
// input from /dev/null, both outputs into files.
Outcome RunWithoutTerminal(const PtyHarness& place, const std::string& arguments) {
    return RunScript(place, "TERM=dumb \"$K\" " + arguments + " < /dev/null");
}

TEST(CommandLineE2E, FlagsAnswerMistakesGetTheUsageAndNoTerminalIsSaidInOneLine) {
    struct Case {
        std::string arguments;
        int status;
        std::string outStart;  // standard output begins with this
        std::string errStart;  // standard error begins with this
    };
    const std::string usage = "Usage: kaldex [--help | --version]\n";
    const std::vector<Case> cases = {
        {"--help", 0, usage, ""},
        {"-h", 0, usage, ""},
        {"--version", 0, "kaldex " KALDEX_VERSION "\n", ""},
        {"--colour", 2, "", "kaldex: unexpected argument '--colour'\n" + usage},
        {"", 1, "", "kaldex: needs a terminal (standard input and output must both be one)\n"},
    };
    PtyOptions options;
    options.copyMenuFile = false;
    options.copyBinary = true;
    PtyHarness place(options);
    for (const Case& c : cases) {
        SCOPED_TRACE("kaldex " + c.arguments);
        const Outcome outcome = RunWithoutTerminal(place, c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out.substr(0, c.outStart.size()), c.outStart) << outcome.out;
        EXPECT_EQ(outcome.err.substr(0, c.errStart.size()), c.errStart) << outcome.err;
        if (c.outStart.empty()) {
            EXPECT_EQ(outcome.out, "");
        }
        if (c.errStart.empty()) {
            EXPECT_EQ(outcome.err, "");
        }
        // Nothing but text: no escape sequence reaches a file.
        EXPECT_EQ((outcome.out + outcome.err).find('\x1b'), std::string::npos);
    }
    // One usage for both outputs: the help on standard output is the one a mistake shows.
    const Outcome help = RunWithoutTerminal(place, "--help");
    const Outcome mistake = RunWithoutTerminal(place, "extra");
    EXPECT_EQ("kaldex: unknown command 'extra'\n" + help.out, mistake.err);
    EXPECT_NE(help.out.find("man kaldex"), std::string::npos);
}

TEST(CommandLineE2E, RootsOfStandardInputInAPipelineAsJsonLines) {
    PtyOptions options;
    options.copyMenuFile = false;
    options.copyBinary = true;
    PtyHarness place(options);
    const std::filesystem::path dir = place.Directory();
    {
        std::ofstream script(dir / "pipeline.sh");
        // The program between two others; its own status kept apart from the pipeline's.
        script << "printf 'x^2-1\\nx^^2\\nx^3-3x^2+3x-1\\n' |\n"
                  "{ \"$1\" --json roots - 2> err.txt; echo $? > status.txt; } | cat > out.txt\n";
    }
    const std::string command =
        "cd '" + dir.string() + "' && sh pipeline.sh '" + place.Options().binary + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string out = Slurp(dir / "out.txt");
    std::vector<nlohmann::json> objects;
    std::size_t start = 0;
    for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        objects.push_back(nlohmann::json::parse(out.substr(start, end - start)));
    ASSERT_EQ(objects.size(), 2U) << out;
    EXPECT_EQ(objects[0].at("line"), 1);
    EXPECT_EQ(objects[0].at("roots").size(), 2U);
    EXPECT_EQ(objects[0].at("roots")[0].at("re"), -1.0);
    EXPECT_EQ(objects[1].at("line"), 3);
    EXPECT_EQ(objects[1].at("roots")[0].at("multiplicity"), 3);
    EXPECT_EQ(objects[1].at("certified"), true);
    EXPECT_EQ(Slurp(dir / "status.txt"), "2\n");
    EXPECT_EQ(Slurp(dir / "err.txt"),
              "kaldex: roots: line 2: 'x^^2': Expected a power from 0 to 100 at column 3\n");
}

TEST(CommandLineE2E, OtherToolsReadTheResultsAndNoFailureOfInputOrOutputPassesInSilence) {
    struct Case {
        std::string script;
        int status;
        std::string out;
        std::string err;
    };
    const std::vector<Case> cases = {
        // Numbers as awk, Python, jq and the program itself read them.
        {"$K eval x 1e20 | awk '{print $1 * 2}'", 0, "2e+20\n", ""},
        {"$K add 0.1 0.2 | python3 -c 'import sys; print(float(sys.stdin.read()) == 0.1 + 0.2)'", 0,
         "True\n", ""},
        {"$K --json factor 'x+1e17' | jq -c '.factors[0].coefficients'", 0,
         "[\"100000000000000000\",1]\n", ""},
        {"$K mul 'x+0.1' '1e20x-1' | $K eval - 3", 0, "9.3e+20\n", ""},
        // Line for line under -, so that paste pairs each answer with its line.
        {"printf 'x^2\\nbad\\n\\n# note\\nx^3\\n' > in.txt; $K deriv - < in.txt 2>/dev/null |"
         " paste -d '|' - -",
         0, "2*x|\n3*x^2|\n", ""},
        // Failures to read: a directory, a closed descriptor.
        {"$K roots - < /", 1, "", "kaldex: roots: cannot read standard input: Is a directory\n"},
        {"$K roots - <&-", 1, "",
         "kaldex: roots: cannot read standard input: Bad file descriptor\n"},
        // A line beyond 64 KiB is refused as that line; the next one is answered.
        {"{ head -c 100000 /dev/zero | tr '\\0' x; echo; echo x-1; } | $K roots -", 2,
         "\nx = 1, M = 1\n\n", "kaldex: roots: line 1: the line is longer than 64 KiB\n"},
        // Failures to write stop an endless batch.
        {"yes x^2 | $K deriv - > /dev/full", 1, "",
         "kaldex: deriv: the results could not be written to standard output\n"},
        {"trap '' PIPE; yes x^2-1 2>/dev/null | { $K roots -; echo \"status $?\" >&2; } | head -1",
         0, "x = -1, M = 1\n",
         "kaldex: roots: the results could not be written to standard output\nstatus 1\n"},
        {"$K --help > /dev/full", 1, "",
         "kaldex: cannot write to standard output: No space left on device\n"},
        {"$K --version > /dev/full", 1, "",
         "kaldex: cannot write to standard output: No space left on device\n"},
    };
    PtyOptions options;
    options.copyMenuFile = false;
    options.copyBinary = true;
    PtyHarness place(options);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome outcome = RunScript(place, c.script);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
    }
}

TEST(CommandLineE2E, TheBuildsProgramFindsTheMenuFileBesideIt) {
    PtyOptions options;
    options.copyMenuFile = false;
    PtyHarness pty(options);
    ASSERT_TRUE(ReachMainMenu(pty));
    EXPECT_NE(pty.RowText(3).find("1. Polynomial arithmetic"), std::string::npos);
}

}  // namespace
}  // namespace kaldex::e2e
