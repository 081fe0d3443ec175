// Guidance on the map end to end: the real navigator, headless on a temporary device tree, drives
// the demo route (east along 용산로6길, left onto 백범로, past the speed camera there, to the goal) in
// fast simulation. Screenshots taken when the lane advice is spoken, at the turn and after it show
// the lane strip (every lane's arrow, the lane to use marked), the camera alert and the strip gone; the voice stand-in's log shows what was
// spoken, the camera's warning included. Another program's request back to the map (copy data
// 1043) ends a simulated drive. In the turn-list mode a highway drive through the demo tollgate shows four rows, the
// tollgate's with its fee.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

using namespace navrun;

const std::string kRoute = "45697537,13509106,45700352,13510566";

// The shaded grey of the strip's caps and slots.
bool DarkGrey(std::uint32_t c)
{
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r == g && g == b && r >= 0x20 && r <= 0x48;
}

// The lane strip's marker under the lane to use and the arrows of the other lanes.
constexpr std::uint32_t kLaneMarker = 0xF0C020, kOtherLaneArrow = 0xA8A8A8;

// The driven part of the simulation's progress bar.
bool Orange(std::uint32_t c)
{
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r > 0xE0 && g > 0x70 && g < 0xB0 && b < 0x40;
}

bool Reddish(std::uint32_t c)
{
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r > 150 && g < 90 && b < 80;
}

// What one drive showed: the debug log's lines and a screenshot for each trigger, in order.
struct Drive {
    std::vector<std::string> lines;
    std::vector<RgbImage> shots;
    int exitCode = -1;
};

// Reads the debug log up to the first guidance step that names a manoeuvre; empty when none came.
std::string NextManoeuvreStep(ChildProcess& navigator)
{
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < end) {
        const std::string line = LogLine(navigator, "{RGDataViewer} 안내 상태", 10s);
        if (!line.empty() && line.find("다음 안내 255 ") == std::string::npos)
            return line;
    }
    return {};
}

class GuidanceDrive : public NavigatorRun {
protected:
    // Drives a demo route; a screenshot is asked for the first time each trigger text is logged.
    // With untilShots the drive is left (the program killed) once every trigger has its screenshot.
    // A trigger whose shows[i] is given has its picture taken again until it shows that (the map
    // screen may not yet have drawn what the logged step changed).
    Drive RunDrive(const std::vector<std::string>& triggers, const std::string& route = kRoute,
                   bool untilShots = false, const std::vector<std::function<bool(const RgbImage&)>>& shows = {})
    {
        auto navigator = Start({"--drive", route, "--exit-after-drive"});
        Drive d;
        if (!navigator->running())
            return d;
        // The driver taps the start notice away; the drive starts once it has closed.
        if (!TapTheNoticeAway(*navigator)) {
            ADD_FAILURE() << "the start notice never showed";
            return d;
        }
        DriveLog log = FollowDrive(*navigator, triggers, 5min, 60s, [&](const std::string&, const DriveLog& l) {
            return !untilShots || l.shots.size() != triggers.size();
        }, shows);
        d.lines = std::move(log.lines);
        d.shots = std::move(log.shots);
        if (!untilShots || d.shots.size() != triggers.size())
            d.exitCode = navigator->Wait(60s);
        return d;
    }
};

