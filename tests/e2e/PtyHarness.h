#pragma once
// Runs the built kaldex on a pseudo-terminal, the way a user's terminal would: in a fresh
// temporary directory holding the menu file (and whatever else a test puts there), with a chosen
// size and TERM. Keys go in as the byte sequences terminfo gives for that TERM; everything the
// program writes goes through libvterm, so a test reads back rows, colours and the cursor as the
// user would see them. Every wait polls the output until a condition holds or a timeout passes
// (a screen state, or the program asleep waiting for the next key); nothing sleeps for a fixed
// time.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kaldex::e2e {

enum class Key {
    Enter,
    Esc,
    Tab,
    ShiftTab,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    Insert,
    Delete,
    Home,
    End,
    PgUp,
    PgDn,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
};

// Colours in the PC text numbering (0 black, 1 blue, ... 7 light grey, 8..15 the bright ones);
// -1 for the terminal's default colour.
struct Colours {
    int foreground = -1;
    int background = -1;
    bool operator==(const Colours&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Colours& colours);

// Rows and columns count from 1. `shape` is libvterm's: 1 block, 2 underline, 3 bar.
struct CursorState {
    int row = 0;
    int column = 0;
    bool visible = true;
    int shape = 1;
    bool blinking = true;
};

struct ExitStatus {
    bool exited = false;  // ended normally: `code` holds the exit status
    int code = -1;
    int signal = 0;  // killed by this signal
};

struct PtyOptions {
    int rows = 25;
    int columns = 80;
    std::string term = "xterm-256color";
    // Set in the program's environment on top of the harness's own (LC_ALL is C.UTF-8 unless a
    // test sets it). ESCDELAY, LINES and COLUMNS are removed unless a test sets them.
    std::map<std::string, std::string> environment;
    // Put the menu file into the working directory before the start.
    bool copyMenuFile = true;
    // The program to run: the built kaldex unless a test names another (an installed copy).
    std::string binary = KALDEX_BINARY;
    // Run a copy of `binary` put into the working directory, away from the menu file the build
    // keeps beside the program.
    bool copyBinary = false;
    // The arguments after the program's name.
    std::vector<std::string> arguments;
    // Signals the program starts with ignored, as under nohup; all others start at default.
    std::vector<int> ignoredSignals;
};

inline constexpr std::chrono::milliseconds kDefaultTimeout{5000};

class PtyHarness {
  public:
    explicit PtyHarness(PtyOptions options = {});
    // Kills the program if it still runs and removes the working directory.
    ~PtyHarness();
    PtyHarness(const PtyHarness&) = delete;
    PtyHarness& operator=(const PtyHarness&) = delete;

    const PtyOptions& Options() const { return options_; }
    const std::filesystem::path& Directory() const { return directory_; }
    // A file in the working directory (before the start or while the program runs).
    void WriteFile(const std::string& name, std::string_view contents);
    // The same, made executable: a stand-in program such as the user's shell.
    void WriteExecutable(const std::string& name, std::string_view contents);
    std::string ReadFile(const std::string& name) const;

    void Start();
    bool Running();

    // The bytes terminfo gives for the key under this TERM (Enter is CR, Esc is ESC).
    std::string KeyBytes(Key key) const;
    void SendKey(Key key);
    void SendKeys(std::initializer_list<Key> keys);
    void SendText(std::string_view text);
    void SendBytes(std::string_view bytes);

    // Feeds the program's output to the screen until `condition` holds; the failure message
    // names `what` and shows the screen.
    ::testing::AssertionResult WaitUntil(const std::function<bool()>& condition,
                                         std::string_view what,
                                         std::chrono::milliseconds timeout = kDefaultTimeout);
    // Row `row` contains `text`.
    ::testing::AssertionResult WaitForText(int row, std::string_view text,
                                           std::chrono::milliseconds timeout = kDefaultTimeout);
    // `text` stands at row `row` from column `column`.
    ::testing::AssertionResult WaitForTextAt(int row, int column, std::string_view text,
                                             std::chrono::milliseconds timeout = kDefaultTimeout);
    // Some row contains `text`.
    ::testing::AssertionResult WaitForTextAnywhere(
        std::string_view text, std::chrono::milliseconds timeout = kDefaultTimeout);
    // The program has ended; Status() tells how.
    ::testing::AssertionResult WaitForExit(std::chrono::milliseconds timeout = kDefaultTimeout);
    // Reads output until the program has done all that the bytes sent so far make it do: it has
    // read every one of them, sleeps in its wait for the next key, and nothing it wrote is left
    // to read. Not for bytes meant for a program it started (a shell reads those).
    ::testing::AssertionResult WaitForSettled(std::chrono::milliseconds timeout = kDefaultTimeout);
    // Whether the program sleeps in its wait for a key (a ppoll without a time limit), as /proc
    // shows it; false while it runs, while it waits for anything else (a shell it started, a
    // terminal that takes no more output) and once it has ended.
    bool AsleepWaitingForKey() const;
    // Reads what output is there now, waiting at most `wait` for the first of it.
    void Pump(std::chrono::milliseconds wait = std::chrono::milliseconds(0));

    // The row as the user sees it (UTF-8, one character per column, blanks included).
    std::string RowText(int row) const;
    // The character of one cell (UTF-8; a blank for an empty cell).
    std::string TextAt(int row, int column) const;
    // The row without its trailing blanks.
    std::string TrimmedRow(int row) const;
    // The whole screen, one row per line with row numbers, for failure messages.
    std::string ScreenDump() const;
    Colours ColoursAt(int row, int column) const;
    // Whether the cell shows in reverse video (the monochrome highlight).
    bool ReverseAt(int row, int column) const;
    CursorState Cursor() const;
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }

    // Everything the program wrote so far.
    const std::string& Output() const { return output_; }
    ExitStatus Status() const { return status_; }
    // The program's process id (valid once started) and, after it has ended, the resources it
    // used (from wait4).
    pid_t Pid() const { return child_; }
    const struct rusage& Usage() const { return usage_; }

    // Changes the terminal's size; the program gets SIGWINCH.
    void Resize(int rows, int columns);
    // The terminal reports this size, however large, while the emulator shows no more of it than
    // the program can use (50 rows and 80 columns, and one of each beyond): a huge window seen
    // through a smaller one.
    void ReportSize(int rows, int columns);
    void Signal(int signal);
    // Closes the terminal under the program, as when its window is closed.
    void HangUp();

  private:
    struct Terminal;
    void Reap();
    // Counts the bytes on their way to the program (keys, and the terminal's answers to its
    // queries) that it will read: not those the terminal turns into a signal or a flow-control
    // stop or start under its present modes.
    void NoteSent(std::string_view bytes);
    // The bytes the program has read so far, from /proc (files and the terminal alike); -1 when
    // the system does not tell.
    long long BytesReadByProgram() const;

    PtyOptions options_;
    std::filesystem::path directory_;
    std::unique_ptr<Terminal> terminal_;
    int rows_;
    int columns_;
    int master_ = -1;
    pid_t child_ = -1;
    bool inputClosed_ = false;
    std::string output_;
    // Bytes sent since the program was last seen settled, and what it had read when the first of
    // them was sent: it has read them all once it has read that many more.
    std::size_t unsettledSent_ = 0;
    long long readBeforeUnsettled_ = 0;
    ExitStatus status_;
    struct rusage usage_ {};
    std::map<Key, std::string> keyBytes_;
};

}  // namespace kaldex::e2e
