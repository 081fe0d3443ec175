// The living map end to end: the real navigator, headless on a temporary device tree, driven by a
// receiver log that nmea-replay plays along a street of the demo city. After the start notice has
// counted down, navpeer sees 1015; the map follows the car from one screenshot to the next; a
// zoom request of another program changes the level with its scale label and bar; fixes taken at
// night bring the night colours and the night pictures.
#include "support/NavigatorRun.h"
#include "support/MapStartSettings.h"
#include "window/RgbImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace living_map_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using namespace navrun;

// The land colour of the night theme ("ThemeStyle_night.bin"), as 0x00RRGGBB.
constexpr std::uint32_t kNightLand = 0x202630;

// A drive east at 50 km/h along the street through the demo crossing at 45702800, 13510079
// (WGS84 37.530779, 126.950094), one fix a second from the given UTC hour of 15 March.
std::string DriveLog(int utcHour, int seconds)
{
    std::string log;
    const double lat = 37.530779;
    for (int s = 0; s < seconds; ++s) {
        const double lon = 126.947 + 0.0001574 * s;
        char time[16], date[8];
        std::snprintf(time, sizeof time, "%02d%02d%02d.000", utcHour, s / 60, s % 60);
        std::snprintf(date, sizeof date, "150326");
        const std::string la = NmeaAngle(lat, 2), lo = NmeaAngle(lon, 3);
        log += NmeaSentence("GPGGA," + std::string(time) + "," + la + ",N," + lo + ",E,1,08,1.0,30.0,M,20.0,M,,0000") + "\n";
        log += NmeaSentence("GPGSA,A,3,01,02,03,04,05,06,07,08,,,,,1.8,1.0,1.5") + "\n";
        log += NmeaSentence("GPRMC," + std::string(time) + ",A," + la + ",N," + lo + ",E,27.0,90.0," + date + ",,,A") + "\n";
    }
    return log;
}

class LivingMapRun : public NavigatorRun {
protected:
    LivingMapRun() { StartOnTheMap(m_tree); }
    // Waits for a broadcast of the listener; the seconds it took, or -1.
    static double WaitFor(ChildProcess& listener, int code, std::chrono::seconds timeout)
    {
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < timeout) {
            auto line = listener.ReadLine(500ms);
            if (!line)
                continue;
            const auto at = line->find("wparam=");
            if (at != std::string::npos && std::stoi(line->substr(at + 7)) == code)
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        return -1;
    }
    // The picture's most common colour in the map's middle (the land).
    static std::uint32_t Land(const RgbImage& image)
    {
        std::map<std::uint32_t, long> counts;
        for (int y = 120; y < 400; y += 2)
            for (int x = 100; x < 700; x += 2)
                ++counts[image.At(x, y)];
        std::uint32_t best = 0;
        long most = 0;
        for (const auto& [colour, n] : counts)
            if (n > most)
                best = colour, most = n;
        return best;
    }
};

// The shift (dx, dy) that lays most of picture a onto picture b (b(x + dx, y + dy) == a(x, y)) in
// the map's middle, away from the buttons; the share of pixels that agree there.
struct Shift {
    int dx = 0, dy = 0;
    double agree = 0;
};

Shift BestShift(const RgbImage& a, const RgbImage& b, int range)
{
    Shift best;
    for (int dy = -range; dy <= range; ++dy)
        for (int dx = -range; dx <= range; ++dx) {
            long same = 0, total = 0;
            for (int y = 160; y < 360; y += 5)
                for (int x = 200; x < 600; x += 5) {
                    ++total;
                    same += a.At(x, y) == b.At(x + dx, y + dy);
                }
            const double agree = static_cast<double>(same) / total;
            if (agree > best.agree)
                best = Shift{dx, dy, agree};
        }
    return best;
}

// The least distance between the middles of two streets running up the picture (columns that are
// not the land colour in nearly all rows of the middle band); 10000 with fewer than two.
int RoadSpacing(const RgbImage& image)
{
    std::map<std::uint32_t, long> counts;
    for (int y = 140; y < 340; ++y)
        for (int x = 0; x < 720; ++x)
            ++counts[image.At(x, y)];
    std::uint32_t land = 0;
    long most = 0;
    for (const auto& [colour, n] : counts)
        if (n > most)
            land = colour, most = n;
    std::vector<int> middles;
    int from = -1;
    for (int x = 0; x <= 720; ++x) {
        int off = 0;
        for (int y = 140; y < 340 && x < 720; ++y)
            off += image.At(x, y) != land;
        const bool road = off > 190;
        if (road && from < 0)
            from = x;
        if (!road && from >= 0) {
            middles.push_back((from + x) / 2);
            from = -1;
        }
    }
    int least = 10000;
    for (std::size_t i = 1; i < middles.size(); ++i)
        least = std::min(least, middles[i] - middles[i - 1]);
    return least;
}

long Differing(const RgbImage& a, const RgbImage& b, int x0, int y0, int x1, int y1)
{
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += a.At(x, y) != b.At(x, y);
    return n;
}

