/*
 * Runs the program under test as a child process on a pseudo-terminal and keeps a libvterm screen
 * of what it draws, so tests can send keys and read back text, colours and cursor. The constructor
 * prepares a temporary directory and the screen, and Start forks into that directory. Output is
 * taken in by Pump, which the waiting methods call in a loop; the methods that read the screen do
 * no input of their own and show what the last Pump left. Bytes on their way to the program are
 * counted by NoteSent, and WaitForSettled compares that count with the kernel's counters under
 * /proc to tell whether the program has taken them.
 */
#include "e2e/PtyHarness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "e2e/Terminfo.h"

// POSIX leaves the declaration of this variable to the program that uses it.
extern char** environ;

namespace kaldex::e2e {

namespace {

// Where a key has no terminfo capability of its own, the bytes are fixed.
struct KeySource {
    Key key;
    const char* capability;  // null: `bytes` instead
    const char* bytes;
};

// Capability names are looked up for the TERM the program runs under, so a key sends the bytes
// that terminal type would. Rows with a capability leave `bytes` empty, as it is not consulted
// there.
constexpr KeySource kKeySources[] = {
    {Key::Enter, nullptr, "\r"}, {Key::Esc, nullptr, "\x1b"}, {Key::Tab, nullptr, "\t"},
    {Key::ShiftTab, "kcbt", ""}, {Key::Backspace, "kbs", ""}, {Key::Up, "kcuu1", ""},
    {Key::Down, "kcud1", ""},    {Key::Left, "kcub1", ""},    {Key::Right, "kcuf1", ""},
    {Key::Insert, "kich1", ""},  {Key::Delete, "kdch1", ""},  {Key::Home, "khome", ""},
    {Key::End, "kend", ""},      {Key::PgUp, "kpp", ""},      {Key::PgDn, "knp", ""},
    {Key::F1, "kf1", ""},        {Key::F2, "kf2", ""},        {Key::F3, "kf3", ""},
    {Key::F4, "kf4", ""},        {Key::F5, "kf5", ""},        {Key::F6, "kf6", ""},
    {Key::F7, "kf7", ""},        {Key::F8, "kf8", ""},        {Key::F9, "kf9", ""},
    {Key::F10, "kf10", ""},
};

// An ANSI colour index (red is 1, blue is 4) back to the PC text numbering (blue is 1, red 4).
int TextColour(int index) {
    // Red and blue swap places, green stays, and the bright bit (8) is kept: 4 becomes 1, and 9
    // (bright red) becomes 4 | 8 = 12. Bits above the low four are dropped.
    const int base = index & 7;
    return (((base & 1) << 2) | (base & 2) | ((base & 4) >> 2)) | (index & 8);
}

// Encodes one code point in one to four bytes. U+25A0 takes the three-byte branch: 0xE0 | 2, 0x80
// | 0x16, 0x80 | 0x20, which is E2 96 A0.
void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::filesystem::path MakeDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kaldex-e2e-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so the string must be writable and
    // afterwards holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

}  // namespace

// GoogleTest prints Colours through this when a comparison fails; -1 stands for a colour that has
// no number, as in ColoursAt.
std::ostream& operator<<(std::ostream& out, const Colours& colours) {
    return out << colours.foreground << " on " << colours.background;
}

// libvterm's view of the program's output, and the cursor properties it reports.
struct PtyHarness::Terminal {
    // Takes the address of the harness's descriptor, not its value, because the terminal is built
    // before Start opens the pseudo-terminal and must notice when HangUp sets it to -1.
    Terminal(int rows, int columns, int* master, PtyHarness* owner) : master(master), owner(owner) {
        vt = vterm_new(rows, columns);
        vterm_set_utf8(vt, 1);
        screen = vterm_obtain_screen(vt);
        vterm_screen_enable_altscreen(screen, 1);
        // The callbacks are in place before the reset below, since the reset reports the initial
        // cursor visibility, shape and blinking through OnProperty. libvterm keeps the pointer to
        // the structure, so it has to live as long as the screen.
        callbacks.settermprop = &Terminal::OnProperty;
        vterm_screen_set_callbacks(screen, &callbacks, this);
        vterm_screen_reset(screen, 1);
        // Answers to the program's queries go back to it.
        vterm_output_set_callback(vt, &Terminal::OnOutput, this);
    }
    ~Terminal() { vterm_free(vt); }
    // libvterm holds `this` as its callback argument and the destructor frees `vt`, so a copy
    // would share both.
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    static int OnProperty(VTermProp property, VTermValue* value, void* user) {
        auto* self = static_cast<Terminal*>(user);
        switch (property) {
            case VTERM_PROP_CURSORVISIBLE:
                self->cursor.visible = value->boolean != 0;
                break;
            case VTERM_PROP_CURSORSHAPE:
                self->cursor.shape = value->number;
                break;
            case VTERM_PROP_CURSORBLINK:
                self->cursor.blinking = value->boolean != 0;
                break;
            default:
                break;
        }
        // Nonzero accepts the change. libvterm does not store a property whose callback returns 0,
        // and that goes for the alternate screen too.
        return 1;
    }

