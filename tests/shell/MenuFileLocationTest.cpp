/*
 * These tests fix the order in which places are tried for the menu file and the wording when it
 * cannot be used. Both functions work from the program's path, and the places named in a failure
 * are the directories of the candidates.
 */
#include "shell/MenuFileLocation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kaldex {
namespace {

TEST(MenuFileCandidates, CurrentDirectoryThenBesideTheProgramThenShare) {
    using Paths = std::vector<std::string>;
    EXPECT_EQ(MenuFileCandidates("/usr/bin/kaldex"),
              (Paths{"KALDMENU.DAT", "/usr/bin/KALDMENU.DAT", "/usr/share/kaldex/KALDMENU.DAT"}));
    // The shared place hangs off the parent of the program's directory: build/release gives
    // build/share/kaldex, just as /usr/bin gives /usr/share/kaldex.
    EXPECT_EQ(MenuFileCandidates("/home/u/kaldex/build/release/kaldex"),
              (Paths{"KALDMENU.DAT", "/home/u/kaldex/build/release/KALDMENU.DAT",
                     "/home/u/kaldex/build/share/kaldex/KALDMENU.DAT"}));
    // Without a program path there is no directory to start from, so just the bare name remains.
    EXPECT_EQ(MenuFileCandidates(""), Paths{"KALDMENU.DAT"});
}

// A menu file found nowhere names the places looked in; other failures name the file alone.
TEST(MenuFileFailure, SaysWhereTheFileWasLookedFor) {
    EXPECT_EQ(MenuFileFailure("KALDMENU.DAT", "File not found", "/usr/bin/kaldex"),
              "kaldex: KALDMENU.DAT: File not found (looked in ., /usr/bin, /usr/share/kaldex)\n");
    EXPECT_EQ(MenuFileFailure("KALDMENU.DAT", "File not found", ""),
              "kaldex: KALDMENU.DAT: File not found (looked in .)\n");
    // The same arguments with another reason give no list of places.
    EXPECT_EQ(MenuFileFailure("KALDMENU.DAT", "Input past end of file", "/usr/bin/kaldex"),
              "kaldex: KALDMENU.DAT: Input past end of file\n");
    EXPECT_EQ(MenuFileFailure("/usr/bin/KALDMENU.DAT", "Permission denied", "/usr/bin/kaldex"),
              "kaldex: /usr/bin/KALDMENU.DAT: Permission denied\n");
}

}  // namespace
}  // namespace kaldex