bool Logged(const Drive& d, const std::string& text)
{
    for (const std::string& l : d.lines)
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

TEST_F(GuidanceDrive, LaneStripCameraAlertAndSpokenGuidance)
{
    // The map first: no quick-start panel for the drive to wait for.
    StartOnTheMap(m_tree);
    // With traffic information (the mode in which the guidance engine's safety items are spoken).
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    // The lane advice's picture once the strip is drawn (its right cap).
    const auto strip = [](const RgbImage& s) { return CountIf(s, 180, 378, 217, 424, DarkGrey) > 1000; };
    const Drive d = RunDrive({"음성안내: 1차로를 이용하세요", "음성안내: 좌회전입니다", "음성안내: 400미터 앞에 목적지가 있습니다"},
                             kRoute, false, {strip});
    ASSERT_EQ(d.shots.size(), 3u) << "screenshots at the lane advice, at the turn and after it";
    EXPECT_EQ(d.exitCode, 0);

    // Lanes within 300 m of the left turn: the strip at (68, 376), its parts placed from there: the
    // left cap, the first lane slot at 68 with the white arrow of the left lane (lane 0 at 73), the
    // lane the voice names, and the marker under it, the right cap after the two lanes of 용산로6길
    // holding the other lane's grey arrow, the distance over the left cap.
    const RgbImage& lanes = d.shots[0];
    EXPECT_GT(CountIf(lanes, 180, 378, 217, 424, DarkGrey), 1000)
        << "the right cap after two lanes";
    EXPECT_GT(Count(lanes, 141, 378, 178, 424, 0xFFFFFF), 40)
        << "the arrow of the lane the route uses";
    EXPECT_GT(Count(lanes, 141, 411, 176, 424, kLaneMarker), 200) << "the marker under the lane to use";
    EXPECT_GT(Count(lanes, 178, 378, 215, 424, kOtherLaneArrow), 40) << "the arrow of the other lane";
    EXPECT_EQ(Count(lanes, 178, 378, 215, 424, kLaneMarker), 0) << "no marker under the other lane";
    // The lanes as a driver sees them (the distance on the cap left out: a later step's picture may
    // carry a later distance).
    EXPECT_EQ(CompareWithReference(lanes, "lane-strip", 136, 376, 219, 426), "");
    EXPECT_GT(Count(lanes, 68, 381, 133, 421, 0xFFFFFF), 100)
        << "the distance to the lane point";
    // The simulation panel below: the driven part of the route in orange up to the seek knob.
    EXPECT_GT(CountIf(lanes, 240, 450, 670, 462, Orange), 200) << "the simulation's progress bar";

    // At the turn the camera on 백범로 150 m further lies ahead: its icon "ar203" (limit 60) with the
    // distance below it on the alert panel. The junction view of the crossing holds the left half,
    // so the panel has moved right with the narrowed map, up to the map buttons' column (38 px: it
    // ends at x 732, and the building button no longer covers the distance).
    const RgbImage& alert = d.shots[1];
    EXPECT_GT(CountIf(alert, 635, 56, 699, 120, Reddish), 1500) << "the camera's icon";
    EXPECT_GT(Count(alert, 622, 124, 698, 146, 0xFFFFFF), 40)
        << "the distance to the camera";

    // Past the lane point the guidance engine clears the lanes: 400 m before the goal the junction
    // view has gone and the map shows where the strip was (at the turn the view covered it, so only
    // this picture tells a cleared strip from one left on the map).
    const RgbImage& after = d.shots[2];
    EXPECT_LT(CountIf(after, 60, 378, 217, 424, DarkGrey), 100) << "the lane strip's caps and slots";
    EXPECT_LT(Count(after, 68, 381, 133, 421, 0xFFFFFF), 20) << "the distance to the lane point";
    EXPECT_TRUE(ShowsTheMap(after));

    // Guidance from the first metre: the first distance prompt of the drive is the first
    // manoeuvre's, never the goal's.
    std::string first;
    for (const std::string& l : d.lines)
        if (const auto at = l.find("{Voice} 음성안내: "); at != std::string::npos && l.find("앞에", at) != std::string::npos) {
            first = l.substr(at);
            break;
        }
    EXPECT_EQ(first, "{Voice} 음성안내: 700미터 앞에서 좌회전입니다");
    // The voice stand-in spoke the guidance in Korean.
    EXPECT_TRUE(Logged(d, "{Voice} 음성안내: 700미터 앞에서 좌회전입니다"));
    EXPECT_TRUE(Logged(d, "{Voice} 음성안내: 300미터 앞에서 좌회전입니다"));
    EXPECT_TRUE(Logged(d, "{Voice} 음성안내: 목적지에 도착했습니다. 경로 안내를 종료합니다"));
    // The camera's warning, once, within 500 m of it.
    EXPECT_TRUE(Logged(d, "{Voice} 음성안내: 전방에 과속 단속 카메라가 있습니다. 제한 속도는 60킬로미터입니다"));
}

// The guidance settings reach the drive from the start: with the lane prompt off the lanes are not
// spoken, and with only the near alert distance (100 m) the camera 150 m past the left turn is
// announced after the turn instead of 500 m before the camera, between the turn's prompts.
TEST_F(GuidanceDrive, TheLanePromptOffAndTheNearAlertDistanceChangeWhatIsSaid)
{
    StartOnTheMap(m_tree, [](CProfile& profile) {
        for (int set : {0, 1}) {
            profile.ItemBlock(set)[6] = 0; // 차선음성안내 OFF
            BYTE* alerts = profile.AlertBlock(set);
            alerts[0] = 1; // 근거리 100m
            alerts[1] = alerts[2] = alerts[3] = 0;
        }
    });
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    const Drive d = RunDrive({"음성안내: 목적지에 도착했습니다"});
    EXPECT_EQ(d.exitCode, 0);
    std::vector<std::string> said;
    for (const std::string& l : d.lines)
        if (const auto at = l.find("{Voice} 음성안내: "); at != std::string::npos)
            said.push_back(l.substr(at + std::string("{Voice} 음성안내: ").size()));
    const auto position = [&](const std::string& text) {
        for (std::size_t i = 0; i < said.size(); ++i)
            if (said[i].find(text) == 0)
                return static_cast<int>(i);
        return -1;
    };
    EXPECT_EQ(position("1차로를 이용하세요"), -1) << "the lane prompt is off";
    const int camera = position("전방에 과속 단속 카메라가 있습니다");
    const int turn = position("좌회전입니다");
    ASSERT_GE(camera, 0) << "the camera is still announced";
    ASSERT_GE(turn, 0);
    EXPECT_GT(camera, turn) << "100 m before the camera, past the turn";
}

// Another program asks the navigator back to the map (copy data 1043) in the middle of a simulated
// drive: the answer is 1, the simulation ends and the map shows the car without the simulation's
// panel.
TEST_F(GuidanceDrive, ReturnToMapRequestEndsASimulatedDrive)
{
    auto navigator = Start({"--drive", kRoute});
    ASSERT_TRUE(LogShows(*navigator, "drive: simulated driving"));
    EXPECT_EQ(Peer({"cmd", "return-to-map"}), "result=1\n");
    EXPECT_TRUE(LogShows(*navigator, "SimulationStop(Type:", 60s)) << "the simulation stopped";
    const RgbImage shot = ScreenshotWhen(*navigator, [](const RgbImage& s) {
        return ShowsTheMap(s) && CountIf(s, 240, 450, 670, 462, Orange) < 20;
    }, 60s);
    EXPECT_TRUE(ShowsTheMap(shot));
    EXPECT_LT(CountIf(shot, 240, 450, 670, 462, Orange), 20) << "the simulation's progress bar";
    Exit(*navigator);
}

// The lane strip follows the route being guided. A receiver reports the car standing on 용산로6길
// about 200 m before its left turn onto 백범로: a route north past the turn shows the turn's lanes
// with their distance over the strip's left cap. A new route further east along the street has its
// first guidance point some 500 m ahead, no lanes yet: the strip of the route before is taken down
// with the old guidance. It used to stay over the map, its distance read from the new route's
// snapshot ("0 m"), until a lane point of the new route came.
TEST_F(GuidanceDrive, ANewRouteTakesDownTheLanesOfTheRouteBefore)
{
    StartOnTheMap(m_tree);
    // The car (Bessel 45699536, 13509106) facing east, one fix a second, again and again.
    const std::string la = NmeaAngle(37.528076, 2), lo = NmeaAngle(126.941028, 3);
    std::string log;
    for (int s = 0; s < 60; ++s) {
        char time[32];
        std::snprintf(time, sizeof time, "03%02d%02d.000", s / 60, s % 60);
        log += NmeaSentence("GPGGA," + std::string(time) + "," + la + ",N," + lo + ",E,1,08,1.0,30.0,M,20.0,M,,0000") +
               "\n";
        log += NmeaSentence("GPRMC," + std::string(time) + ",A," + la + ",N," + lo + ",E,0.0,90.0,150326,,,A") + "\n";
    }
    auto replay = Replay(log, 4, {"--loop"});
    auto navigator = Start();
    ASSERT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
    ASSERT_TRUE(WaitForFixes(*navigator, 2)) << "the receiver's fixes";
    const auto strip = [](const RgbImage& s) {
        return CountIf(s, 60, 378, 217, 424, DarkGrey) > 1000 && Count(s, 68, 381, 133, 421, 0xFFFFFF) > 100;
    };
    // The route past the turn: its lanes and their distance.
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", "45700352", "--lat", "13510566"}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type")) << "the route past the turn";
    const RgbImage lanes = ScreenshotWhen(*navigator, strip);
    ASSERT_TRUE(strip(lanes)) << "the turn's lanes were never drawn";

    // The route on along the street: once its guidance shows, no strip.
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", "45702800", "--lat", "13509106"}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type")) << "the route along the street";
    // Between the two routes the guidance engine guides none: it publishes a step without a
    // manoeuvre ("다음 안내 255 (0m)"), which the map may log after the new route was selected (the
    // frame reads the newest step when it handles the note). The new route's step is the first one
    // with a manoeuvre.
    const std::string step = NextManoeuvreStep(*navigator);
    ASSERT_FALSE(step.empty()) << "no guidance step of the new route";
    const auto at = step.find(" (");
    ASSERT_NE(at, std::string::npos) << step;
    EXPECT_GT(std::atoi(step.c_str() + at + 2), 300) << "the new route's first point lies beyond any lanes: " << step;
    const auto noStrip = [](const RgbImage& s) {
        return ShowsTheMap(s) && CountIf(s, 60, 378, 217, 424, DarkGrey) < 100 && Count(s, 68, 381, 133, 421, 0xFFFFFF) < 20;
    };
    const RgbImage after = ScreenshotWhen(*navigator, noStrip, 30s);
    EXPECT_LT(CountIf(after, 60, 378, 217, 424, DarkGrey), 100) << "the strip of the route before";
    EXPECT_LT(Count(after, 68, 381, 133, 421, 0xFFFFFF), 20) << "a distance over the strip's place";
    Exit(*navigator);
}

