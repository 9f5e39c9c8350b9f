#include "console/CursesTerminal.h"

// Function-like macros such as erase() and clear() would clash with the standard library.
#define NCURSES_NOMACROS
#include <curses.h>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/CodePage437.h"
#include "console/ColourMap.h"
#include "console/ControlSequences.h"
#include "console/KeyTranslation.h"
#include "console/ScreenPainter.h"
#include "console/SignalHandling.h"
#include "console/UserShell.h"
#include "console/WindowView.h"
#include "store/RunTimeError.h"

namespace kaldex {

namespace {

// ---------------------------------------------------------------------------------------------
// The boundary to the pure parts: curses' key numbers as the program names the keys, and the
// locale's character set.

struct CursesKey {
    int code;
    TerminalKey key;
};

constexpr std::array<CursesKey, 29> kCursesKeys = {{
    {KEY_UP, TerminalKey::Up},
    {KEY_DOWN, TerminalKey::Down},
    {KEY_LEFT, TerminalKey::Left},
    {KEY_RIGHT, TerminalKey::Right},
    {KEY_IC, TerminalKey::Insert},
    {KEY_DC, TerminalKey::Delete},
    {KEY_HOME, TerminalKey::Home},
    {KEY_END, TerminalKey::End},
    {KEY_PPAGE, TerminalKey::PageUp},
    {KEY_NPAGE, TerminalKey::PageDown},
    {KEY_BTAB, TerminalKey::BackTab},
    {KEY_BACKSPACE, TerminalKey::Backspace},
    {KEY_ENTER, TerminalKey::Enter},
    {KEY_F(1), TerminalKey::F1},
    {KEY_F(2), TerminalKey::F2},
    {KEY_F(3), TerminalKey::F3},
    {KEY_F(4), TerminalKey::F4},
    {KEY_F(5), TerminalKey::F5},
    {KEY_F(6), TerminalKey::F6},
    {KEY_F(7), TerminalKey::F7},
    {KEY_F(8), TerminalKey::F8},
    {KEY_F(9), TerminalKey::F9},
    {KEY_F(10), TerminalKey::F10},
    {KEY_F(11), TerminalKey::F11},
    {KEY_F(12), TerminalKey::F12},
    // The keypad's corners, as some terminals report Home, PgUp, End and PgDn; after the keys
    // themselves, so that a key is defined by its own number.
    {KEY_A1, TerminalKey::Home},
    {KEY_A3, TerminalKey::PageUp},
    {KEY_C1, TerminalKey::End},
    {KEY_C3, TerminalKey::PageDown},
}};

TerminalKey TerminalKeyOf(wint_t code) {
    for (const CursesKey& key : kCursesKeys) {
        if (static_cast<wint_t>(key.code) == code) return key.key;
    }
    return TerminalKey::None;
}

int CursesCodeOf(TerminalKey wanted) {
    for (const CursesKey& key : kCursesKeys) {
        if (key.key == wanted) return key.code;
    }
    return 0;
}

// The colour numbers the painter sends are the ones curses names.
static_assert(TerminalColour(1) == COLOR_BLUE && TerminalColour(4) == COLOR_RED &&
              TerminalColour(6) == COLOR_YELLOW && TerminalColour(3) == COLOR_CYAN &&
              TerminalColour(14) == COLOR_YELLOW + 8 && TerminalColour(9) == COLOR_BLUE + 8);

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// LINES and COLUMNS as the program found them, for what it starts (F2's shell): curses takes
// them over what the terminal reports, so while curses runs they say the size the program works
// with.
struct SizeVariables {
    std::optional<std::string> lines;
    std::optional<std::string> columns;
};

SizeVariables CurrentSizeVariables() {
    SizeVariables found;
    if (const char* lines = std::getenv("LINES")) found.lines = lines;
    if (const char* columns = std::getenv("COLUMNS")) found.columns = columns;
    return found;
}

void PutSizeVariables(const SizeVariables& variables) {
    const auto put = [](const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    put("LINES", variables.lines);
    put("COLUMNS", variables.columns);
}

int PositiveNumber(const std::optional<std::string>& text) {
    if (!text) return 0;
    const long value = std::strtol(text->c_str(), nullptr, 10);
    return value > 0 && value <= std::numeric_limits<int>::max() ? static_cast<int>(value) : 0;
}

// The size the terminal reports: its own word where it gives one (LINES and COLUMNS, when a
// shell exported them, describe the window they were set in), else those variables as the
// program found them; nothing when neither tells, and curses goes by the terminal's description.
std::optional<WindowSize> ReportedWindowSize(const SizeVariables& found) {
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        return WindowSize{size.ws_row, size.ws_col};
    }
    const int lines = PositiveNumber(found.lines);
    const int columns = PositiveNumber(found.columns);
    if (lines > 0 && columns > 0) return WindowSize{lines, columns};
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// The session's own settings, the terminal's strings, and bytes written past curses.

// Reads that fail though the input is readable, many times in a row, mean the terminal is gone
// (EOF or EIO).
constexpr int kQuickFailuresForHangUp = 20;
constexpr int kEscapeDelayMilliseconds = 25;
// Cursor styles of the DECSCUSR kind: a blinking underline as the normal cursor, a blinking
// block while inserting.
constexpr int kNormalCursorStyle = 3;
constexpr int kInsertCursorStyle = 1;

// A terminal string without its padding ("$<5>"): delays that slow terminals needed after
// some commands and that terminals today do without. Curses would send them as pause bytes.
std::string StringCapability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    std::string text;
    for (const char* c = value; *c != '\0'; ++c) {
        if (c[0] == '$' && c[1] == '<') {
            const char* close = std::strchr(c, '>');
            if (close != nullptr) {
                c = close;
                continue;
            }
        }
        text += *c;
    }
    return text;
}

// After an end signal the way out waits this long in all for a terminal that is slow to take
// output (a busy link, a reader that pauses): one stopped for good must not keep the program.
constexpr auto kEndWait = std::chrono::seconds(1);

// Writes what the terminal takes before the deadline; false when some had to be dropped.
bool WriteBefore(std::string_view bytes, std::chrono::steady_clock::time_point deadline) {
    const int flags = fcntl(STDOUT_FILENO, F_GETFL);
    // The file description is shared with the shell: non-blocking only for these writes.
    if (flags >= 0 && (flags & O_NONBLOCK) == 0) fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            struct pollfd output = {STDOUT_FILENO, POLLOUT, 0};
            if (poll(&output, 1, static_cast<int>(left.count()) + 1) >= 0 || errno == EINTR) {
                continue;
            }
        }
        if (written <= 0) break;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (flags >= 0 && (flags & O_NONBLOCK) == 0) fcntl(STDOUT_FILENO, F_SETFL, flags);
    return bytes.empty();
}

bool FlagCapability(const char* name) {
    return tigetflag(name) > 0;
}

// The terminal's cursor moves, as its description gives them and as its driver leaves them.
CursorMoveStrings CursorMovesOfTerminal() {
    CursorMoveStrings moves;
    moves.to = [address = StringCapability("cup")](int line, int column) {
        return std::string(tiparm(address.c_str(), line, column));
    };
    const auto byNumber = [](const char* name) -> std::function<std::string(int)> {
        std::string capability = StringCapability(name);
        if (capability.empty()) return {};
        return [capability](int number) { return std::string(tiparm(capability.c_str(), number)); };
    };
    moves.toColumn = byNumber("hpa");
    moves.toLine = byNumber("vpa");
    moves.right = byNumber("cuf");
    moves.left = byNumber("cub");
    moves.up = byNumber("cuu");
    moves.down = byNumber("cud");
    moves.stepLeft = StringCapability("cub1");
    moves.stepUp = StringCapability("cuu1");
    // Reverse index scrolls only on the top line, which the painter never steps up from.
    const std::string reverseIndex = StringCapability("ri");
    if (!reverseIndex.empty() &&
        (moves.stepUp.empty() || reverseIndex.size() < moves.stepUp.size())) {
        moves.stepUp = reverseIndex;
    }
    // A line feed steps down in the same column, and a carriage return goes to the line's start,
    // only where the terminal driver does not change them on the way out (curses has the line
    // feed left alone). The painter never steps down from the last line, where it would scroll.
    struct termios modes {};
    const bool known = tcgetattr(STDOUT_FILENO, &modes) == 0;
    const bool translated = !known || (modes.c_oflag & OPOST) != 0;
    moves.stepDown = StringCapability("cud1");
    if (translated && (!known || (modes.c_oflag & ONLCR) != 0) &&
        moves.stepDown.find('\n') != std::string::npos) {
        moves.stepDown.clear();
    }
    moves.lineStart = StringCapability("cr");
    if (translated && (!known || (modes.c_oflag & OCRNL) != 0) &&
        moves.lineStart.find('\r') != std::string::npos) {
        moves.lineStart.clear();
    }
    return moves;
}

}  // namespace

