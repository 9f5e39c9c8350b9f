// The dependency script on a machine where another installation is running: stand-ins for
// dpkg-query, id and apt-get report each package's status as dpkg would, and record what the
// script asks apt-get to do.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace kaldex::e2e {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, closed at the end of its statement, so the script is complete on disk
// before it is made executable and run.
void WriteScript(const fs::path& path, const std::string& text) {
    std::ofstream(path) << "#!/bin/sh\n" << text;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

// A file that does not exist reads as an empty string, which is how a run that never called
// apt-get shows up in the log check.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(EnsureDepsE2E, PackagesCountAsInstalledByTheThirdWordOfTheirStatus) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> statuses;  // the rest: "install ok installed"
        const char* missing;                          // what apt-get is asked to install
    };
    // Only the third word differs in effect: "hold ok installed" counts as installed although its
    // first word is not "install", while "install ok unpacked" does not count although its first
    // word is.
    const Case cases[] = {
        {"triggers to run, and a package on hold",
         {{"man-db", "install ok triggers-pending"},
          {"cmake", "hold ok installed"},
          {"make", "install ok triggers-awaited"}},
         nullptr},
        {"removed down to its configuration files",
         {{"man-db", "install ok triggers-pending"}, {"libvterm-dev", "deinstall ok config-files"}},
         "libvterm-dev"},
        {"never installed, and unpacked only",
         {{"g++", ""}, {"pkg-config", "install ok unpacked"}},
         "g++ pkg-config"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The process id keeps test processes running at the same time out of each other's
        // directory; the cases of one process share the path, so each starts by emptying it.
        const fs::path dir =
            fs::temp_directory_path() / ("kaldex-deps-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "bin");
        fs::create_directories(dir / "status");
        for (const auto& [package, status] : c.statuses) {
            // An empty status stands for a package dpkg does not know.
            std::ofstream(dir / "status" / package) << status;
        }
        // dpkg-query -W -f='${Status}' PACKAGE: the package is the third argument.
        WriteScript(dir / "bin/dpkg-query",
                    "f=\"$FAKE_DIR/status/$3\"\n"
                    "if [ ! -e \"$f\" ]; then printf 'install ok installed'; exit 0; fi\n"
                    "if [ ! -s \"$f\" ]; then echo \"no packages found matching $3\" >&2; "
                    "exit 1; fi\n"
                    "cat \"$f\"\n");
        // Answers 0, the user id of root, whatever it is asked, so the outcome does not depend on
        // who runs the test.
        WriteScript(dir / "bin/id", "echo 0\n");
        // Appends one line per call with its arguments joined by spaces, so the log keeps both the
        // calls and their order. Nothing is installed.
        WriteScript(dir / "bin/apt-get", "echo \"$*\" >> \"$FAKE_DIR/apt-get.log\"\n");

        const std::string command = "FAKE_DIR='" + dir.string() + "' PATH='" +
                                    (dir / "bin").string() + ":" + std::getenv("PATH") +
                                    "' bash '" KALDEX_SOURCE_DIR "/scripts/ensure-deps.sh' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
        // The output has been read to its end by now, so the script cannot block on a full pipe
        // while pclose waits for it. The result is a wait status, to be taken apart before it is
        // compared with 0.
        const int status = pclose(pipe);
        ASSERT_TRUE(WIFEXITED(status)) << output;
        EXPECT_EQ(WEXITSTATUS(status), 0) << output;

        const std::string log = ReadAll(dir / "apt-get.log");
        // With nothing missing the script must be silent and leave apt-get alone, not even
        // refreshing the package lists.
        if (c.missing == nullptr) {
            EXPECT_EQ(output, "");
            EXPECT_EQ(log, "");
        } else {
            EXPECT_NE(output.find(std::string("missing Debian packages: ") + c.missing),
                      std::string::npos)
                << output;
            EXPECT_NE(output.find("waits up to 10 minutes"), std::string::npos) << output;
            // Comparing the whole log fixes the order, update before install, and shows that one
            // install call names just the missing packages: in the last case "g++ pkg-config",
            // without those already installed. Both calls must carry the lock timeout of 600
            // seconds, the 10 minutes announced in the output.
            EXPECT_EQ(log,
                      "-o DPkg::Lock::Timeout=600 update -qq\n"
                      "-o DPkg::Lock::Timeout=600 install -y -qq " +
                          std::string(c.missing) + "\n");
        }
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace kaldex::e2e
