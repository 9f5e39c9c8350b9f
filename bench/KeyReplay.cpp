// keyreplay: what the program costs on a real terminal. It starts the built kaldex on a
// pseudo-terminal of 80x25 (through the end-to-end harness, read back with libvterm), replays
// fixed key scripts and prints, per script, the keys sent, the bytes written to the terminal,
// the cells of the emulated screen that actually changed, and the program's CPU time per key;
// then the start-up time up to the fully drawn explanation and the peak resident memory, side by
// side in one run with what they are measured against: dialog --msgbox's start-up to its drawn
// box, the peak memory (VmHWM) at the 80x25 main menu, and a one-shot `kaldex eval` beside
// bc -l computing the same value, each process run to its end.
//
// After every key it waits, with a timeout, until the key's effect is on the screen and the
// program has settled: it sleeps waiting for the next key and nothing more is left to read.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/PtyHarness.h"

namespace kaldex::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Runs of each script, and of the start-up, whose median is reported.
constexpr int kRuns = 7;
// Runs of the start-up beside dialog's, and of the one-shot evaluation beside bc's.
constexpr int kSideBySideRuns = 21;
constexpr int kOneShotRuns = 51;

constexpr std::string_view kPause = "PRESS ANY KEY TO CONTINUE";
constexpr std::string_view kMainTitle = "Polynomial Program Main Menu v0.2";
constexpr std::string_view kArithmeticTitle = "Polynomial Arithmetic Menu";
constexpr std::string_view kQuitQuestion = "Are you sure you want to quit (y/n)-->";
constexpr std::string_view kLegend = " F1=Help     F2=Shell out";
constexpr Colours kHighlight{1, 7};

void Check(const ::testing::AssertionResult& result, const std::string& where) {
    if (!result) throw std::runtime_error(where + ": " + result.message());
}

// The program's CPU time so far in nanoseconds: the scheduler's own count where the kernel keeps
// it, otherwise user and system time in clock ticks.
long long CpuNanoseconds(pid_t pid) {
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    long long running = 0;
    if (schedstat >> running) return running;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int field = 3; field < 14; ++field) fields >> skip;  // state .. cmajflt
    long long user = 0;
    long long system = 0;
    fields >> user >> system;
    return (user + system) * (1000000000LL / sysconf(_SC_CLK_TCK));
}

// Terminal output made readable: escape as \e, other control characters as ^X.
std::string Visible(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        if (c == '\x1b') {
            text += "\\e";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            text += '^';
            text += static_cast<char>(c + 0x40);
        } else {
            text += c;
        }
    }
    return text;
}

// One cell as the user sees it: a blank shows its background alone.
struct CellLook {
    std::string text;
    Colours colours;
    bool reverse = false;
    bool operator==(const CellLook& other) const {
        const bool blank = text == " " && !reverse;
        return text == other.text && reverse == other.reverse &&
               colours.background == other.colours.background &&
               (blank || colours.foreground == other.colours.foreground);
    }
};

std::vector<CellLook> Snapshot(const PtyHarness& pty) {
    std::vector<CellLook> cells;
    cells.reserve(static_cast<std::size_t>(pty.Rows() * pty.Columns()));
    for (int row = 1; row <= pty.Rows(); ++row) {
        for (int column = 1; column <= pty.Columns(); ++column) {
            cells.push_back(
                {pty.TextAt(row, column), pty.ColoursAt(row, column), pty.ReverseAt(row, column)});
        }
    }
    return cells;
}

struct Changes {
    long cells = 0;
    long glyphBytes = 0;  // the bytes that show the changed cells' characters (UTF-8)
};

Changes Differences(const std::vector<CellLook>& before, const std::vector<CellLook>& after) {
    Changes changes;
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
        if (before[i] == after[i]) continue;
        ++changes.cells;
        changes.glyphBytes += static_cast<long>(after[i].text.size());
    }
    return changes;
}

// Waits until `done` holds and the program sleeps with nothing left to read. The state is read
// before the output is drained: whatever the program wrote before it went to sleep is then
// already there to read.
void WaitUntilSettled(PtyHarness& pty, const std::function<bool()>& done, const std::string& what,
                      std::chrono::milliseconds timeout = kDefaultTimeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        pty.Pump(std::chrono::milliseconds(1));
        if (done()) {
            const bool asleep = pty.AsleepWaitingForKey();
            const std::size_t before = pty.Output().size();
            pty.Pump();
            if (asleep && pty.Output().size() == before && done()) return;
        }
        if (!pty.Running()) throw std::runtime_error(what + ": the program ended");
        if (Clock::now() >= deadline) {
            throw std::runtime_error("timed out waiting for " + what + "\n" + pty.ScreenDump());
        }
    }
}

