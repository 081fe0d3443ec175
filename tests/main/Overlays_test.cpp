// The overlays of the map screen end to end: the real navigator, headless on a temporary device
// tree in traffic mode 2 with the overview mini-map on. After a route is planned the screenshot
// shows the mini-map with the country's outline, the car's crosshair and the route's marks; once
// another program asks for the traffic messages the ticker runs with the stand-in's messages; the
// traffic buttons, tapped with navpeer's pointer posts, colour the roads by the traffic of the
// calendar's time; the shortcut bar, opened and edited the same way, runs a command and shows the
// added one again after a restart; and the dragged clock is in its new place after a restart (the
// settings file's bytes checked).
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "support/NavigatorRun.h"
#include "support/ProgramFolderScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using navrun::NavigatorRun;
using navrun::Screenshot;

constexpr RECT kMiniMap{8, 280, 144, 416}; // MapMenu 16:5 as the scene places it
constexpr RECT kTickerText{464, 372, 660, 404}; // 24:4, the ticker's text in its default style 2

// The navigator in traffic mode 2 with the traffic engine receiving every two seconds.
class OverlaysRun : public NavigatorRun {
protected:
    OverlaysRun()
    {
        m_env.push_back("NAV_TPEG_INTERVAL=2");
        std::ofstream(m_tree.Program("registry.txt"))
            << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
        // The map first, the mini-map showing the country and the ticker on; the traffic layer off
        // (the map's traffic buttons switch it on).
        ProgramFolderScope scope(m_tree.Program());
        CProfile profile;
        profile.Init();
        ProfileDefaults(profile);
        profile.Byte(PS_FUNCTION, 0) = 0;
        profile.Byte(PS_SCREEN, 57) = 2;
        profile.Byte(PS_SCREEN, SCREEN_TRAFFIC_ON_MAP) = 0;
        profile.Byte(PS_SCREEN, 65) = 1;
        ProfileSave(profile, PROFILE_SAVE_ALL);
    }
    // A press within 300 ms of the one before is not taken: taps keep the pace of a hand.
    void PacedTap(int x, int y)
    {
        HandPace();
        Tap(x, y);
    }
    // The screen as soon as it shows what is asked (pictures are taken beside the message queue).
    template <class Wanted>
    static RgbImage Shows(ChildProcess& navigator, Wanted&& wanted)
    {
        return navrun::ScreenshotWhen(navigator, wanted);
    }
    static long Count(const RgbImage& image, const RECT& r, bool (*match)(std::uint32_t))
    {
        long n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += match(image.At(x, y));
        return n;
    }
};

