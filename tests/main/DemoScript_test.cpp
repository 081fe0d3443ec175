// scripts/demo ended by Ctrl-C: the navigator ends through its own shutdown (its last lines are
// printed through the debug console), every program the script started is gone and its temporary
// folder removed, well within the time a user waits; so also on a second Ctrl-C and with a
// navigator that does not end, which is killed after a bounded wait. The demo's program folder holds
// what the build's holds. On the demo device the traffic entries of the main menu, the hubs and the
// shortcut panel are live and open their screens.
#include "support/BuildPaths.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "window/RgbImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <thread>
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
    // The program folder is laid out as the build's: every file beside the executable (the
    // engines, the program's own bitmaps of the lane strip and the junction view, the category
    // table) is there.
    const std::filesystem::path program = std::filesystem::path(folders[0]) / "root" / "Quorvanel_PeLu";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(NAV_BINARY_DIR) / "bin")) {
        const std::filesystem::path name = std::filesystem::relative(entry.path(), std::filesystem::path(NAV_BINARY_DIR) / "bin");
        if (entry.is_regular_file() && name != "PeLu") {
            EXPECT_TRUE(std::filesystem::exists(program / name)) << name << " in the demo's program folder";
        }
    }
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

// The demo device receives traffic information: from the main menu, the hubs' tab column and the
// shortcut panel the traffic entries are live and open their screens while the demo drives.
class DemoTrafficTest : public DemoScriptTest {
protected:
    // Reads the demo's output up to a line holding text; false when none came within the time.
    bool Shows(const std::string& text, std::chrono::seconds timeout = 60s)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end)
            if (const auto line = m_demo->ReadLine(1s)) {
                m_driveEnded = m_driveEnded || line->find("drive: the drive has ended") != std::string::npos;
                if (line->find(text) != std::string::npos)
                    return true;
            }
        return false;
    }
    // navpeer with these arguments, talking to the demo's navigator.
    std::string Peer(const std::vector<std::string>& args)
    {
        return RunProgram(std::string(NAV_BINARY_DIR) + "/tools/navpeer/navpeer", args, {"NAV_RUNTIME_DIR=" + m_run},
                          90s)
            .out;
    }
    // A tap at a hand's pace (the frame takes no press within 300 ms of the one before), again
    // until the demo's output shows the line the tap leads to.
    bool TapFor(int x, int y, const std::string& text)
    {
        for (int t = 0; t < 3; ++t) {
            std::this_thread::sleep_for(350ms); // a hand's pace, not a wait for the program
            EXPECT_EQ(Peer({"tap", std::to_string(x), std::to_string(y)}), "tapped\n");
            if (Shows(text, 15s))
                return true;
        }
        return false;
    }
    // A picture of the navigator's screen taken now: SIGUSR1 to it, which writes the next of the
    // demo's numbered pictures (TMPDIR/navdemo-map<n>.png; the demo takes one every ten seconds
    // too), read once it is whole.
    RgbImage Picture()
    {
        const auto last = [&] {
            int n = 0;
            for (const auto& entry : std::filesystem::directory_iterator(m_tmp.path())) {
                const std::string name = entry.path().filename().string();
                if (name.rfind("navdemo-map", 0) == 0)
                    n = std::max(n, std::atoi(name.c_str() + 11));
            }
            return n;
        };
        const int before = last();
        for (const std::string& p : ProcessesUsing(m_tmp.str()))
            if (p.find("/bin/PeLu") != std::string::npos)
                kill(std::stoi(p), SIGUSR1);
        RgbImage image;
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < end) {
            if (const int n = last(); n > before) {
                std::string error;
                if (image.ReadPng((m_tmp / ("navdemo-map" + std::to_string(n) + ".png")).string(), &error))
                    return image;
            }
            std::this_thread::sleep_for(100ms); // polls for the picture's file
        }
        return image;
    }
    std::string m_run;
    bool m_driveEnded = false; // the demo's drive has ended (its simulation panel gone)
};

TEST_F(DemoTrafficTest, TheTrafficEntriesOfTheMenusAndTheShortcutPanelOpenTheirScreens)
{
    StartDemo();
    const std::vector<std::string> folders = DemoFolders(m_tmp.path());
    ASSERT_EQ(folders.size(), 1u);
    m_run = folders[0] + "/run";

    // The user's path, step by step; the demo is ended however far it went.
    const auto path = [&]() -> std::string {
        // The menu key opens the main menu; its traffic entry (ui/MENU_MAIN.ui 1:2) the traffic hub.
        EXPECT_EQ(Peer({"post", "--title", "PeLu", "--msg", "256", "--wparam",
                        std::to_string(static_cast<unsigned long long>(-14LL)), "--lparam", "0"}),
                  "posted\n");
        if (!Shows("{Menu} drawn 0"))
            return "the main menu";
        if (!TapFor(498, 160, "{Menu} enter 27 MENUID_TRAFFIC_MAIN") || !Shows("{Menu} drawn 27"))
            return "the main menu's traffic entry";
        // The hub with its traffic tab marked (3:2, the marked tab's face).
        const RgbImage hub = Picture();
        long marked = 0;
        for (int y = 215; !hub.empty() && y < 283; ++y)
            for (int x = 3; x < 157; ++x)
                marked += hub.At(x, y) == 0x1C7A52;
        if (marked < 5000)
            return "the traffic hub's marked tab (" + std::to_string(marked) + " pixels of its face in " +
                   (hub.empty() ? "no picture" : "the picture") + ")";
        // The tab column: the search hub, then its traffic tab (3:6, below the route tab there).
        if (!TapFor(80, 91, "{Menu} enter 1 MENUID_SEARCH_MAIN") || !Shows("{Menu} drawn 1"))
            return "the search tab";
        if (!TapFor(80, 355, "{Menu} enter 27 MENUID_TRAFFIC_MAIN") || !Shows("{Menu} drawn 27"))
            return "the search hub's traffic tab";
        // Back on the map (the hub's map button, 0:1), the bottom bar's map button (9:4) brings up
        // the shortcut bar, its opener (14:34) the panel; its traffic page (14:17) offers the
        // regions' traffic, and the first (14:19, 서울) opens its summary at the first tap: the
        // demo's settings keep the panel in use mode.
        if (!TapFor(728, 28, "{Menu} leave 0"))
            return "the hub's map button";
        // The demo's drive stopped (the simulation panel's stop, 10:1), unless it has ended.
        if (!m_driveEnded && !TapFor(90, 456, "drive: the drive has ended"))
            return "the drive's stop";
        if (!TapFor(202, 456, "{MapMenu} click (9, 4)") || !TapFor(158, 410, "{MapMenu} click (14, 34)"))
            return "the shortcut panel";
        if (!TapFor(518, 82, "{MapMenu} click (14, 17)"))
            return "the panel's traffic page";
        if (!TapFor(360, 134, "{Menu} enter 29 MENUID_TPEG_SUM"))
            return "the traffic page's first command";
        return "";
    };
    EXPECT_EQ(path(), "") << "the path failed at this step";
    Interrupt({SIGINT}, 130);
}

} // namespace
