/*
 * Draws the frame of the screen and reads the keys and lines the user types inside it. Row 1 holds
 * the title, the last row the status line, and the text window between them is set again by both
 * ShowTitle and DrawStatusLine. A question runs from PromptedInput through PromptedLine and
 * ReadTypedLine to TakeAnswer, and is asked again until the answer is valid. Esc at a question
 * leaves by the exception QuestionCancelled, which nothing here catches.
 */
#include "ui/Interaction.h"

#include <cmath>
#include <utility>
#include <vector>

#include "text/NumberText.h"
#include "text/TypedCharacters.h"
#include "ui/FunctionKeys.h"
#include "ui/Kaldex.h"

namespace kaldex {

namespace {
constexpr std::string_view kStatusLegend =
    " F1=Help     F2=Shell out     F3=Explanation    F4=25/50 row mode    ESC=Cancel ";
static_assert(kStatusLegend.size() == 80);
constexpr std::string_view kPauseMessage = "PRESS ANY KEY TO CONTINUE";
// The message has 25 characters, so the margin is (80 - 25) / 2 = 27 and the row takes 27 + 25 +
// 27 = 79 columns.
constexpr int kPauseMargin = (80 - static_cast<int>(kPauseMessage.size())) / 2;
}  // namespace

void ShowTitle(Console& console, std::string_view title, std::string_view subtitle) {
    Screen& screen = console.screen;
    screen.SetTextWindow(1, screen.Rows() - 1);
    screen.ClearTextWindow();
    const int length = static_cast<int>(title.size() + subtitle.size());
    // (80 - length) / 2 to the nearest integer, a half going to the even neighbour.
    const int column = static_cast<int>(std::nearbyint((80 - length) / 2.0));
    screen.TabTo(column);
    std::string line(title);
    line += subtitle;
    screen.WriteLine(line);
    // Leaves row 1 out of the window, so that text scrolling below does not carry the title away.
    screen.SetTextWindow(2, screen.Rows() - 1);
}

void DrawStatusLine(Console& console) {
    DrawStatusLine(console, kStatusLegend);
}

void DrawStatusLine(Console& console, std::string_view legend) {
    Screen& screen = console.screen;
    screen.MoveCursor(screen.Rows(), 1, false);
    screen.SetColours(kStatusLineColours);
    screen.Write(legend);
    screen.SetColours(kNormalColours);
    screen.SetTextWindow(2, screen.Rows() - 1);
}

// Returns the key without acting on it; a function key does nothing until the caller passes it on,
// as StandardPause does. The cursor's place is saved first, because the message goes to the row
// above the status line and later text must continue where it stopped.
KeyCode PressAnyKey(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    const int row = screen.CursorRow();
    const int column = screen.CursorColumn();
    screen.MoveCursor(screen.Rows() - 1, 1, true);
    screen.WriteBlanks(kPauseMargin);
    screen.Write(kPauseMessage);
    screen.WriteBlanks(kPauseMargin);
    KeyCode key = kaldex.console.ReadKey();
    screen.MoveCursor(screen.Rows() - 1, 1);
    screen.WriteBlanks(80);
    screen.MoveCursor(row, column, false);
    kaldex.flags[kPauseKeyFlag] = 1;
    return key;
}

void StandardPause(Kaldex& kaldex) {
    KeyCode key = PressAnyKey(kaldex);
    HandleFunctionKey(kaldex, key);
}

KeyCode WaitKey(Console& console, EscKey esc) {
    KeyCode key = console.ReadAnswerKey();
    if (key == keys::kEsc && esc == EscKey::Cancels) throw QuestionCancelled{};
    std::string echo;
    for (char c : key) {
        // Control characters (Enter, Esc, the NUL of an extended key) leave no mark.
        if (static_cast<unsigned char>(c) >= 32 && c != 127) echo += c;
    }
    console.screen.WriteLine(echo);
    return key;
}

// Reads one answer: surrounding blanks are dropped, and quotes keep blanks and commas. The line
// "a,b" in quotes gives a,b, while 12, 3 without them gives the text 12 and is invalid, because
// the comma is left over. An empty line gives an empty text, and an unclosed quote takes the whole
// rest of the line.
PromptAnswer TakeAnswer(std::string_view line) {
    PromptAnswer answer;
    // A key the code page could not show stands in the line as ■; the answer is typed again
    // rather than read without it.
    if (line.find(kUnreadableCharacter) != std::string_view::npos) {
        answer.valid = false;
        return answer;
    }
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    std::size_t rest;
    if (i < line.size() && line[i] == '"') {
        const std::size_t close = line.find('"', i + 1);
        if (close == std::string_view::npos) {
            answer.text = std::string(line.substr(i + 1));
            return answer;
        }
        answer.text = std::string(line.substr(i + 1, close - i - 1));
        rest = close + 1;
    } else {
        const std::size_t comma = line.find(',', i);
        std::string_view text =
            line.substr(i, comma == std::string_view::npos ? line.npos : comma - i);
        while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
        answer.text = std::string(text);
        // Without a comma this is npos, which is past any line's size, so the check below has
        // nothing to look at.
        rest = comma;
    }
    for (std::size_t k = rest; k < line.size(); ++k) {
        if (line[k] != ' ') answer.valid = false;
    }
    return answer;
}

namespace {

// Echoes one typed character and remembers where it went.
void EchoCharacter(Screen& screen, char c, std::vector<std::pair<int, int>>& positions) {
    const std::string_view character(&c, 1);
    // A column past the last means the row is full and the wrap still to come. The place is then
    // known only after writing, one column left of the cursor.
    if (screen.CursorColumn() > Screen::kColumns) {
        screen.Write(character);  // wraps first; remember where the character really went
        positions.emplace_back(screen.CursorRow(), screen.CursorColumn() - 1);
    } else {
        positions.emplace_back(screen.CursorRow(), screen.CursorColumn());
        screen.Write(character);
    }
}

// Reads one line with echo at the cursor, starting from `typed`; Backspace removes the last
// character typed and Esc cancels the question.
std::string ReadTypedLine(Console& console, std::string_view typed) {
    Screen& screen = console.screen;
    const bool wasVisible = screen.CursorVisible();
    screen.MoveCursor(screen.CursorRow(), screen.CursorColumn(), true);
    std::string line;
    std::vector<std::pair<int, int>> positions;  // where each typed character was echoed
    for (char c : typed) {
        EchoCharacter(screen, c, positions);
        line += c;
    }
    int movedUp = console.rowsMovedUp;
    for (;;) {
        const KeyCode key = console.ReadAnswerKey();
        // The screen's rows may move while the key is awaited. If the count goes from 4 to 6, a
        // character echoed on row 20 is now on row 18, and Backspace must erase it there.
        for (auto& position : positions) position.first -= console.rowsMovedUp - movedUp;
        movedUp = console.rowsMovedUp;
        if (key == keys::kEnter) break;
        if (key == keys::kEsc) throw QuestionCancelled{};
        if (key == keys::kBackspace || key == "\x7f") {
            if (line.empty()) continue;
            line.pop_back();
            const auto [row, column] = positions.back();
            positions.pop_back();
            screen.MoveCursor(row, column);
            screen.Write(" ");
            screen.MoveCursor(row, column);
            continue;
        }
        // Extended keys are longer than one byte and are ignored, as are the remaining control
        // characters.
        if (key.size() != 1 || static_cast<unsigned char>(key[0]) < 32) continue;
        EchoCharacter(screen, key[0], positions);
        line += key;
    }
    screen.MoveCursor(screen.CursorRow(), screen.CursorColumn(), wasVisible);
    return line;
}

}  // namespace

std::string PromptedLine(Console& console, std::string_view prompt, std::string_view typed) {
    Screen& screen = console.screen;
    screen.Write(prompt);
    screen.Write("? ");
    std::string line = ReadTypedLine(console, typed);
    screen.WriteLine("");
    return line;
}

std::string PromptedInput(Console& console, std::string_view prompt) {
    Screen& screen = console.screen;
    for (;;) {
        const std::string line = PromptedLine(console, prompt);
        PromptAnswer answer = TakeAnswer(line);
        if (answer.valid) return answer.text;
        screen.WriteLine("");
        screen.WriteLine("Redo from start");
    }
}

// Changes only a single byte A to Z, so Q becomes q; longer key codes come back as they are.
KeyCode LowerCaseKey(const KeyCode& key) {
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return KeyCode(1, key[0] - 'A' + 'a');
    return key;
}

}  // namespace kaldex
