// The root finder's libraries (FLINT, Arb and what they bring) are mapped only once roots are
// wanted: the program starts, types and quits without them, the root finder maps them; on the
// command line evaluation and the arithmetic never map them, roots does. A part that is missing
// is said where it is needed, on the screen and on the command line.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/KaldexSteps.h"
#include "e2e/PtyHarness.h"

namespace kaldex::e2e {
namespace {

// The files of the root finder's libraries that process `pid` has mapped.
std::vector<std::string> MappedRootFinderLibraries(pid_t pid) {
    static const std::vector<std::string> names = {"kaldex-roots.so", "libflint", "libarb",
                                                   "libntl",          "libgf2x",  "libmpfr"};
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::vector<std::string> found;
    for (std::string line; std::getline(maps, line);) {
        const std::string file = line.substr(line.find_last_of('/') + 1);
        for (const std::string& name : names) {
            if (file.rfind(name, 0) == 0 && (found.empty() || found.back() != file))
                found.push_back(file);
        }
    }
    return found;
}

std::string Listed(const std::vector<std::string>& files) {
    std::string text;
    for (const std::string& file : files) text += file + " ";
    return text;
}

TEST(RootFinderLoadingE2E, TheLibrariesAreMappedOnlyByTheRootFinder) {
    PtyHarness pty;
    ASSERT_TRUE(ReachMainMenu(pty));
    EXPECT_EQ(Listed(MappedRootFinderLibraries(pty.Pid())), "");

    // A polynomial typed as text, then the root finder's list of it.
    ChooseItem(pty, '5');
    ASSERT_TRUE(pty.WaitForTextAnywhere("Polynomial Utilities Menu"));
    ChooseItem(pty, '1');
    ASSERT_TRUE(pty.WaitForTextAt(6, 1, "  4. Input a polynomial as text"));
    ChooseItem(pty, '4');
    ASSERT_TRUE(pty.WaitForTextAnywhere("Input the Location of the polynomial"));
    pty.SendText("1\r");
    ASSERT_TRUE(pty.WaitForTextAnywhere("Type the polynomial"));
    pty.SendText("(x-1)^3/3\r");
    ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
    EXPECT_EQ(Listed(MappedRootFinderLibraries(pty.Pid())), "");

    pty.SendText(" ");
    ASSERT_TRUE(pty.WaitForTextAt(6, 1, "> 4."));
    pty.SendKey(Key::Esc);
    ASSERT_TRUE(pty.WaitForTextAt(3, 1, "> 1. Input polynomials"));
    pty.SendKey(Key::Esc);
    ASSERT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
    ChooseItem(pty, '4');
    ASSERT_TRUE(pty.WaitForTextAnywhere("Root Finder Menu"));
    ChooseItem(pty, '5');
    ASSERT_TRUE(pty.WaitForTextAt(3, 1, "Input the polynomial Loc (0-9)-->"));
    pty.SendText("1");
    ASSERT_TRUE(pty.WaitForTextAnywhere("Every digit proven by ball arithmetic"));
    const std::string mapped = Listed(MappedRootFinderLibraries(pty.Pid()));
    EXPECT_NE(mapped.find("kaldex-roots.so"), std::string::npos) << mapped;
    EXPECT_NE(mapped.find("libflint"), std::string::npos) << mapped;
}

// The program with a line of standard input answered and the next one awaited, so that what it
// has mapped can be read while it lives.
class CommandAtWork {
  public:
    explicit CommandAtWork(const std::vector<std::string>& arguments) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            std::vector<char*> argv;
            std::string binary = KALDEX_BINARY;
            argv.push_back(binary.data());
            std::vector<std::string> copies = arguments;
            for (std::string& argument : copies) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toProgram_ = in[1];
        fromProgram_ = out[0];
    }
    ~CommandAtWork() {
        if (toProgram_ >= 0) close(toProgram_);
        close(fromProgram_);
        if (pid_ > 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
        }
    }
    CommandAtWork(const CommandAtWork&) = delete;
    CommandAtWork& operator=(const CommandAtWork&) = delete;

    pid_t Pid() const { return pid_; }

