// The highway pane end to end: the real navigator, headless on a temporary device tree with the
// large highway list chosen, drives in simulation from the end of the 마포IC ramp onto the demo
// highway. The pane lists the facilities ahead (the interchange, the toll gate, the rest area),
// moves its passing cursor past the interchange and draws the page with the passed entry.
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "support/ChildProcess.h"
#include "support/DeviceTree.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"
#include "window/RgbImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string kPeLu = std::string(NAV_BINARY_DIR) + "/bin/PeLu";
const std::string kNavpeer = std::string(NAV_BINARY_DIR) + "/tools/navpeer/navpeer";

// From the 마포IC ramp, 200 m before it meets the highway, to the highway east of the last
// interchange: the interchange is passed within seconds, the toll gate and the rest area stay ahead.
const std::string kHighwayDrive = "45697904,13501485,45708920,13500349";

// The settings with the large highway list (the Misc word the pane's list-view toggle saves).
void ChooseLargeList(const DeviceTree& tree)
{
    constexpr DWORD kMiscLargeHighway = 40;
    ProgramFolderScope scope(tree.Program());
    CProfile profile;
    profile.Init();
    ProfileDefaults(profile);
    profile.SetU32(PS_MISC, kMiscLargeHighway, 1);
    ProfileSave(profile, PROFILE_SAVE_ALL);
}

[[maybe_unused]] int Count(const RgbImage& image, int x0, int y0, int x1, int y1, std::uint32_t colour)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += image.At(x, y) == colour;
    return n;
}

TEST(HighwayPaneRun, TheListOfFacilitiesAheadAndAPassingTime)
{
    TempDir tmp;
    DeviceTree tree;
    ChooseLargeList(tree);
    fs::create_directories(tmp / "run");
    const std::vector<std::string> env = {"NAV_RUNTIME_DIR=" + (tmp / "run").string(), "NAV_DISPLAY=headless",
                                          "NAV_AUDIO=null", "NAV_DEBUG_STDERR=1"};
    ChildProcess navigator("/bin/sh",
                           {"-c", "exec \"$0\" --root \"$1\" --screenshots \"$2\" --drive \"$3\" 2>&1", kPeLu,
                            tree.Root(), (tmp / "shot").string(), kHighwayDrive},
                           env);
    ASSERT_TRUE(navigator.running());
    std::string log;
    bool listed = false;
    bool passed = false;
    bool paged = false;
    bool asked = false;
    RgbImage list;
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    bool ended = false;
    while (list.empty() && !ended && std::chrono::steady_clock::now() < deadline) {
        const std::optional<std::string> line = navigator.ReadLine(15s);
        if (!line)
            break;
        log += *line + "\n";
        listed = listed || line->find("{RGPaneView} highway list: 3 items") != std::string::npos;
        passed = passed || line->find("{RGPaneView} highway item 0 passed (simulated)") != std::string::npos;
        // The page with the interchange passed: its picture is taken once the pane is shown and the
        // next guidance update has been drawn.
        paged = paged || line->find("{RGPaneView} highway page 0-7: 3 entries, 1 passed") != std::string::npos;
        if (paged && !asked && line->find("{RGDataViewer} 안내 상태 2") != std::string::npos) {
            asked = true;
            navigator.Signal(SIGUSR1);
        }
        ended = line->find("drive: the drive has ended") != std::string::npos;
        if (const auto at = line->find("screenshot: "); at != std::string::npos) {
            std::string error;
            EXPECT_TRUE(list.ReadPng(line->substr(at + 12), &error)) << error;
            if (const char* keep = std::getenv("NAV_KEEP_SHOT"))
                fs::copy_file(line->substr(at + 12), keep, fs::copy_options::overwrite_existing);
        }
    }
    // Done: the program ends through its exit command.
    EXPECT_EQ(RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "122", "--lparam", "301"}, env)
                  .exitCode,
              0);
    EXPECT_EQ(navigator.Wait(20s), 301 & 0xFF);
    if (const char* keep = std::getenv("NAV_KEEP_LOG"))
        std::ofstream(keep) << log;
    EXPECT_TRUE(listed) << log;
    // Simulated driving moves the passing cursor but records no time.
    EXPECT_TRUE(passed) << "the passing cursor never moved";
    EXPECT_TRUE(paged) << log;
    ASSERT_FALSE(list.empty()) << "no screenshot of the highway pane";
}

}  // namespace
