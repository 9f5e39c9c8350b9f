/*
 * Lists the roots stored for a location, one line per root. ShowStoredRootList puts a notice first
 * when the roots are not those of the present polynomial, then hands over to ShowRootList, which
 * turns the table entries into RootLine values. ShowRootLines has RootLineTexts align them and
 * writes them a screenful at a time.
 */
#include "ui/RootListScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text/NumberText.h"
#include "text/RootList.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"

namespace kaldex {

void ShowRootList(Kaldex& kaldex, int location) {
    // Roots are read from index 1, so the upper bound is kRootEntries - 1; a negative count gives
    // an empty list.
    const int count = std::clamp<int>(kaldex.store.RootCountTable[location], 0, kRootEntries - 1);
    const auto& roots = kaldex.store.RootTable[location];
    std::vector<RootLine> lines;
    for (int k = 1; k <= count; ++k)
        lines.push_back({RootText(roots[k]), roots[k].multiplicity, ""});
    ShowRootLines(kaldex, lines);
}

void ShowStoredRootList(Kaldex& kaldex, int location) {
    if (kaldex.store.RootCountTable[location] <= 0) return;
    if (!RootListBelongs(kaldex.store, location)) {
        kaldex.console.screen.WriteLine("These roots belong to an earlier polynomial of location " +
                                        WithoutLeadingBlank(IntegerText(location)) + ":");
    }
    ShowRootList(kaldex, location);
}

std::vector<std::string> RootLineTexts(const std::vector<RootLine>& lines) {
    std::size_t width = 0;
    for (const RootLine& line : lines) width = std::max(width, line.text.size());
    std::vector<std::string> texts;
    for (const RootLine& line : lines) {
        std::string text = line.text;
        // Texts of 3 and 7 characters both become 7 wide, which lines up the multiplicities.
        text.resize(width, ' ');
        texts.push_back(text + ", M =" + IntegerText(line.multiplicity) + " " + line.note);
    }
    return texts;
}

void ShowRootLines(Kaldex& kaldex, const std::vector<RootLine>& lines) {
    Screen& screen = kaldex.console.screen;
    for (const std::string& text : RootLineTexts(lines)) {
        screen.WriteLine(text);
        // With 25 rows this pauses once the cursor reaches row 24, the row PressAnyKey writes on
        // and blanks, so no root line is lost there.
        if (screen.CursorRow() > screen.Rows() - 2) {
            StandardPause(kaldex);
            screen.ClearTextWindow();
        }
    }
}

}  // namespace kaldex
