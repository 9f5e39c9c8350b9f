// The installed program: put into a temporary DESTDIR by the install rules, then started on a
// pseudo-terminal from a directory without a menu file, it finds its own copy and reaches the
// main menu, and its root finder's part is found from its own place. The uninstall script, given
// the install's record, takes it all away again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/KaldexSteps.h"
#include "e2e/PtyHarness.h"

namespace kaldex::e2e {
namespace {

namespace fs = std::filesystem;

TEST(InstallE2E, InstalledProgramStartsFromADirectoryWithoutMenuFile) {
    const fs::path destdir =
        fs::temp_directory_path() / ("kaldex-install-" + std::to_string(getpid()));
    fs::remove_all(destdir);
    const std::string command = "DESTDIR='" + destdir.string() + "' cmake --install '" +
                                KALDEX_BUILD_DIR + "' --prefix /usr/local > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const fs::path prefix = destdir / "usr/local";
    EXPECT_TRUE(fs::exists(prefix / "share/kaldex/KALDMENU.DAT"));
    EXPECT_TRUE(fs::exists(prefix / "share/man/man1/kaldex.1.gz"));
    EXPECT_TRUE(fs::exists(prefix / "share/doc/kaldex/copyright"));
    EXPECT_TRUE(fs::exists(prefix / "share/bash-completion/completions/kaldex"));
    EXPECT_TRUE(fs::exists(prefix / "libexec/kaldex/kaldex-roots.so"));
    // The installed program finds its root finder's part: the 50 roots of x^50 - 1.
    const std::string roots =
        "'" + (prefix / "bin/kaldex").string() + "' roots 'x^50-1' | grep -c '^x = ' | grep -qx 50";
    EXPECT_EQ(std::system(roots.c_str()), 0) << roots;

    PtyOptions options;
    options.copyMenuFile = false;
    options.binary = (prefix / "bin/kaldex").string();
    {
        PtyHarness pty(options);
        ASSERT_FALSE(fs::exists(pty.Directory() / "KALDMENU.DAT"));
        ASSERT_TRUE(ReachMainMenu(pty));
        EXPECT_NE(pty.RowText(3).find("1. Polynomial arithmetic"), std::string::npos);
    }

    // The record `make install` keeps, with the install's DESTDIR: nothing of kaldex's stays
    // behind, its own directories included, and nothing outside DESTDIR is touched.
    const fs::path record = destdir / "installed-files.txt";
    fs::copy_file(fs::path(KALDEX_BUILD_DIR) / "install_manifest.txt", record);
    const std::string uninstall = "DESTDIR='" + destdir.string() + "' '" + KALDEX_SOURCE_DIR +
                                  "/scripts/uninstall.sh' '" + record.string() + "' > /dev/null";
    ASSERT_EQ(std::system(uninstall.c_str()), 0) << uninstall;
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(destdir)) {
        if (!entry.is_directory() || entry.path().filename() == "kaldex") {
            left.push_back(entry.path().string());
        }
    }
    EXPECT_EQ(left, std::vector<std::string>{});
    fs::remove_all(destdir);
}

}  // namespace
}  // namespace kaldex::e2e
