// The real program on a pseudo-terminal: start-up screens, the main menu, quitting, the
// shell-out, the terminal sizes it must live with, and the terminal given back on every way out.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/KaldexSteps.h"
#include "e2e/PtyHarness.h"
#include "e2e/Terminfo.h"

namespace kaldex::e2e {
namespace {

constexpr std::string_view kFarewell = "Thank you for using KALDEX.";
constexpr Colours kNormal{15, 1};
constexpr Colours kHighlight{1, 7};

// The main menu's five items stand on rows 3 to 7; the highlighted one has the bar.
int HighlightedRow(const PtyHarness& pty) {
    int found = 0;
    for (int row = 3; row <= 7; ++row) {
        if (pty.RowText(row).rfind("> ", 0) == 0 && pty.ColoursAt(row, 1) == kHighlight) {
            if (found != 0) return -1;
            found = row;
        }
    }
    return found;
}

TEST(ShellE2E, ExplanationThenMainMenuWithStatusLine) {
    PtyHarness pty;
    pty.Start();
    ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
    ASSERT_TRUE(pty.WaitForSettled());
    EXPECT_TRUE(pty.WaitForTextAt(1, 34, "Explanation"));
    EXPECT_EQ(pty.TrimmedRow(2),
              "  This program will allow you to input a polynomial of degree, n <= 50.  With");
    // The whole explanation screen, the blank last row included, is light cyan on blue.
    for (auto [row, column] :
         std::vector<std::pair<int, int>>{{1, 34}, {2, 3}, {23, 80}, {25, 1}}) {
        EXPECT_EQ(pty.ColoursAt(row, column), (Colours{11, 1})) << row << "," << column;
    }
    EXPECT_EQ(pty.TrimmedRow(25), "");
    ASSERT_TRUE(pty.WaitForSettled());  // the cursor may follow the text in a later write
    const CursorState atPause = pty.Cursor();
    EXPECT_TRUE(atPause.visible);
    EXPECT_EQ(atPause.row, 24);
    EXPECT_EQ(atPause.column, 80);

    pty.SendText("x");
    ASSERT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
    ASSERT_TRUE(pty.WaitForTextAt(25, 1, kLegend));
    ASSERT_TRUE(pty.WaitForSettled());
    EXPECT_EQ(pty.ColoursAt(1, 24), kNormal);
    EXPECT_EQ(pty.ColoursAt(25, 1), (Colours{14, 0}));
    EXPECT_EQ(pty.ColoursAt(25, 80), (Colours{14, 0}));
    EXPECT_EQ(HighlightedRow(pty), 3);
    EXPECT_EQ(pty.ColoursAt(4, 3), kNormal);
    ASSERT_TRUE(pty.WaitForSettled());
    EXPECT_FALSE(pty.Cursor().visible);
}

TEST(ShellE2E, ArrowsAndDigitsMoveTheBarWithoutRepaintingTheScreen) {
    PtyHarness pty;
    ASSERT_TRUE(ReachMainMenu(pty));
    struct Step {
        std::string bytes;
        int row;  // the row highlighted afterwards
    };
    const std::vector<Step> steps = {
        {pty.KeyBytes(Key::Down), 4},
        {pty.KeyBytes(Key::Down), 5},
        {pty.KeyBytes(Key::Up), 4},
        {"5", 7},
        {pty.KeyBytes(Key::Down), 3},
        {pty.KeyBytes(Key::Up), 7},
        {"2", 4},
        {"6", 4},
        {"0", 4},
        {pty.KeyBytes(Key::Left), 4},
        {pty.KeyBytes(Key::Home), 4},
        {"1", 3},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(pty.WaitForSettled());
        const std::size_t before = pty.Output().size();
        pty.SendBytes(step.bytes);
        ASSERT_TRUE(pty.WaitUntil([&] { return HighlightedRow(pty) == step.row; },
                                  "the bar on row " + std::to_string(step.row)));
        // A key without effect changes nothing: let its answer (if any) arrive.
        ASSERT_TRUE(pty.WaitForSettled());
        // Two items change (about 120 bytes); a full repaint of this screen takes over 700.
        EXPECT_LT(pty.Output().size() - before, 300u)
            << "after the key for row " << step.row << ":\n"
            << ::testing::PrintToString(pty.Output().substr(before));
    }
    EXPECT_EQ(pty.TrimmedRow(3), "> 1. Polynomial arithmetic   <");
    EXPECT_EQ(pty.TrimmedRow(4), "  2. Graphing a polynomial");
}

TEST(ShellE2E, EscAndYesEndWithTheFarewellOnTheNormalScreen) {
    PtyHarness pty;
    ASSERT_TRUE(ReachMainMenu(pty));
    pty.SendKey(Key::Esc);
    ASSERT_TRUE(pty.WaitForTextAt(12, 1, kQuitQuestion));
    ASSERT_TRUE(pty.WaitForSettled());
    EXPECT_TRUE(pty.Cursor().visible);
    pty.SendText("y");
    ASSERT_TRUE(pty.WaitForExit());
    EXPECT_TRUE(pty.Status().exited);
    EXPECT_EQ(pty.Status().code, 0);
    ASSERT_TRUE(pty.WaitForTextAnywhere(kFarewell));
    // The farewell is written after the full-screen mode has been left, so it stays.
    const std::string rmcup = TerminfoString(pty.Options().term, "rmcup");
    const std::size_t left = pty.Output().rfind(rmcup);
    ASSERT_NE(left, std::string::npos);
    EXPECT_NE(pty.Output().find(kFarewell, left), std::string::npos);
    EXPECT_TRUE(pty.Cursor().visible);
}

TEST(ShellE2E, BadMenuFileEndsBeforeAnyScreen) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;  // puts KALDMENU.DAT in place, or nothing
        std::string message;
    };
    std::string shortFile;
    for (int i = 1; i <= 38; ++i) shortFile += "line " + std::to_string(i) + "\r\n";
    const auto write = [](const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    };
    const std::vector<Case> cases = {
        {"missing", [](const fs::path&) {}, "kaldex: KALDMENU.DAT: File not found"},
        {"38 lines", [&](const fs::path& file) { write(file, shortFile); },
         "kaldex: KALDMENU.DAT: Input past end of file"},
        // None of these may block the start or fill the memory.
        {"named pipe", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
         "kaldex: KALDMENU.DAT: Not a regular file (a named pipe)"},
        {"link to a device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         "kaldex: KALDMENU.DAT: Not a regular file (a device)"},
        {"huge",
         [&](const fs::path& file) {
             write(file, "");
             fs::resize_file(file, std::uintmax_t{1} << 32);
         },
         "kaldex: KALDMENU.DAT: File too large (4294967296 bytes, more than 65536)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyOptions options;
        options.copyMenuFile = false;
        options.copyBinary = true;
        PtyHarness pty(options);
        c.make(pty.Directory() / "KALDMENU.DAT");
        pty.Start();
        ASSERT_TRUE(pty.WaitForExit());
        EXPECT_TRUE(pty.Status().exited);
        EXPECT_EQ(pty.Status().code, 1);
        EXPECT_NE(pty.Output().find(c.message), std::string::npos) << pty.Output();
        EXPECT_EQ(pty.Output().find(TerminfoString(options.term, "smcup")), std::string::npos);
        if (c.message.ends_with("File not found")) {
            // The program runs from the test's directory: the places looked in are there.
            const fs::path here = fs::canonical(pty.Directory());
            const std::string places = "File not found (looked in ., " + here.string() + ", " +
                                       (here / "../share/kaldex").lexically_normal().string() +
                                       ")\r\n";
            EXPECT_NE(pty.Output().find(places), std::string::npos) << pty.Output();
        }
    }
}

TEST(ShellE2E, SignalsGiveTheTerminalBack) {
    struct Case {
        int signal;
        int exitCode;  // -1: killed by the signal itself
    };
    const std::vector<Case> cases = {
        {SIGTERM, 128 + SIGTERM},
        {SIGHUP, 128 + SIGHUP},
        {SIGINT, 128 + SIGINT},
        {SIGQUIT, 128 + SIGQUIT},
        {SIGSEGV, -1},
        {SIGABRT, -1},
        {SIGILL, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(strsignal(c.signal));
        PtyHarness pty;
        ASSERT_TRUE(ReachMainMenu(pty));
        ASSERT_TRUE(pty.WaitForSettled());
        ASSERT_FALSE(pty.Cursor().visible);
        const std::size_t before = pty.Output().size();
        pty.Signal(c.signal);
        ASSERT_TRUE(pty.WaitForExit());
        if (c.exitCode >= 0) {
            EXPECT_TRUE(pty.Status().exited);
            EXPECT_EQ(pty.Status().code, c.exitCode);
        } else {
            EXPECT_EQ(pty.Status().signal, c.signal);
        }
        const std::string after = pty.Output().substr(before);
        const std::string& term = pty.Options().term;
        for (const char* capability : {"rmcup", "cnorm", "rmkx"}) {
            EXPECT_NE(after.find(TerminfoString(term, capability)), std::string::npos)
                << capability;
        }
        // Back on the normal screen, which the program never drew on, with the cursor shown.
        EXPECT_EQ(pty.TrimmedRow(1), "");
        EXPECT_TRUE(pty.Cursor().visible);
    }
}

// The system call the program waits in, -1 when it runs or has ended.
long WaitingIn(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    in >> number;
    return number;
}

// Whether the program waits inside a write to its terminal.
bool BlockedInWrite(pid_t pid) {
    return WaitingIn(pid) == SYS_write;
}

// From the start to the arithmetic menu with x + 4 entered into location 1 and not saved: what
// a rescue save has to keep.
::testing::AssertionResult ChangeLocationOne(PtyHarness& pty) {
    if (auto reached = ReachMainMenu(pty); !reached) return reached;
    pty.SendKey(Key::Enter);
    if (auto menu = pty.WaitForTextAt(1, 27, "Polynomial Arithmetic Menu"); !menu) return menu;
    if (auto entered = EnterPolynomial(pty, '1', {"4", "1"}); !entered) return entered;
    pty.SendText(" ");
    return pty.WaitForTextAt(1, 27, "Polynomial Arithmetic Menu");
}

// With the terminal stopped (Ctrl-S) the program's output waits; an end signal still ends it at
// once, the rescue save done first, and giving the terminal back waits for nothing either.
TEST(ShellE2E, EndSignalsActWhileOutputIsBlocked) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        PtyHarness pty;
        ASSERT_TRUE(ChangeLocationOne(pty));
        ASSERT_TRUE(pty.WaitForSettled());
        pty.SendBytes("\x13");   // XOFF: the terminal takes no more output
        pty.SendKey(Key::Down);  // the bar moves: the program writes, and waits
        ASSERT_TRUE(pty.WaitUntil([&] { return BlockedInWrite(pty.Pid()); }, "a blocked write"));
        pty.Signal(signal);
        ASSERT_TRUE(pty.WaitForExit());
        EXPECT_EQ(pty.Status().code, 128 + signal);
        EXPECT_EQ(pty.ReadFile("SAVE0000.KLD").substr(0, 15), "1\r\n1\r\n1\r\n4\r\n1\r\n");
    }
}

// Waits, reading none of the program's output, until `condition` holds: a reader that pauses.
bool WaitWithoutReading(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kDefaultTimeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A reader that pauses when the end signal comes, with the terminal's buffer full of a graph
// zoomed again and again, and then reads on: the way out waits for it, so the reset arrives
// whole, every time, after the last words of the rescue save.
TEST(ShellE2E, AReaderThatPausesAtAnEndSignalGetsTheTerminalBack) {
    const std::string term = PtyOptions{}.term;
    const std::string reset = TerminfoString(term, "sgr0") + TerminfoString(term, "op") +
                              TerminfoString(term, "Se") + TerminfoString(term, "cnorm") +
                              TerminfoString(term, "rmkx") + TerminfoString(term, "rmcup");
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        PtyHarness pty;
        ASSERT_TRUE(ChangeLocationOne(pty));
        pty.SendKey(Key::Esc);
        ASSERT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
        ChooseItem(pty, '2');
        ASSERT_TRUE(pty.WaitForTextAt(3, 1, "Input the polynomial Loc (0-9)-->"));
        pty.SendText("1-3\r3\r");
        ASSERT_TRUE(pty.WaitForTextAnywhere("Input the smallest y"));
        pty.SendText("\r\r");
        ASSERT_TRUE(pty.WaitForTextAnywhere("Left/Right=Pan"));
        ASSERT_TRUE(pty.WaitForSettled());
        // The reader pauses: zoom keys go in until the program waits to write.
        ASSERT_TRUE(WaitWithoutReading([&] {
            if (!BlockedInWrite(pty.Pid())) pty.SendText("+-+-");
            return BlockedInWrite(pty.Pid());
        }));
        pty.Signal(SIGTERM);
        // It pauses on while the program rescues the work and waits for the terminal.
        ASSERT_TRUE(WaitWithoutReading([&] {
            const long call = WaitingIn(pty.Pid());
            return call == SYS_poll || call == SYS_ppoll || !pty.Running();
        }));
        ASSERT_TRUE(pty.WaitForExit());
        EXPECT_EQ(pty.Status().code, 128 + SIGTERM);
        const std::size_t at = pty.Output().rfind(reset);
        ASSERT_NE(at, std::string::npos) << "the reset";
        EXPECT_EQ(pty.Output().find('\x1b', at + reset.size()), std::string::npos)
            << "nothing after the reset but the last words";
        EXPECT_TRUE(pty.WaitForTextAnywhere("Your unsaved polynomials have been saved"));
        EXPECT_TRUE(pty.Cursor().visible);
    }
}

// Closing the window: the hang-up signal ends the program; where it is ignored (nohup), the
// failing reads do, instead of a loop that never ends.
TEST(ShellE2E, TheProgramEndsWhenItsTerminalGoesAway) {
    struct Case {
        const char* name;
        bool ignoreHangUp;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {"hang-up signal", false, 128 + SIGHUP},
        {"hang-up ignored", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyOptions options;
        if (c.ignoreHangUp) options.ignoredSignals = {SIGHUP};
        PtyHarness pty(options);
        ASSERT_TRUE(ReachMainMenu(pty));
        pty.HangUp();
        ASSERT_TRUE(pty.WaitForExit());
        EXPECT_TRUE(pty.Status().exited);
        EXPECT_EQ(pty.Status().code, c.exitCode);
    }
}

TEST(ShellE2E, FunctionKeysAndAltDigitsAtTheMainMenu) {
    struct Case {
        const char* name;
        std::string bytes;
        int row;
        std::string_view text;
    };
    PtyHarness probe;
    const std::vector<Case> cases = {
        {"F1", probe.KeyBytes(Key::F1), 1, "Help: Main Menu"},
        {"Alt+1",
         "\x1b"
         "1",
         1, "Help: Main Menu"},
        {"F3", probe.KeyBytes(Key::F3), 1, "Explanation"},
        {"Alt+3",
         "\x1b"
         "3",
         1, "Explanation"},
        {"Alt+0",
         "\x1b"
         "0",
         9, "Function key F10 does nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyHarness pty;
        ASSERT_TRUE(ReachMainMenu(pty));
        pty.SendBytes(c.bytes);
        ASSERT_TRUE(pty.WaitForText(c.row, c.text));
        // The menu goes on: Esc still reaches the quit question.
        if (c.row == 1) {
            ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
            pty.SendText(" ");
            ASSERT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
        }
        pty.SendKey(Key::Esc);
        ASSERT_TRUE(pty.WaitForTextAt(12, 1, kQuitQuestion));
    }
}

TEST(ShellE2E, TwentyFourRowsAndANarrowWindow) {
    {
        // The last row shows the status line throughout, the rows above it the part of the
        // screen that holds the cursor: a menu from its title, a question, a pause above the
        // legend, and the graph with its own legend.
        SCOPED_TRACE("80x24");
        PtyOptions options;
        options.rows = 24;
        PtyHarness pty(options);
        pty.Start();
        ASSERT_TRUE(pty.WaitForTextAt(23, 28, kPause));
        EXPECT_TRUE(pty.WaitForText(1, "This program will allow you to input a polynomial"));
        pty.SendText(" ");
        ASSERT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
        ASSERT_TRUE(pty.WaitForTextAt(24, 1, kLegend));
        EXPECT_EQ(pty.ColoursAt(24, 1), (Colours{14, 0}));
        pty.SendKey(Key::Down);
        ASSERT_TRUE(pty.WaitUntil([&] { return HighlightedRow(pty) == 4; }, "the bar on row 4"));

        pty.SendKey(Key::Up);
        ChooseItem(pty, '1');
        ChooseItem(pty, '7');
        ASSERT_TRUE(pty.WaitForTextAnywhere("Input the Location"));
        EXPECT_TRUE(pty.WaitForTextAt(24, 1, kLegend));
        pty.SendText("1\r1\r");
        ASSERT_TRUE(pty.WaitForTextAnywhere("a(0)"));
        pty.SendText("-1\r2");
        pty.SendKey(Key::Esc);  // 2x - 1 in location 1, then the pause
        ASSERT_TRUE(pty.WaitForTextAt(23, 28, kPause));
        EXPECT_TRUE(pty.WaitForTextAt(24, 1, kLegend));
        pty.SendText(" ");
        ASSERT_TRUE(pty.WaitForText(1, "Polynomial Arithmetic Menu"));
        pty.SendKey(Key::Esc);
        ASSERT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));

        ChooseItem(pty, '2');
        ASSERT_TRUE(pty.WaitForTextAnywhere("Input the polynomial Loc (0-9)-->"));
        pty.SendText("1-1\r1\r\r\r");  // x from -1 to 1, the automatic y range
        ASSERT_TRUE(pty.WaitForTextAt(24, 1, kGraphLegend));
        ASSERT_TRUE(pty.WaitForSettled());
        EXPECT_NE(pty.TrimmedRow(1).find("f(x) = 2x - 1"), std::string::npos) << pty.ScreenDump();
        EXPECT_NE(pty.TrimmedRow(23), "") << "the curve reaches the row above the legend";
        pty.SendKey(Key::Esc);
        ASSERT_TRUE(pty.WaitForTextAt(24, 1, kLegend));
        pty.SendKey(Key::Esc);
        ASSERT_TRUE(pty.WaitForTextAt(12, 1, kQuitQuestion));
        pty.SendText("y");
        ASSERT_TRUE(pty.WaitForExit());
        EXPECT_EQ(pty.Status().code, 0);
    }
    {
        SCOPED_TRACE("70 columns, then 80");
        PtyOptions options;
        options.columns = 70;
        PtyHarness pty(options);
        pty.Start();
        ASSERT_TRUE(pty.WaitForText(1, "80 columns"));
        EXPECT_TRUE(pty.Running());
        pty.Resize(25, 80);
        ASSERT_TRUE(pty.WaitForTextAt(1, 34, "Explanation"));
        ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
        ASSERT_TRUE(pty.WaitForSettled());
        EXPECT_EQ(pty.ColoursAt(2, 1), (Colours{11, 1}));
    }
}

TEST(ShellE2E, ShellOutRunsTheUsersShellAndComesBack) {
    // A stand-in for the user's shell, named by SHELL: leaves a mark and waits for a line, as a
    // shell waits for "exit".
    PtyOptions options;
    options.environment["SHELL"] = "./fake-shell";
    PtyHarness pty(options);
    pty.WriteExecutable("fake-shell", "#!/bin/sh\necho ran > shell-ran\nread answer\n");

    ASSERT_TRUE(ReachMainMenu(pty));
    pty.SendKey(Key::F2);
    ASSERT_TRUE(pty.WaitForTextAt(1, 1, "Type exit at any time to return to kaldex.exe..."));
    EXPECT_EQ(pty.ColoursAt(1, 1), (Colours{7, 0}));
    EXPECT_EQ(pty.TrimmedRow(2), "");
    ASSERT_TRUE(
        pty.WaitUntil([&] { return pty.ReadFile("shell-ran") == "ran\n"; }, "the shell to run"));
    pty.SendText("\r");
    // The screen as it was: title, menu with its bar, status line.
    ASSERT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
    ASSERT_TRUE(pty.WaitForTextAt(25, 1, kLegend));
    EXPECT_EQ(HighlightedRow(pty), 3);
    EXPECT_EQ(pty.ColoursAt(25, 1), (Colours{14, 0}));
    pty.SendKey(Key::Esc);
    ASSERT_TRUE(pty.WaitForTextAt(12, 1, kQuitQuestion));
}

// An end signal while the user is in the shell must not wait for the user to leave it: the
// shell is told its session ends, and the program does its rescue save and ends. The stand-in
// ignores SIGTERM, as interactive shells do.
TEST(ShellE2E, EndSignalsActDuringTheShellOut) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        PtyOptions options;
        options.environment["SHELL"] = "./fake-shell";
        PtyHarness pty(options);
        pty.WriteExecutable("fake-shell",
                            "#!/bin/sh\ntrap '' TERM\necho ran > shell-ran\nread answer\n");
        ASSERT_TRUE(ChangeLocationOne(pty));
        pty.SendKey(Key::F2);
        ASSERT_TRUE(pty.WaitUntil([&] { return pty.ReadFile("shell-ran") == "ran\n"; },
                                  "the shell to run"));
        pty.Signal(signal);
        ASSERT_TRUE(pty.WaitForExit());
        EXPECT_EQ(pty.Status().code, 128 + signal);
        EXPECT_EQ(pty.ReadFile("SAVE0000.KLD").substr(0, 15), "1\r\n1\r\n1\r\n4\r\n1\r\n");
    }
}

