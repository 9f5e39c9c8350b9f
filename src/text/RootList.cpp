#include "text/RootList.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "console/Interaction.h"
#include "shell/Kaldex.h"
#include "text/NumberText.h"

namespace kaldex {

std::string RootText(const RootEntry& root) {
    std::string text = "x =";
    if (root.real != 0.0 || root.imaginary == 0.0) {
        const std::string real = NumberText(root.real);
        text += " " + (real[0] == ' ' ? real.substr(1) : real);
    }
    if (root.imaginary > 0.0) text += " + " + NumberText(root.imaginary).substr(1) + "i";
    if (root.imaginary < 0.0) text += " - " + NumberText(std::fabs(root.imaginary)).substr(1) + "i";
    return text;
}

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