TEST_F(OverlaysRun, MiniMapWithTheRouteTickerWithTheMessagesAndTheTrafficLayer)
{
    auto listener = Listen();
    auto navigator = Start({"--route", "45697537,13509106,45701576,13512500"});
    ASSERT_TRUE(navrun::WaitForBroadcast(*listener, 1015, 40s)) << "the start notice never closed";
    ASSERT_TRUE(navrun::LogShows(*navigator, "RouteSelect type 1")) << "the route";
    // Another program asks for the traffic messages (CMD_REFRESH_RTM, remembering a failure), again
    // until the traffic engine has received some since the notice closed.
    int messages = 0;
    for (const auto until = std::chrono::steady_clock::now() + 60s; messages <= 0 && std::chrono::steady_clock::now() < until;) {
        Post(0x401, 150, 1);
        const std::string fetched = navrun::LogLine(*navigator, "GetRefreshRtmData(", 60s);
        ASSERT_FALSE(fetched.empty()) << "the messages fetched";
        messages = std::atoi(fetched.c_str() + fetched.find('(') + 1);
        if (messages <= 0)
            std::this_thread::sleep_for(1s); // polls the traffic engine for its first reception
    }
    ASSERT_GT(messages, 0) << "the traffic engine never received a message";
    const auto yellowText = [](std::uint32_t c) { return (c >> 16) > 200 && (c >> 8 & 0xFF) > 200 && (c & 0xFF) < 80; };
    const RgbImage first = Shows(*navigator, [&](const RgbImage& i) { return Count(i, kTickerText, yellowText) > 50; });
    ASSERT_FALSE(first.empty());
    const PixelRect ticker{kTickerText.left, kTickerText.top, kTickerText.right, kTickerText.bottom};
    const RgbImage later = Shows(*navigator, [&](const RgbImage& i) { return first.DifferencesInside(i, ticker) > 20; });
    ASSERT_FALSE(later.empty());

    // The mini-map: its translucent ground, the country's outline, the car's crosshair, and the
    // route's goal mark.
    EXPECT_GT(Count(first, kMiniMap, [](std::uint32_t c) { return c == 0x97B4C7; }), 5000) << "ground";
    EXPECT_GT(Count(first, kMiniMap, [](std::uint32_t c) { return c == 0xE6ECF0; }), 2000) << "outline";
    EXPECT_GT(Count(first, kMiniMap, [](std::uint32_t c) { return c == 0xFFFF33; }), 100) << "crosshair";
    EXPECT_GE(Count(first, kMiniMap, [](std::uint32_t c) { return (c >> 16) < 16 && (c & 0xFF) > 240; }), 4)
        << "the route's marks";
    // The ticker: yellow text of the traffic messages, moving on between the two pictures.
    EXPECT_GT(Count(first, kTickerText, yellowText), 50) << "the ticker's text";
    EXPECT_GT(first.DifferencesInside(later, ticker), 20) << "the ticker runs";

    // The traffic layer, off in the settings: the roads plain. The user opens the traffic buttons
    // (4:38, where 4:33 closes them again) and taps the time machine (4:36): the calendar opens
    // on the live time, which with the setting off keeps the layer off; its apply (21:9) shows the
    // traffic of the calendar's time, roads in the colours of their traffic. The time machine
    // tapped again closes the calendar and the layer.
    const RECT map{150, 0, 700, 360};
    const auto green = [](std::uint32_t c) { return (c >> 8 & 0xFF) > 180 && (c >> 16) < 80 && (c & 0xFF) < 80; };
    const auto calendarGround = [](std::uint32_t c) { return c == 0x8FA3B8; };
    constexpr RECT kCalendar{304, 4, 668, 100};
    const long plain = Count(first, map, green); // the start flag's green alone
    EXPECT_LT(plain, 1000) << "the layer off";
    // The time machine's button is tapped once the buttons' tap has been taken (the frame takes no
    // press within 300 ms of the one it took before, however late it took that one).
    ASSERT_FALSE(TapForLine(*navigator, 36, 88, "{MapMenu} click (4, 38)").empty()); // 4:38
    PacedTap(36, 238); // 4:36
    const RgbImage calendar =
        Shows(*navigator, [&](const RgbImage& i) { return Count(i, kCalendar, calendarGround) > 3000; });
    ASSERT_GT(Count(calendar, kCalendar, calendarGround), 3000) << "the time machine's calendar";
    EXPECT_LT(Count(calendar, map, green), 1000) << "the live time with the setting off: the layer stays off";
    PacedTap(516, 76); // 21:9
    const RgbImage coloured =
        Shows(*navigator, [&](const RgbImage& i) { return Count(i, map, green) > plain + 3000; });
    EXPECT_GT(Count(coloured, map, green), plain + 3000) << "free-flowing roads in green";
    PacedTap(36, 238); // 4:36
    const RgbImage closed =
        Shows(*navigator, [&](const RgbImage& i) { return Count(i, kCalendar, calendarGround) == 0; });
    EXPECT_EQ(Count(closed, kCalendar, calendarGround), 0) << "the calendar closed";
    EXPECT_LT(Count(closed, map, green), 1000) << "and the layer with it";

    // New camera data received (CMD_RECEIVE_CAM_DATA_COMPLETE from the receiver's program): the
    // map's update button (4:41) shows; tapped, it asks before updating, in the question box over
    // the map, whose negative answer closes it.
    const PixelRect updateButton{488, 168, 546, 216};
    Post(0x401, 143, 0);
    const RgbImage offered = Shows(*navigator, [&](const RgbImage& i) { return closed.DifferencesInside(i, updateButton) > 500; });
    ASSERT_GT(closed.DifferencesInside(offered, updateButton), 500) << "the update button";
    ASSERT_FALSE(TapForLine(*navigator, 517, 192, "{MapMenu} click (4, 41)").empty());
    constexpr RECT kBox{160, 120, 640, 360};
    const auto questionIcon = [](std::uint32_t c) { return c == 0x30A0E0; };
    const RgbImage question = Shows(*navigator, [&](const RgbImage& i) {
        return Count(i, kBox, questionIcon) > 50 && navrun::CompareWithReference(i, "camera-data-question", 160, 120, 640, 360, false).empty();
    });
    EXPECT_EQ(navrun::CompareWithReference(question, "camera-data-question", 160, 120, 640, 360), "");
    PacedTap(480, 318);
    const RgbImage answered = Shows(*navigator, [&](const RgbImage& i) { return Count(i, kBox, questionIcon) == 0; });
    EXPECT_EQ(Count(answered, kBox, questionIcon), 0) << "the answer closes the box";
    Exit(*navigator);
}

