/*
 * Joins the program to scripted keys, time and random numbers, and turns an exhausted script into
 * a plain false.
 */
#include "support/TestKaldex.h"

#include "ui/MenuSelector.h"

namespace kaldex::test {

double ScriptedRandom::Next() {
    if (values.empty()) return 0.0;
    const double v = values.front();
    values.pop_front();
    return v;
}

MenuTables ProjectMenus() {
    // The file is read on the first call only; each caller gets its own copy to change.
    static const MenuTables menus = LoadMenuFile(KALDEX_MENU_FILE);
    return menus;
}

TestKaldex::TestKaldex() : kaldex(terminal, clock, random) {
    kaldex.menus = ProjectMenus();
    terminal.onReadKey = [this] { clock.monotonic += clock.secondsPerKey; };
    // As after start-up: the 25-row mode selected, normal colours.
    kaldex.console.screen.SetScreenMode();
    kaldex.console.screen.SetColours(15, 1);
}

bool TestKaldex::Run(const std::function<void(Kaldex&)>& routine) {
    try {
        routine(kaldex);
        return true;
    } catch (const ScriptExhausted&) {
        // Other exceptions pass through to the test.
        return false;
    }
}

void SetPolynomial(PolynomialStore& store, int location,
                   std::initializer_list<double> coefficients) {
    // Clearing first keeps higher powers of a longer polynomial from remaining.
    ClearLocation(store, location);
    int power = 0;
    for (double c : coefficients) store.CoefficientTable[location][power++] = c;
    // For {-1, 0, 1} power ends at 3, giving degree 2.
    store.DegreeTable[location] = static_cast<std::int16_t>(power - 1);
    store.LocationTag[location] = DegreeTag(power - 1);
}

}  // namespace kaldex::test
