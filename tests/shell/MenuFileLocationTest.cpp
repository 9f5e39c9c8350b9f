#include "shell/MenuFileLocation.h"

#include <gtest/gtest.h>

namespace kaldex {
namespace {

TEST(InstalledMenuFile, LivesInShareBesideTheBinDirectory) {
    EXPECT_EQ(InstalledMenuFile("/usr/bin/kaldex"), "/usr/share/kaldex/KALDMENU.DAT");
    EXPECT_EQ(InstalledMenuFile("/opt/k/bin/kaldex"), "/opt/k/share/kaldex/KALDMENU.DAT");
}

}  // namespace
}  // namespace kaldex
