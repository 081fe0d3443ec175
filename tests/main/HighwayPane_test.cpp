// The highway pane end to end: the real navigator, headless on a temporary device tree, drives in
// simulation onto the demo highway towards a goal on it. The pane lists the facilities ahead (the
// toll gate with its fee, the rest area) and moves its passing cursor as the car drives by them.
// Taps on the list's rows, posted by navpeer, make the voice stand-in say the rest area's stations.
#include "support/ChildProcess.h"
#include "support/DeviceTree.h"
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
// The name objects of the small list's four rows (MapMenu 1:24, 1:32, 1:40, 1:48), as lParam of a
// press at their middle.
constexpr long kRowPoints[4] = {(69 << 16) | 179, (97 << 16) | 99, (125 << 16) | 19, (125 << 16) | 339};

// From row 0 of the demo grid west of the first interchange to the highway east of the last one.
const std::string kHighwayDrive = "45696680,13503268,45708920,13500349";

TEST(HighwayPaneRun, TheListOfFacilitiesAheadAndAPassingTime)
{
    TempDir tmp;
    DeviceTree tree;
    fs::create_directories(tmp / "run");
    const std::vector<std::string> env = {"NAV_RUNTIME_DIR=" + (tmp / "run").string(), "NAV_DISPLAY=headless",
                                          "NAV_AUDIO=null", "NAV_DEBUG_STDERR=1"};
    ChildProcess navigator("/bin/sh",
                           {"-c", "exec \"$0\" --root \"$1\" --screenshots \"$2\" --drive \"$3\" --exit-after-drive 2>&1",
                            kPeLu, tree.Root(), (tmp / "shot").string(), kHighwayDrive},
                           env);
    ASSERT_TRUE(navigator.running());
    std::string log;
    bool listed = false;
    bool passed = false;
    bool ended = false;
    int shots = 0;
    int shown = 0;
    RgbImage list;
    RgbImage picture;
    bool restAreaSpoken = false;
    int taps = 0;
    int silent = 0;
    auto nextTap = std::chrono::steady_clock::now();
    const auto deadline = std::chrono::steady_clock::now() + 200s;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        const std::optional<std::string> line = navigator.ReadLine(1s);
        // Once the list's screenshot is in, rows are tapped in turn (a tap while something is
        // spoken is not heard) until the rest area's stations are said.
        if (!list.empty() && !restAreaSpoken && std::chrono::steady_clock::now() >= nextTap) {
            for (int message : {0x201, 0x202})
                RunProgram(kNavpeer,
                           {"post", "--title", "PeLu", "--msg", std::to_string(message), "--wparam",
                            std::to_string(message == 0x201 ? 1 : 0), "--lparam", std::to_string(kRowPoints[taps % 4])},
                           env);
            ++taps;
            nextTap = std::chrono::steady_clock::now() + 1500ms;
        }
        if (!line) {
            if (++silent >= 10)
                break;  // ten seconds without a line
            continue;
        }
        silent = 0;
        log += *line + "\n";
        if (!restAreaSpoken && line->find("{Voice} 음성안내: 이용 가능합니다.") != std::string::npos) {
            restAreaSpoken = true;
            navigator.Signal(SIGUSR1);  // the rest area's picture over the map
        }
        if (!listed && line->find("{RGPaneView} highway list:") != std::string::npos)
            listed = true;
        if (listed && shown < 3 && line->find("{RGDataViewer} 안내 상태") != std::string::npos && ++shown == 3)
            navigator.Signal(SIGUSR1);
        if (!passed && line->find("{RGPaneView} highway item") != std::string::npos)
            passed = true;
        if (const auto at = line->find("screenshot: "); at != std::string::npos) {
            std::string error;
            RgbImage& shot = list.empty() ? list : picture;
            if (shot.empty()) {
                EXPECT_TRUE(shot.ReadPng(line->substr(at + 12), &error)) << error;
            }
            if (const char* keep = std::getenv("NAV_KEEP_SHOT"); keep && shots++ == 0)
                fs::copy_file(line->substr(at + 12), keep, fs::copy_options::overwrite_existing);
        }
        ended = line->find("drive: the drive has ended") != std::string::npos;
    }
    EXPECT_EQ(navigator.Wait(20s), 0);
    EXPECT_TRUE(listed) << log;
    // Simulated driving moves the passing cursor but records no time.
    EXPECT_TRUE(passed) << "the passing cursor never moved";
    if (const char* keep = std::getenv("NAV_KEEP_LOG"))
        std::ofstream(keep) << log;
    EXPECT_FALSE(list.empty()) << "no screenshot of the highway pane";
    // The rest area's brands, one prompt each, then the closing prompt (its picture shows over the
    // map).
    EXPECT_TRUE(restAreaSpoken) << taps << " taps";
    // The picture (Korea6.gsa: sky over a white building) stretched over MapMenu 22:1
    // (400,48-798,430), until the next press.
    ASSERT_FALSE(picture.empty()) << "no screenshot after the rest area was spoken";
    const auto near = [](std::uint32_t rgb, int r, int g, int b) {
        return std::abs(int((rgb >> 16) & 0xFF) - r) < 24 && std::abs(int((rgb >> 8) & 0xFF) - g) < 24 &&
               std::abs(int(rgb & 0xFF) - b) < 24;
    };
    EXPECT_TRUE(near(picture.At(420, 70), 150, 200, 240)) << std::hex << picture.At(420, 70);
    EXPECT_TRUE(near(picture.At(600, 300), 235, 235, 235)) << std::hex << picture.At(600, 300);
    EXPECT_NE(log.find("주유소\n"), std::string::npos);
    EXPECT_NE(log.find("{Voice} 음성안내: OilBank충전소\n"), std::string::npos);
}

}  // namespace
