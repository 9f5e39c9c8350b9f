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
    Screen& screen = kaldex.console.screen;
    const int count = std::clamp<int>(kaldex.store.RootCountTable[location], 0, kRootEntries - 1);
    const auto& roots = kaldex.store.RootTable[location];
    std::vector<std::string> texts;
    std::size_t width = 0;
    for (int k = 1; k <= count; ++k) {
        texts.push_back(RootText(roots[k]));
        width = std::max(width, texts.back().size());
    }
    for (int k = 1; k <= count; ++k) {
        screen.Write(texts[k - 1]);
        screen.TabTo(static_cast<int>(width) + 1);
        screen.Write(", M =");
        screen.WriteLine(IntegerText(roots[k].multiplicity) + " ");
        if (screen.CursorRow() > screen.Rows() - 2) {
            StandardPause(kaldex);
            screen.ClearTextWindow();
        }
    }
}

}  // namespace kaldex
