// The head unit's keys and the main menu, end to end through the real navigator: the menu key
// (-14) opens the main menu, its volume button opens the six steps and a step sets the wave-out
// volume, the map shortcut goes back to the map; the zoom keys and the zoom button change the map
// level (the scale label), the button's click plays its effect, and the exit key asks first.
#include "support/ChildProcess.h"
#include "support/DeviceTree.h"
#include "support/MapStartSettings.h"
#include "support/TempDir.h"
#include "window/RgbImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string kPeLu = std::string(NAV_BINARY_DIR) + "/bin/PeLu";
const std::string kNavpeer = std::string(NAV_BINARY_DIR) + "/tools/navpeer/navpeer";

constexpr int WM_KEYDOWN = 0x100, WM_LBUTTONDOWN = 0x201, WM_LBUTTONUP = 0x202;
// ui/MENU_MAIN.ui: the background, a large entry's face, the volume button, the second volume
// step, the map shortcut; ui/MapMenu.ui: the zoom-in button 4:5 and the scale label 4:7.
constexpr std::uint32_t kMenuBackground = 0x16222E, kEntryFace = 0x2E5C8A, kStepFace = 0xC8D0D8;
// ui/MENU_COMMON_CONTROL.ui: the message box's question icon.
constexpr std::uint32_t kQuestionIcon = 0x30A0E0;
constexpr POINT kVolumeButton{340, 428}, kStep2{358, 346}, kMapShortcut{210, 428}, kZoomIn{764, 286};
constexpr RECT kScaleLabel{736, 350, 792, 390};

