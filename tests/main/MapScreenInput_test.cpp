// What a user sees of the message box on the map screen, end to end: another program asks the
// navigator to end (CMD_EXIT_PROGRAM with lParam 0), the question box is drawn over the map with its
// two buttons and its question icon, the box's broadcasts and sounds go out, and a tap on the
// negative button closes it while the navigator runs on.
#include "support/BuildPaths.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"
#include "window/RgbImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using namespace navrun;

// The map is the first screen, so no start panel covers it after the start notice.
class MapScreenInputTest : public NavigatorRun {
protected:
    MapScreenInputTest() { StartOnTheMap(m_tree); }
};

TEST_F(MapScreenInputTest, ExitQuestionIsShownOverTheMapAndTheNegativeButtonClosesIt)
{
    auto listener = Listen();
    auto navigator = Start();
    ASSERT_TRUE(WaitForBroadcast(*listener, 1052)) << "the start-up never finished";
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port")) << "the start notice never closed";
    const RgbImage map = ScreenshotWhen(*navigator, ShowsTheMap);
    ASSERT_FALSE(map.empty());

    EXPECT_EQ(Post(0x401, 122, 0), "posted\n"); // CMD_EXIT_PROGRAM, ask first
    ASSERT_TRUE(WaitForBroadcast(*listener, 1035)) << "the box never opened";
    EXPECT_TRUE(LogShows(*navigator, "{Voice} 효과음: 223"));
    const RgbImage box = ScreenshotWhen(*navigator, [](const RgbImage& b) { return Near(b.At(187, 206), 0x30, 0xA0, 0xE0); });
    ASSERT_EQ(box.width(), 800);
    // The box (160..640 x 120..360) over the map: its panel, the two answer faces and the question
    // icon; outside it the map is unchanged.
    EXPECT_TRUE(Near(box.At(620, 340), 0x2A, 0x3A, 0x4E)) << std::hex << box.At(620, 340);
    EXPECT_TRUE(Near(box.At(256, 296), 0x26, 0x63, 0xA6)) << "left button " << std::hex << box.At(256, 296);
    EXPECT_TRUE(Near(box.At(416, 296), 0x26, 0x63, 0xA6)) << "right button " << std::hex << box.At(416, 296);
    EXPECT_TRUE(Near(box.At(187, 206), 0x30, 0xA0, 0xE0)) << "question icon " << std::hex << box.At(187, 206);
    long text = 0;
    for (int y = 150; y < 280; ++y)
        for (int x = 236; x < 624; ++x)
            text += Channel(box.At(x, y), 16) > 0xD0 && Channel(box.At(x, y), 8) > 0xD0 && Channel(box.At(x, y), 0) > 0xD0;
    EXPECT_GT(text, 200) << "the question's light text on the dark box";
    long same = 0;
    for (int y = 0; y < 100; y += 2)
        for (int x = 0; x < 800; x += 2)
            same += box.At(x, y) == map.At(x, y);
    EXPECT_GT(same, 400 * 50 * 8 / 10) << "the map around the box";

    // A tap on the negative (right) button.
    EXPECT_EQ(Post(0x201, 1, (318 << 16) | 480), "posted\n");
    EXPECT_EQ(Post(0x202, 0, (318 << 16) | 480), "posted\n");
    EXPECT_TRUE(WaitForBroadcast(*listener, 1036)) << "the box never closed";
    EXPECT_TRUE(LogShows(*navigator, "{Voice} 효과음: 222"));
    const RgbImage after = ScreenshotWhen(*navigator, [](const RgbImage& a) { return !Near(a.At(256, 296), 0x26, 0x63, 0xA6); });
    EXPECT_FALSE(Near(after.At(256, 296), 0x26, 0x63, 0xA6)) << "the box is gone";
    EXPECT_EQ(navigator->Wait(0ms), -1) << "the navigator runs on";

    Exit(*navigator);
}