TEST_F(GuidanceDrive, TurnListModeShowsTheListBesideTheNarrowedMap)
{
    // East along the highway (강변북로고속도로) from between 마포IC and 원효IC, through 서울요금소 (1100
    // won), off at 한강로IC and right onto 서빙고로 to the goal: four guidance points. The settings of
    // the first guide set have the turn-list mode on. The shot is taken 400-499 m before the
    // tollgate, and the drive is left there.
    StartOnTheMap(m_tree, [](CProfile& profile) { profile.VoiceBlock(0)[VOICE_TBT_MODE] = 1; });
    const Drive d = RunDrive({"다음 안내 103 (4"}, "45701576,13500349,45708308,13503268", true);
    ASSERT_EQ(d.shots.size(), 1u);
    const RgbImage& shot = d.shots[0];
    // The list (group 3) at the left, 240 wide, four rows nearest lowest: the tollgate, the highway
    // exit, the right turn and the goal, each on its row background with its icon.
    constexpr std::uint32_t kRowBackground = 0x1A3450;
    // Icons are drawn in light colours (yellow, white) over the dark row.
    const auto light = [](std::uint32_t c) { return ((c >> 16) & 0xFF) >= 0xA0 && ((c >> 8) & 0xFF) >= 0x90; };
    EXPECT_GT(Count(shot, 2, 334, 228, 424, kRowBackground), 5000) << "row 0";
    EXPECT_GT(Count(shot, 2, 240, 228, 330, kRowBackground), 5000) << "row 1";
    EXPECT_GT(Count(shot, 2, 146, 228, 236, kRowBackground), 5000) << "row 2";
    EXPECT_GT(Count(shot, 2, 52, 228, 142, kRowBackground), 5000) << "row 3";
    for (const int top : {338, 244, 150, 56})
        EXPECT_GT(CountIf(shot, 8, top, 62, top + 54, light), 200) << "the icon of the row at " << top;
    // The tollgate's row (the nearest): its name in yellow and, in place of a direction, the fee in
    // grey ("1,100원").
    EXPECT_GT(Count(shot, 72, 340, 226, 378, 0xFFE487), 300)
        << "the tollgate's name";
    EXPECT_GT(Count(shot, 72, 380, 226, 414, 0xAAAAAA), 100) << "the fee";
    // The turn panel gave way to the list.
    EXPECT_EQ(Count(shot, 4, 52, 206, 286, 0x16324E), 0);
}

} // namespace
