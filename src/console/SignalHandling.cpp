#include "console/SignalHandling.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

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
constexpr std::array<int, kHandledSignalCount> kHandledSignals = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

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