// A car at the demo crossing, one fix a second from 03:20:00 UTC on 15 March 2026, a Sunday
// (12:20 and on, Korean time): standing for the first movesAfter seconds, then reporting 27 knots
// (50 km/h).
std::string FixLog(int seconds, int movesAfter = 60)
{
    std::string log;
    for (int s = 0; s < seconds; ++s) {
        char time[16];
        const int t = 3 * 3600 + 20 * 60 + s;
        std::snprintf(time, sizeof time, "%02d%02d%02d.000", t / 3600, t / 60 % 60, t % 60);
        const std::string la = "3731.8467", lo = "12656.8200", knots = s < movesAfter ? "0.0" : "27.0";
        log += NmeaSentence("GPGGA," + std::string(time) + "," + la + ",N," + lo + ",E,1,08,1.0,30.0,M,20.0,M,,0000") + "\n";
        log += NmeaSentence("GPGSA,A,3,01,02,03,04,05,06,07,08,,,,,1.8,1.0,1.5") + "\n";
        log += NmeaSentence("GPRMC," + std::string(time) + ",A," + la + ",N," + lo + ",E," + knots + ",90.0,150326,,,A") + "\n";
    }
    return log;
}

// The glyph of a rectangle of a picture, row by row: which pixels are the white of the digits
// (the widget's panel under them is shaded, so only the glyph is compared).
std::vector<bool> Crop(const RgbImage& image, RECT r)
{
    std::vector<bool> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const std::uint32_t c = image.At(x, y);
            out.push_back(((c >> 16) & 0xFF) > 0xD0 && ((c >> 8) & 0xFF) > 0xD0 && (c & 0xFF) > 0xD0);
        }
    return out;
}

// The yellow glyphs (#F0C020) of the speed read-out's corner of the map, left to right: each a
// run of columns holding yellow pixels, as its column masks.
std::vector<std::vector<std::vector<bool>>> SpeedGlyphs(const RgbImage& image)
{
    std::vector<std::vector<std::vector<bool>>> glyphs;
    bool inGlyph = false;
    for (int x = 0; x < 160; ++x) {
        std::vector<bool> column;
        bool any = false;
        for (int y = 320; y < 400; ++y) {
            const std::uint32_t c = image.At(x, y);
            const bool yellow = ((c >> 16) & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) > 0x90 && (c & 0xFF) < 0x60;
            column.push_back(yellow);
            any = any || yellow;
        }
        if (any && !inGlyph)
            glyphs.emplace_back();
        if (any)
            glyphs.back().push_back(column);
        inGlyph = any;
    }
    return glyphs;
}

// The replayed receiver's fixes, paced: each written once the navigation thread has taken the one
// before (the replay runs with "--paced"), the first once the port is open. The car's fix in hand
// is the one counted, whatever the machine's speed.
struct PacedFixes {
    ChildProcess& navigator;
    ChildProcess& replay;
    int taken = 0;        // fixes the navigation thread has logged
    bool pending = false; // one written and not yet taken
    // Feeds fixes until count have been taken in all and the log has shown text (when given); false
    // when the navigator stopped taking them (the minute only bounds a hang).
    bool Until(int count, const std::string& text = {})
    {
        bool seen = text.empty();
        while (taken < count || !seen) {
            if (!pending && taken < count + 8) {
                if (!replay.WriteLine("fix"))
                    return false;
                pending = true;
            }
            const auto line = navigator.ReadLine(std::chrono::minutes(1));
            if (!line)
                return false;
            if (line->find("{Navi} fix ") != std::string::npos) {
                ++taken;
                pending = false;
            }
            seen = seen || (!text.empty() && line->find(text) != std::string::npos);
        }
        return true;
    }
};

