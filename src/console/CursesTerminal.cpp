#include "console/CursesTerminal.h"

// Function-like macros such as erase() and clear() would clash with the standard library.
#define NCURSES_NOMACROS
#include <curses.h>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "console/ScreenPainter.h"
#include "store/RunTimeError.h"

namespace kaldex {

namespace {

// ---------------------------------------------------------------------------------------------
// Signals. A handler can only leave a mark for the key loop (or, for a crash, write a prepared
// string), so the little it needs lives at file scope: nothing else in the program can reach it.

volatile std::sig_atomic_t endSignal = 0;         // SIGINT, SIGTERM, SIGHUP or SIGQUIT arrived
volatile std::sig_atomic_t suspendRequested = 0;  // SIGTSTP (Ctrl-Z) arrived
volatile std::sig_atomic_t crashing = 0;          // a crash handler is already at work

// What a crash handler writes to give the terminal back, prepared while the terminal is set up.
char crashResetBytes[512];
volatile std::size_t crashResetLength = 0;
struct termios shellModes;
volatile std::sig_atomic_t haveShellModes = 0;

void OnEndSignal(int signal) {
    endSignal = signal;
}

void OnSuspendSignal(int) {
    suspendRequested = 1;
}

void OnCrashSignal(int signal) {
    if (!crashing) {
        crashing = 1;
        if (crashResetLength > 0) {
            const ssize_t written = write(STDOUT_FILENO, crashResetBytes, crashResetLength);
            (void)written;
        }
        if (haveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &shellModes);
    }
    // SA_RESETHAND has put the default action back: this ends the process as the signal would.
    std::raise(signal);
}

constexpr std::array<int, 4> kEndSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 4> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};
constexpr std::array<int, 9> kHandledSignals = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGTSTP,
                                                SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

// The actions found at start-up, put back when the terminal is given back for good.
struct SavedActions {
    std::array<struct sigaction, kHandledSignals.size()> actions{};
    std::array<bool, kHandledSignals.size()> installed{};
};

bool Ignored(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

void InstallSignalHandlers(SavedActions& saved) {
    for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
        const int signal = kHandledSignals[i];
        // A signal ignored by whoever started the program (nohup, a shell without job control)
        // stays ignored; SIGTERM is always ours.
        if (signal != SIGTERM && Ignored(signal) &&
            std::find(kCrashSignals.begin(), kCrashSignals.end(), signal) == kCrashSignals.end()) {
            continue;
        }
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        if (signal == SIGTSTP) {
            action.sa_handler = OnSuspendSignal;
        } else if (std::find(kEndSignals.begin(), kEndSignals.end(), signal) != kEndSignals.end()) {
            // No SA_RESTART: a read in progress returns at once and the key loop looks.
            action.sa_handler = OnEndSignal;
        } else {
            action.sa_handler = OnCrashSignal;
            action.sa_flags = SA_RESETHAND | SA_NODEFER;
        }
        saved.installed[i] = sigaction(signal, &action, &saved.actions[i]) == 0;
    }
}

void RestoreSignalHandlers(SavedActions& saved) {
    for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
        if (saved.installed[i]) sigaction(kHandledSignals[i], &saved.actions[i], nullptr);
        saved.installed[i] = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Characters: the cells hold code page 437 bytes; these are the characters they stand for.

constexpr std::array<char32_t, 256> kCodePage437 = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',      U'!',      U'"',      U'#',      U'$',      U'%',      U'&',      U'\'',
    U'(',      U')',      U'*',      U'+',      U',',      U'-',      U'.',      U'/',
    U'0',      U'1',      U'2',      U'3',      U'4',      U'5',      U'6',      U'7',
    U'8',      U'9',      U':',      U';',      U'<',      U'=',      U'>',      U'?',
    U'@',      U'A',      U'B',      U'C',      U'D',      U'E',      U'F',      U'G',
    U'H',      U'I',      U'J',      U'K',      U'L',      U'M',      U'N',      U'O',
    U'P',      U'Q',      U'R',      U'S',      U'T',      U'U',      U'V',      U'W',
    U'X',      U'Y',      U'Z',      U'[',      U'\\',     U']',      U'^',      U'_',
    U'`',      U'a',      U'b',      U'c',      U'd',      U'e',      U'f',      U'g',
    U'h',      U'i',      U'j',      U'k',      U'l',      U'm',      U'n',      U'o',
    U'p',      U'q',      U'r',      U's',      U't',      U'u',      U'v',      U'w',
    U'x',      U'y',      U'z',      U'{',      U'|',      U'}',      U'~',      U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};
static_assert(kCodePage437.size() == 256);
static_assert(kCodePage437[0xB3] == U'\u2502' && kCodePage437[0xDB] == U'\u2588' &&
              kCodePage437[0xFE] == U'\u25A0');

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The character drawn for a cell byte: the code page 437 glyph where the locale can show it,
// otherwise the byte itself when it is printable ASCII and '?' for the rest.
wchar_t Glyph(unsigned char byte, bool utf8) {
    if (utf8) return static_cast<wchar_t>(kCodePage437[byte]);
    if (byte == 0) return L' ';
    if (byte >= 0x20 && byte < 0x7F) return static_cast<wchar_t>(byte);
    return L'?';
}

// A typed character back to its code page 437 byte; -1 when the code page has none.
int CodePageByte(wint_t typed, bool utf8) {
    if (typed < 0x80) return static_cast<int>(typed);
    if (!utf8) return -1;
    for (int byte = 0x80; byte < 0x100; ++byte) {
        if (kCodePage437[byte] == static_cast<char32_t>(typed)) return byte;
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Colours. The screen numbers colours in the PC text order (blue is 1, red is 4); curses in the
// ANSI order (red is 1, blue is 4): bits 0 and 2 change places, the brightness bit stays.

constexpr short CursesColour(int textColour) {
    const int base = textColour & 7;
    return static_cast<short>(((base & 1) << 2) | (base & 2) | ((base & 4) >> 2) |
                              (textColour & 8));
}
static_assert(CursesColour(1) == COLOR_BLUE && CursesColour(4) == COLOR_RED &&
              CursesColour(6) == COLOR_YELLOW && CursesColour(3) == COLOR_CYAN &&
              CursesColour(14) == COLOR_YELLOW + 8 && CursesColour(9) == COLOR_BLUE + 8);

enum class ColourMode {
    Sixteen,     // foregrounds 0..15 as terminal colours 0..15
    EightBold,   // foregrounds 8..15 as their base colour in bold
    Monochrome,  // no colour: the highlight (a light background) in reverse video
};

Pen PenOf(ColourMode mode, std::uint8_t colour) {
    const int foreground = colour & 0x0F;
    const int background = (colour >> 4) & 0x07;
    Pen pen;
    switch (mode) {
        case ColourMode::Sixteen:
            pen.foreground = static_cast<std::int8_t>(CursesColour(foreground));
            pen.background = static_cast<std::int8_t>(CursesColour(background));
            break;
        case ColourMode::EightBold:
            pen.foreground = static_cast<std::int8_t>(CursesColour(foreground & 7));
            pen.background = static_cast<std::int8_t>(CursesColour(background));
            if (foreground >= 8) pen.attributes = Pen::kBold;
            break;
        case ColourMode::Monochrome:
            if (background == 7) pen.attributes = Pen::kReverse;
            break;
    }
    return pen;
}

// A character in UTF-8, or as the single byte it is outside UTF-8.
std::string GlyphBytes(wchar_t glyph, bool utf8) {
    const auto code = static_cast<std::uint32_t>(glyph);
    std::string bytes;
    if (!utf8 || code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | (code >> 6));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes += static_cast<char>(0xE0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
    return bytes;
}

// ---------------------------------------------------------------------------------------------
// Keys.

struct KeypadKey {
    int code;
    char first;   // the character, or NUL for an extended key
    char second;  // the scan code of an extended key
};

constexpr std::array<KeypadKey, 17> kKeypadKeys = {{
    {KEY_UP, '\0', 'H'},
    {KEY_DOWN, '\0', 'P'},
    {KEY_LEFT, '\0', 'K'},
    {KEY_RIGHT, '\0', 'M'},
    {KEY_IC, '\0', 'R'},
    {KEY_DC, '\0', 'S'},
    {KEY_HOME, '\0', 'G'},
    {KEY_END, '\0', 'O'},
    {KEY_PPAGE, '\0', 'I'},
    {KEY_NPAGE, '\0', 'Q'},
    {KEY_BTAB, '\0', '\x0f'},
    // The keypad's corners, as some terminals report Home, PgUp, End and PgDn.
    {KEY_A1, '\0', 'G'},
    {KEY_A3, '\0', 'I'},
    {KEY_C1, '\0', 'O'},
    {KEY_C3, '\0', 'Q'},
    {KEY_BACKSPACE, '\b', '\0'},
    {KEY_ENTER, '\r', '\0'},
}};

// Byte sequences some terminals send for keys whose terminfo entry names another one.
struct ExtraSequence {
    const char* bytes;
    int code;
};
constexpr std::array<ExtraSequence, 14> kExtraSequences = {{
    {"\033[11~", KEY_F(1)},
    {"\033[12~", KEY_F(2)},
    {"\033[13~", KEY_F(3)},
    {"\033[14~", KEY_F(4)},
    {"\033OP", KEY_F(1)},
    {"\033OQ", KEY_F(2)},
    {"\033OR", KEY_F(3)},
    {"\033OS", KEY_F(4)},
    {"\033[H", KEY_HOME},
    {"\033[F", KEY_END},
    {"\033[1~", KEY_HOME},
    {"\033[4~", KEY_END},
    {"\033[7~", KEY_HOME},
    {"\033[8~", KEY_END},
}};

KeyCode Extended(char scanCode) {
    return KeyCode{'\0', scanCode};
}

KeyCode TranslateKeypadKey(wint_t code) {
    if (code >= static_cast<wint_t>(KEY_F(1)) && code <= static_cast<wint_t>(KEY_F(10))) {
        return FunctionKey(static_cast<int>(code) - KEY_F0);
    }
    for (const KeypadKey& key : kKeypadKeys) {
        if (static_cast<wint_t>(key.code) != code) continue;
        return key.first != '\0' ? KeyCode(1, key.first) : Extended(key.second);
    }
    return {};
}

KeyCode TranslateCharacter(wint_t typed, bool utf8) {
    switch (typed) {
        case 10:
        case 13:
            return keys::kEnter;
        case 8:
        case 127:
            return keys::kBackspace;
        default:
            break;
    }
    const int byte = CodePageByte(typed, utf8);
    if (byte < 0) return {};
    return KeyCode(1, static_cast<char>(byte));
}

// ---------------------------------------------------------------------------------------------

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

// Bytes written to the terminal directly. Curses sends what it has before it returns from any
// call that writes, so these arrive in the order written.
void WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Left non-blocking by whoever shares the terminal: wait until it takes more.
            struct pollfd output = {STDOUT_FILENO, POLLOUT, 0};
            if (poll(&output, 1, -1) >= 0 || errno == EINTR) continue;
        }
        if (written <= 0) return;  // the terminal is gone: the next read finds out
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

bool FlagCapability(const char* name) {
    return tigetflag(name) > 0;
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
    void ShowNarrowNotice(int columns);
    // Appends what hides the cursor or shows it in its shape; nothing when it is so already.
    void SetCursor(int wanted, std::string& out);
    void CheckSignals();
    void Suspend();
    // Leaves the full-screen mode; `def_prog_mode` first when it is to be resumed.
    void Leave(bool toResume);
    void LeaveForGood();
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
    SavedActions savedActions;
    sigset_t waitSignals;  // the signals that end the wait for a key
    std::unique_ptr<ScreenPainter> painter;
    std::string update;  // the bytes of one update, kept to spare an allocation per key

    bool narrow = false;   // the notice asking for a wider window is shown
    int viewTop = 0;       // first screen row (from 0) shown on the terminal's first line
    int cursorState = -1;  // 0 hidden, 1 normal, 2 insert; -1 unknown
};

CursesTerminal::Session::Session() {
    if (tcgetattr(STDIN_FILENO, &shellModes) == 0) haveShellModes = 1;
    endSignal = 0;
    suspendRequested = 0;
    // Before newterm, so that curses leaves SIGINT, SIGTERM and SIGTSTP to us.
    InstallSignalHandlers(savedActions);
    sigemptyset(&waitSignals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGWINCH}) {
        sigaddset(&waitSignals, signal);
    }
    const std::string term = std::getenv("TERM") ? std::getenv("TERM") : "";
    terminal = newterm(nullptr, stdout, stdin);
    if (terminal == nullptr) {
        RestoreSignalHandlers(savedActions);
        throw std::runtime_error("cannot use this terminal (TERM=" + term + ")");
    }
    // A terminal that cannot place the cursor (TERM=dumb) cannot show a full screen.
    if (StringCapability("cup").empty()) {
        endwin();
        delscreen(terminal);
        terminal = nullptr;
        RestoreSignalHandlers(savedActions);
        throw std::runtime_error("cannot use this terminal (TERM=" + term +
                                 "): it cannot move the cursor");
    }
    inCurses = true;
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kEscapeDelayMilliseconds);
    cbreak();
    noecho();
    nonl();
    typeahead(-1);
    utf8 = LocaleIsUtf8();

    input = newpad(1, 1);
    keypad(input, TRUE);
    // Reading never waits in curses: the key loop sleeps in poll, so that nothing but a key, a
    // hang-up or a signal wakes the program.
    wtimeout(input, 0);
    for (const ExtraSequence& extra : kExtraSequences) {
        if (key_defined(extra.bytes) == 0) define_key(extra.bytes, extra.code);
    }

    const int colours = tigetnum("colors");
    if (!StringCapability("setaf").empty() && !StringCapability("setab").empty()) {
        if (colours >= 16) {
            colourMode = ColourMode::Sixteen;
        } else if (colours >= 8) {
            colourMode = ColourMode::EightBold;
        }
    }

    cursorStyleSet = StringCapability("Ss");
    cursorStyleReset = StringCapability("Se");
    if (cursorStyleReset.empty()) cursorStyleSet.clear();
    cursorHidden = StringCapability("civis");
    cursorNormal = StringCapability("cnorm");
    cursorVisible = StringCapability("cvvis");
    painter = std::make_unique<ScreenPainter>(MakePainterSetup());

    // The way back for a crash handler, which can only write bytes.
    std::string reset = StringCapability("sgr0") + StringCapability("op") + cursorStyleReset +
                        cursorNormal + StringCapability("rmkx") + StringCapability("rmcup");
    const std::size_t length = std::min(reset.size(), sizeof crashResetBytes);
    std::memcpy(crashResetBytes, reset.data(), length);
    crashResetLength = length;

    // Until the full-screen mode has been left once and resumed, curses takes the program for a
    // low-level one and sends its output after every cursor movement. Leaving it here, before
    // anything is drawn, makes the first Draw resume it, as after a shell-out.
    Leave(true);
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
    setup.moveTo = [address = StringCapability("cup")](int line, int column) {
        return std::string(tiparm(address.c_str(), line, column));
    };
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

void CursesTerminal::Session::ShowNarrowNotice(int columns) {
    if (narrow) return;
    narrow = true;
    update.clear();
    SetCursor(0, update);
    painter->ShowText("KALDEX needs a window 80 columns wide.\nThis one has " +
                          std::to_string(columns) + ": please make it wider.",
                      update);
    WriteAll(update);
}

void CursesTerminal::Session::Draw(const Screen& screen) {
    if (!inCurses) {
        // Curses puts the terminal back into the program's modes and the full-screen mode, and
        // clears it; the painter then sends every cell again.
        doupdate();
        inCurses = true;
        painter->Forget();
        narrow = false;
    }
    const int lines = LINES;
    const int columns = COLS;
    if (lines != painter->Lines() || columns != painter->Columns()) {
        painter->Resize(lines, columns);
        narrow = false;
    }
    if (columns < Screen::kColumns) {
        ShowNarrowNotice(columns);
        return;
    }

    // On a terminal of fewer rows the view ends at the cursor's row, or starts at the title when
    // that row fits: screens are written from the top down, so what goes with the cursor (a
    // menu above its bar, a result above its pause) stands above it.
    const int rows = screen.Rows();
    const int visible = std::min(lines, rows);
    const int cursorRow = std::clamp(screen.CursorRow(), 1, rows);
    const int cursorColumn = std::clamp(screen.CursorColumn(), 1, Screen::kColumns);
    viewTop = std::clamp(cursorRow - visible, 0, rows - visible);

    const int wanted =
        !screen.CursorVisible() ? 0 : (screen.GetCursorShape() == CursorShape::Insert ? 2 : 1);
    update.clear();
    if (wanted == 0) SetCursor(0, update);
    painter->Paint(screen.AllCells(), rows, viewTop, update);
    painter->MoveCursor(cursorRow - 1 - viewTop, cursorColumn - 1, update);
    SetCursor(wanted, update);
    WriteAll(update);
}

void CursesTerminal::Session::Leave(bool toResume) {
    if (!inCurses) return;
    // Curses has not seen the colours or the cursor the painter set: they are put back here.
    std::string reset = StringCapability("sgr0");
    if (colourMode != ColourMode::Monochrome) reset += StringCapability("op");
    WriteAll(reset + cursorStyleReset + cursorNormal);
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
    crashResetLength = 0;
    RestoreSignalHandlers(savedActions);
    ended = true;
}

void CursesTerminal::Session::Suspend() {
    Leave(true);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &standard, &ours);
    std::raise(SIGTSTP);  // stops here until the shell continues the program
    sigaction(SIGTSTP, &ours, nullptr);
}

void CursesTerminal::Session::CheckSignals() {
    if (endSignal != 0) throw InputEnded(endSignal);
    if (suspendRequested != 0) {
        suspendRequested = 0;
        Suspend();
    }
}

// After Esc: a digit already waiting makes Alt+digit, which stands for F1..F10 (Alt+0 is F10)
// on terminals that keep the function keys for themselves.
KeyCode CursesTerminal::Session::AfterEscape() {
    wint_t next = 0;
    const int result = wget_wch(input, &next);
    if (result == OK && next >= L'0' && next <= L'9') {
        return FunctionKey(next == L'0' ? 10 : static_cast<int>(next - L'0'));
    }
    if (result == OK) unget_wch(static_cast<wchar_t>(next));
    if (result == KEY_CODE_YES) ungetch(static_cast<int>(next));
    return keys::kEsc;
}

CursesTerminal::CursesTerminal() : session_(std::make_unique<Session>()) {}

CursesTerminal::~CursesTerminal() = default;

KeyCode CursesTerminal::ReadKey(const Screen& screen) {
    Session& session = *session_;
    if (session.ended) throw InputEnded(0);
    session.CheckSignals();
    session.Draw(screen);
    int quickFailures = 0;
    for (;;) {
        if (endSignal != 0 || suspendRequested != 0) {
            session.CheckSignals();
            session.Draw(screen);
        }
        // The signals that end the wait are held back while curses looks for a key, and let in
        // by the wait itself: one that came between the two would otherwise be seen only after
        // the next key (a window made wide enough again would stay blank until then).
        sigset_t previous;
        sigprocmask(SIG_BLOCK, &session.waitSignals, &previous);
        wint_t typed = 0;
        const int result = wget_wch(session.input, &typed);
        struct pollfd input = {STDIN_FILENO, POLLIN, 0};
        int waited = 0;
        if (result == ERR && endSignal == 0 && suspendRequested == 0) {
            waited = ppoll(&input, 1, nullptr, &previous);
        }
        const int waitError = errno;
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        if (result == ERR) {
            if (endSignal != 0 || suspendRequested != 0) continue;
            // Nothing was there to read: the wait ended with input, a hang-up or a signal (ours,
            // or the window-size change curses handles, seen by the next read).
            if (waited < 0) {
                if (waitError == EINTR) continue;
                throw InputEnded(0);
            }
            if ((input.revents & POLLIN) == 0) throw InputEnded(0);
            if (++quickFailures >= kQuickFailuresForHangUp) throw InputEnded(0);
            continue;
        }
        quickFailures = 0;
        if (result == KEY_CODE_YES && typed == static_cast<wint_t>(KEY_RESIZE)) {
            session.Draw(screen);
            continue;
        }
        // While the notice asks for a wider window the screen cannot be seen: keys typed blind
        // are dropped rather than acted on.
        if (session.narrow) continue;
        KeyCode key;
        if (result == KEY_CODE_YES) {
            key = TranslateKeypadKey(typed);
        } else if (typed == 27) {
            key = session.AfterEscape();
        } else {
            key = TranslateCharacter(typed, session.utf8);
        }
        if (!key.empty()) return key;
    }
}

void CursesTerminal::ShellOut(const Screen& screen, std::string_view announcement) {
    Session& session = *session_;
    session.Leave(true);

    // The announcement, written by the program itself in light grey on black on a clear screen.
    std::string prologue;
    session.painter->ShowText(std::string(announcement), prologue);
    prologue += StringCapability("sgr0");
    WriteAll(prologue);

    const char* shellVariable = std::getenv("SHELL");
    const std::string shell =
        shellVariable != nullptr && *shellVariable != '\0' ? shellVariable : "/bin/sh";

    // The child reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    std::int16_t failure = 0;
    if (pipe2(report, O_CLOEXEC) != 0) {
        failure = errno == ENOMEM ? kErrorOutOfMemory : kErrorIllegalFunctionCall;
    }
    pid_t child = -1;
    if (failure == 0) {
        child = fork();
        if (child < 0) {
            failure = errno == ENOMEM ? kErrorOutOfMemory : kErrorIllegalFunctionCall;
            close(report[0]);
            close(report[1]);
        }
    }
    if (child == 0) {
        for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        close(report[0]);
        char* const arguments[] = {const_cast<char*>(shell.c_str()), nullptr};
        execvp(shell.c_str(), arguments);
        const int error = errno;
        const ssize_t written = write(report[1], &error, sizeof error);
        (void)written;
        _exit(127);
    }
    if (child > 0) {
        close(report[1]);
        // Ctrl-C and Ctrl-\ typed in the shell are the shell's business, not ours.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        struct sigaction savedInterrupt {};
        struct sigaction savedQuit {};
        sigaction(SIGINT, &ignore, &savedInterrupt);
        sigaction(SIGQUIT, &ignore, &savedQuit);
        int error = 0;
        ssize_t got;
        do {
            got = read(report[0], &error, sizeof error);
        } while (got < 0 && errno == EINTR);
        close(report[0]);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        sigaction(SIGINT, &savedInterrupt, nullptr);
        sigaction(SIGQUIT, &savedQuit, nullptr);
        if (got == static_cast<ssize_t>(sizeof error)) {
            failure = error == ENOMEM ? kErrorOutOfMemory : kErrorIllegalFunctionCall;
        }
    }

    session.Draw(screen);
    if (failure != 0) throw RunTimeError(failure);
}

void CursesTerminal::End(const Screen& screen, std::string_view text) {
    Session& session = *session_;
    if (!session.ended) {
        session.Draw(screen);
        session.LeaveForGood();
    }
    WriteAll(text);
}

}  // namespace kaldex
