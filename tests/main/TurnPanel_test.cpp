// The turn panel end to end: the real navigator, headless on a temporary device tree, drives a
// demo route in simulation. Near the left turn the panel switches to turn mode: the debug log
// shows the big turn image loaded, and a screenshot taken then shows the left-turn arrow and the
// distance digits in the panel. The drive starts once the start notice (which the driver taps
// away) and the quick-start panel have closed, so the map screen is what the screenshot shows; it
// is followed until the car has turned.
// Traffic messages are received (another program asks for them once the route is chosen) and,
// once they are held, a GPS receiver (nmea-replay) reports the car standing at the start, so the
// route is guided once from there before the drive: the road works on 용산로6길 ahead are labelled
// with their distance while the car nears them, and once the car has left their road the label is
// taken down by the viewer itself (before the engine stops reporting them). The fixed speed cameras
// are switched off, so no alert hides the label. No prompt is made twice: the drive sets off from
// where the standing car had its first one.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

using namespace navrun;

// The car standing at the drive's start (45697537, 13509106; WGS84 37.528076, 126.935475), one
// fix a second.
std::string StandingAtTheStart(int seconds)
{
    return StandingStillAt(37.528076, 126.935475, seconds);
}

std::size_t FirstLine(const std::vector<std::string>& lines, const std::string& text)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            return i;
    return lines.size();
}

class TurnPanelRun : public NavigatorRun {};