// A key of a script, and how to tell that its effect is complete (besides new output).
struct Step {
    std::string bytes;
    std::function<bool(const PtyHarness&)> done;
    bool panOrZoom = false;  // a key at the graph, counted on its own
};

enum class Work { Drawing, Graphing, Computing };

struct Script {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;  // put into the directory first
    std::function<void(PtyHarness&)> prepare;                // not measured
    std::function<std::vector<Step>(const PtyHarness&)>
        steps;  // from the arithmetic menu back to it
    // The first step played again when the script is repeated: a digit that chose a menu item
    // changes nothing the second time, the bar being left on that item.
    std::size_t repeatFrom = 0;
    // What the script is judged by: drawing scripts by their CPU per key and the memory the
    // drawing needs; the graph by its CPU per redraw; the root finder by its slowest key. The
    // graph and the root finder find roots (exact factoring, ball arithmetic), whose working
    // memory is a figure of its own.
    Work work = Work::Drawing;
    // The terminal's height: 50-row mode is only switched on where the window has 50 rows.
    int rows = 25;
};

struct Figures {
    long keys = 0;
    long long bytes = 0;
    long changedCells = 0;
    long long glyphBytes = 0;
    long panZoomKeys = 0;
    long long panZoomBytes = 0;
    long long panZoomGlyphBytes = 0;
    long long cpuNanoseconds = 0;
    long peakKilobytes = 0;
    long long slowestKeyNanoseconds = 0;
};

void Send(PtyHarness& pty, const std::string& bytes, const std::function<bool()>& done,
          const std::string& what) {
    const std::size_t before = pty.Output().size();
    pty.SendBytes(bytes);
    WaitUntilSettled(
        pty, [&] { return pty.Output().size() > before && done(); }, what);
}

bool RowStartsAt(const PtyHarness& pty, int row, int column, std::string_view text) {
    return pty.RowText(row).compare(static_cast<std::size_t>(column - 1), text.size(), text) == 0;
}

bool AnyRowHas(const PtyHarness& pty, std::string_view text) {
    for (int row = 1; row <= pty.Rows(); ++row) {
        if (pty.RowText(row).find(text) != std::string::npos) return true;
    }
    return false;
}

bool TitleIs(const PtyHarness& pty, std::string_view title) {
    return pty.TrimmedRow(1).find(title) != std::string::npos &&
           pty.TrimmedRow(1).find(':') == std::string::npos;
}

bool Paused(const PtyHarness& pty) {
    return RowStartsAt(pty, 24, 28, kPause);
}

// The row of the arithmetic menu (rows 3 to 11) that carries the bar, 0 if none.
int HighlightedRow(const PtyHarness& pty) {
    for (int row = 3; row <= 11; ++row) {
        if (pty.RowText(row).rfind("> ", 0) == 0 && pty.ColoursAt(row, 1) == kHighlight) {
            return row;
        }
    }
    return 0;
}

void ReachMainMenu(PtyHarness& pty) {
    Check(pty.WaitForTextAt(24, 28, kPause), "explanation");
    Send(
        pty, " ", [&] { return TitleIs(pty, kMainTitle) && HighlightedRow(pty) == 3; },
        "main menu");
}

void ReachArithmeticMenu(PtyHarness& pty) {
    ReachMainMenu(pty);
    Send(
        pty, pty.KeyBytes(Key::Enter),
        [&] { return TitleIs(pty, kArithmeticTitle) && HighlightedRow(pty) == 3; },
        "arithmetic menu");
}

// Through the utilities menu: load SAVE0001.KLD into an empty store, then on to the arithmetic
// menu.
void LoadThenArithmeticMenu(PtyHarness& pty) {
    ReachMainMenu(pty);
    Send(
        pty, "5", [&] { return HighlightedRow(pty) == 7; }, "main menu item 5");
    Send(
        pty, pty.KeyBytes(Key::Enter), [&] { return TitleIs(pty, "Polynomial Utilities Menu"); },
        "utilities menu");
    Send(
        pty, "5", [&] { return HighlightedRow(pty) == 7; }, "utilities item 5");
    Send(
        pty, pty.KeyBytes(Key::Enter), [&] { return AnyRowHas(pty, "(0000-9999)-->? "); },
        "file number question");
    Send(
        pty, "1", [&] { return AnyRowHas(pty, "(0000-9999)-->? 1"); }, "file number");
    Send(
        pty, pty.KeyBytes(Key::Enter),
        [&] { return AnyRowHas(pty, "File SAVE0001.KLD successfully loaded.") && Paused(pty); },
        "loaded");
    Send(
        pty, " ", [&] { return TitleIs(pty, "Polynomial Utilities Menu") && !Paused(pty); },
        "utilities menu again");
    Send(
        pty, pty.KeyBytes(Key::Esc), [&] { return TitleIs(pty, kMainTitle); }, "main menu again");
    Send(
        pty, "1", [&] { return HighlightedRow(pty) == 3; }, "main menu item 1");
    Send(
        pty, pty.KeyBytes(Key::Enter), [&] { return TitleIs(pty, kArithmeticTitle); },
        "arithmetic menu");
}

