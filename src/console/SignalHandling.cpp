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

// What a crash handler writes to give the terminal back, prepared while the terminal is set up.
char crashResetBytes[512];
volatile std::size_t crashResetLength = 0;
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

void OnCrashSignal(int signal) {
    if (!crashing) {
        crashing = 1;
        // The user's work first, then the terminal, then the words on the normal screen.
        static char line[4096 + 128];
        std::size_t lineLength = 0;
        line[0] = '\0';
        const CrashRescue* rescue = crashRescue.load(std::memory_order_acquire);
        if (rescue != nullptr) WriteCrashRescue(*rescue, line, lineLength, sizeof line);
        if (crashResetLength > 0) WriteFully(STDOUT_FILENO, crashResetBytes, crashResetLength);
        if (haveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &shellModes);
        if (lineLength > 0) WriteFully(STDOUT_FILENO, line, lineLength);
    }
    // SA_RESETHAND has put the default action back: this ends the process as the signal would.
    std::raise(signal);
}

constexpr std::array<int, 4> kEndSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::array<int, kHandledSignalCount> kHandledSignals = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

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
    for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
        const int signal = kHandledSignals[i];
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

void RestoreSignalHandlers(SavedSignalActions& saved) {
    for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
        if (saved.installed[i]) sigaction(kHandledSignals[i], &saved.actions[i], nullptr);
        saved.installed[i] = false;
    }
}

void SetCrashReset(std::string_view bytes) {
    // A crash while the bytes are copied finds none to write rather than half of them.
    crashResetLength = 0;
    const std::size_t length = std::min(bytes.size(), sizeof crashResetBytes);
    if (length > 0) std::memcpy(crashResetBytes, bytes.data(), length);
    crashResetLength = length;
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
