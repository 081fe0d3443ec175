// The head unit's keys and the main menu, end to end through the real navigator: the menu key
// (-14) opens the main menu, its volume button opens the six steps and a step sets the wave-out
// volume, the map shortcut goes back to the map; the zoom keys and the zoom button change the map
// level (the scale label), the button's click plays its effect, and the exit key asks first.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using navrun::NavigatorRun;

constexpr int WM_KEYDOWN = 0x100;
// ui/MENU_MAIN.ui: the background, a large entry's face, the volume button, the second volume
// step, the map shortcut; ui/MapMenu.ui: the zoom-in button 4:5 and the scale label 4:7.
constexpr std::uint32_t kMenuBackground = 0x16222E, kEntryFace = 0x1E5C9E, kStepFace = 0xDDE4EC;
// ui/MENU_COMMON_CONTROL.ui: the message box's question icon (the ring of its "help" mark, left of the "?").
constexpr std::uint32_t kQuestionIcon = 0x30A0E0;
constexpr POINT kVolumeButton{340, 428}, kStep2{358, 346}, kMapShortcut{210, 428}, kZoomIn{764, 262};
constexpr RECT kScaleLabel{736, 350, 792, 390};

class KeysAndMainMenuTest : public NavigatorRun {
protected:
    KeysAndMainMenuTest()
    {
        StartOnTheMap(m_tree);
        m_navigator = Start();
    }
    ~KeysAndMainMenuTest() override { Exit(*m_navigator); } // the exit command ends it without asking
    // A key press or a tap. The next one is posted 400 ms later at the soonest: keys closer than
    // 200 ms count as one held key, a press within 300 ms of the one before is not taken. (This
    // spaces the input as a driver's hand would; the screen's answer is awaited by ScreenshotWhen.)
    void Key(int key)
    {
        std::this_thread::sleep_until(m_nextKey);
        Post(WM_KEYDOWN, key, 0);
        m_nextKey = std::chrono::steady_clock::now() + 400ms;
    }
    void Tap(POINT p)
    {
        std::this_thread::sleep_until(m_nextKey);
        NavigatorRun::Tap(p.x, p.y);
        m_nextKey = std::chrono::steady_clock::now() + 400ms;
    }
    // The screenshot and the log of the navigator the test runs.
    RgbImage Screenshot() { return navrun::Screenshot(*m_navigator); }
    template <class Shows>
    RgbImage ScreenshotWhen(Shows shows) { return navrun::ScreenshotWhen(*m_navigator, shows); }
    bool LogShows(const std::string& text, std::chrono::milliseconds timeout = 60s)
    {
        return navrun::LogShows(*m_navigator, text, timeout);
    }
    // Waits for the map screen after the start notice.
    void WaitForTheMap() { ASSERT_TRUE(LogShows("[GPS] port", 40s)) << "the start notice never closed"; }
    static bool ShowsMainMenu(const RgbImage& shot)
    {
        const std::uint32_t entry = shot.empty() ? 0 : shot.At(100, 230);
        return !shot.empty() && shot.At(4, 300) == kMenuBackground &&
               navrun::Near(entry, (kEntryFace >> 16) & 0xFF, (kEntryFace >> 8) & 0xFF, kEntryFace & 0xFF);
    }
    static std::vector<std::uint32_t> Crop(const RgbImage& shot, const RECT& rc)
    {
        std::vector<std::uint32_t> out;
        for (int y = rc.top + 3; y < rc.bottom - 3; ++y)
            for (int x = rc.left + 3; x < rc.right - 3; ++x)
                out.push_back(shot.At(x, y));
        return out;
    }

    std::unique_ptr<ChildProcess> m_navigator;
    std::chrono::steady_clock::time_point m_nextKey;
};