// One curses session: owns newterm/endwin and the signal handlers. Curses sets the terminal's
// modes, reads and decodes the keys and knows the terminal's strings; the screen itself is sent
// by a painter that keeps what the terminal shows, so that each update is the changed cells
// alone, written at once.
struct CursesTerminal::Session {
    Session();
    ~Session();

    void Draw(const Screen& screen);
    // Shows the notice that asks for a larger window when the screen does not fit this one.
    bool ShowNoticeIfTooSmall(const Screen& screen, int lines, int columns);
    // Starts curses on the terminal, or throws why it cannot.
    void StartCurses();
    // The window keys are read through, never drawn into.
    void SetUpKeyInput();
    // One look for a key, and the wait for input when none is there: what curses read (OK or
    // KEY_CODE_YES; a change of the window's size as KEY_RESIZE, its new size taken), or ERR
    // to look again (the wait ended, a signal came).
    // Throws InputEnded when the terminal is gone.
    int LookForKey(wint_t& typed, int& quickFailures);
    // Gives curses the window's size as the program works with it (DrawnWindowSize), through
    // LINES and COLUMNS, which curses reads when it starts and when it resumes, and a resize.
    void FollowWindowSize();
    // Shows a notice in place of the screen, once, until the window's size changes.
    void ShowNotice(const std::string& text, bool fiftyRows = false);
    // Appends what hides the cursor or shows it in its shape; nothing when it is so already.
    void SetCursor(int wanted, std::string& out);
    void CheckSignals();
    void Suspend();
    // Leaves the full-screen mode; `def_prog_mode` first when it is to be resumed.
    void Leave(bool toResume);
    void LeaveForGood();
    // Gives the terminal back without waiting for it: the way back a crash takes, as much of it
    // as the terminal takes at once, and the terminal modes put back.
    // The way out after an end signal: what curses' own would send, without its waiting (its
    // writes block, and it puts the modes back only once the output has drained), then `text`;
    // the terminal is waited for a second at most in all.
    void LeaveAfterEndSignal(std::string_view text);
    // Bytes written to the terminal directly. Curses sends what it has before it returns from
    // any call that writes, so these arrive in the order written. Once an end signal has come,
    // nothing more of the screen is sent and nothing waits here: a stopped terminal (Ctrl-S, a
    // stalled link) must not hold the program back from ending, nor from rescuing the user's
    // work first. A control sequence the signal cut short is finished on the way out.
    void Send(std::string_view bytes);
    KeyCode AfterEscape();
    PainterSetup MakePainterSetup() const;