class KeysAndMainMenuTest : public ::testing::Test {
protected:
    KeysAndMainMenuTest()
    {
        fs::create_directories(m_tmp / "run");
        m_env = {"NAV_RUNTIME_DIR=" + (m_tmp / "run").string(), "NAV_DISPLAY=headless", "NAV_AUDIO=null",
                 "NAV_DEBUG_STDERR=1"};
        StartOnTheMap(m_tree);
        m_navigator = std::make_unique<ChildProcess>(
            "/bin/sh",
            std::vector<std::string>{"-c", "exec \"$0\" --root \"$1\" --screenshots \"$2\" 2>&1", kPeLu, m_tree.Root(),
                                     (m_tmp / "shot").string()},
            m_env);
    }
    ~KeysAndMainMenuTest() override
    {
        Post(0x401, 122, 101); // end without asking
        m_navigator->Wait(20s);
    }
    // wParam goes as its bit pattern: the head unit's keys are negative.
    void Post(int message, long long wParam, long long lParam)
    {
        RunProgram(kNavpeer,
                   {"post", "--title", "PeLu", "--msg", std::to_string(message), "--wparam",
                    std::to_string(static_cast<unsigned long long>(wParam)), "--lparam", std::to_string(lParam)},
                   m_env);
    }
    void Key(int key)
    {
        Post(WM_KEYDOWN, key, 0);
        std::this_thread::sleep_for(400ms); // keys closer than 200 ms count as one held key
    }
    void Tap(POINT p)
    {
        Post(WM_LBUTTONDOWN, 1, (p.y << 16) | p.x);
        Post(WM_LBUTTONUP, 0, (p.y << 16) | p.x);
        std::this_thread::sleep_for(500ms);
    }
    RgbImage Screenshot()
    {
        m_navigator->Signal(SIGUSR1);
        RgbImage image;
        std::string error;
        if (const auto line = m_navigator->WaitForLine("screenshot: ", 10s))
            image.ReadPng(line->substr(12), &error);
        return image;
    }
    bool LogShows(const std::string& text, std::chrono::milliseconds timeout = 20s)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            const auto line = m_navigator->ReadLine(1s);
            if (line && line->find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    // Waits for the map screen after the start notice.
    void WaitForTheMap() { ASSERT_TRUE(LogShows("[GPS] port", 40s)) << "the start notice never closed"; }
    static bool ShowsMainMenu(const RgbImage& shot)
    {
        return !shot.empty() && shot.At(4, 300) == kMenuBackground && shot.At(100, 230) == kEntryFace;
    }
    static std::vector<std::uint32_t> Crop(const RgbImage& shot, const RECT& rc)
    {
        std::vector<std::uint32_t> out;
        for (int y = rc.top + 3; y < rc.bottom - 3; ++y)
            for (int x = rc.left + 3; x < rc.right - 3; ++x)
                out.push_back(shot.At(x, y));
        return out;
    }

    TempDir m_tmp;
    DeviceTree m_tree;
    std::vector<std::string> m_env;
    std::unique_ptr<ChildProcess> m_navigator;
};

TEST_F(KeysAndMainMenuTest, TheMenuKeyOpensTheMainMenuWhoseVolumeStepsSetTheVolume)
{
    WaitForTheMap();
    std::this_thread::sleep_for(1s);
    ASSERT_FALSE(ShowsMainMenu(Screenshot()));

    Key(-14);
    RgbImage menu;
    for (int i = 0; i < 10 && !ShowsMainMenu(menu); ++i) {
        std::this_thread::sleep_for(300ms);
        menu = Screenshot();
    }
    ASSERT_TRUE(ShowsMainMenu(menu)) << "MENU_MAIN after key -14";
    EXPECT_NE(menu.At(kStep2.x, kStep2.y), kStepFace) << "the volume popup starts closed";

    Tap(kVolumeButton);
    EXPECT_TRUE(LogShows("SetVolumeValue("));
    const RgbImage popup = Screenshot();
    EXPECT_EQ(popup.At(kStep2.x - 30, kStep2.y + 20), kStepFace) << "the six steps are shown";

    Tap(kStep2);
    EXPECT_TRUE(LogShows("SetVolume: VolumeType: 0, nvol: 2")) << "step 2 sets the wave-out volume";
    EXPECT_TRUE(LogShows("SetVolume() nRet : 0"));

    Tap(kMapShortcut);
    RgbImage map;
    for (int i = 0; i < 10 && (map.empty() || ShowsMainMenu(map)); ++i) {
        std::this_thread::sleep_for(300ms);
        map = Screenshot();
    }
    EXPECT_FALSE(ShowsMainMenu(map)) << "the map shortcut returns to the map";
}

TEST_F(KeysAndMainMenuTest, ZoomKeysAndTheZoomButtonChangeTheLevelAndTheExitKeyAsks)
{
    WaitForTheMap();
    std::this_thread::sleep_for(1s);
    const auto start = Crop(Screenshot(), kScaleLabel);

    Key(-1);
    std::this_thread::sleep_for(500ms);
    const auto closer = Crop(Screenshot(), kScaleLabel);
    EXPECT_NE(closer, start) << "key -1 zooms in: another scale label";
    Key(-2);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(Crop(Screenshot(), kScaleLabel), start) << "key -2 zooms back out";

    Tap(kZoomIn);
    EXPECT_TRUE(LogShows("{Voice} 효과음: 227")) << "the zoom button's click";
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(Crop(Screenshot(), kScaleLabel), closer) << "the zoom-in button zooms in";

    // Key -3 runs the program's end with the question ("프로그램을 종료하시겠습니까?"): the question box
    // with its icon over the map; its negative button keeps the navigator running.
    Key(-3);
    RgbImage box;
    for (int i = 0; i < 10 && (box.empty() || box.At(200, 206) != kQuestionIcon); ++i) {
        std::this_thread::sleep_for(300ms);
        box = Screenshot();
    }
    EXPECT_EQ(box.At(200, 206), kQuestionIcon) << "key -3 asks before ending";
    Tap(POINT{480, 318});
    EXPECT_EQ(m_navigator->Wait(0ms), -1) << "the answer no keeps it running";
}

} // namespace
