#pragma once
// A typed line that can be edited anywhere and recalled. The line is one text after its prompt,
// even where it wraps at column 80 on the screen: Left, Right, Home and End move along it,
// Backspace and Delete remove, Insert switches between inserting and overwriting, and Up and
// Down bring back the lines typed earlier at the same question. ApplyLineKey is the key handling
// as a step over LineState, so that tests can follow it key by key without a screen.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "console/KeyCode.h"

namespace kaldex {

struct LineState {
    std::string text;
    std::size_t position = 0;  // cursor index in the text, 0 <= position <= text length
    bool overwrite = false;    // typing starts by inserting
    // Which earlier line is shown: 0 for the line being typed, k for the k-th most recent one.
    std::size_t recalled = 0;
    std::string typing;  // the line being typed, kept while an earlier line is shown
};

// Acts on one key, with `earlier` the lines typed before at this question, oldest first, and
// `maxLength` the longest line that can be typed. Up shows the next older line that differs from
// the one shown, Down the next newer one or at last the line being typed; the cursor goes to the
// end of a line brought back. Returns true for Enter, which changes nothing; keys that are no
// editing key or character are ignored.
bool ApplyLineKey(LineState& state, const KeyCode& key, std::span<const std::string> earlier,
                  std::size_t maxLength);

// Writes the prompt and "? ", then edits the line from `start` until Enter, with `earlier` to
// recall; returns the line and ends it on the screen. Esc cancels the question
// (QuestionCancelled). The line is kept within the text window; the cursor's shape shows
// overwriting.
std::string EditLine(Console& console, std::string_view prompt, LineState start,
                     std::span<const std::string> earlier);

// Adds a line entered at a question to its earlier lines, unless it is blank or the same as the
// last one; the oldest go when there are many.
void RememberLine(std::vector<std::string>& earlier, std::string_view line);

}  // namespace kaldex