    SCREEN* terminal = nullptr;
    WINDOW* input = nullptr;  // keys are read through it; nothing is drawn into it
    bool inCurses = false;    // false after leaving the full-screen mode: the next Draw resumes it
    bool ended = false;
    bool utf8 = false;
    ColourMode colourMode = ColourMode::Monochrome;
    std::string cursorStyleSet;    // Ss, empty where the terminal has no cursor styles
    std::string cursorStyleReset;  // Se
    std::string cursorHidden;      // civis
    std::string cursorNormal;      // cnorm
    std::string cursorVisible;     // cvvis, empty where the terminal has none
    SavedSignalActions savedActions;
    sigset_t waitSignals;  // the signals that end the wait for a key
    std::unique_ptr<ScreenPainter> painter;
    std::string update;  // the bytes of one update, kept to spare an allocation per key

    std::string unfinished;       // the rest of a control sequence an end signal cut short
    bool noticeShown = false;     // a notice asking for a larger window stands for the screen
    bool keyWasWaiting = false;   // the last key was read before any wait for input
    bool fiftyRowNotice = false;  // that notice is the one of 50-row mode, which F4 gets past
    Screen::Cells viewCells{};    // the rows a window lower than the screen shows, line by line
    int cursorState = -1;         // 0 hidden, 1 normal, 2 insert; -1 unknown
    SizeVariables foundSizeVariables;  // LINES and COLUMNS as the program found them
    std::optional<WindowSize>
        toldSize;  // what LINES and COLUMNS say now, when the program set them
};