// The clock widget (MapMenu group 17) and the speed read-out (0:8) follow the replayed fixes.
// Every digit of the clock is a frame of one digit strip, so two digit objects look alike exactly
// when they show the same digit: 12:2x on 03-15 gives month 0 3, day 1 5, hour 1 2, minute 2 x.
// The read-out shows the standing car's "0" and then, at 50 km/h, two digits ending in that "0".
TEST_F(MapScreenInputTest, ClockAndSpeedShowTheReplayedFix)
{
    constexpr int kStanding = 16; // fixes of the standing car
    auto replay = Replay(FixLog(600, kStanding), 4, {"--paced"});
    auto navigator = Start();
    ASSERT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port[COM5:]", 60s)) << "the port never opened";
    // The fixes are counted as the navigation thread takes them: the picture of the standing car two
    // fixes after the first-fix handling (the next fix is held back until the picture is taken), the
    // moving car's nine fixes after it started moving.
    PacedFixes fixes{*navigator, *replay};
    ASSERT_TRUE(fixes.Until(0, "CMD_NAVI_POS_UPDATE : first fix")) << "no fix reached the navigator";
    ASSERT_TRUE(fixes.Until(fixes.taken + 2));
    ASSERT_LE(fixes.taken, kStanding) << "the car still stands";
    const RgbImage standing = Screenshot(*navigator);
    ASSERT_EQ(standing.width(), 800);

    // The digit objects of ui/MapMenu.ui, moved with the widget to the settings' place (x 367,
    // y 2 by default) from where the scene has it (8, 56).
    CProfile defaults;
    defaults.Init();
    ProfileDefaults(defaults);
    const int dx = defaults.GetI32(PS_SCREEN, SCREEN_CLOCK_X) - 8, dy = defaults.GetI32(PS_SCREEN, SCREEN_CLOCK_Y) - 56;
    auto at = [&](int l, int t, int r, int b) { return RECT{l + dx, t + dy, r + dx, b + dy}; };
    const RECT month1 = at(14, 60, 26, 78), month2 = at(26, 60, 38, 78), day1 = at(44, 60, 56, 78),
               day2 = at(56, 60, 68, 78), hour1 = at(48, 80, 60, 98), hour2 = at(60, 80, 72, 98),
               minute1 = at(84, 80, 96, 98);
    EXPECT_EQ(Crop(standing, day1), Crop(standing, hour1)) << "1 and 1";
    EXPECT_EQ(Crop(standing, hour2), Crop(standing, minute1)) << "2 and 2";
    const RECT different[] = {month1, month2, day1, day2, hour2};
    for (std::size_t i = 0; i < std::size(different); ++i)
        for (std::size_t j = i + 1; j < std::size(different); ++j)
            EXPECT_NE(Crop(standing, different[i]), Crop(standing, different[j])) << i << " and " << j;

    // The read-out shows one glyph for the standing car, two when it moves, the second the same 0.
    const auto still = SpeedGlyphs(standing);
    ASSERT_EQ(still.size(), 1u) << "the standing car's 0";
    ASSERT_TRUE(fixes.Until(kStanding + 9)) << "the moving car's fixes";
    const RgbImage moving = Screenshot(*navigator);
    ASSERT_EQ(moving.width(), 800);
    const auto fifty = SpeedGlyphs(moving);
    ASSERT_EQ(fifty.size(), 2u) << "two digits at 50 km/h";
    EXPECT_EQ(fifty[1], still[0]) << "50 ends in 0";
    EXPECT_NE(fifty[0], still[0]) << "and does not begin with it";

    Exit(*navigator);
}

// Pixels of b that equal those of a shifted by (dx, dy), out of those compared, in the middle band.
double Moved(const RgbImage& a, const RgbImage& b, int dx, int dy)
{
    long same = 0, total = 0;
    // A part of the map that no panel of the map screen covers, before and after the drag.
    for (int y = 250; y < 420; y += 2)
        for (int x = 420; x < 700; x += 2) {
            if (y + dy < 0 || y + dy >= b.height() || x + dx < 0 || x + dx >= b.width())
                continue;
            ++total;
            same += b.At(x + dx, y + dy) == a.At(x, y);
        }
    return static_cast<double>(same) / static_cast<double>(total);
}

// The map cursor (MapMenu 0:0, ui/MapMenu.ui's icon_cursor at 380..420 x 220..260): pixels of the
// icon's border colour there.
long CursorPixels(const RgbImage& image)
{
    long n = 0;
    for (int y = 220; y < 260; ++y)
        for (int x = 380; x < 420; ++x)
            n += image.At(x, y) == 0x202020;
    return n;
}

