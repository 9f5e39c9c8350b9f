/*
 * Runs a submenu as a loop over its table: draw the title and notes, let SelectMenuItem return a
 * choice, run that item's action inside RunCancellable, then pause if asked. The action's return
 * value decides the pause, unless the way the screen ended overrides it. Choice 0 (Esc) is the way
 * out of the loop.
 */
#include "ui/MenuLoop.h"

#include <string>
#include <utility>

#include "ui/CancellableScreen.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"
#include "ui/MenuSelector.h"

namespace kaldex {

MenuAction Pausing(std::function<void(Kaldex&)> screen) {
    return [screen = std::move(screen)](Kaldex& kaldex) {
        screen(kaldex);
        return true;
    };
}

void RunMenu(Kaldex& kaldex, const MenuScreen& menu) {
    Console& console = kaldex.console;
    Screen& screen = console.screen;
    if (!menu.title.empty()) console.CurrentTitle = std::string(menu.title);
    OpenedAsMenu(kaldex);
    int highlighted = 1;
    for (;;) {
        // Each pass starts by blanking what the last item wrote, so an item whose output must be
        // read has to ask for the pause.
        screen.SetColours(kNormalColours);
        ShowTitle(console, console.CurrentTitle, menu.menuSubtitle);
        if (!menu.noteLines.empty()) {
            screen.MoveCursor(13, 1, false);
            screen.WriteLine("");
            screen.WriteLine("");
            for (std::string_view line : menu.noteLines) screen.WriteLine(line);
        }
        const int choice = SelectMenuItem(kaldex, menu.menuNumber, 3, 1, highlighted);
        if (choice == 0) {
            if (menu.cursorRowAfterItem != 0) screen.MoveCursor(menu.cursorRowAfterItem, 1, false);
            return;
        }
        // Kept across passes, so the redrawn menu starts on the item just run.
        highlighted = choice;
        bool pause = true;
        if (choice <= static_cast<int>(menu.items.size())) {
            const MenuItem& item = menu.items[static_cast<std::size_t>(choice - 1)];
            // A screen left with Esc at one of its questions is undone and not paused after; one
            // ended by a failure is undone and paused after, so that its line can be read.
            const ScreenEnd end = RunCancellable(
                kaldex,
                [&item, &pause](Kaldex& k) {
                    if (!item.subtitle.empty())
                        ShowTitle(k.console, k.console.CurrentTitle, item.subtitle);
                    pause = item.action(k);
                },
                item.change);
            // An action that throws never reaches the assignment to pause, which then still holds
            // its initial true; a cancelled screen therefore needs the explicit false.
            if (end == ScreenEnd::Cancelled) pause = false;
            if (end == ScreenEnd::Failed) pause = true;
        }
        if (menu.cursorRowAfterItem != 0) screen.MoveCursor(menu.cursorRowAfterItem, 1, false);
        if (pause) StandardPause(kaldex);
    }
}

}  // namespace kaldex