CursesTerminal::Session::Session() {
    SaveShellModes();
    ClearSignalMarks();
    // Before newterm, so that curses leaves SIGINT, SIGTERM and SIGTSTP to us.
    InstallSignalHandlers(savedActions);
    waitSignals = WaitSignals();
    StartCurses();
    inCurses = true;
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kEscapeDelayMilliseconds);
    cbreak();
    noecho();
    nonl();
    typeahead(-1);
    utf8 = LocaleIsUtf8();
    SetUpKeyInput();

    colourMode =
        ChooseColourMode(tigetnum("colors"),
                         !StringCapability("setaf").empty() && !StringCapability("setab").empty(),
                         std::getenv("NO_COLOR"));

    cursorStyleSet = StringCapability("Ss");
    cursorStyleReset = StringCapability("Se");
    if (cursorStyleReset.empty()) cursorStyleSet.clear();
    cursorHidden = StringCapability("civis");
    cursorNormal = StringCapability("cnorm");
    cursorVisible = StringCapability("cvvis");
    painter = std::make_unique<ScreenPainter>(MakePainterSetup());

    // The way back for a crash handler, which can only write bytes.
    SetCrashReset(StringCapability("sgr0") + StringCapability("op") + cursorStyleReset +
                  cursorNormal + StringCapability("rmkx") + StringCapability("rmcup"));

    // Until its first update, curses takes the program for a low-level one and sends its output
    // after every cursor movement. One update now, with nothing to draw, ends that without
    // leaving the full-screen mode newterm entered; the painter clears the screen itself.
    clearok(curscr, FALSE);
    clearok(newscr, FALSE);
    doupdate();
}

void CursesTerminal::Session::StartCurses() {
    const std::string term = std::getenv("TERM") ? std::getenv("TERM") : "";
    foundSizeVariables = CurrentSizeVariables();
    // Curses' windows take the size it learns, whatever the terminal reports, where the program
    // draws no more than 80 columns by 50 rows: it learns the size the program works with.
    FollowWindowSize();
    terminal = newterm(nullptr, stdout, stdin);
    const auto refuse = [&](const std::string& why) {
        PutSizeVariables(foundSizeVariables);
        RestoreSignalHandlers(savedActions);
        throw std::runtime_error("cannot use this terminal (TERM=" + term + ")" + why);
    };
    if (terminal == nullptr) refuse("");
    // A terminal that cannot place the cursor (TERM=dumb) cannot show a full screen.
    if (StringCapability("cup").empty()) {
        endwin();
        delscreen(terminal);
        terminal = nullptr;
        refuse(": it cannot move the cursor");
    }
}

