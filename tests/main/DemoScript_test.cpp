// scripts/demo ended by Ctrl-C: the navigator ends through its own shutdown (its last lines are
// printed through the debug console), every program the script started is gone and its temporary
// folder removed, well within the time a user waits; so also on a second Ctrl-C and with a
// navigator that does not end, which is killed after a bounded wait.
#include "support/BuildPaths.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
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

class DemoScriptTest : public ::testing::Test {
protected:
    // Starts scripts/demo for an hour, headless, on the build given (the tree's own by default),
    // and reads its output until the navigator is fully up: the GPS reader starts once the start
    // notice has closed.
    void StartDemo(const std::string& build = NAV_BINARY_DIR, const std::vector<std::string>& env = {})
    {
        // With Ctrl-C's default action even when this test was started in the background (where
        // the shell ignores it, and a script cannot catch what it inherited ignored).
        std::vector<std::string> environment = {"TMPDIR=" + m_tmp.str(), "NAV_BUILD_DIR=" + build,
                                                "NAV_DISPLAY=headless", "NAV_AUDIO=null"};
        environment.insert(environment.end(), env.begin(), env.end());
        m_demo = std::make_unique<ChildProcess>(
            "/usr/bin/env", std::vector<std::string>{"--default-signal=INT", "bash", kDemo, "--seconds", "3600"},
            environment);
        ASSERT_TRUE(m_demo->running());
        bool up = false;
        const auto start = std::chrono::steady_clock::now();
        while (!up && std::chrono::steady_clock::now() - start < 60s) {
            const auto line = m_demo->ReadLine(1s);
            up = line && line->find("[GPS] port") != std::string::npos;
        }
        ASSERT_TRUE(up) << "the navigator did not come up";
        ASSERT_FALSE(DemoFolders(m_tmp.path()).empty()) << "the demo works in a temporary folder";
    }

    // Sends the signals one after another, then reads the script's output to its end: it must end
    // (the bound of two minutes only ends a hang), leaving no program it started and no temporary
    // folder.
    std::vector<std::string> Interrupt(std::initializer_list<int> signals, int exitCode)
    {
        for (const int sig : signals)
            m_demo->Signal(sig);
        const auto interrupted = std::chrono::steady_clock::now();
        std::vector<std::string> lines;
        while (const auto line = m_demo->ReadLine(2min))
            lines.push_back(*line);
        EXPECT_EQ(m_demo->Wait(2min), exitCode);
        EXPECT_LT(std::chrono::steady_clock::now() - interrupted, 2min);
        EXPECT_EQ(ProcessesUsing(m_tmp.str()), std::vector<std::string>{}) << "programs left running";
        EXPECT_EQ(DemoFolders(m_tmp.path()), std::vector<std::string>{}) << "temporary folders left";
        EXPECT_TRUE(Printed(lines, "[demo]       the navigator ended"));
        return lines;
    }

    static bool Printed(const std::vector<std::string>& lines, const std::string& text)
    {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    TempDir m_tmp;
    std::unique_ptr<ChildProcess> m_demo;
};

// The bytes of the regular files below the folder (links not followed) and the links found there.
struct FolderBytes {
    std::uintmax_t bytes = 0;
    std::vector<std::string> links;
};

FolderBytes OwnBytes(const std::filesystem::path& folder)
{
    FolderBytes out;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_symlink(error))
            out.links.push_back(it->path().filename().string());
        else if (it->is_regular_file(error))
            out.bytes += it->file_size(error);
    }
    return out;
}

TEST_F(DemoScriptTest, CtrlCEndsTheNavigatorAndEveryHelperAndRemovesTheTemporaryFolder)
{
    StartDemo();
    // The device tree links the build's large read-only files (the screens' files, the engines,
    // the fonts) instead of copying them: a run writes a few megabytes, not hundreds.
    const std::vector<std::string> folders = DemoFolders(m_tmp.path());
    ASSERT_EQ(folders.size(), 1u);
    const FolderBytes own = OwnBytes(folders[0]);
    EXPECT_LE(own.bytes, 20u << 20) << "bytes written to the temporary folder";
    for (const char* name : {"basic6.mug", "basic6_night.mug", "DispLU.so"})
        EXPECT_NE(std::find(own.links.begin(), own.links.end(), name), own.links.end()) << name << " is linked";
    const std::vector<std::string> lines = Interrupt({SIGINT}, 130);
    EXPECT_TRUE(Printed(lines, "MainFrm Destroy End")) << "the navigator's own shutdown is printed";
}

// A second Ctrl-C while the first one's shutdown goes on ends the navigator at once; the script
// still ends its helpers and removes its folder.
TEST_F(DemoScriptTest, ASecondCtrlCEndsAtOnceAndStillCleansUp)
{
    StartDemo();
    Interrupt({SIGINT, SIGINT}, 130);
}

// A navigator that does not end on SIGTERM (here a stand-in that ignores it, in a build folder of
// the tree's tools and data) is killed after the script's bounded wait, then the clean-up runs.
TEST_F(DemoScriptTest, ANavigatorThatDoesNotEndIsKilledAfterABoundedWait)
{
    namespace fs = std::filesystem;
    TempDir build;
    const fs::path tree = NAV_BINARY_DIR;
    fs::create_directories(build / "bin");
    for (const auto& entry : fs::directory_iterator(tree / "bin"))
        if (entry.path().extension() == ".so")
            fs::create_symlink(entry.path(), build / "bin" / entry.path().filename());
    fs::create_symlink(tree / "Data", build / "Data");
    for (const char* tool : {"navpeer", "debug-console", "nmea-replay"}) {
        fs::create_directories(build / "tools" / tool);
        fs::create_symlink(tree / "tools" / tool / tool, build / "tools" / tool / tool);
    }
    // SIGTERM stays ignored across the exec.
    std::ofstream(build / "bin" / "PeLu") << "#!/bin/sh\ntrap '' TERM\necho '[GPS] port stand-in'\nexec sleep 3600\n";
    fs::permissions(build / "bin" / "PeLu", fs::perms::owner_all);
    StartDemo(build.str(), {"NAV_DEMO_STOP_SECONDS=2"});
    const std::vector<std::string> lines = Interrupt({SIGTERM}, 130);
    EXPECT_TRUE(Printed(lines, "[demo]       the navigator did not end; killed"));
}

} // namespace
