#pragma once
// The interaction routines every screen shares: the title line, the status line, the pause,
// single-key answers and prompted line input. Esc at a question cancels it: the routine throws
// QuestionCancelled, and the menu that ran the screen undoes the screen (RunCancellable).

#include <string>
#include <string_view>

#include "console/Console.h"
#include "console/KeyCode.h"

namespace kaldex {

struct Kaldex;

// Blanks rows 1..ScreenRows-1, writes title + subtitle centred on row 1 and leaves the text
// window at rows 2..ScreenRows-1 with the cursor at row 2, column 1.
void ShowTitle(Console& console, std::string_view title, std::string_view subtitle);

// The function-key legend on the last row, yellow on black; colours back to the normal pair and
// the text window at rows 2..ScreenRows-1.
void DrawStatusLine(Console& console);
// The same with a legend of a screen's own keys (80 characters).
void DrawStatusLine(Console& console, std::string_view legend);

// "PRESS ANY KEY TO CONTINUE" on row ScreenRows-1 until a key comes; the row is blanked again,
// the cursor goes back where it was (hidden) and the pause-key flag is set.
KeyCode PressAnyKey(Kaldex& kaldex);

// PressAnyKey, then the function-key service for the key read.
void StandardPause(Kaldex& kaldex);

// Thrown by WaitKey, PromptedLine, PromptedInput and PromptedNumber when the user presses Esc.
struct QuestionCancelled {};

// What Esc does at a single-key question: it cancels the question, or it is an answer that the
// question gives a meaning of its own (the quit question's no, the one-key location questions).
enum class EscKey { Cancels, IsAnAnswer };

// Waits for a key, echoes it and ends the line. No function-key service.
KeyCode WaitKey(Console& console, EscKey esc = EscKey::Cancels);

// Writes the prompt and "? " and reads one line with echo, starting from `typed` as though the
// user had just typed it; Backspace removes the last character. Returns the whole line, and ends
// it on the screen.
std::string PromptedLine(Console& console, std::string_view prompt, std::string_view typed = "");

// Writes the prompt and "? ", reads a typed line and returns the answer taken from it; an answer
// followed by anything but blanks (a comma, text after a closing quote), or a line holding a
// character the code page lacks (■), gives "Redo from start" and the prompt again.
std::string PromptedInput(Console& console, std::string_view prompt);

// PromptedInput for a number: an answer that ParseNumber cannot take whole, or one beyond the
// range of a double, gives "Redo from start" and the prompt again. An empty answer is 0.
double PromptedNumber(Console& console, std::string_view prompt);

// The answer part of a typed line, or nothing when the line must be typed again.
struct PromptAnswer {
    std::string text;
    bool valid = true;
};
PromptAnswer TakeAnswer(std::string_view line);

// The key in lower case when it is one ASCII letter, otherwise unchanged.
KeyCode LowerCaseKey(const KeyCode& key);

}  // namespace kaldex
