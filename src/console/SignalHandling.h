#pragma once
// The signals the curses session answers while it holds the terminal. A handler can only leave
// a mark for the key loop or, for a crash, write bytes prepared beforehand, so the marks and
// those bytes live at file scope in SignalHandling.cpp, where nothing but these functions can
// reach them:
// - SIGINT, SIGTERM, SIGHUP and SIGQUIT end the wait for a key: EndSignal() names the one that
//   came, and a read in progress returns at once;
// - SIGTSTP (Ctrl-Z) asks for a suspend, which the session carries out between keys;
// - SIGWINCH marks a change of the window's size, which the key loop follows;
// - SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL write the rescue file prepared beforehand (when
//   there is one), the crash reset, the terminal modes found at start-up and the line that names
//   the file, hang up F2's shell when one runs, and end the program as the signal would. They
//   run on a stack of their own, so that a stack overflow can still be rescued.

#include <signal.h>
#include <sys/types.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kaldex {

inline constexpr std::size_t kHandledSignalCount = 11;

// The actions and the signal stack found at start-up, put back when the terminal is given back
// for good.
struct SavedSignalActions {
    std::array<struct sigaction, kHandledSignalCount> actions{};
    std::array<bool, kHandledSignalCount> installed{};
    stack_t stack{};
    bool stackInstalled = false;
};

// Keeps the terminal modes as they are now, for a crash handler to put back.
void SaveShellModes();
// Puts those modes back at once, without waiting for output to drain.
void RestoreShellModes();
// Forgets the marks of signals that came before.
void ClearSignalMarks();
// A signal ignored by whoever started the program (nohup, a shell without job control) stays
// ignored, except SIGTERM, SIGWINCH and the crash signals.
void InstallSignalHandlers(SavedSignalActions& saved);
void RestoreSignalHandlers(SavedSignalActions& saved);
// What a crash handler writes to give the terminal back (as much as fits); empty for nothing.
void SetCrashReset(std::string_view bytes);
// What a crash handler saves as a rescue file, under the lowest free save number of the first of
// `places` (full paths, in order) that takes it; an empty text for nothing to save. The text is
// kept in one of two buffers and the other takes the next one, so that a crash while it is
// replaced finds the last one whole.
void SetCrashRescue(std::string_view text, const std::vector<std::string>& places);

// The shell F2 runs, for a crash handler to hang up; 0 once it has ended.
void NoteShellChild(pid_t child);
// Whether the window's size changed since it was last taken; taking it forgets the change.
bool WindowChangePending();
bool TakeWindowChange();

// The end signal that arrived, 0 for none.
int EndSignal();
bool SuspendRequested();
// Whether a suspend was asked for, forgetting the request.
bool TakeSuspendRequest();
// Stops the program as Ctrl-Z does by default, until the shell continues it; the session's own
// SIGTSTP handler is put back afterwards.
void StopUntilContinued();
// The signals that end the wait for a key: the end signals, SIGTSTP and SIGWINCH.
sigset_t WaitSignals();

}  // namespace kaldex