void CursesTerminal::Session::SetUpKeyInput() {
    input = newpad(1, 1);
    keypad(input, TRUE);
    // Reading never waits in curses: the key loop sleeps in poll, so that nothing but a key, a
    // hang-up or a signal wakes the program.
    wtimeout(input, 0);
    for (const KeySequence& extra : kExtraKeySequences) {
        if (key_defined(extra.bytes) == 0) define_key(extra.bytes, CursesCodeOf(extra.key));
    }
}

CursesTerminal::Session::~Session() {
    LeaveForGood();
}

PainterSetup CursesTerminal::Session::MakePainterSetup() const {
    PainterSetup setup;
    setup.lines = LINES;
    setup.columns = COLS;
    for (int colour = 0; colour < 256; ++colour) {
        const auto index = static_cast<std::size_t>(colour);
        setup.pens[index] = PenOf(colourMode, static_cast<std::uint8_t>(colour));
        setup.glyphs[index] = GlyphBytes(Glyph(static_cast<unsigned char>(colour), utf8), utf8);
    }
    setup.clearScreen = StringCapability("clear");
    setup.clearToLineEnd = StringCapability("el");
    if (const std::string erase = StringCapability("ech"); !erase.empty()) {
        setup.eraseCharacters = [erase](int count) {
            return std::string(tiparm(erase.c_str(), count));
        };
    }
    setup.erasesInBackground = FlagCapability("bce");
    setup.lastCellScrolls = FlagCapability("am") && !FlagCapability("xenl");
    setup.normalAttributes = StringCapability("sgr0");
    setup.bold = StringCapability("bold");
    setup.reverse = StringCapability("rev");
    if (colourMode != ColourMode::Monochrome) {
        const std::string foreground = StringCapability("setaf");
        const std::string background = StringCapability("setab");
        const int count = colourMode == ColourMode::Sixteen ? 16 : 8;
        for (int colour = 0; colour < count; ++colour) {
            const auto index = static_cast<std::size_t>(colour);
            setup.foregrounds[index] = tiparm(foreground.c_str(), colour);
            if (colour < 8) setup.backgrounds[index] = tiparm(background.c_str(), colour);
        }
    }
    setup.moves = CursorMovesOfTerminal();
    return setup;
}

void CursesTerminal::Session::SetCursor(int wanted, std::string& out) {
    if (wanted == cursorState) return;
    if (wanted == 0) {
        out += cursorHidden;
    } else if (!cursorStyleSet.empty()) {
        // Shown first, then styled: showing the cursor may also stop it blinking (xterm's
        // cnorm does), and the style says how it blinks.
        if (cursorState <= 0) out += cursorNormal;
        out +=
            tiparm(cursorStyleSet.c_str(), wanted == 2 ? kInsertCursorStyle : kNormalCursorStyle);
    } else {
        // Where the terminal has no very-visible cursor the two look alike.
        out += wanted == 2 && !cursorVisible.empty() ? cursorVisible : cursorNormal;
    }
    cursorState = wanted;
}

void CursesTerminal::Session::ShowNotice(const std::string& text, bool fiftyRows) {
    if (noticeShown) return;
    noticeShown = true;
    fiftyRowNotice = fiftyRows;
    update.clear();
    SetCursor(0, update);
    painter->ShowText(text, update);
    Send(update);
}

void CursesTerminal::Session::FollowWindowSize() {
    const std::optional<WindowSize> reported = ReportedWindowSize(foundSizeVariables);
    if (!reported) return;
    const WindowSize size = DrawnWindowSize(*reported);
    if (size != toldSize) {
        PutSizeVariables({std::to_string(size.lines), std::to_string(size.columns)});
        toldSize = size;
    }
    if (terminal != nullptr && (size.lines != LINES || size.columns != COLS)) {
        resize_term(size.lines, size.columns);
    }
}

