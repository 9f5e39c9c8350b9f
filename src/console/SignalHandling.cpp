#include "console/SignalHandling.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

namespace kaldex {

namespace {

volatile std::sig_atomic_t endSignal = 0;         // SIGINT, SIGTERM, SIGHUP or SIGQUIT arrived
volatile std::sig_atomic_t suspendRequested = 0;  // SIGTSTP (Ctrl-Z) arrived
volatile std::sig_atomic_t crashing = 0;          // a crash handler is already at work
volatile std::sig_atomic_t windowChanged = 0;     // SIGWINCH arrived

// What a crash handler writes to give the terminal back, prepared while the terminal is set up.
// The length is published after the bytes (release) and read before them (acquire), so that a
// handler never writes bytes the copy has not finished.
char crashResetBytes[512];
std::atomic<std::size_t> crashResetLength{0};
static_assert(std::atomic<std::size_t>::is_always_lock_free);
// F2's shell while it runs, 0 otherwise: a crash tells it that its session ends.
std::atomic<pid_t> shellChild{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

// The stack the crash handlers run on, so that a crash from a stack overflow can still write the
// rescue file. It lies in zeroed storage, which costs no memory until a handler touches it.
constexpr std::size_t kCrashStackSize = 256 * 1024;
alignas(16) char crashStack[kCrashStackSize];
struct termios shellModes;
volatile std::sig_atomic_t haveShellModes = 0;

// The rescue a crash handler writes: the file's text and the places to try. Two of them, the one
// in use named by the pointer; the other is filled while the handler may still read this one.
struct CrashRescue {
    std::string text;
    std::vector<std::string> places;
};
std::array<CrashRescue, 2> crashRescues;
std::atomic<const CrashRescue*> crashRescue{nullptr};

// What follows uses only what a signal handler may: system calls, and reading memory prepared
// beforehand.

bool WriteFully(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = write(fd, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// Appends `text` to the buffer, as much as fits (its size stays below `capacity`).
void Append(char* buffer, std::size_t& length, std::size_t capacity, const char* text,
            std::size_t size) {
    const std::size_t room = capacity - 1 - length;
    const std::size_t taken = std::min(size, room);
    std::memcpy(buffer + length, text, taken);
    length += taken;
    buffer[length] = '\0';
}

// Writes the rescue file under the lowest free number of the first place that takes it, as the
// rescue at a normal end does, and leaves the line that names it (or says it could not be
// written) in `line`.
void WriteCrashRescue(const CrashRescue& rescue, char* line, std::size_t& lineLength,
                      std::size_t capacity) {
    static char path[4096 + 32];
    for (const std::string& place : rescue.places) {
        if (place.size() + 16 >= sizeof path) continue;
        for (int number = 0; number <= 9999; ++number) {
            std::size_t length = 0;
            path[0] = '\0';
            Append(path, length, sizeof path, place.data(), place.size());
            if (length > 0 && path[length - 1] != '/') Append(path, length, sizeof path, "/", 1);
            char name[] = "SAVE0000.KLD";
            for (int digit = 7, rest = number; digit >= 4; --digit, rest /= 10) {
                name[digit] = static_cast<char>('0' + rest % 10);
            }
            Append(path, length, sizeof path, name, sizeof name - 1);
            const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno == EEXIST) continue;
            if (fd < 0) break;  // this place cannot take it: the next one
            const bool written = WriteFully(fd, rescue.text.data(), rescue.text.size()) &&
                                 (fsync(fd) == 0 || errno == EINVAL);
            close(fd);
            if (!written) {
                unlink(path);
                break;
            }
            constexpr char kSaved[] = "Your unsaved polynomials have been saved in the file ";
            Append(line, lineLength, capacity, kSaved, sizeof kSaved - 1);
            Append(line, lineLength, capacity, path, length);
            Append(line, lineLength, capacity, ".\n", 2);
            return;
        }
    }
    constexpr char kLost[] = "Your unsaved polynomials could not be saved.\n";
    Append(line, lineLength, capacity, kLost, sizeof kLost - 1);
}

void OnEndSignal(int signal) {
    endSignal = signal;
}

void OnSuspendSignal(int) {
    suspendRequested = 1;
}

void OnWindowChange(int) {
    windowChanged = 1;
}

void OnCrashSignal(int signal) {
    if (!crashing) {
        crashing = 1;
        // The user's work first, then the terminal, then the words on the normal screen.
        static char line[4096 + 128];
        std::size_t lineLength = 0;
        line[0] = '\0';
        const CrashRescue* rescue = crashRescue.load(std::memory_order_acquire);
        if (rescue != nullptr) WriteCrashRescue(*rescue, line, lineLength, sizeof line);
        // A shell started by F2 holds the terminal: its session ends with the program's.
        if (const pid_t child = shellChild.load(std::memory_order_acquire); child > 0) {
            kill(child, SIGHUP);
        }
        const std::size_t resetLength = crashResetLength.load(std::memory_order_acquire);
        if (resetLength > 0) WriteFully(STDOUT_FILENO, crashResetBytes, resetLength);
        if (haveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &shellModes);
        if (lineLength > 0) WriteFully(STDOUT_FILENO, line, lineLength);
    }
    // SA_RESETHAND has put the default action back: this ends the process as the signal would.
    std::raise(signal);
}

constexpr std::array<int, 4> kEndSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::array<int, kHandledSignalCount> kHandledSignals = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGWINCH, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

bool Ignored(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

}  // namespace

void SaveShellModes() {
    if (tcgetattr(STDIN_FILENO, &shellModes) == 0) haveShellModes = 1;
}

void RestoreShellModes() {
    if (haveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &shellModes);
}

void ClearSignalMarks() {
    endSignal = 0;
    suspendRequested = 0;
}

void InstallSignalHandlers(SavedSignalActions& saved) {
    stack_t crashStackArea{};
    crashStackArea.ss_sp = crashStack;
    crashStackArea.ss_size = sizeof crashStack;
    saved.stackInstalled = sigaltstack(&crashStackArea, &saved.stack) == 0;
    for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
        const int signal = kHandledSignals[i];
        if (signal != SIGTERM && signal != SIGWINCH && Ignored(signal) &&
            std::find(kCrashSignals.begin(), kCrashSignals.end(), signal) == kCrashSignals.end()) {
            continue;
        }
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        if (signal == SIGTSTP) {
            action.sa_handler = OnSuspendSignal;
        } else if (signal == SIGWINCH) {
            // Ours rather than curses': the program sets the size curses works with itself.
            action.sa_handler = OnWindowChange;
            action.sa_flags = SA_RESTART;
        } else if (std::find(kEndSignals.begin(), kEndSignals.end(), signal) != kEndSignals.end()) {
            // No SA_RESTART: a read in progress returns at once and the key loop looks.
            action.sa_handler = OnEndSignal;
        } else {
            action.sa_handler = OnCrashSignal;
            action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
        }
        saved.installed[i] = sigaction(signal, &action, &saved.actions[i]) == 0;
    }
}

void RestoreSignalHandlers(SavedSignalActions& saved) {
    for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
        if (saved.installed[i]) sigaction(kHandledSignals[i], &saved.actions[i], nullptr);
        saved.installed[i] = false;
    }
    if (saved.stackInstalled) sigaltstack(&saved.stack, nullptr);
    saved.stackInstalled = false;
}

void SetCrashReset(std::string_view bytes) {
    // A crash while the bytes are copied finds none to write rather than half of them.
    crashResetLength.store(0, std::memory_order_release);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    const std::size_t length = std::min(bytes.size(), sizeof crashResetBytes);
    if (length > 0) std::memcpy(crashResetBytes, bytes.data(), length);
    crashResetLength.store(length, std::memory_order_release);
}

void NoteShellChild(pid_t child) {
    shellChild.store(child, std::memory_order_release);
}

bool WindowChangePending() {
    return windowChanged != 0;
}

bool TakeWindowChange() {
    if (windowChanged == 0) return false;
    windowChanged = 0;
    return true;
}

void SetCrashRescue(std::string_view text, const std::vector<std::string>& places) {
    if (text.empty()) {
        crashRescue.store(nullptr, std::memory_order_release);
        return;
    }
    const CrashRescue* inUse = crashRescue.load(std::memory_order_acquire);
    CrashRescue& next = inUse == &crashRescues[0] ? crashRescues[1] : crashRescues[0];
    next.text.assign(text);
    next.places = places;
    crashRescue.store(&next, std::memory_order_release);
}

int EndSignal() {
    return endSignal;
}

bool SuspendRequested() {
    return suspendRequested != 0;
}

bool TakeSuspendRequest() {
    if (suspendRequested == 0) return false;
    suspendRequested = 0;
    return true;
}

void StopUntilContinued() {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &standard, &ours);
    std::raise(SIGTSTP);  // stops here until the shell continues the program
    sigaction(SIGTSTP, &ours, nullptr);
}

sigset_t WaitSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGWINCH}) {
        sigaddset(&signals, signal);
    }
    return signals;
}

}  // namespace kaldex