// A crash while the user is in the shell hangs the shell up, as an end signal does, so that no
// shell is left reading the terminal of a program that has gone. Here the program is not the
// terminal's controlling process (as under a user's login shell), so that the system itself
// sends no hang-up when it dies: a wrapper starts it and then waits a while for the shell's mark.
TEST(ShellE2E, ACrashDuringTheShellOutLeavesNoShellBehind) {
    PtyOptions options;
    options.environment["SHELL"] = "./fake-shell";
    options.binary = "./wrapper";
    PtyHarness pty(options);
    pty.WriteExecutable("fake-shell",
                        "#!/bin/sh\n"
                        "trap 'kill $!; echo hung up > shell-hung-up; exit 0' HUP\n"
                        "echo $PPID > kaldex.pid\n"
                        "sleep 30 &\n"
                        "wait\n");
    pty.WriteExecutable("wrapper", "#!/bin/sh\n'" + std::string(KALDEX_BINARY) +
                                       "'\n"
                                       "n=0\n"
                                       "while [ ! -e shell-hung-up ] && [ $n -lt 100 ]; do\n"
                                       "    sleep 0.05; n=$((n + 1))\n"
                                       "done\n"
                                       "[ -e shell-hung-up ] && echo in time > verdict\n");
    // The harness watches the wrapper, which never waits for a key: texts alone tell the steps.
    pty.Start();
    ASSERT_TRUE(pty.WaitForTextAt(24, 28, kPause));
    pty.SendText(" ");
    ASSERT_TRUE(pty.WaitForTextAt(25, 1, kLegend));
    pty.SendKey(Key::F2);
    ASSERT_TRUE(
        pty.WaitUntil([&] { return !pty.ReadFile("kaldex.pid").empty(); }, "the shell to run"));
    kill(std::stoi(pty.ReadFile("kaldex.pid")), SIGSEGV);
    ASSERT_TRUE(pty.WaitForExit(std::chrono::seconds(10)));
    // Read before the wrapper ended, which hangs up what is left on the terminal.
    EXPECT_EQ(pty.ReadFile("verdict"), "in time\n");
}