    // Called from within vterm_input_write, so during Pump, when the program's output asks the
    // terminal something. The answer reaches the program as input like typed keys do, hence the
    // NoteSent: without it the settling count would be short by these bytes.
    static void OnOutput(const char* bytes, size_t length, void* user) {
        auto* self = static_cast<Terminal*>(user);
        if (*self->master < 0) return;
        self->owner->NoteSent(std::string_view(bytes, length));
        while (length > 0) {
            const ssize_t written = write(*self->master, bytes, length);
            // The rest of the answer is dropped and nothing is thrown, as an exception would have
            // to cross libvterm's C frames.
            if (written <= 0) return;
            bytes += written;
            length -= static_cast<size_t>(written);
        }
    }

    // Rows and columns count from 1 in the harness and from 0 in libvterm. Outside the screen the
    // cell stays zeroed, which TextAt turns into a blank.
    VTermScreenCell CellAt(int row, int column) const {
        VTermScreenCell cell{};
        VTermPos position{row - 1, column - 1};
        vterm_screen_get_cell(screen, position, &cell);
        return cell;
    }

    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    VTermScreenCallbacks callbacks{};
    // Holds visibility, shape and blinking as last reported; the position is filled in by
    // PtyHarness::Cursor.
    CursorState cursor;
    int* master;
    PtyHarness* owner;
};

// Does everything short of starting the program, so a test can still put files into the directory
// before Start.
PtyHarness::PtyHarness(PtyOptions options)
    : options_(std::move(options)),
      directory_(MakeDirectory()),
      rows_(options_.rows),
      columns_(options_.columns) {
    terminal_ = std::make_unique<Terminal>(rows_, columns_, &master_, this);
    for (const KeySource& source : kKeySources) {
        keyBytes_[source.key] = source.capability != nullptr
                                    ? TerminfoString(options_.term, source.capability)
                                    : std::string(source.bytes);
    }
    if (options_.copyMenuFile) {
        std::filesystem::copy_file(KALDEX_MENU_FILE, directory_ / "KALDMENU.DAT");
    }
    if (options_.copyBinary) {
        const std::filesystem::path copy = directory_ / "kaldex";
        std::filesystem::copy_file(options_.binary, copy);
        // The root finder's part goes with it, as it is installed beside the program.
        const std::filesystem::path part =
            std::filesystem::path(options_.binary).parent_path() / "kaldex-roots.so";
        if (std::filesystem::exists(part))
            std::filesystem::copy_file(part, directory_ / "kaldex-roots.so");
        // From here on Start runs the copy instead of the built program.
        options_.binary = copy.string();
    }
}

PtyHarness::~PtyHarness() {
    // A child already reaped must not be signalled: its process number may belong to another
    // process by now. SIGKILL cannot be caught or ignored, so the blocking wait after it comes to
    // an end.
    if (child_ > 0 && !status_.exited && status_.signal == 0) {
        kill(child_, SIGKILL);
        int status = 0;
        waitpid(child_, &status, 0);
    }
    if (master_ >= 0) close(master_);
    // With an error code, a directory that cannot be removed is reported there instead of throwing
    // out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

// Writes into the directory the program runs in, replacing a file of that name; binary mode keeps
// the bytes as given.
void PtyHarness::WriteFile(const std::string& name, std::string_view contents) {
    std::ofstream out(directory_ / name, std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

void PtyHarness::WriteExecutable(const std::string& name, std::string_view contents) {
    WriteFile(name, contents);
    // The mode is replaced, not added to, and comes to 0750.
    std::filesystem::permissions(directory_ / name, std::filesystem::perms::owner_all |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::group_exec);
}

// A file that cannot be opened reads as an empty string, so a test cannot tell it from an empty
// file by this alone.
std::string PtyHarness::ReadFile(const std::string& name) const {
    std::ifstream in(directory_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PtyHarness::Start() {
    // The environment is made before the fork: the child only changes directory and executes.
    std::map<std::string, std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // Split at the first equals sign, so a value may contain more of them: "A=b=c" gives the
        // name A and the value "b=c".
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos)
            environment[text.substr(0, equals)] = text.substr(equals + 1);
    }
    // Inherited from the developer's shell, these could override the window size, the Esc delay or
    // the terminal description, and the result would depend on where the tests run.
    for (const char* name : {"ESCDELAY", "LINES", "COLUMNS", "TMUX", "TERMCAP", "TERMINFO"}) {
        environment.erase(name);
    }
    environment["LC_ALL"] = "C.UTF-8";
    environment["TERM"] = options_.term;
    // Applied last, so a test can bring back a variable erased above or replace LC_ALL. A TERM
    // given here does not change the key bytes, which were looked up under options_.term.
    for (const auto& [name, value] : options_.environment) environment[name] = value;
    std::vector<std::string> entries;
    for (const auto& [name, value] : environment) entries.push_back(name + "=" + value);
    // envp and argv hold pointers into the strings of `entries` and `words`, so both lists must be
    // complete before their addresses are taken and stay untouched until the exec. Each array ends
    // with a null pointer.
    std::vector<char*> envp;
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string binary = options_.binary;
    const std::string directory = directory_.string();
    std::vector<std::string> words{std::filesystem::path(binary).filename().string()};
    words.insert(words.end(), options_.arguments.begin(), options_.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    struct winsize size {};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(columns_);
    // The child gets a new session with the other side as its controlling terminal and standard
    // streams. The size is passed along so that the program's first query already sees it.
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ < 0) throw std::runtime_error("forkpty failed");
    if (child_ == 0) {
        // Ignored signals and the signal mask survive an exec, so whatever the test runner was
        // started with is cleared first. The call fails without effect for signals that cannot be
        // changed, such as SIGKILL.
        for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
        for (int signal : options_.ignoredSignals) ::signal(signal, SIG_IGN);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // _exit leaves without running the test process's exit handlers or flushing its copied
        // stream buffers. A failed chdir shows up as exit code 126, a failed exec as 127.
        if (chdir(directory.c_str()) != 0) _exit(126);
        execve(binary.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    // Programs executed later from this process must not inherit the descriptor: an open copy
    // would keep the terminal from hanging up when the harness closes its own.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
}

// Collects the child's end without blocking, and once at most: after that the early return keeps
// the recorded status and usage, and the process number is not waited for again.
void PtyHarness::Reap() {
    if (child_ <= 0 || status_.exited || status_.signal != 0) return;
    int status = 0;
    if (wait4(child_, &status, WNOHANG, &usage_) != child_) return;
    if (WIFEXITED(status)) {
        status_.exited = true;
        status_.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        status_.signal = WTERMSIG(status);
    }
}

bool PtyHarness::Running() {
    Reap();
    return child_ > 0 && !status_.exited && status_.signal == 0;
}

std::string PtyHarness::KeyBytes(Key key) const {
    return keyBytes_.at(key);
}

void PtyHarness::SendKey(Key key) {
    SendBytes(KeyBytes(key));
}

void PtyHarness::SendKeys(std::initializer_list<Key> keys) {
    for (Key key : keys) SendKey(key);
}

void PtyHarness::SendText(std::string_view text) {
    SendBytes(text);
}

void PtyHarness::SendBytes(std::string_view bytes) {
    // A key whose terminfo lookup gave an empty string ends up here; sending nothing would
    // otherwise surface later as an unexplained timeout.
    if (bytes.empty())
        throw std::runtime_error("no bytes for this key under TERM=" + options_.term);
    // Counted before the write, because NoteSent notes how much the program has read so far. Taken
    // afterwards, that figure could already include these bytes and WaitForSettled would wait for
    // them a second time.
    NoteSent(bytes);
    while (!bytes.empty()) {
        const ssize_t written = write(master_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw std::runtime_error("cannot write to the program's terminal");
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Waits up to `wait` for the first output, then drains what is ready. Once the terminal is closed,
// noticing the child's end is all that remains to do.
void PtyHarness::Pump(std::chrono::milliseconds wait) {
    if (master_ < 0 || inputClosed_) {
        Reap();
        return;
    }
    int timeout = static_cast<int>(wait.count());
    char buffer[65536];
    for (;;) {
        struct pollfd input = {master_, POLLIN, 0};
        const int ready = poll(&input, 1, timeout);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t got = read(master_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // EIO: every holder of the other side has closed it.
            inputClosed_ = true;
            break;
        }
        // The raw bytes are kept besides the screen; the length of this string is how
        // WaitForSettled and WaitForExit see that something new arrived.
        output_.append(buffer, static_cast<std::size_t>(got));
        vterm_input_write(terminal_->vt, buffer, static_cast<std::size_t>(got));
        timeout = 0;  // take what else is there, without waiting again
    }
    vterm_screen_flush_damage(terminal_->screen);
    Reap();
}

::testing::AssertionResult PtyHarness::WaitUntil(const std::function<bool()>& condition,
                                                 std::string_view what,
                                                 std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Once the program has ended and all its output is read, nothing more can change.
        const bool finished = !Running() && inputClosed_;
        // Tested before the deadline is looked at, so a condition that already holds succeeds even
        // with a timeout of zero, and the last output of an ended program still counts.
        if (condition()) return ::testing::AssertionSuccess();
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline || finished) break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        // Output ends the poll early; the 20 ms limit makes sure that the program's end and
        // conditions not tied to output are looked at regularly.
        Pump(std::min(left, std::chrono::milliseconds(20)));
    }
    return ::testing::AssertionFailure() << "timed out waiting for " << what << "\nscreen:\n"
                                         << ScreenDump();
}

::testing::AssertionResult PtyHarness::WaitForText(int row, std::string_view text,
                                                   std::chrono::milliseconds timeout) {
    std::ostringstream what;
    what << "\"" << text << "\" on row " << row;
    return WaitUntil([&] { return RowText(row).find(text) != std::string::npos; }, what.str(),
                     timeout);
}

::testing::AssertionResult PtyHarness::WaitForTextAt(int row, int column, std::string_view text,
                                                     std::chrono::milliseconds timeout) {
    std::ostringstream what;
    what << "\"" << text << "\" at row " << row << ", column " << column;
    return WaitUntil(
        [&] {
            // Column 28 is offset 27 in the row's text. The offset counts bytes, so it matches the
            // screen column as long as the cells to the left hold one-byte characters. The row
            // must be on the screen: outside it the text is empty and compare throws for a column
            // above 1.
            const std::string line = RowText(row);
            return line.compare(static_cast<std::size_t>(column - 1), text.size(), text) == 0;
        },
        what.str(), timeout);
}

::testing::AssertionResult PtyHarness::WaitForTextAnywhere(std::string_view text,
                                                           std::chrono::milliseconds timeout) {
    std::ostringstream what;
    what << "\"" << text << "\" on any row";
    return WaitUntil(
        [&] {
            // Each row is searched by itself, so a text wrapped over two rows is not found.
            for (int row = 1; row <= rows_; ++row) {
                if (RowText(row).find(text) != std::string::npos) return true;
            }
            return false;
        },
        what.str(), timeout);
}

// Counts the bytes the program will get to read. With ISIG or IXON on, the terminal driver keeps
// the interrupt, quit, suspend, stop and start characters for itself, and waiting for those to be
// read would never end. If the modes cannot be read, each byte counts.
void PtyHarness::NoteSent(std::string_view bytes) {
    struct termios modes {};
    const bool known = master_ >= 0 && tcgetattr(master_, &modes) == 0;
    const auto special = [&](char c, int index) {
        // A disabled special character holds _POSIX_VDISABLE, which is 0 on Linux; without this
        // check a NUL byte sent would be taken for it.
        return modes.c_cc[index] != _POSIX_VDISABLE && static_cast<cc_t>(c) == modes.c_cc[index];
    };
    std::size_t count = 0;
    for (const char c : bytes) {
        if (known && (modes.c_lflag & ISIG) != 0 &&
            (special(c, VINTR) || special(c, VQUIT) || special(c, VSUSP))) {
            continue;
        }
        if (known && (modes.c_iflag & IXON) != 0 && (special(c, VSTOP) || special(c, VSTART))) {
            continue;
        }
        ++count;
    }
    if (count == 0) return;
    // The starting figure is taken for the first unsettled bytes and kept for later ones. If the
    // program had read 1000 bytes and then 2 and 3 are sent, it must reach 1005.
    if (unsettledSent_ == 0) readBeforeUnsettled_ = BytesReadByProgram();
    unsettledSent_ += count;
}

// rchar totals what the process has read by any read call, files included. A total that is high
// enough therefore does not prove by itself that the keys were read, which is why WaitForSettled
// also asks for sleep. -1 means the figure is not available.
long long PtyHarness::BytesReadByProgram() const {
    std::ifstream io("/proc/" + std::to_string(child_) + "/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value) {
        if (name == "rchar:") return value;
    }
    return -1;
}

bool PtyHarness::AsleepWaitingForKey() const {
    if (child_ <= 0) return false;
    const std::string proc = "/proc/" + std::to_string(child_);
    // The system call the program is blocked in, and its arguments: ppoll's fourth argument
    // (third after the number) is its time limit, 0x0 for none.
    std::ifstream syscall(proc + "/syscall");
    std::string number;
    if (syscall >> number) {
        // The kernel shows this word in place of a number while the process is not blocked.
        if (number == "running") return false;
        std::string fds;
        std::string count;
        std::string limit;
        syscall >> fds >> count >> limit;
        // A ppoll with a time limit has a nonzero pointer here and does not count: the program
        // would go on by itself, perhaps drawing more, without a key.
        return number == std::to_string(SYS_ppoll) && limit == "0x0";
    }
    // Where the system does not show the call, sleeping at all has to do.
    std::ifstream stat(proc + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)),
                           std::istreambuf_iterator<char>());
    // The state letter follows the command name in parentheses, as in "123 (name) S". The name may
    // contain parentheses itself, so the last one is looked for.
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'S';
}

::testing::AssertionResult PtyHarness::WaitForSettled(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        Pump(std::chrono::milliseconds(1));
        // The program's state is read before the output is drained: whatever it wrote before it
        // went to sleep is then already there to read.
        const bool asleep = AsleepWaitingForKey();
        const long long read = BytesReadByProgram();
        // Guards against the moment after a key is sent when the program is still asleep in its
        // old wait. With 500 bytes read before and 3 sent, the total must be at least 503. Where
        // the counter cannot be read, the check is passed over.
        const bool readAll = unsettledSent_ == 0 || read < 0 || readBeforeUnsettled_ < 0 ||
                             read - readBeforeUnsettled_ >= static_cast<long long>(unsettledSent_);
        const std::size_t before = output_.size();
        Pump();
        // All three must hold in the same round: asleep, input taken, and no output left over in
        // the drain just done. If something did arrive, the next round looks again.
        if (asleep && readAll && output_.size() == before) {
            // Makes the next byte sent take a fresh starting figure.
            unsettledSent_ = 0;
            return ::testing::AssertionSuccess();
        }
        if (!Running()) {
            return ::testing::AssertionFailure()
                   << "the program ended instead of waiting for a key\nscreen:\n"
                   << ScreenDump();
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return ::testing::AssertionFailure()
                   << "timed out waiting for the program to settle (" << (asleep ? "" : "not ")
                   << "asleep waiting for a key, " << (readAll ? "" : "not ")
                   << "every byte sent read)\nscreen:\n"
                   << ScreenDump();
        }
    }
}

::testing::AssertionResult PtyHarness::WaitForExit(std::chrono::milliseconds timeout) {
    ::testing::AssertionResult ended =
        WaitUntil([&] { return !Running(); }, "the program to end", timeout);
    if (!ended) return ended;
    // Take the rest of the output: up to the closed terminal, or a short silence when something
    // the program started still holds it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    // Stops at the closed terminal, after 50 ms without output, or once 500 ms have passed,
    // whichever comes first.
    std::size_t before;
    do {
        before = output_.size();
        Pump(std::chrono::milliseconds(50));
    } while (!inputClosed_ && output_.size() != before &&
             std::chrono::steady_clock::now() < deadline);
    return ended;
}

std::string PtyHarness::RowText(int row) const {
    std::string text;
    if (row < 1 || row > rows_) return text;
    for (int column = 1; column <= columns_; ++column) text += TextAt(row, column);
    return text;
}

std::string PtyHarness::TextAt(int row, int column) const {
    const VTermScreenCell cell = terminal_->CellAt(row, column);
    // A cell nothing was written to holds 0; as a blank it keeps the later columns of RowText in
    // place.
    if (cell.chars[0] == 0) return " ";
    std::string text;
    // A cell may hold a base character with combining marks after it; the list ends at the first 0
    // or when full.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
        AppendUtf8(text, cell.chars[i]);
    }
    return text;
}

std::string PtyHarness::TrimmedRow(int row) const {
    std::string text = RowText(row);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string PtyHarness::ScreenDump() const {
    std::ostringstream dump;
    for (int row = 1; row <= rows_; ++row) {
        dump << (row < 10 ? " " : "") << row << "|" << TrimmedRow(row) << "\n";
    }
    const CursorState cursor = Cursor();
    dump << "cursor " << cursor.row << "," << cursor.column
         << (cursor.visible ? " shown" : " hidden");
    return dump.str();
}

Colours PtyHarness::ColoursAt(int row, int column) const {
    const VTermScreenCell cell = terminal_->CellAt(row, column);
    auto number = [](const VTermColor& colour, bool isDefault) {
        // The default colours and direct RGB colours have no text number and come out as -1.
        if (isDefault || !VTERM_COLOR_IS_INDEXED(&colour)) return -1;
        return TextColour(colour.indexed.idx);
    };
    Colours colours{number(cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)),
                    number(cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg))};
    // On eight-colour terminals the bright foregrounds are their base colour in bold.
    if (cell.attrs.bold && colours.foreground >= 0 && colours.foreground < 8) {
        colours.foreground += 8;
    }
    // Swapped after the brightening, so the bright colour moves along: bold 7 on 1 in reverse
    // gives 1 on 15.
    if (cell.attrs.reverse) std::swap(colours.foreground, colours.background);
    return colours;
}

bool PtyHarness::ReverseAt(int row, int column) const {
    return terminal_->CellAt(row, column).attrs.reverse != 0;
}

// The position is asked of libvterm at each call, as OnProperty does not follow it, and is changed
// to count from 1.
CursorState PtyHarness::Cursor() const {
    CursorState cursor = terminal_->cursor;
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(terminal_->vt), &position);
    cursor.row = position.row + 1;
    cursor.column = position.col + 1;
    return cursor;
}

void PtyHarness::Resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    // The screen takes its new size before the ioctl, through which the kernel sends the program
    // SIGWINCH, so what it redraws lands on a screen of that size.
    vterm_set_size(terminal_->vt, rows, columns);
    struct winsize size {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
}

// Tells the program the full size but caps the harness's own screen: for 1000 by 1000 the program
// sees just that, while rows 1 to 51 and columns 1 to 81 can be read back here.
void PtyHarness::ReportSize(int rows, int columns) {
    rows_ = std::min(rows, 51);
    columns_ = std::min(columns, 81);
    vterm_set_size(terminal_->vt, rows_, columns_);
    struct winsize size {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
}

void PtyHarness::Signal(int signal) {
    // Running reaps first, so no signal goes to a process number that has already been given back.
    if (Running()) kill(child_, signal);
}

// Closing this side hangs the terminal up, as when its window is closed. The -1 keeps the
// destructor from closing the descriptor twice and OnOutput from writing to it; inputClosed_ makes
// Pump stop reading and lets WaitUntil finish once the child is gone.
void PtyHarness::HangUp() {
    if (master_ >= 0) close(master_);
    master_ = -1;
    inputClosed_ = true;
}

}  // namespace kaldex::e2e