bool CursesTerminal::Session::ShowNoticeIfTooSmall(const Screen& screen, int lines, int columns) {
    if (columns < Screen::kColumns) {
        ShowNotice("KALDEX needs a window 80 columns wide.\nThis one has " +
                   std::to_string(columns) + ": please make it wider.");
        return true;
    }
    // 50 rows cannot follow the cursor as 25 rows do on a window of 24: a menu, a result and its
    // pause stand too far apart for one view.
    if (screen.Rows() == Screen::kMaxRows && lines < Screen::kMaxRows) {
        ShowNotice("KALDEX in 50-row mode needs a window 50 rows high.\nThis one has " +
                       std::to_string(lines) + ": please make it taller.\nF4 goes back to 25 rows.",
                   true);
        return true;
    }
    if (lines < kLowestWindowRows) {
        ShowNotice("KALDEX needs a window " + std::to_string(kLowestWindowRows) +
                   " rows high.\nThis one has " + std::to_string(lines) +
                   ": please make it taller.");
        return true;
    }

    return false;
}

void CursesTerminal::Session::Draw(const Screen& screen) {
    if (TakeWindowChange()) FollowWindowSize();
    if (!inCurses) {
        // The window may have changed while another program had the terminal (a shell, the
        // shell that continued the program), which sends its size changes to that one.
        FollowWindowSize();
        // Curses puts the terminal back into the program's modes and the full-screen mode, and
        // clears it; the painter then sends every cell again.
        doupdate();
        inCurses = true;
        painter->Forget();
        noticeShown = false;
    }
    const int lines = LINES;
    const int columns = COLS;
    if (lines != painter->Lines() || columns != painter->Columns()) {
        painter->Resize(lines, columns);
        noticeShown = false;
    }
    if (ShowNoticeIfTooSmall(screen, lines, columns)) return;

    // The screen itself is shown again (F4 at the 50-row notice went back to 25 rows).
    noticeShown = false;
    const int wanted =
        !screen.CursorVisible() ? 0 : (screen.GetCursorShape() == CursorShape::Insert ? 2 : 1);
    const int cursorColumn = std::clamp(screen.CursorColumn(), 1, Screen::kColumns);
    update.clear();
    if (wanted == 0) SetCursor(0, update);
    // The cursor's cell is painted in its own colours (some terminals draw the cursor in them).
    const auto paint = [&](const Screen::Cells& cells, int rows, int cursorLine) {
        painter->Paint(cells, rows, 0, update, wanted == 0 ? -1 : cursorLine, cursorColumn - 1);
        painter->MoveCursor(cursorLine, cursorColumn - 1, update);
    };
    if (lines >= screen.Rows()) {
        paint(screen.AllCells(), screen.Rows(),
              std::clamp(screen.CursorRow(), 1, screen.Rows()) - 1);
    } else {
        // A lower window shows the rows around the cursor with the status line below them.
        const WindowView view = ViewOnWindow(screen, lines);
        CopyView(screen, view, viewCells);
        paint(viewCells, lines, view.cursorLine);
    }
    SetCursor(wanted, update);
    Send(update);
}

void CursesTerminal::Session::Leave(bool toResume) {
    if (!inCurses) return;
    // Curses has not seen the colours or the cursor the painter set: they are put back here.
    std::string reset = StringCapability("sgr0");
    if (colourMode != ColourMode::Monochrome) reset += StringCapability("op");
    Send(reset + cursorStyleReset + cursorNormal);
    if (toResume) def_prog_mode();
    endwin();
    inCurses = false;
    cursorState = -1;
    painter->Forget();
}

void CursesTerminal::Session::LeaveForGood() {
    if (ended) return;
    Leave(false);
    if (input != nullptr) delwin(input);
    input = nullptr;
    if (terminal != nullptr) delscreen(terminal);
    terminal = nullptr;
    SetCrashReset({});
    RestoreSignalHandlers(savedActions);
    PutSizeVariables(foundSizeVariables);
    ended = true;
}