// From the arithmetic menu: Esc to the main menu, Esc and y to the end.
void QuitFromArithmeticMenu(PtyHarness& pty) {
    Send(
        pty, pty.KeyBytes(Key::Esc), [&] { return TitleIs(pty, kMainTitle); }, "main menu");
    Send(
        pty, pty.KeyBytes(Key::Esc), [&] { return AnyRowHas(pty, kQuitQuestion); },
        "quit question");
    pty.SendText("y");
    Check(pty.WaitForExit(), "end");
}

// A coefficient text in the save file's number form: integers and halves, never 0, no zero
// before the point.
std::string CoefficientText(int location, int power) {
    int twice = (power * 37 + location * 11) % 83 - 41;
    if (twice == 0) twice = 7;
    const int whole = std::abs(twice) / 2;
    std::string text = twice < 0 ? "-" : "";
    if (whole != 0) text += std::to_string(whole);
    if (twice % 2 != 0) text += ".5";
    return text;
}

// Eleven polynomials of degree 50 in locations 0 to 10.
std::string SaveFileOfElevenPolynomials() {
    std::string text = "11\r\n";
    for (int location = 0; location <= 10; ++location) {
        text += std::to_string(location) + "\r\n50\r\n";
        for (int power = 0; power <= 50; ++power) text += CoefficientText(location, power) + "\r\n";
    }
    text += "\"Please do not edit this file!  If you do, kaldex.exe will react unexpectedly.\"\r\n";
    return text;
}

std::vector<Step> HighlightSteps(const PtyHarness& pty) {
    std::vector<Step> steps;
    int row = 3;
    for (int i = 0; i < 200; ++i) {
        const bool down = i < 100;
        row = down ? (row == 11 ? 3 : row + 1) : (row == 3 ? 11 : row - 1);
        steps.push_back({pty.KeyBytes(down ? Key::Down : Key::Up),
                         [row](const PtyHarness& p) { return HighlightedRow(p) == row; }});
    }
    return steps;
}

std::vector<Step> CoefficientSteps(const PtyHarness& pty) {
    const std::string enter = pty.KeyBytes(Key::Enter);
    auto anyRow = [](std::string text) {
        return [text](const PtyHarness& p) { return AnyRowHas(p, text); };
    };
    std::vector<Step> steps = {
        {"7", [](const PtyHarness& p) { return HighlightedRow(p) == 9; }},
        {enter, anyRow("Input the Location of the polynomial (0-10)-->? ")},
        {"1", anyRow("(0-10)-->? 1")},
        {enter, anyRow("Input the degree of the polynomial (0-50)-->? ")},
        {"5", anyRow("(0-50)-->? 5")},
        {"0", anyRow("(0-50)-->? 50")},
        {enter, anyRow("Press the <Esc> key when finished editing this polynomial.")},
    };
    for (int power = 0; power <= 50; ++power) {
        const std::string value = std::to_string(power + 1);
        for (std::size_t i = 0; i < value.size(); ++i) {
            steps.push_back({value.substr(i, 1), nullptr});
        }
        if (power < 50) {
            steps.push_back({enter, anyRow("a(" + std::to_string(power + 1) + ")")});
        }
    }
    steps.push_back({pty.KeyBytes(Key::Esc), [](const PtyHarness& p) {
                         return AnyRowHas(p, "Your polynomial is a ") && Paused(p);
                     }});
    steps.push_back({" ", [](const PtyHarness& p) {
                         return TitleIs(p, kArithmeticTitle) && HighlightedRow(p) == 9;
                     }});
    return steps;
}

std::vector<Step> DisplaySteps(const PtyHarness& pty) {
    const std::string enter = pty.KeyBytes(Key::Enter);
    return {
        {"9", [](const PtyHarness& p) { return HighlightedRow(p) == 11; }},
        {enter,
         [](const PtyHarness& p) { return AnyRowHas(p, "Display the Location from (0-10)-->? "); }},
        {"0", [](const PtyHarness& p) { return AnyRowHas(p, "(0-10)-->? 0"); }},
        {enter, [](const PtyHarness& p) { return AnyRowHas(p, "to (0-10)-->? "); }},
        {"1", [](const PtyHarness& p) { return AnyRowHas(p, "to (0-10)-->? 1"); }},
        {"0", [](const PtyHarness& p) { return AnyRowHas(p, "to (0-10)-->? 10"); }},
        {enter, [](const PtyHarness& p) { return AnyRowHas(p, "P(10) = ") && Paused(p); }},
        {" ", [](const PtyHarness& p) { return TitleIs(p, kArithmeticTitle) && !Paused(p); }},
    };
}

