#include "console/UserShell.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "console/SignalHandling.h"

namespace kaldex {

namespace {

// In the child: the shell with the signals at their defaults; a failed start is reported
// through the pipe's writing end (the errno).
[[noreturn]] void RunInChild(const std::string& shell, const int (&report)[2]) {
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

// Waits until the shell has ended. An end signal cannot wait until the user leaves the shell:
// whoever sent it may not wait that long for the rescue save. The shell is told that its session
// ends, with the hang-up signal, which an interactive shell does not ignore as it ignores
// SIGTERM.
void WaitForShell(pid_t child) {
    int status = 0;
    bool shellToldToEnd = false;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        if (!shellToldToEnd && EndSignal() != 0) {
            kill(child, SIGHUP);
            shellToldToEnd = true;
        }
    }
}

}  // namespace

ShellRun RunUserShell() {
    const char* shellVariable = std::getenv("SHELL");
    ShellRun run;
    run.shell = shellVariable != nullptr && *shellVariable != '\0' ? shellVariable : "/bin/sh";
    const std::string& shell = run.shell;

    // The child reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        run.error = errno;
        return run;
    }
    const pid_t child = fork();
    if (child < 0) {
        run.error = errno;
        close(report[0]);
        close(report[1]);
        return run;
    }
    if (child == 0) RunInChild(shell, report);
    close(report[1]);
    NoteShellChild(child);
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
    WaitForShell(child);
    NoteShellChild(0);
    sigaction(SIGINT, &savedInterrupt, nullptr);
    sigaction(SIGQUIT, &savedQuit, nullptr);
    if (got == static_cast<ssize_t>(sizeof error)) run.error = error;
    return run;
}

}  // namespace kaldex
