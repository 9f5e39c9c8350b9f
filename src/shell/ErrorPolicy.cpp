/*
 * Turns the number of a fatal failure into its last message, written to the screen and returned
 * with matching line breaks for the caller to print later. OwnMessage supplies fixed words for
 * three numbers, and its null sends all others to a line that shows the number.
 */
#include "shell/ErrorPolicy.h"

#include <string>

#include "store/RunTimeError.h"
#include "text/NumberText.h"
#include "ui/Kaldex.h"

namespace kaldex {

namespace {

// The message of the failures that end the program with words of their own; null otherwise.
const char* OwnMessage(std::int16_t number) {
    switch (number) {
        case kErrorOverflow:
            return "Overflow error, program aborted!";
        case kErrorOutOfMemory:
            return "Out of memory error, program aborted!";
        case kErrorOutOfStringSpace:
            return "Out of string space, program aborted!";
        default:
            return nullptr;
    }
}

}  // namespace

std::string ApplyFatalErrorPolicy(Kaldex& kaldex, std::int16_t number) {
    Screen& screen = kaldex.console.screen;
    if (const char* message = OwnMessage(number)) {
        screen.WriteLine("");
        screen.WriteLine("");
        screen.WriteLine(message);
        // Two leading newlines stand for the two empty lines written above; the numbered message
        // below has one of each.
        return "\n\n" + std::string(message) + "\n";
    }
    const std::string line = "Undefined error #" + IntegerText(number) + " program terminated!";
    screen.WriteLine("");
    screen.WriteLine(line);
    return "\n" + line + "\n";
}

}  // namespace kaldex
