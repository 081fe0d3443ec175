// The turn panel end to end: the real navigator, headless on a temporary device tree, drives a
// demo route in simulation. Near the left turn the panel switches to turn mode: the debug log
// shows the big turn image loaded, and a screenshot taken then shows the left-turn arrow and the
// distance digits in the panel. The drive starts once the start notice and the quick-start panel
// have closed, so the map screen is what the screenshot shows.
#include "support/ChildProcess.h"
#include "support/DeviceTree.h"
#include "support/TempDir.h"
#include "window/RgbImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string kPeLu = std::string(NAV_BINARY_DIR) + "/bin/PeLu";

// Pixels of the colour inside the rectangle.
int Count(const RgbImage& image, int x0, int y0, int x1, int y1, std::uint32_t colour)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += image.At(x, y) == colour;
    return n;
}

TEST(TurnPanelRun, TurnModeShowsTheTurnImageAndTheDistance)
{
    TempDir tmp;
    DeviceTree tree;
    fs::create_directories(tmp / "run");
    const std::vector<std::string> env = {"NAV_RUNTIME_DIR=" + (tmp / "run").string(), "NAV_DISPLAY=headless",
                                          "NAV_AUDIO=null", "NAV_DEBUG_STDERR=1"};
    // About 650 m east, a left turn, about 450 m north to the goal.
    ChildProcess navigator("/bin/sh",
                           {"-c", "exec \"$0\" --root \"$1\" --screenshots \"$2\" --drive \"$3\" --exit-after-drive 2>&1",
                            kPeLu, tree.Root(), (tmp / "shot").string(), "45697537,13509106,45700352,13510566"},
                           env);
    ASSERT_TRUE(navigator.running());
    bool turnImage = false, ended = false;
    RgbImage shot;
    std::vector<std::string> updates;
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        const std::optional<std::string> line = navigator.ReadLine(10s);
        if (!line)
            break;
        if (line->find("{RGDataViewer} 안내 상태") != std::string::npos)
            updates.push_back(*line);
        if (!turnImage && line->find("{RGDataViewer} SetMugTurnIcon : r6") != std::string::npos) {
            turnImage = true;
            navigator.Signal(SIGUSR1);
        }
        if (const auto at = line->find("screenshot: "); at != std::string::npos && shot.empty()) {
            std::string error;
            EXPECT_TRUE(shot.ReadPng(line->substr(at + 12), &error)) << error;
        }
        ended = line->find("drive: the drive has ended") != std::string::npos;
    }
    ASSERT_TRUE(turnImage) << "the left turn's image was never loaded";
    ASSERT_FALSE(shot.empty()) << "no screenshot";
    EXPECT_GE(updates.size(), 5u);
    EXPECT_TRUE(std::any_of(updates.begin(), updates.end(), [](const std::string& l) {
        return l.find("안내 상태 1, 다음 안내 6 ") != std::string::npos;
    })) << "no update in turn mode before the left turn";
    EXPECT_EQ(navigator.Wait(15s), 0);
    // The turn-mode background, the white arrow over it and white digits below it.
    constexpr std::uint32_t kPanel = 0x16324E, kWhite = 0xFFFFFF;
    EXPECT_GT(Count(shot, 4, 52, 206, 286, kPanel), 5000);
    const int arrowLeft = Count(shot, 25, 58, 105, 188, kWhite), arrowRight = Count(shot, 105, 58, 185, 188, kWhite);
    EXPECT_GT(arrowLeft, 400) << "the arrow's head points left";
    EXPECT_GT(arrowLeft, arrowRight);
    EXPECT_GT(Count(shot, 20, 200, 150, 240, kWhite), 60) << "the distance digits";
}

} // namespace