TEST_F(KeysAndMainMenuTest, TheMenuKeyOpensTheMainMenuWhoseVolumeStepsSetTheVolume)
{
    WaitForTheMap();
    // The map screen as the start notice leaves it: the demo map around the car, the map buttons
    // and the bottom bar.
    const RgbImage start = ScreenshotWhen(navrun::MatchesReference("map-screen"));
    EXPECT_EQ(navrun::CompareWithReference(start, "map-screen", 0, 0, 800, 480), "");
    ASSERT_FALSE(ShowsMainMenu(Screenshot()));

    Key(-14);
    const RgbImage menu = ScreenshotWhen(ShowsMainMenu);
    ASSERT_TRUE(ShowsMainMenu(menu)) << "MENU_MAIN after key -14";
    EXPECT_NE(menu.At(kStep2.x, kStep2.y), kStepFace) << "the volume popup starts closed";
    EXPECT_EQ(navrun::CompareWithReference(menu, "main-menu", 0, 0, 800, 480), "");

    Tap(kVolumeButton);
    EXPECT_TRUE(LogShows("SetVolumeValue("));
    const RgbImage popup = ScreenshotWhen([](const RgbImage& s) { return s.At(kStep2.x - 30, kStep2.y + 20) == kStepFace; });
    EXPECT_EQ(popup.At(kStep2.x - 30, kStep2.y + 20), kStepFace) << "the six steps are shown";
    EXPECT_EQ(navrun::CompareWithReference(popup, "volume-popup", 140, 300, 660, 392), "");

    Tap(kStep2);
    EXPECT_TRUE(LogShows("SetVolume: VolumeType: 0, nvol: 2")) << "step 2 sets the wave-out volume";
    EXPECT_TRUE(LogShows("SetVolume() nRet : 0"));

    Tap(kMapShortcut);
    const RgbImage map = ScreenshotWhen([](const RgbImage& s) { return !ShowsMainMenu(s); });
    EXPECT_FALSE(map.empty() || ShowsMainMenu(map)) << "the map shortcut returns to the map";
    // The map screen's bottom bar (its buttons let the bar's ground show through them).
    EXPECT_EQ(navrun::CompareWithReference(map, "map-bottom-bar", 0, 432, 800, 480), "");
}

TEST_F(KeysAndMainMenuTest, ZoomKeysAndTheZoomButtonChangeTheLevelAndTheExitKeyAsks)
{
    WaitForTheMap();
    const auto start = Crop(ScreenshotWhen(navrun::ShowsTheMap), kScaleLabel);

    Key(-1);
    const auto closer = Crop(ScreenshotWhen([&](const RgbImage& s) { return Crop(s, kScaleLabel) != start; }), kScaleLabel);
    EXPECT_NE(closer, start) << "key -1 zooms in: another scale label";
    Key(-2);
    EXPECT_EQ(Crop(ScreenshotWhen([&](const RgbImage& s) { return Crop(s, kScaleLabel) == start; }), kScaleLabel), start)
        << "key -2 zooms back out";

    Tap(kZoomIn);
    EXPECT_TRUE(LogShows("{Voice} 효과음: 227")) << "the zoom button's click";
    EXPECT_EQ(Crop(ScreenshotWhen([&](const RgbImage& s) { return Crop(s, kScaleLabel) == closer; }), kScaleLabel), closer)
        << "the zoom-in button zooms in";

    // Key -3 runs the program's end with the question ("프로그램을 종료하시겠습니까?"): the question box
    // with its icon over the map; its negative button keeps the navigator running.
    Key(-3);
    const RgbImage box = ScreenshotWhen([](const RgbImage& s) { return s.At(187, 206) == kQuestionIcon; });
    EXPECT_EQ(box.At(187, 206), kQuestionIcon) << "key -3 asks before ending";
    EXPECT_EQ(navrun::CompareWithReference(box, "message-box", 160, 120, 640, 360), "");
    Tap(POINT{480, 318});
    EXPECT_NE(ScreenshotWhen([](const RgbImage& s) { return s.At(187, 206) != kQuestionIcon; }).At(187, 206), kQuestionIcon)
        << "the answer closes the box";
    EXPECT_EQ(m_navigator->Wait(0ms), -1) << "the answer no keeps it running";
}

} // namespace
