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
    EXPECT_EQ(MenuFileCandidates("/home/u/kaldex/build/release/kaldex"),
              (Paths{"KALDMENU.DAT", "/home/u/kaldex/build/release/KALDMENU.DAT",
                     "/home/u/kaldex/build/share/kaldex/KALDMENU.DAT"}));
    EXPECT_EQ(MenuFileCandidates(""), Paths{"KALDMENU.DAT"});
}

}  // namespace
}  // namespace kaldex