std::vector<Step> DivisionSteps(const PtyHarness& pty) {
    return {
        {"4", [](const PtyHarness& p) { return HighlightedRow(p) == 6; }},
        {pty.KeyBytes(Key::Enter),
         [](const PtyHarness& p) { return AnyRowHas(p, "R(x)/Q(x)") && Paused(p); }},
        {" ", [](const PtyHarness& p) { return TitleIs(p, kArithmeticTitle) && !Paused(p); }},
    };
}

// From the arithmetic menu to the root finder and each of its five screens on location 1, a
// polynomial of degree 50 with coefficients of halves, and back.
std::vector<Step> RootFinderSteps(const PtyHarness& pty) {
    const std::string enter = pty.KeyBytes(Key::Enter);
    const auto anyRow = [](std::string text) {
        return [text](const PtyHarness& p) { return AnyRowHas(p, text); };
    };
    const auto pausedWith = [](std::string text) {
        return [text](const PtyHarness& p) { return AnyRowHas(p, text) && Paused(p); };
    };
    const auto menu = [](const PtyHarness& p) {
        return TitleIs(p, "Root Finder Menu") && !Paused(p);
    };
    const std::string question = "Input the polynomial Loc (0-9)-->";
    std::vector<Step> steps = {
        {pty.KeyBytes(Key::Esc), [](const PtyHarness& p) { return TitleIs(p, kMainTitle); }},
        {"4", [](const PtyHarness& p) { return HighlightedRow(p) == 6; }},
        {enter, menu},
    };
    const struct {
        char item;
        const char* answers;  // after the location
        const char* last;
    } screens[] = {
        {'5', "", "The list is now the root list of Loc 1"},
        {'1', "", "The remaining factor has no rational roots:"},
        {'2', "\r\r", "Newton's method"},
        {'3', "", "The formulas go up to a degree of 4."},
        {'4', "", "De Moivre's theorem needs the form"},
    };
    for (const auto& screen : screens) {
        steps.push_back(
            {std::string(1, screen.item), [row = screen.item - '0' + 2](const PtyHarness& p) {
                 return HighlightedRow(p) == row;
             }});
        steps.push_back({enter, anyRow(question)});
        if (*screen.answers != '\0') {
            // As a person types it: the Enter after the digit is dropped, not taken for the
            // real part.
            steps.push_back({"1" + enter, anyRow("Real part? ")});
            steps.push_back({"\r", anyRow("Imaginary part? ")});
            steps.push_back({"\r", [](const PtyHarness& p) { return Paused(p); }});
        } else if (screen.item == '5') {
            // 50 roots fill the window twice: two pauses inside the list.
            steps.push_back({"1", [](const PtyHarness& p) { return Paused(p); }});
            steps.push_back({" ", [](const PtyHarness& p) { return Paused(p); }});
            steps.push_back({" ", pausedWith(screen.last)});
        } else {
            steps.push_back({"1", pausedWith(screen.last)});
        }
        steps.push_back({" ", menu});
    }
    steps.push_back(
        {pty.KeyBytes(Key::Esc), [](const PtyHarness& p) { return TitleIs(p, kMainTitle); }});
    steps.push_back({"1", [](const PtyHarness& p) { return HighlightedRow(p) == 3; }});
    steps.push_back({enter, [](const PtyHarness& p) { return TitleIs(p, kArithmeticTitle); }});
    return steps;
}

std::vector<Step> RowSwitchSteps(const PtyHarness& pty) {
    std::vector<Step> steps;
    for (int i = 1; i <= 20; ++i) {
        // On the 50-row terminal the status line goes to row 50 and comes back to row 25.
        const int legendRow = i % 2 == 0 ? 25 : 50;
        steps.push_back({pty.KeyBytes(Key::F4), [legendRow](const PtyHarness& p) {
                             return RowStartsAt(p, legendRow, 1, kLegend) && HighlightedRow(p) == 3;
                         }});
    }
    return steps;
}

