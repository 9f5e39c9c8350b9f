/*
 * Asks for y or n and acts on the answer, drawing the title and question again after any other
 * key.
 */
#include "files/ClearPolynomials.h"

#include "ui/Interaction.h"
#include "ui/Kaldex.h"

namespace kaldex {

void ClearAllPolynomials(Kaldex& kaldex) {
    Console& console = kaldex.console;
    Screen& screen = console.screen;
    KeyCode key;
    do {
        ShowTitle(console, console.CurrentTitle, ": Clearing Polynomials");
        screen.MoveCursor(screen.CursorRow(), 1);
        screen.WriteLine("");
        screen.Write("Are you sure you want to clear all polynomials (y/n)-->");
        key = LowerCaseKey(WaitKey(console));
        if (key == "y") {
            // Runs to kLocationCount, not kUserLocationCount, so the locations beyond the user's
            // are emptied too. The root list needs its own call beside ClearLocation.
            for (int location = 0; location < kLocationCount; ++location) {
                ClearLocation(kaldex.store, location);
                ClearRoots(kaldex.store, location);
            }
            screen.WriteLine("");
            screen.WriteLine("All Polynomials have been cleared.");
        } else if (key == "n") {
            screen.WriteLine("");
            screen.WriteLine("Existing polynomials have not been touched.");
        }
    } while (key != "y" && key != "n");
}

}  // namespace kaldex