// The user drags the map away from the car while fixes come in: the map follows the finger and
// stays there, free of the car, with the map cursor at its centre; after the return delay of the
// settings (20 s here, the shortest but one) it is back on the car. The car stands (a fix every quarter second) and the map
// keeps its level: a moving car would move the map on between the picture on the car and the press,
// and the level chosen for the car's speed would change the picture some ten fixes after the map is
// on the car, both by as much as the machine is slow; the map a fix pulled back would then show
// neither picture.
TEST_F(MapScreenInputTest, DragFreesTheMapFromTheCarUntilTheReturnDelay)
{
#if defined(__SANITIZE_ADDRESS__)
    // The drag is posted between replayed fixes; the sanitized program is too slow for the
    // screenshots to catch the map where the finger left it.
    GTEST_SKIP() << "needs the program's own speed";
#endif
    StartOnTheMap(m_tree, [](CProfile& profile) {
        profile.Byte(PS_FUNCTION, kFunctionAutoLevel) = 0;
        profile.Byte(PS_FUNCTION, kFunctionMapReturn) = 2;
    });
    auto replay = Replay(FixLog(2400, 2400), 4);
    auto navigator = Start();
    ASSERT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix reached the navigator";
    ASSERT_TRUE(WaitForFixes(*navigator, 8)) << "the map follows the car";
    const RgbImage onCar = Screenshot(*navigator);
    ASSERT_FALSE(onCar.empty());

    // Press beside the car, drag 120 px left and 60 px up, lift: the pictures come once the frame
    // has taken the release (the fixes come from another thread and tell nothing of the drag).
    Drag(500, 300, 380, 240);
    ASSERT_TRUE(LogShows(*navigator, "{Map} map dragged by (-120, -60)", 60s)) << "the drag taken whole";
    ASSERT_TRUE(WaitForFixes(*navigator, 8)) << "fixes after the drag";
    const RgbImage dragged = Screenshot(*navigator);
    // Freed from the car, the view also drops the car's forward offset (96 px up the screen).
    const double followed = std::max(Moved(onCar, dragged, -120, -60), Moved(onCar, dragged, -120, -60 - 96));
    EXPECT_GT(followed, 0.8) << "the map followed the finger";
    // Much of the map is bare land, which matches anywhere: where the band tells the picture from
    // itself shifted as the finger went, the unmoved picture matches clearly worse.
    if (Moved(onCar, onCar, -120, -60) < followed - 0.05) {
        EXPECT_LT(Moved(onCar, dragged, 0, 0), followed - 0.05) << "and it is no longer on the car";
        // Seen twice on a busy machine only: the two pictures are kept in the build's Testing folder.
        if (HasFailure()) {
            onCar.WritePng(std::string(NAV_BINARY_DIR) + "/Testing/drag-on-car.png");
            dragged.WritePng(std::string(NAV_BINARY_DIR) + "/Testing/drag-dragged.png");
        }
    }
    EXPECT_EQ(CursorPixels(onCar), 0) << "no map cursor on the car";
    EXPECT_GT(CursorPixels(dragged), 40) << "the map cursor on the free map";
    ASSERT_TRUE(WaitForFixes(*navigator, 20)) << "fixes while the map is free";
    const RgbImage stays = Screenshot(*navigator);
    EXPECT_GT(Moved(dragged, stays, 0, 0), 0.8) << "the fixes do not pull it back at once";

    // The return delay is the program's own 20-second timer: pictures are taken until the map is
    // back on the car (the bound only ends a hang).
    RgbImage back;
    for (const auto until = std::chrono::steady_clock::now() + 3min; std::chrono::steady_clock::now() < until;) {
        back = Screenshot(*navigator);
        if (!back.empty() && Moved(onCar, back, 0, 0) > 0.8 && CursorPixels(back) == 0)
            break;
        std::this_thread::sleep_for(1s); // polls the screen for the map's return to the car
    }
    EXPECT_GT(Moved(onCar, back, 0, 0), 0.8) << "back on the car after the return delay";
    EXPECT_EQ(CursorPixels(back), 0) << "and the cursor is gone";

    Exit(*navigator);
}

} // namespace