// On a window of 24 rows the last line shows the status line at the start-up explanation and at
// the quit question as at every other screen.
TEST(ShellE2E, TheStatusLineAtTheExplanationAndTheQuitQuestionOnALowWindow) {
    PtyOptions options;
    options.rows = 24;
    PtyHarness pty(options);
    pty.Start();
    ASSERT_TRUE(pty.WaitForTextAt(23, 28, kPause));
    EXPECT_TRUE(pty.WaitForTextAt(24, 1, kLegend));
    pty.SendText(" ");
    ASSERT_TRUE(pty.WaitForTextAt(1, 24, kMainTitle));
    pty.SendKey(Key::Esc);
    ASSERT_TRUE(pty.WaitForTextAnywhere(kQuitQuestion));
    EXPECT_TRUE(pty.WaitForTextAt(24, 1, kLegend));
    pty.SendText("y");
    EXPECT_TRUE(pty.WaitForExit());
}

// SHELL naming no program: one line says so and why, and the program goes on.
TEST(ShellE2E, AShellThatCannotStartIsSaidAndTheProgramGoesOn) {
    PtyOptions options;
    options.environment["SHELL"] = "/nonexistent/shell";
    PtyHarness pty(options);
    ASSERT_TRUE(ReachMainMenu(pty));
    pty.SendKey(Key::F2);
    ASSERT_TRUE(pty.WaitForTextAt(
        9, 1, "The shell /nonexistent/shell could not be started: No such file or directory."));
    ASSERT_TRUE(pty.WaitForSettled());
    EXPECT_TRUE(pty.Running());
    EXPECT_TRUE(RowsAre(pty, 3, {"> 1. Polynomial arithmetic   <"}));
    EXPECT_TRUE(pty.WaitForTextAt(25, 1, kLegend));
    ChooseItem(pty, '1');
    EXPECT_TRUE(pty.WaitForTextAt(1, 27, "Polynomial Arithmetic Menu"));
}

}  // namespace
}  // namespace kaldex::e2e