TEST_F(LivingMapRun, TheNoticeCountsDownAndTheMapFollowsTheDrivingCar)
{
    auto listener = Listen();
    auto replay = Replay(DriveLog(3, 150)); // noon in Korea
    auto navigator = Start();
    ASSERT_GE(WaitFor(*listener, 1059, 60s), 0) << "the start-up never finished";
    const double notice = WaitFor(*listener, 1015, 60s);
    ASSERT_GE(notice, 0) << "1015 never came";
    EXPECT_GT(notice, 7.0) << "1015 comes when the ten-second notice has counted down";

    // Fixes reach the map: successive pictures, three fixes apart, show the map moved under the car.
    ASSERT_TRUE(WaitForFixes(*navigator, 6)) << "no fixes reached the navigator";
    const RgbImage first = Screenshot(*navigator);
    ASSERT_TRUE(WaitForFixes(*navigator, 3)) << "the fixes stopped";
    const RgbImage second = Screenshot(*navigator);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_GT(Land(first) & 0xFF, 0xC0u) << "the light land of a day theme at noon";
    const Shift moved = BestShift(first, second, 70);
    EXPECT_GT(moved.agree, 0.85) << "the same map, moved: " << moved.dx << "," << moved.dy;
    EXPECT_GE(std::abs(moved.dx) + std::abs(moved.dy), 15) << "the map moved with the car: " << moved.dx << ","
                                                            << moved.dy;
    Exit(*navigator);
}

// The zoom request of another program (1089 with a step of +1, then -1): the map is drawn a level
// closer, then as before. (The scale label and bar that follow the level are checked on the stage
// in tests/mapscreen.)
TEST_F(LivingMapRun, ACopyDataZoomRequestDrawsTheMapALevelCloserAndBack)
{
    auto listener = Listen();
    auto navigator = Start();
    ASSERT_GE(WaitFor(*listener, 1015, 40s), 0);
    // Each zoom's picture is the first one that shows it drawn.
    auto zoom = [&](int step, const std::function<bool(const RgbImage&)>& drawn) {
        const RunResult r = RunProgram(
            kNavpeer, PatientRequest({"cmd", "zoom-by", "--value", std::to_string(step)}), m_env, 90s);
        EXPECT_EQ(r.exitCode, 0) << r.out;
        return ScreenshotWhen(*navigator, drawn);
    };
    const RgbImage before = ScreenshotWhen(*navigator, ShowsTheMap);
    const RgbImage closer =
        zoom(1, [&](const RgbImage& i) { return Differing(before, i, 100, 130, 700, 400) > 20000; });
    const RgbImage back = zoom(-1, [&](const RgbImage& i) { return Differing(before, i, 100, 130, 700, 400) == 0; });
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(closer.empty());
    ASSERT_FALSE(back.empty());
    // The map: drawn closer, then as before.
    EXPECT_GT(Differing(before, closer, 100, 130, 700, 400), 20000);
    EXPECT_EQ(Differing(before, back, 100, 130, 700, 400), 0);
    // Closer: the streets of the demo grid lie twice as far apart.
    const int spacing = RoadSpacing(before);
    EXPECT_LT(spacing, 400);
    EXPECT_NEAR(RoadSpacing(closer), 2 * spacing, 8);
    EXPECT_EQ(RoadSpacing(back), spacing);
    Exit(*navigator);
}

// The same drive with its fixes taken at 22:00 in Korea: the day/night check of the heartbeat
// finds night by the sun table, the map takes the night theme's colours and the screen the night
// pictures.
TEST_F(LivingMapRun, NightTimeFixesBringTheNightColours)
{
    auto listener = Listen();
    auto replay = Replay(DriveLog(13, 150));
    auto navigator = Start();
    ASSERT_GE(WaitFor(*listener, 1015, 40s), 0);
    // The check runs every 60 seconds.
    ASSERT_GE(WaitFor(*listener, 1003, 90s), 0) << "the night broadcast";
    // The night theme's land, shifted a little at most by the night palette.
    auto farFromNight = [](const RgbImage& i) {
        const std::uint32_t land = Land(i);
        int far = 0;
        for (int shift = 0; shift < 24; shift += 8)
            far = std::max(far, std::abs(static_cast<int>((land >> shift) & 0xFF) -
                                         static_cast<int>((kNightLand >> shift) & 0xFF)));
        return far;
    };
    const RgbImage night = ScreenshotWhen(*navigator, [&](const RgbImage& i) { return farFromNight(i) <= 16; });
    ASSERT_FALSE(night.empty());
    EXPECT_LE(farFromNight(night), 16) << std::hex << Land(night);
    // The buttons over the map take the night pictures with the map's night colours.
    EXPECT_EQ(CompareWithReference(night, "map-bottom-bar-night", 0, 432, 800, 480), "");
    Exit(*navigator);
}

} // namespace

} // namespace living_map_test