// From the arithmetic menu to the graph of location 1 (degree 50) over its automatic range, 40
// pans and zooms, and back.
std::vector<Step> GraphSteps(const PtyHarness& pty) {
    const std::string enter = pty.KeyBytes(Key::Enter);
    const auto anyRow = [](std::string text) {
        return [text](const PtyHarness& p) { return AnyRowHas(p, text); };
    };
    const auto graphShown = [](const PtyHarness& p) { return AnyRowHas(p, "Left/Right=Pan"); };
    std::vector<Step> steps = {
        {pty.KeyBytes(Key::Esc), [](const PtyHarness& p) { return TitleIs(p, kMainTitle); }},
        {"2", [](const PtyHarness& p) { return HighlightedRow(p) == 4; }},
        {enter, anyRow("Input the polynomial Loc (0-9)-->")},
        // The Enter typed after the digit is dropped, as it is for a person.
        {"1" + enter, anyRow("Input the smallest x")},
        {enter, anyRow("Input the largest x")},
        {enter, anyRow("Input the smallest y")},
        {enter, anyRow("Input the largest y")},
        {enter, graphShown},
    };
    const std::string keys[] = {pty.KeyBytes(Key::Right), pty.KeyBytes(Key::Left), "+", "-"};
    for (int i = 0; i < 40; ++i) steps.push_back({keys[i % 4], graphShown, true});
    steps.push_back({pty.KeyBytes(Key::Esc), [](const PtyHarness& p) {
                         return TitleIs(p, kMainTitle) && HighlightedRow(p) == 4;
                     }});
    steps.push_back({"1", [](const PtyHarness& p) { return HighlightedRow(p) == 3; }});
    steps.push_back({enter, [](const PtyHarness& p) { return TitleIs(p, kArithmeticTitle); }});
    return steps;
}

Figures RunScript(const Script& script, bool verbose, int repeats) {
    PtyOptions options;
    options.rows = script.rows;
    PtyHarness pty(options);
    for (const auto& [name, contents] : script.files) pty.WriteFile(name, contents);
    pty.Start();
    script.prepare(pty);
    // Every script ends where it started, so that it can be played again and again under a
    // profiler.
    std::vector<Step> steps;
    for (int i = 0; i < repeats; ++i) {
        const std::vector<Step> once = script.steps(pty);
        steps.insert(steps.end(), once.begin() + (i == 0 ? 0 : script.repeatFrom), once.end());
    }

    Figures figures;
    const std::size_t bytesBefore = pty.Output().size();
    const long long cpuBefore = CpuNanoseconds(pty.Pid());
    std::vector<CellLook> screen = Snapshot(pty);
    std::size_t keyBytes = bytesBefore;
    long long keyCpu = cpuBefore;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        Send(
            pty, step.bytes, [&] { return !step.done || step.done(pty); },
            script.name + ", key " + std::to_string(i + 1));
        std::vector<CellLook> after = Snapshot(pty);
        const Changes changes = Differences(screen, after);
        const long changed = changes.cells;
        figures.changedCells += changed;
        figures.glyphBytes += changes.glyphBytes;
        const std::size_t written = pty.Output().size() - keyBytes;
        if (step.panOrZoom) {
            ++figures.panZoomKeys;
            figures.panZoomBytes += static_cast<long long>(written);
            figures.panZoomGlyphBytes += changes.glyphBytes;
        }
        screen = std::move(after);
        const long long cpu = CpuNanoseconds(pty.Pid());
        figures.slowestKeyNanoseconds = std::max(figures.slowestKeyNanoseconds, cpu - keyCpu);
        if (verbose) {
            std::printf("  key %3zu: %6zu bytes %5ld cells %5ld glyph bytes %8.1f us  %s\n", i + 1,
                        written, changed, changes.glyphBytes, (cpu - keyCpu) / 1e3,
                        Visible(pty.Output().substr(keyBytes, 160)).c_str());
        }
        keyBytes = pty.Output().size();
        keyCpu = cpu;
    }
    if (verbose) std::printf("%s\n", pty.ScreenDump().c_str());
    figures.cpuNanoseconds = CpuNanoseconds(pty.Pid()) - cpuBefore;
    figures.bytes = static_cast<long long>(pty.Output().size() - bytesBefore);
    figures.keys = static_cast<long>(steps.size());
    QuitFromArithmeticMenu(pty);
    figures.peakKilobytes = pty.Usage().ru_maxrss;
    return figures;
}

// The most memory the process has held so far (VmHWM), in KiB; -1 when /proc does not tell.
long PeakMemoryKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    }
    return -1;
}

// Whether the process sleeps (in any system call).
bool Sleeping(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)),
                           std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'S';
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <typename T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct FirstScreen {
    double milliseconds = 0;
    long peakKilobytes = 0;  // VmHWM once the screen is drawn (kaldex: at the main menu)
};

