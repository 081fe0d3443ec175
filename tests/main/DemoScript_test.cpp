// scripts/demo ended by Ctrl-C: the navigator ends through its own shutdown (its last lines are
// printed through the debug console), every program the script started is gone and its temporary
// folder removed, well within the time a user waits.
#include "support/BuildPaths.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::string kDemo = std::string(NAV_TEST_DATA_DIR) + "/../../scripts/demo";

std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Processes whose command line or environment names the folder: what the script started there.
std::vector<std::string> ProcessesUsing(const std::string& folder)
{
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string cmdline = ReadFile(entry.path() / "cmdline");
        if (cmdline.find(folder) != std::string::npos || ReadFile(entry.path() / "environ").find(folder) != std::string::npos)
            found.push_back(pid + " " + cmdline.substr(0, cmdline.find('\0')));
    }
    return found;
}

// Temporary folders of the demo left in the folder.
std::vector<std::string> DemoFolders(const std::filesystem::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_directory() && entry.path().filename().string().rfind("navdemo.", 0) == 0)
            found.push_back(entry.path().string());
    return found;
}

TEST(DemoScriptTest, CtrlCEndsTheNavigatorAndEveryHelperAndRemovesTheTemporaryFolder)
{
    TempDir tmp;
    // With Ctrl-C's default action even when this test was started in the background (where the
    // shell ignores it, and a script cannot catch what it inherited ignored).
    ChildProcess demo("/usr/bin/env", {"--default-signal=INT", "bash", kDemo, "--seconds", "3600"},
                      {"TMPDIR=" + tmp.str(), "NAV_BUILD_DIR=" + std::string(NAV_BINARY_DIR), "NAV_DISPLAY=headless",
                       "NAV_AUDIO=null"});
    ASSERT_TRUE(demo.running());
    // The GPS reader starts once the start notice has closed: the navigator is fully up.
    std::vector<std::string> lines;
    bool up = false;
    const auto start = std::chrono::steady_clock::now();
    while (!up && std::chrono::steady_clock::now() - start < 60s) {
        const auto line = demo.ReadLine(1s);
        if (line) {
            lines.push_back(*line);
            up = line->find("[GPS] port") != std::string::npos;
        }
    }
    ASSERT_TRUE(up) << "the navigator did not come up";
    ASSERT_FALSE(DemoFolders(tmp.path()).empty()) << "the demo works in a temporary folder";

    demo.Signal(SIGINT);
    const auto interrupted = std::chrono::steady_clock::now();
    bool shutdownLine = false, endedLine = false;
    while (const auto line = demo.ReadLine(15s)) {
        shutdownLine = shutdownLine || line->find("MainFrm Destroy End") != std::string::npos;
        endedLine = endedLine || line->find("[demo]       the navigator ended") != std::string::npos;
    }
    EXPECT_EQ(demo.Wait(15s), 130) << "Ctrl-C ends the script";
    EXPECT_LT(std::chrono::steady_clock::now() - interrupted, 15s);
    EXPECT_TRUE(shutdownLine) << "the navigator's own shutdown is printed";
    EXPECT_TRUE(endedLine);
    EXPECT_EQ(ProcessesUsing(tmp.str()), std::vector<std::string>{}) << "programs left running";
    EXPECT_EQ(DemoFolders(tmp.path()), std::vector<std::string>{}) << "temporary folders left";
}

} // namespace
