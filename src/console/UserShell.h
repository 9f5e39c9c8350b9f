#pragma once
// Runs the user's interactive shell on the terminal as it stands, for as long as the user
// stays in it. The shell is the one named by SHELL, or /bin/sh where SHELL is unset or empty;
// it starts with every signal at its default and none blocked, and while it runs Ctrl-C and
// Ctrl-\ are its business: the program ignores them until it is back.

#include <string>

namespace kaldex {

struct ShellRun {
    std::string shell;  // the program started, or tried
    int error = 0;      // the errno it could not be started with; 0 when it ran
};

ShellRun RunUserShell();

}  // namespace kaldex