void CursesTerminal::Session::LeaveAfterEndSignal(std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + kEndWait;
    if (!ended) {
        WriteBefore(unfinished + StringCapability("sgr0") + StringCapability("op") +
                        cursorStyleReset + cursorNormal + StringCapability("rmkx") +
                        StringCapability("rmcup"),
                    deadline);
        unfinished.clear();
        RestoreShellModes();
        SetCrashReset({});
        RestoreSignalHandlers(savedActions);
        inCurses = false;
        ended = true;
    }
    WriteBefore(text, deadline);
}

void CursesTerminal::Session::Send(std::string_view bytes) {
    const std::string_view whole = bytes;
    while (!bytes.empty()) {
        if (EndSignal() != 0) {
            const std::size_t sent = whole.size() - bytes.size();
            unfinished.append(whole.substr(sent, SequenceBoundaryFrom(whole, sent) - sent));
            return;
        }
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;  // the end flag is looked at again
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Left non-blocking by whoever shares the terminal: wait until it takes more.
            struct pollfd output = {STDOUT_FILENO, POLLOUT, 0};
            if (poll(&output, 1, -1) >= 0 || errno == EINTR) continue;
        }
        if (written <= 0) return;  // the terminal is gone: the next read finds out
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void CursesTerminal::Session::Suspend() {
    Leave(true);
    StopUntilContinued();
}

void CursesTerminal::Session::CheckSignals() {
    if (EndSignal() != 0) throw InputEnded(EndSignal());
    if (TakeSuspendRequest()) Suspend();
}

// After Esc: the characters already waiting, if any, decide what the Esc was (Alt+digit, a
// control sequence curses did not know, or Esc alone); what they do not take, and a decoded
// key, are read again as keys of their own, in the order they came.
KeyCode CursesTerminal::Session::AfterEscape() {
    // Longer than any control sequence a key sends.
    constexpr std::size_t kLongestLook = 16;
    std::u32string waiting;
    wint_t next = 0;
    int result = ERR;
    while (waiting.size() < kLongestLook) {
        result = wget_wch(input, &next);
        if (result != OK) break;
        waiting.push_back(static_cast<char32_t>(next));
        if (next == 27) break;  // the next Esc starts a key of its own
    }
    const EscapeKey escape = TranslateEscape(waiting);
    // Put back last first: curses hands back what was put back most recently first.
    if (result == KEY_CODE_YES) ungetch(static_cast<int>(next));
    for (std::size_t k = waiting.size(); k > escape.taken; --k) {
        unget_wch(static_cast<wchar_t>(waiting[k - 1]));
    }
    return escape.key;
}

CursesTerminal::CursesTerminal() : session_(std::make_unique<Session>()) {}

CursesTerminal::~CursesTerminal() = default;

int CursesTerminal::Session::LookForKey(wint_t& typed, int& quickFailures) {
    // The signals that end the wait are held back while curses looks for a key, and let in
    // by the wait itself: one that came between the two would otherwise be seen only after
    // the next key (a window made wide enough again would stay blank until then).
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &waitSignals, &previous);
    if (WindowChangePending()) {
        // Seen as a key of curses' own, which the caller draws for or hands on.
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        if (TakeWindowChange()) FollowWindowSize();
        typed = static_cast<wint_t>(KEY_RESIZE);
        return KEY_CODE_YES;
    }
    const int result = wget_wch(input, &typed);
    struct pollfd standardInput = {STDIN_FILENO, POLLIN, 0};
    int waited = 0;
    if (result == ERR && EndSignal() == 0 && !SuspendRequested()) {
        waited = ppoll(&standardInput, 1, nullptr, &previous);
        keyWasWaiting = false;
    }
    const int waitError = errno;
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (result == ERR) {
        if (EndSignal() != 0 || SuspendRequested()) return ERR;
        // Nothing was there to read: the wait ended with input, a hang-up or a signal (an
        // end, a suspend or a window-size change, each seen at the top of the loop).
        if (waited < 0) {
            if (waitError == EINTR) return ERR;
            throw InputEnded(0);
        }
        if ((standardInput.revents & POLLIN) == 0) throw InputEnded(0);
        if (++quickFailures >= kQuickFailuresForHangUp) throw InputEnded(0);
        return ERR;
    }
    return result;
}