// dialog --msgbox on the same pseudo-terminal: from the start of the process until the box with
// its OK button is drawn; its peak memory then; Enter ends it.
FirstScreen MeasureMessageBox(const std::string& dialog) {
    PtyOptions options;
    options.binary = dialog;
    options.copyMenuFile = false;
    options.arguments = {"--msgbox", "Polynomial Program Main Menu v0.2", "6", "40"};
    PtyHarness pty(options);
    const auto started = Clock::now();
    pty.Start();
    Check(pty.WaitUntil([&] { return AnyRowHas(pty, "<  OK  >") || AnyRowHas(pty, "< OK >"); },
                        "dialog's box"),
          "dialog");
    FirstScreen result;
    result.milliseconds = MillisecondsSince(started);
    // Asleep, in whatever call dialog waits for a key with.
    Check(pty.WaitUntil([&] { return Sleeping(pty.Pid()); }, "dialog asleep"), "dialog");
    result.peakKilobytes = PeakMemoryKiB(pty.Pid());
    pty.SendKey(Key::Enter);
    Check(pty.WaitForExit(), "dialog's end");
    return result;
}

// One process run to its end, standard input given, standard output read: the wall-clock time
// from the fork to its end.
double OneShotMilliseconds(const std::vector<std::string>& command, const std::string& input,
                           std::string& output) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        std::vector<char*> argv;
        for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    if (!input.empty() && write(in[1], input.data(), input.size()) < 0) input.size();
    close(in[1]);
    output.clear();
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return MillisecondsSince(started);
}

struct StartUp {
    double milliseconds = 0;
    long peakKilobytes = 0;
    long menuPeakKilobytes = 0;  // VmHWM at the 80x25 main menu
};

// From the start of the process until the explanation's last line and the pause line are on the
// screen; then the main menu, Esc and y, and the peak resident memory of the whole run.
StartUp MeasureStartUp() {
    PtyHarness pty;
    const auto started = Clock::now();
    pty.Start();
    Check(pty.WaitUntil(
              [&] {
                  return pty.TrimmedRow(23) == "will the value of n > 100." && Paused(pty) &&
                         pty.Cursor().row == 24 && pty.Cursor().column == 80;
              },
              "the explanation"),
          "start-up");
    StartUp result;
    result.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    Send(
        pty, " ", [&] { return TitleIs(pty, kMainTitle) && HighlightedRow(pty) == 3; },
        "main menu");
    result.menuPeakKilobytes = PeakMemoryKiB(pty.Pid());
    Send(
        pty, pty.KeyBytes(Key::Esc), [&] { return AnyRowHas(pty, kQuitQuestion); },
        "quit question");
    pty.SendText("y");
    Check(pty.WaitForExit(), "end");
    result.peakKilobytes = pty.Usage().ru_maxrss;
    return result;
}

