/*
 * Drives a Screen in memory and reads back its cells, colours, cursor and window bounds, with no
 * terminal involved. Every test starts from NormalScreen, so text begins on row 2 in colours 15 on
 * 1, with rows 1 and 25 outside the text window. Text written there goes through wrapping, zones
 * and scrolling, and the checks read the rows it ends up on. Rows and columns count from 1, while
 * offsets found within a row's string count from 0.
 */
#include "console/Screen.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ScreenText.h"

namespace kaldex::test {
namespace {

// A 25-row screen in normal colours with the usual text window, as after the main menu.
Screen NormalScreen() {
    Screen screen;
    screen.SetScreenMode();
    screen.SetColours(15, 1);
    screen.SetTextWindow(2, 24);
    return screen;
}

TEST(ScreenLineOutput, TextEndingInColumn80ThenLineEndLeavesNoEmptyRow) {
    Screen screen = NormalScreen();
    // The 80th character leaves a wrap pending, and the line end uses it up: "next" lands on row
    // 3, not row 4.
    screen.WriteLine(std::string(80, 'a'));
    screen.WriteLine("next");
    EXPECT_TRUE(RowsAre(screen, 2, {std::string(80, 'a'), "next"}));
    EXPECT_EQ(screen.CursorRow(), 4);
}

TEST(ScreenLineOutput, WrapIsDeferredUntilTheNextCharacter) {
    Screen screen = NormalScreen();
    screen.Write(std::string(80, 'a'));
    EXPECT_EQ(screen.CursorRow(), 2);
    // Column 81 is one past the last column and marks the pending wrap; the cursor is still on row
    // 2.
    EXPECT_EQ(screen.CursorColumn(), 81);
    screen.Write("b");
    EXPECT_EQ(TrimmedRow(screen, 3), "b");
    EXPECT_EQ(screen.CursorColumn(), 2);
}

TEST(ScreenLineOutput, ScrollsInsideTheWindowOnly) {
    Screen screen = NormalScreen();
    screen.MoveCursor(1, 1);
    screen.Write("title");
    screen.MoveCursor(25, 1);
    screen.Write("status");
    // Writing the status left the cursor on row 25; setting the window again brings it back to row
    // 2.
    screen.SetTextWindow(2, 24);
    for (int i = 0; i < 24; ++i) screen.WriteLine("line " + std::to_string(i));
    EXPECT_EQ(TrimmedRow(screen, 1), "title");
    EXPECT_EQ(TrimmedRow(screen, 25), "status");
    EXPECT_EQ(TrimmedRow(screen, 2), "line 2") << "lines 0 and 1 scrolled out of the window";
    EXPECT_EQ(TrimmedRow(screen, 23), "line 23");
    EXPECT_EQ(TrimmedRow(screen, 24), "");
    EXPECT_EQ(screen.CursorRow(), 24);
    EXPECT_EQ(ColoursAt(screen, 24, 80), (Colours{15, 1})) << "the new bottom row is blank";
}

TEST(ScreenClears, ClearScreenErasesStatusLineClearTextWindowDoesNot) {
    for (bool wholeScreen : {false, true}) {
        Screen screen = NormalScreen();
        screen.MoveCursor(1, 1);
        screen.Write("title");
        screen.MoveCursor(25, 1);
        screen.Write("status");
        screen.SetTextWindow(2, 24);
        screen.WriteLine("text");
        // Colours differ from those of the text, so the check below shows that cleared cells take
        // the current ones.
        screen.SetColours(14, 2);
        if (wholeScreen) {
            screen.ClearScreen();
        } else {
            screen.ClearTextWindow();
        }
        EXPECT_EQ(TrimmedRow(screen, 1), "title");
        EXPECT_EQ(TrimmedRow(screen, 2), "");
        EXPECT_EQ(ColoursAt(screen, 2, 1), (Colours{14, 2}));
        EXPECT_EQ(TrimmedRow(screen, 25), wholeScreen ? "" : "status");
        EXPECT_EQ(screen.CursorRow(), 2);
        EXPECT_EQ(screen.CursorColumn(), 1);
    }
}

TEST(ScreenColours, BackgroundKeepsItsLowThreeBits) {
    Screen screen = NormalScreen();
    // 15 & 7 is 7 and 8 & 7 is 0, while foreground 14 keeps its fourth bit.
    screen.SetColours(1, 15);
    EXPECT_EQ(screen.Background(), 7);
    screen.SetColours(14, 8);
    EXPECT_EQ(screen.Background(), 0);
    EXPECT_EQ(screen.Foreground(), 14);
}

TEST(ScreenZones, WriteZonedStartsTheNextTextAtAZone) {
    Screen screen = NormalScreen();
    screen.WriteZoned("Stack Space");
    screen.WriteZoned("Array Space");
    screen.WriteZoned("String Space");
    screen.WriteLine("Defraged String Space");
    const std::string row = RowText(screen, 2);
    // Zones are 14 columns wide: "Stack Space" has 11 characters, so three blanks follow it before
    // offset 14.
    EXPECT_EQ(row.find("Array"), 14u);
    EXPECT_EQ(row.find("String"), 28u);
    EXPECT_EQ(row.find("Defraged"), 42u);
}

TEST(ScreenMode, SetScreenModeDoesNothingWhenTheModeIsAlreadySet) {
    Screen screen = NormalScreen();
    screen.WriteLine("kept");
    screen.SetScreenMode();
    EXPECT_EQ(screen.WindowTop(), 2);
    EXPECT_EQ(TrimmedRow(screen, 2), "kept");
    screen.SetRows(50);
    screen.SetScreenMode();
    // With 50 rows the window ends one row above the last, and the cursor is on row 1, not at the
    // window's top.
    EXPECT_EQ(screen.WindowBottom(), 49);
    EXPECT_EQ(screen.CursorRow(), 1);
}

}  // namespace
}  // namespace kaldex::test