KeyCode CursesTerminal::ReadKey(const Screen& screen) {
    return NextKey(screen, false);
}

KeyCode CursesTerminal::ReadKeyOrResize(const Screen& screen) {
    return NextKey(screen, true);
}

KeyCode CursesTerminal::NextKey(const Screen& screen, bool resizeEnds) {
    Session& session = *session_;
    if (session.ended) throw InputEnded(0);
    session.CheckSignals();
    session.Draw(screen);
    int quickFailures = 0;
    // Whether the key was there before the wait: no wait for input has ended yet.
    session.keyWasWaiting = true;
    for (;;) {
        if (EndSignal() != 0 || SuspendRequested()) {
            session.CheckSignals();
            session.Draw(screen);
        }
        wint_t typed = 0;
        const int result = session.LookForKey(typed, quickFailures);
        if (result == ERR) continue;
        quickFailures = 0;
        if (result == KEY_CODE_YES && typed == static_cast<wint_t>(KEY_RESIZE)) {
            // The caller draws its screen for the new size, and the next wait shows it.
            if (resizeEnds) return keys::kWindowResized;
            session.Draw(screen);
            continue;
        }
        KeyCode key;
        if (result == KEY_CODE_YES) {
            key = TranslateTerminalKey(TerminalKeyOf(typed));
        } else if (typed == 27) {
            key = session.AfterEscape();
        } else {
            key = TranslateCharacter(static_cast<char32_t>(typed), session.utf8);
        }
        // While a notice asks for a larger window the screen cannot be seen: keys typed blind
        // are dropped rather than acted on; but F4 at the 50-row notice goes back to 25 rows, so
        // that a window that cannot grow does not keep the user there.
        if (session.noticeShown && !(session.fiftyRowNotice && FunctionKeyNumber(key) == 4)) {
            continue;
        }
        if (!key.empty()) return key;
    }
}

std::string CursesTerminal::ShellOut(const Screen& screen, std::string_view announcement) {
    Session& session = *session_;
    session.Leave(true);

    // The announcement, written by the program itself in light grey on black on a clear screen.
    std::string prologue;
    session.painter->ShowText(std::string(announcement), prologue);
    prologue += StringCapability("sgr0");
    session.Send(prologue);

    // The shell gets LINES and COLUMNS as the program found them; Draw tells curses again.
    PutSizeVariables(session.foundSizeVariables);
    session.toldSize.reset();
    const ShellRun run = RunUserShell();
    session.Draw(screen);
    if (run.error == ENOMEM) throw RunTimeError(kErrorOutOfMemory);
    if (run.error != 0) {
        return "The shell " + run.shell + " could not be started: " + std::strerror(run.error) +
               ".";
    }
    return {};
}

int CursesTerminal::WindowRows() const {
    return LINES;
}

bool CursesTerminal::KeyWasWaiting() const {
    return session_->keyWasWaiting;
}

void CursesTerminal::End(const Screen& screen, std::string_view text) {
    Session& session = *session_;
    if (!session.ended && EndSignal() == 0) {
        session.Draw(screen);
        if (EndSignal() == 0) session.LeaveForGood();
    }
    // After an end signal the final screen is not drawn: the full-screen view is left at once.
    if (EndSignal() != 0) {
        session.LeaveAfterEndSignal(text);
    } else {
        session.Send(text);
    }
}

}  // namespace kaldex