int Main(bool verbose, int repeats, const std::string& only) {
    const std::string saveFile = SaveFileOfElevenPolynomials();
    const std::vector<Script> scripts = {
        {"200 highlight moves", {}, ReachArithmeticMenu, HighlightSteps},
        {"degree-50 input", {}, ReachArithmeticMenu, CoefficientSteps, 1},
        {"display 0 to 10", {{"SAVE0001.KLD", saveFile}}, LoadThenArithmeticMenu, DisplaySteps, 1},
        {"division screen", {{"SAVE0001.KLD", saveFile}}, LoadThenArithmeticMenu, DivisionSteps, 1},
        {"20 row switches F4", {}, ReachArithmeticMenu, RowSwitchSteps, 0, Work::Drawing, 50},
        {"degree-50 graph",
         {{"SAVE0001.KLD", saveFile}},
         LoadThenArithmeticMenu,
         GraphSteps,
         0,
         Work::Graphing},
        {"root finder screens",
         {{"SAVE0001.KLD", saveFile}},
         LoadThenArithmeticMenu,
         RootFinderSteps,
         0,
         Work::Computing},
    };

    std::printf(
        "keyreplay: kaldex on an 80x25 pseudo-terminal (80x50 for the row switches, "
        "TERM=xterm-256color)\n\n");
    // bytes/glyph: the bytes written against the bytes of the changed cells' characters alone.
    std::printf("%-20s %5s %9s %9s %10s %10s %11s %11s %8s\n", "script", "keys", "bytes",
                "bytes/key", "cells/key", "bytes/cell", "bytes/glyph", "cpu ms/key", "peak KiB");
    double highlightBytesPerCell = 0;
    double worstCpu = 0;
    double slowestComputingKey = 0;
    double graphCpu = 0;
    long computingPeak = 0;
    std::string worstScript;
    long peakOfAll = 0;
    Figures graph;
    for (const Script& script : scripts) {
        if (script.name.find(only) == std::string::npos) continue;
        // Bytes and cells are the same every time; CPU time varies with the load of the
        // machine: the median of several runs.
        std::vector<Figures> runs;
        for (int i = 0; i < (verbose ? 1 : kRuns); ++i)
            runs.push_back(RunScript(script, verbose, repeats));
        std::sort(runs.begin(), runs.end(), [](const Figures& a, const Figures& b) {
            return a.cpuNanoseconds < b.cpuNanoseconds;
        });
        Figures f = runs[runs.size() / 2];
        for (const Figures& run : runs)
            f.peakKilobytes = std::max(f.peakKilobytes, run.peakKilobytes);
        const double keys = static_cast<double>(f.keys);
        const double bytesPerCell =
            f.changedCells > 0 ? static_cast<double>(f.bytes) / f.changedCells : 0.0;
        const double cpuPerKey = static_cast<double>(f.cpuNanoseconds) / 1e6 / keys;
        if (&script == &scripts.front()) highlightBytesPerCell = bytesPerCell;
        if (script.work == Work::Computing) {
            slowestComputingKey = std::max(slowestComputingKey, f.slowestKeyNanoseconds / 1e6);
        } else if (script.work == Work::Graphing) {
            graphCpu = std::max(graphCpu, cpuPerKey);
        } else if (cpuPerKey > worstCpu) {
            worstCpu = cpuPerKey;
            worstScript = script.name;
        }
        if (script.work == Work::Drawing)
            peakOfAll = std::max(peakOfAll, f.peakKilobytes);
        else
            computingPeak = std::max(computingPeak, f.peakKilobytes);
        if (f.panZoomKeys > 0) graph = f;
        std::printf("%-20s %5ld %9lld %9.1f %10.1f %10.2f %11.2f %11.4f %8ld\n",
                    script.name.c_str(), f.keys, f.bytes, static_cast<double>(f.bytes) / keys,
                    static_cast<double>(f.changedCells) / keys, bytesPerCell,
                    f.glyphBytes > 0 ? static_cast<double>(f.bytes) / f.glyphBytes : 0.0, cpuPerKey,
                    f.peakKilobytes);
        std::fflush(stdout);
    }

    // A pan or a zoom sends the changed cells and what places and colours them: its bytes
    // against those of the changed glyphs alone.
    const double panZoomRatio =
        graph.panZoomGlyphBytes > 0
            ? static_cast<double>(graph.panZoomBytes) / graph.panZoomGlyphBytes
            : 0.0;
    if (graph.panZoomKeys > 0) {
        std::printf(
            "\ngraph pan and zoom: %ld keys, %.1f bytes per key for %.1f bytes of changed "
            "glyphs: ratio %.2f\n",
            graph.panZoomKeys, static_cast<double>(graph.panZoomBytes) / graph.panZoomKeys,
            static_cast<double>(graph.panZoomGlyphBytes) / graph.panZoomKeys, panZoomRatio);
    }
    if (std::string("start-up").find(only) == std::string::npos) return 0;
    // Start-up varies with the cache and the scheduler: the median of several runs, kaldex and
    // dialog --msgbox (where installed) one after the other, so that the machine's load weighs
    // on both alike.
    const std::string dialog = "/usr/bin/dialog";
    const bool haveDialog = access(dialog.c_str(), X_OK) == 0;
    std::vector<StartUp> runs;
    std::vector<FirstScreen> boxes;
    for (int i = 0; i < kSideBySideRuns; ++i) {
        runs.push_back(MeasureStartUp());
        if (haveDialog) boxes.push_back(MeasureMessageBox(dialog));
    }
    std::sort(runs.begin(), runs.end(),
              [](const StartUp& a, const StartUp& b) { return a.milliseconds < b.milliseconds; });
    long peak = 0;
    long menuPeak = 0;
    for (const StartUp& run : runs) {
        peak = std::max(peak, run.peakKilobytes);
        menuPeak = std::max(menuPeak, run.menuPeakKilobytes);
    }
    std::vector<double> boxTimes;
    long boxPeak = 0;
    for (const FirstScreen& box : boxes) {
        boxTimes.push_back(box.milliseconds);
        boxPeak = std::max(boxPeak, box.peakKilobytes);
    }
    const double boxTime = boxTimes.empty() ? 0.0 : Median(boxTimes);

    // One value evaluated by a whole process, start to end: kaldex's command line beside bc -l,
    // in turn.
    const std::vector<std::string> eval = {KALDEX_BINARY, "eval", "x^3-2x+1", "2"};
    const std::vector<std::string> bc = {"/usr/bin/bc", "-l"};
    const bool haveBc = access(bc[0].c_str(), X_OK) == 0;
    std::vector<double> evalTimes, bcTimes;
    std::string evalOut, bcOut;
    for (int i = 0; i < kOneShotRuns; ++i) {
        evalTimes.push_back(OneShotMilliseconds(eval, "", evalOut));
        if (haveBc) bcTimes.push_back(OneShotMilliseconds(bc, "x=2\nx^3-2*x+1\n", bcOut));
    }
    const double evalTime = Median(evalTimes);
    const double bcTime = bcTimes.empty() ? 0.0 : Median(bcTimes);
    std::printf(
        "\nstart-up to the drawn explanation: median %.2f ms (fastest %.2f, slowest %.2f)\n",
        runs[runs.size() / 2].milliseconds, runs.front().milliseconds, runs.back().milliseconds);
    std::printf("peak resident memory (start, main menu, Esc y): %ld KiB\n", peak);
    std::printf("peak resident memory at the 80x25 main menu: %ld KiB\n", menuPeak);
    if (haveDialog) {
        std::printf(
            "dialog --msgbox to its drawn box: median %.2f ms (fastest %.2f, slowest %.2f),"
            " peak resident memory %ld KiB\n",
            boxTime, *std::min_element(boxTimes.begin(), boxTimes.end()),
            *std::max_element(boxTimes.begin(), boxTimes.end()), boxPeak);
    } else {
        std::printf("dialog is not installed (apt-get install dialog): no start-up to compare\n");
    }
    std::printf("one-shot kaldex eval 'x^3-2x+1' 2: median %.2f ms, printed %s", evalTime,
                evalOut.c_str());
    if (haveBc)
        std::printf("bc -l on x=2; x^3-2*x+1: median %.2f ms, printed %s", bcTime, bcOut.c_str());
    if (!only.empty()) return 0;

    peakOfAll = std::max(peakOfAll, peak);
    const double startUp = runs[runs.size() / 2].milliseconds;
    const auto verdict = [](bool met) { return met ? "met" : "NOT MET"; };
    std::printf("\ntargets:\n");
    std::printf("  highlight moves: %.2f bytes per changed cell, at most 2: %s\n",
                highlightBytesPerCell, verdict(highlightBytesPerCell <= 2.0));
    std::printf("  CPU per key, worst script (%s): %.3f ms, below 0.2: %s\n", worstScript.c_str(),
                worstCpu, verdict(worstCpu < 0.2));
    std::printf("  graph, CPU per redraw (degree 50): %.3f ms, below 5: %s\n", graphCpu,
                verdict(graphCpu < 5.0));
    std::printf("  graph, bytes per pan or zoom: %.2f times the changed glyphs, at most 1.5: %s\n",
                panZoomRatio, verdict(panZoomRatio <= 1.5));
    std::printf("  root finder, slowest key (degree 50, CPU): %.2f ms, below 50: %s\n",
                slowestComputingKey, verdict(slowestComputingKey < 50.0));
    std::printf("  start-up: %.2f ms, below 20: %s\n", startUp, verdict(startUp < 20.0));
    std::printf("  peak resident memory: %.2f MiB, below 8: %s\n", peakOfAll / 1024.0,
                verdict(peakOfAll < 8 * 1024));
    std::printf("  peak resident memory at the 80x25 main menu: %.2f MiB, at most 5.75: %s\n",
                menuPeak / 1024.0, verdict(menuPeak <= 5.75 * 1024));
    if (haveDialog) {
        std::printf("  start-up: %.2f times dialog --msgbox's (%.2f ms), at most 1.1: %s\n",
                    startUp / boxTime, boxTime, verdict(startUp <= 1.1 * boxTime));
    }
    if (haveBc) {
        std::printf("  one-shot eval: %.2f times bc -l's (%.2f ms), at most 1.5: %s\n",
                    evalTime / bcTime, bcTime, verdict(evalTime <= 1.5 * bcTime));
    }
    std::printf("  (graph and root finder on degree 50: peak resident memory %.2f MiB)\n",
                computingPeak / 1024.0);
    return 0;
}

}  // namespace
}  // namespace kaldex::e2e

// keyreplay [-v] [-r N] [part of a script's name, or "start-up"]: with -v, the figures of every key
// and the screen at the end of every script; with -r, every script played N times over in one run
// of the program, for a profiler.
int main(int argc, char** argv) {
    bool verbose = false;
    int repeats = 1;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-v") {
            verbose = true;
        } else if (argument == "-r" && i + 1 < argc) {
            repeats = std::max(1, std::atoi(argv[++i]));
        } else {
            only = argument;
        }
    }
    try {
        return kaldex::e2e::Main(verbose, repeats, only);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "keyreplay: %s\n", error.what());
        return 1;
    }
}