TEST_F(TurnPanelRun, TurnModeShowsTheTurnImageAndTheDistance)
{
    // The traffic engine stand-in receives a batch every two seconds.
    m_env.push_back("NAV_TPEG_INTERVAL=2");
    // The map first, and the fixed speed cameras off ("고정식 단속카메라", Guide byte 210 of the first
    // guide set).
    StartOnTheMap(m_tree, [](CProfile& profile) { profile.Byte(PS_GUIDE, 210) = 0; });
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    // The receiver's fixes, four a second, each once the navigation thread has taken the one
    // before; the first only once the traffic messages are held (the engine's first batch comes
    // three seconds after it opened), so that the standing car is guided with the works on its route.
    auto replay = Replay(StandingAtTheStart(60), 4, {"--loop", "--paced"});
    // About 650 m east, a left turn, about 450 m north to the goal.
    auto navigator = Start({"--drive", "45697537,13509106,45700352,13510566"});
    ASSERT_TRUE(navigator->running());
    // The driver taps the start notice away.
    ASSERT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
    // Screenshots 500-599 m before the turn (the road works about 90 m ahead) and when the turn's
    // image is loaded, that one once the panel is drawn in turn mode with its distance.
    constexpr std::uint32_t kPanel = 0x16324E, kWhite = 0xFFFFFF;
    const auto turnModeDrawn = [](const RgbImage& s) {
        return Count(s, 20, 194, 150, 234, kWhite) > 60 && CompareWithReference(s, "turn-panel", 0, 48, 210, 192, false).empty();
    };
    // The works' label (its red icon) anywhere it may be placed: at home or moved right with the map
    // beside the turn panel, short of the map buttons' column.
    const auto worksLabel = [](const RgbImage& s) { return Count(s, 590, 200, 732, 300, 0xC03030); };
    const auto worksLabelGone = [&](const RgbImage& s) { return worksLabel(s) == 0; };
    std::vector<std::string> updates;
    bool portOpen = false, messagesHeld = false, fixTaken = false, worksGone = false, pastTheTurn = false;
    int fixesSent = 0;
    const DriveLog d = FollowDrive(
        *navigator, {"안내 상태 0, 다음 안내 6 (5", "{RGDataViewer} SetMugTurnIcon : r6", "**ClearRtmGuideOnRoute()"},
        5min, 60s,
        [&](const std::string& line, const DriveLog& sofar) {
            // Once the route is chosen, another program asks for the traffic messages
            // (CMD_REFRESH_RTM, remembering a failure so that they are fetched as soon as they are
            // received).
            if (line.find("RouteSelect type") != std::string::npos)
                Post(0x401, 150, 1);
            if (line.find("{RGDataViewer} 안내 상태") != std::string::npos)
                updates.push_back(line);
            // A fix goes once the reader has opened (and emptied) the port and the messages are
            // fetched (a count above 0), then once the navigation thread has taken the one before.
            portOpen = portOpen || line.find("[GPS] port[COM5:]") != std::string::npos;
            if (const auto at = line.find("GetRefreshRtmData("); at != std::string::npos)
                messagesHeld = messagesHeld || std::atoi(line.c_str() + at + 18) > 0;
            fixTaken = fixTaken || line.find("{Navi} fix ") != std::string::npos;
            if (portOpen && messagesHeld && (fixesSent == 0 || fixTaken)) {
                replay->WriteLine("fix");
                ++fixesSent;
                fixTaken = false;
            }
            // Once the car has turned (the goal is the next manoeuvre), the engine has stopped
            // reporting the works and the pictures show what they wait for, the rest of the drive
            // (450 m on to the goal) has nothing more to show.
            worksGone = worksGone || line.find("Lon:0, Lat:0, Type:0") != std::string::npos;
            pastTheTurn = pastTheTurn || line.find("안내 상태 0, 다음 안내 104 (") != std::string::npos;
            return !(worksGone && pastTheTurn && sofar.shots.size() == 3 && turnModeDrawn(sofar.shots[1]) &&
                     worksLabelGone(sofar.shots[2]));
        },
        {nullptr, turnModeDrawn, worksLabelGone});
    const std::vector<std::string>& lines = d.lines;
    const std::vector<RgbImage>& shots = d.shots;
    ASSERT_TRUE(d.fired[1]) << "the left turn's image was never loaded";
    ASSERT_TRUE(d.fired[2]) << "the works' message was never cleared";
    ASSERT_EQ(shots.size(), 3u) << "screenshots before the road works, at the turn and once the works are cleared";
    EXPECT_GE(updates.size(), 5u);
    EXPECT_TRUE(std::any_of(updates.begin(), updates.end(), [](const std::string& l) {
        return l.find("안내 상태 1, 다음 안내 6 ") != std::string::npos;
    })) << "no update in turn mode before the left turn";
    Exit(*navigator);
    // The first prompt comes with the standing car's first guidance step, which the receiver's
    // first fix begins; the voice may still be saying "GPS가 수신되었습니다" then, and an item that
    // comes while the voice plays is dropped. So it is made once at most: not again when the drive
    // sets off from where the car stood. The near notice, which nothing contests (the car is
    // moving, the voice long free), is made once.
    const auto spoken = [&lines](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&text](const std::string& l) {
            return l.find("{Voice} 음성안내: " + text) != std::string::npos;
        });
    };
    EXPECT_LE(spoken("700미터 앞에서 좌회전입니다"), 1);
    EXPECT_EQ(spoken("300미터 앞에서 좌회전입니다"), 1);

    // The road works on the route were matched to the received message from the standing car.
    EXPECT_LT(FirstLine(lines, " ==Match RtmOnRoute"), lines.size());
    EXPECT_LT(FirstLine(lines, "Type_2,"), lines.size()) << "a road-works message";
    // Past the works' road the viewer cleared the message (command 153) before the engine stopped
    // reporting the works (its report with no position: type 0).
    const std::size_t cleared = FirstLine(lines, "**ClearRtmGuideOnRoute()");
    const std::size_t gone = FirstLine(lines, "Lon:0, Lat:0, Type:0");
    EXPECT_LT(cleared, lines.size()) << "the message was never cleared";
    EXPECT_LT(cleared, gone) << "cleared only when the engine stopped reporting it";

    // The engine's traffic summary of the route (tag 52) was taken up while the car neared the
    // works, and given up at them.
    const std::size_t summary = FirstLine(lines, "{RGExec} CMD_GUIDE_ENTER_TPEG_SUM");
    EXPECT_LT(summary, lines.size());
    EXPECT_LT(FirstLine(lines, "CMD_GUIDE_ENTER_TPEG_SUM:TrafficPopUp("), lines.size());
    EXPECT_LT(summary, FirstLine(lines, "{RGExec} CMD_GUIDE_EXIT_TPEG_SUM"));
    EXPECT_LT(FirstLine(lines, "{RGExec} CMD_GUIDE_EXIT_TPEG_SUM"), lines.size());

    // Before the works: their label (the red road-works icon, the distance in white digits below).
    const RgbImage& label = shots[0];
    EXPECT_GT(Count(label, 600, 210, 656, 266, 0xC03030), 800) << "the road-works icon";
    EXPECT_GT(Count(label, 590, 268, 660, 290, 0xFFFFFF), 30) << "the distance to the works";

    // The turn-mode background, the white arrow over it and white digits below it.
    const RgbImage& shot = shots[1];
    EXPECT_GT(Count(shot, 4, 52, 206, 286, kPanel), 5000);
    const int arrowLeft = Count(shot, 25, 58, 105, 188, kWhite), arrowRight = Count(shot, 105, 58, 185, 188, kWhite);
    EXPECT_GT(arrowLeft, 400) << "the arrow's head points left";
    EXPECT_GT(arrowLeft, arrowRight);
    EXPECT_GT(Count(shot, 20, 194, 150, 234, kWhite), 60) << "the distance digits";
    // The panel and its arrow (the digits below, which follow the car, left out).
    EXPECT_EQ(CompareWithReference(shot, "turn-panel", 0, 48, 210, 192), "");
    // At the turn the car is past the works but still on their road: the label stays (at the works,
    // without a distance) until the car has left the road and the message is cleared; then it is
    // gone.
    EXPECT_EQ(worksLabel(shots[2]), 0) << "the works' label once the message is cleared";
}

} // namespace
