#include "files/SaveLoad.h"

#include <cerrno>
#include <ctime>

#include "files/FileAccess.h"
#include "files/FileCondition.h"
#include "files/SaveFile.h"
#include "store/RunTimeError.h"
#include "text/NumberText.h"
#include "text/NumberValidation.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"
#include "ui/UnsavedChanges.h"

namespace kaldex {

namespace {

constexpr std::string_view kSaveSubtitle = ": Saving coefficients";
constexpr std::string_view kLoadSubtitle = ": Loading coefficients";
constexpr std::string_view kNoPolynomials =
    "There are no polynomials in memory.  Please input a polynomial first.";
constexpr std::string_view kNotTouched = "Existing polynomials have not been touched.";
constexpr std::string_view kSavePrompt =
    "Please input the number of the file name that you want to save:";
constexpr std::string_view kLoadPrompt =
    "Please input the number of the file name that you want to load:";
constexpr std::string_view kOverwriteQuestion =
    "There are polynomials in memory, do you wish to overwrite ALL of them?(y/n)-->";
// A save file of eleven polynomials of degree 100 is about 30 000 bytes; anything far longer
// is not one and is not read into memory.
constexpr std::size_t kSaveFileLimit = 1 << 20;

// What to do after a refusal to replace a save file: the lowest number still free, so that the
// user can save at once.
std::string LowestFreeNumberLine(const std::filesystem::path& directory) {
    const std::vector<bool> used = UsedSaveNumbers(directory);
    for (int number = 0; number <= 9999; ++number) {
        if (!used[static_cast<std::size_t>(number)]) {
            return "The lowest free file number is " + std::to_string(number) + " (" +
                   NumberedFileName("SAVE", number, ".KLD") + ").";
        }
    }
    return "Every file number is taken: remove or move a save file first.";
}

std::string ListingLine(const SaveFileEntry& entry) {
    std::string line = entry.name;
    line.append(line.size() < 16 ? 16 - line.size() : 1, ' ');
    const std::string size = std::to_string(entry.size);
    line.append(size.size() < 10 ? 10 - size.size() : 0, ' ');
    line += size;
    std::tm local{};
    char date[32] = "";
    if (localtime_r(&entry.modified, &local) != nullptr) {
        std::strftime(date, sizeof date, "  %Y-%m-%d  %H:%M", &local);
    }
    return line + date;
}

// Writes a line over whatever the listing left on its rows: the text in the current colours,
// then blanks to the end of its last row in the listing's light grey on black, so that the row
// holds the message alone on the black of the listing screen (a line that ends in column 80
// adds no empty row).
void WriteOverListing(Screen& screen, const std::string& text) {
    const std::size_t rows = text.empty() ? 1 : (text.size() + 79) / 80;
    const int foreground = screen.Foreground();
    const int background = screen.Background();
    screen.Write(text);
    screen.SetColours(kShellColours);
    screen.WriteBlanks(static_cast<int>(rows * 80 - text.size()));
    screen.SetColours(foreground, background);
    screen.WriteLine("");
}

// Blanks the cursor's row in the listing's light grey on black and puts the cursor back at its
// first column, so that what is written there next stands alone on the row.
void BlankRowOfListing(Screen& screen) {
    const int row = screen.CursorRow();
    const int foreground = screen.Foreground();
    const int background = screen.Background();
    screen.MoveCursor(row, 1);
    screen.SetColours(kShellColours);
    screen.WriteBlanks(80);
    screen.SetColours(foreground, background);
    screen.MoveCursor(row, 1);
}

// The screen rows a line takes in the 80-column window.
int RowsOf(const std::string& line) {
    return line.empty() ? 1 : static_cast<int>((line.size() + 79) / 80);
}

}  // namespace

int AskFileNumber(Kaldex& kaldex, std::string_view prompt, bool redrawTitle,
                  std::string_view subtitle) {
    Console& console = kaldex.console;
    for (;;) {
        if (redrawTitle) ShowTitle(console, console.CurrentTitle, subtitle);
        console.screen.WriteLine("");
        if (redrawTitle) {
            console.screen.WriteLine(prompt);
        } else {
            // Written over the save file listing: the prompt and the answer must not run on
            // into the rest of a listing line, which would read as part of the typed number.
            WriteOverListing(console.screen, std::string(prompt));
            BlankRowOfListing(console.screen);
        }
        const std::string text = PromptedInput(console, "(0000-9999)-->");
        if (ValidateNumberText(text, 0, 9999) == 0) {
            return static_cast<int>(RoundHalfEven(ParseNumber(text).value));
        }
    }
}

bool FileExists(Kaldex& kaldex, std::string_view name, const std::filesystem::path& directory) {
    kaldex.LastFileError = 0;
    if (!FindFileIgnoringCase(directory, name)) RecordFileCondition(kaldex, kErrorFileNotFound);
    return kaldex.LastFileError != kErrorFileNotFound;
}

void ShowSaveFileListing(Kaldex& kaldex, const std::filesystem::path& directory) {
    Console& console = kaldex.console;
    Screen& screen = console.screen;
    const std::vector<SaveFileEntry> entries = ListSaveFiles(directory);
    if (entries.empty()) {
        screen.WriteLine("No save files found.");
        return;
    }
    const int pageLines = screen.WindowBottom() - screen.WindowTop();
    int linesOnPage = screen.CursorRow() - screen.WindowTop();
    for (const SaveFileEntry& entry : entries) {
        const std::string line = ListingLine(entry);
        if (linesOnPage + RowsOf(line) > pageLines) {
            const int row = screen.CursorRow();
            screen.Write("-- More --");
            const int movedUp = console.rowsMovedUp;
            const KeyCode key = LowerCaseKey(console.ReadAnswerKey());
            const int rowNow = row - (console.rowsMovedUp - movedUp);
            screen.MoveCursor(rowNow, 1);
            screen.WriteBlanks(10);
            screen.MoveCursor(rowNow, 1);
            if (key == keys::kEsc || key == "q") return;
            linesOnPage = 0;
        }
        screen.WriteLine(line);
        linesOnPage += RowsOf(line);
    }
}

bool ShowNothingToWrite(Kaldex& kaldex, std::string_view subtitle) {
    if (!LocationList(kaldex.store).empty()) return false;
    Console& console = kaldex.console;
    ShowTitle(console, console.CurrentTitle, subtitle);
    console.screen.WriteLine("");
    console.screen.WriteLine(kNoPolynomials);
    return true;
}

void SavePolynomials(Kaldex& kaldex, const std::filesystem::path& directory) {
    Console& console = kaldex.console;
    Screen& screen = console.screen;
    if (ShowNothingToWrite(kaldex, kSaveSubtitle)) return;
    const int number = AskFileNumber(kaldex, kSavePrompt, true, kSaveSubtitle);
    const std::string name = NumberedFileName("SAVE", number, ".KLD");
    const std::string exists = "File NOT saved, file: " + name + " already exists!";
    if (FileExists(kaldex, name, directory)) {
        screen.WriteLine("");
        screen.WriteLine(exists);
        screen.WriteLine(LowestFreeNumberLine(directory));
        return;
    }
    const int error = WriteNewFile(directory, name, SaveFileText(kaldex.store));
    screen.WriteLine("");
    if (error == EEXIST) {
        // Created by someone else since the test above: still never overwritten.
        RecordFileCondition(kaldex, kErrorFileAlreadyExists);
        screen.WriteLine(exists);
        screen.WriteLine(LowestFreeNumberLine(directory));
    } else if (error != 0) {
        screen.WriteLine("File NOT saved, file: " + name + " could not be written!");
        screen.WriteLine("Reason: " + FileErrorText(error));
    } else {
        NoteSavedOrLoaded(kaldex);
        screen.WriteLine("File successfully saved as " + name);
    }
}

void LoadPolynomials(Kaldex& kaldex, const std::filesystem::path& directory) {
    Console& console = kaldex.console;
    Screen& screen = console.screen;
    ShowTitle(console, console.CurrentTitle, kLoadSubtitle);
    if (!LocationList(kaldex.store).empty()) {
        screen.WriteLine("");
        screen.Write(kOverwriteQuestion);
        screen.MoveCursor(screen.CursorRow(), screen.CursorColumn(), true);
        const KeyCode key = LowerCaseKey(WaitKey(console));
        screen.MoveCursor(screen.CursorRow(), screen.CursorColumn(), false);
        kaldex.flags[kConfirmFlag] = key == "y" ? 1 : 0;
        if (kaldex.flags[kConfirmFlag] != 1) {
            screen.WriteLine("");
            screen.WriteLine(kNotTouched);
            return;
        }
    }

    ShowTitle(console, console.CurrentTitle, kLoadSubtitle);
    screen.SetColours(kShellColours);
    screen.ClearTextWindow();
    for (int i = 0; i < 3; ++i) screen.WriteLine("");
    ShowSaveFileListing(kaldex, directory);
    DrawStatusLine(console);

    const int number = AskFileNumber(kaldex, kLoadPrompt, false, kLoadSubtitle);
    const std::string name = NumberedFileName("SAVE", number, ".KLD");
    kaldex.LastFileError = 0;
    const std::optional<std::string> found = FindFileIgnoringCase(directory, name);
    // The whole file is read and checked before the store changes at all. A name that leads
    // nowhere (a symbolic link to a file that is gone) is a file that is not there.
    const FileContents file =
        found ? ReadSmallFile(directory, *found, kSaveFileLimit) : FileContents{ENOENT, false, ""};
    if (file.error == ENOENT) RecordFileCondition(kaldex, kErrorFileNotFound);
    if (kaldex.LastFileError == kErrorFileNotFound) {
        WriteOverListing(screen, "File: " + name + " is not found!  " + std::string(kNotTouched));
        return;
    }
    if (file.error != 0) {
        // Each sentence on a row of its own: together they are too long for one row.
        WriteOverListing(screen, "File: " + name + " could not be read!");
        WriteOverListing(screen, "Reason: " + FileErrorText(file.error));
        WriteOverListing(screen, std::string(kNotTouched));
        return;
    }
    const SaveFileContents contents =
        file.tooLarge ? SaveFileContents{false, {}, 1, "the file is far too long"}
                      : ParseSaveFile(file.text);
    if (!contents.valid) {
        WriteOverListing(screen, "File: " + name + " is not a valid save file!");
        WriteOverListing(screen,
                         "Line " + std::to_string(contents.line) + ": " + contents.reason + ".");
        WriteOverListing(screen, std::string(kNotTouched));
        return;
    }
    PutSavedPolynomials(kaldex.store, contents);
    NoteSavedOrLoaded(kaldex);
    WriteOverListing(screen, "File " + name + " successfully loaded.");
}

}  // namespace kaldex
