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
    const int count = std::clamp<int>(kaldex.store.RootCountTable[location], 0, kRootEntries - 1);
    const auto& roots = kaldex.store.RootTable[location];
    std::vector<RootLine> lines;
    for (int k = 1; k <= count; ++k)
        lines.push_back({RootText(roots[k]), roots[k].multiplicity, ""});
    ShowRootLines(kaldex, lines);
}

void ShowRootLines(Kaldex& kaldex, const std::vector<RootLine>& lines) {
    Screen& screen = kaldex.console.screen;
    std::size_t width = 0;
    for (const RootLine& line : lines) width = std::max(width, line.text.size());
    for (const RootLine& line : lines) {
        screen.Write(line.text);
        screen.TabTo(static_cast<int>(width) + 1);
        screen.Write(", M =");
        screen.WriteLine(IntegerText(line.multiplicity) + " " + line.note);
        if (screen.CursorRow() > screen.Rows() - 2) {
            StandardPause(kaldex);
            screen.ClearTextWindow();
        }
    }
}

}  // namespace kaldex