// The clock dragged with the pointer lands clamped at its new place, which the settings keep
// (Screen bytes 0 and 4) and the next start shows.
TEST_F(OverlaysRun, DraggedClockIsInPlaceAfterARestart)
{
    auto listener = Listen();
    auto replay = Replay(navrun::StandingLog(300));
    auto navigator = Start();
    ASSERT_TRUE(navrun::WaitForBroadcast(*listener, 1015, 40s)) << "the start notice never closed";
    // Fixes with the time: the clock shows.
    const auto clockGround = [](std::uint32_t c) { return c == 0x18222E; };
    const RgbImage before =
        Shows(*navigator, [&](const RgbImage& i) { return Count(i, RECT{369, 4, 525, 46}, clockGround) > 500; });
    ASSERT_FALSE(before.empty());
    ASSERT_GT(Count(before, RECT{369, 4, 525, 46}, clockGround), 500) << "the clock at the settings' place";

    // The shortcut bar as a user works it: the bottom bar's map button (9:4) brings the bar up, its
    // opener (14:34) the panel, in edit mode (the settings' mode byte 0). The first of the nine
    // stored commands is tapped off the bar, the racing map (1007: the third button, 14:21, of page
    // 3, tab 14:18) added at its end, the mode switched to use (14:14) and the new last bar button
    // (14:11) run: the overview mini-map goes, and the bar closes and keeps its arrangement.
    const auto miniMapGround = [](std::uint32_t c) { return c == 0x97B4C7; };
    const auto panelGround = [](std::uint32_t c) { return c == 0x16324E; };
    constexpr RECT kPanel{304, 52, 732, 320};
    EXPECT_GT(Count(before, kMiniMap, miniMapGround), 5000) << "the mini-map before";
    PacedTap(202, 456); // 9:4
    ASSERT_TRUE(navrun::WaitForBroadcast(*listener, 1043, 60s)) << "the bar opened (its notice to the other programs)";
    PacedTap(158, 410); // 14:34
    const RgbImage panel =
        Shows(*navigator, [&](const RgbImage& i) { return Count(i, kPanel, panelGround) > 12000; });
    EXPECT_GT(Count(panel, kPanel, panelGround), 12000) << "the panel's ground";
    EXPECT_GT(Count(panel, kPanel, [](std::uint32_t c) { return c == 0x2663A6; }), 20000)
        << "page 0's eleven commands on the panel's buttons (the popup buttons' face)";
    EXPECT_EQ(navrun::CompareWithReference(panel, "shortcut-panel", 304, 52, 732, 320), "");
    // The photo browser's button by the name the search hub gives it (포토내비), not its class's.
    EXPECT_EQ(navrun::CompareWithReference(panel, "shortcut-panel-photo", 518, 214, 618, 262), "");
    EXPECT_EQ(navrun::CompareWithReference(panel, "shortcut-bar", 0, 432, 800, 480), "");
    // Each tap is taken before the next goes: the frame takes no press within 300 ms of the one
    // it took before, however late it took that one.
    const auto barTap = [&](int x, int y, int object) {
        return !TapForLine(*navigator, x, y, "{MapMenu} click (14, " + std::to_string(object) + ")").empty();
    };
    ASSERT_TRUE(barTap(80, 456, 3));   // 14:3, the first bar button: removed
    ASSERT_TRUE(barTap(602, 82, 18));  // 14:18, page 3
    ASSERT_TRUE(barTap(568, 134, 21)); // 14:21: 1007 added as the ninth
    constexpr PixelRect kNinth{682, 436, 758, 476}; // 14:11
    const RgbImage added =
        Shows(*navigator, [&](const RgbImage& i) { return i.DifferencesInside(panel, kNinth) > 100; });
    ASSERT_GT(added.DifferencesInside(panel, kNinth), 100) << "the ninth bar button shows the new command";
    ASSERT_TRUE(barTap(686, 82, 14));  // 14:14: use mode
    ASSERT_TRUE(barTap(720, 456, 11)); // 14:11: the racing map runs
    ASSERT_TRUE(navrun::WaitForBroadcast(*listener, 1043, 60s)) << "the bar closed";
    const RgbImage after = Shows(*navigator, [&](const RgbImage& i) { return Count(i, kPanel, panelGround) == 0; });
    EXPECT_EQ(Count(after, kPanel, panelGround), 0) << "the panel closed";
    EXPECT_EQ(Count(after, kMiniMap, miniMapGround), 0) << "the mini-map switched off by the shortcut";
    ASSERT_GT(Count(after, RECT{369, 4, 525, 46}, clockGround), 500) << "the clock back with the bar closed";

    // The clock's ground (17:0) stands at the settings' (367, 2), 160 x 46: pressed in its middle,
    // dragged far to the lower left, released.
    // The frame ignores a press within 300 ms of the one before (the racing map's tap), and the
    // drag goes as one gesture (a navpeer run) in ten steps of (-40, +20).
    HandPace();
    Drag(447, 25, 47, 225, 10); // the ground's left edge at -33: clamped to 0
    Exit(*navigator); // posted behind the drag's messages: the drag is taken first

    std::ifstream in(m_tree.UserData("Pelu_config2.bin"), std::ios::binary);
    const std::vector<char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(file.size(), 1824u);
    const auto u32 = [&file](std::size_t at) {
        return static_cast<std::int32_t>(static_cast<std::uint8_t>(file[at]) | static_cast<std::uint8_t>(file[at + 1]) << 8 |
                                         static_cast<std::uint8_t>(file[at + 2]) << 16 |
                                         static_cast<std::uint8_t>(file[at + 3]) << 24);
    };
    EXPECT_EQ(u32(36 + 0), 0) << "the clock's left edge, clamped onto the screen";
    EXPECT_EQ(u32(36 + 4), 202) << "its top, 200 pixels lower";
    // The bar: the list positions of commands 3, 6, 16, 1008, 1006, 39, 38, 1011 moved up one place,
    // the racing map's (22) last; the mode byte at use.
    const std::size_t misc = SectionOffset(PS_MISC);
    const std::int32_t bar[9] = {1, 7, 2, 4, 5, 23, 24, 19, 22};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(u32(misc + 4 + 4 * i), bar[i]) << "bar position " << i;
    EXPECT_EQ(file[misc + 68], 1) << "use mode";

    // Started again: the clock's ground is drawn at the kept place.
    auto again = Start();
    ASSERT_TRUE(navrun::WaitForBroadcast(*listener, 1015, 40s));
    const RgbImage shot =
        Shows(*again, [&](const RgbImage& i) { return Count(i, RECT{0, 190, 170, 260}, clockGround) > 500; });
    ASSERT_FALSE(shot.empty());
    // The ground's extent (its digits cover much of it) around its place, clear of the bars and
    // buttons that share its colour: the clock stands at (0, 202).
    int minX = 800, minY = 480, maxX = -1;
    for (int y = 120; y < 330; ++y)
        for (int x = 0; x < 400; ++x)
            if (clockGround(shot.At(x, y))) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
            }
    EXPECT_LE(minX, 2);
    EXPECT_NEAR(minY, 202, 2);
    EXPECT_NEAR(maxX, 158, 2);
    // The bar opened again shows the racing map as its ninth button, as it was added.
    PacedTap(202, 456);
    ASSERT_TRUE(navrun::WaitForBroadcast(*listener, 1043, 60s)) << "the bar opened after the restart";
    const RgbImage reopened =
        Shows(*again, [&](const RgbImage& i) { return i.DifferencesInside(added, kNinth) == 0; });
    EXPECT_EQ(reopened.DifferencesInside(added, kNinth), 0) << "the ninth bar button after the restart";
    Exit(*again);
}

} // namespace