    // Sends a line and waits (five seconds at most) for the whole line of its answer.
    std::string Answer(const std::string& line) {
        const std::string sent = line + "\n";
        if (write(toProgram_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size()))
            return "(not sent)";
        const auto deadline = std::chrono::steady_clock::now() + kDefaultTimeout;
        std::string answer;
        while (answer.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{fromProgram_, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                return answer + "(no answer)";
            char buffer[256];
            const ssize_t got = read(fromProgram_, buffer, sizeof buffer);
            if (got <= 0) return answer + "(ended)";
            answer.append(buffer, static_cast<std::size_t>(got));
        }
        return answer.substr(0, answer.find('\n'));
    }

    // Ends standard input and waits for the status.
    int Finish() {
        close(toProgram_);
        toProgram_ = -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int toProgram_ = -1;
    int fromProgram_ = -1;
};

TEST(RootFinderLoadingE2E, OnTheCommandLineOnlyRootsMapsTheLibraries) {
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
        std::string answer;
        bool mapped;
    };
    const std::vector<Case> cases = {
        // Well conditioned: rounded once in double-double, no ball arithmetic wanted.
        {{"eval", "x^3-2x+1", "-"}, "2", "5", false},
        {{"add", "(x-1)^3", "-"}, "1", "x^3 - 3*x^2 + 3*x", false},
        {{"roots", "-"}, "x^2-4", "x = -2, M = 1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        CommandAtWork command(c.arguments);
        EXPECT_EQ(command.Answer(c.line), c.answer);
        const std::string mapped = Listed(MappedRootFinderLibraries(command.Pid()));
        if (c.mapped) {
            EXPECT_NE(mapped.find("libflint"), std::string::npos) << mapped;
        } else {
            EXPECT_EQ(mapped, "");
        }
        EXPECT_EQ(command.Finish(), 0);
    }
}

// A part that is missing or broken is named where roots are wanted, and nowhere before; the
// rescue of unsaved work does without it.
TEST(RootFinderLoadingE2E, AMissingOrBrokenPartIsSaidWhereItIsNeeded) {
    PtyOptions options;
    options.environment["KALDEX_ROOT_FINDER"] = "/nonexistent/kaldex-roots.so";
    PtyHarness pty(options);
    ASSERT_TRUE(ReachMainMenu(pty));
    ChooseItem(pty, '4');
    ASSERT_TRUE(pty.WaitForTextAnywhere("Root Finder Menu"));
    ASSERT_TRUE(EnterPolynomial(pty, '1', {"-1", "1"}, '6'));
    pty.SendText(" ");
    ASSERT_TRUE(pty.WaitForTextAt(1, 32, "Root Finder Menu"));
    ChooseItem(pty, '5');
    ASSERT_TRUE(pty.WaitForTextAt(3, 1, "Input the polynomial Loc (0-9)-->"));
    pty.SendText("1");
    ASSERT_TRUE(pty.WaitForTextAnywhere(
        "The root finder could not be loaded: /nonexistent/kaldex-roots.so is missing."));
    ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
    // The operation has ended; the menu goes on.
    pty.SendText(" ");
    ASSERT_TRUE(pty.WaitForTextAt(7, 1, "> 5. All methods"));
    // The rescue save needs no root finder: the unsaved polynomial is written as ever.
    pty.Signal(SIGTERM);
    ASSERT_TRUE(pty.WaitForExit());
    EXPECT_NE(pty.Output().find("Your unsaved polynomials have been saved in the file "),
              std::string::npos)
        << pty.Output();
    EXPECT_EQ(pty.ReadFile("SAVE0000.KLD").substr(0, 16), "1\r\n1\r\n1\r\n-1\r\n1\r\n");

    // On the command line: the message on standard error and status 1; a file that is no shared
    // object at all is said as broken.
    pty.WriteFile("broken.so", "not a shared object\n");
    struct Case {
        std::string path;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"/nonexistent/kaldex-roots.so", "/nonexistent/kaldex-roots.so is missing"},
        {(pty.Directory() / "broken.so").string(), (pty.Directory() / "broken.so").string() + ":"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string command = "KALDEX_ROOT_FINDER='" + c.path +
                                    "' '" KALDEX_BINARY "' roots 'x^2-2' > '" +
                                    (pty.Directory() / "out.txt").string() + "' 2> '" +
                                    (pty.Directory() / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(pty.ReadFile("out.txt"), "");
        const std::string said = "kaldex: roots: the root finder could not be loaded: " + c.reason;
        EXPECT_EQ(pty.ReadFile("err.txt").substr(0, said.size()), said) << pty.ReadFile("err.txt");
    }
}

}  // namespace
}  // namespace kaldex::e2e
