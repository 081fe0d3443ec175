// The traffic summary over the map end to end: a guided drive with live traffic nears the road
// works on its route, and the summary the guidance engine announces opens as a popup left of the
// route: a panel holding the traffic engine's picture (its title, and the traffic ahead in labelled
// bars) and the switch that says whether it opens by itself, every part readable. A tap on the
// popup closes it.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

using namespace std::chrono_literals;

namespace traffic_summary {

using namespace navrun;

// ui/MapMenu.ui group 26: the popup's panel (the picture and the switch inside it).
constexpr RECT kPopup{300, 52, 460, 194}, kPicture{303, 55, 457, 155};
// The light frame of the traffic engine's summary picture.
constexpr std::uint32_t kPictureFrame = 0xE0E8F0;

class TrafficSummaryRun : public NavigatorRun {};

TEST_F(TrafficSummaryRun, TheSummaryNearTheWorksIsReadableAndClosesOnATap)
{
    m_env.push_back("NAV_TPEG_INTERVAL=2");
    StartOnTheMap(m_tree);
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    // The demo's drive across the city: the road works on 용산로6길 lie ahead of its start. Once the
    // route is chosen another program asks for the traffic messages (CMD_REFRESH_RTM).
    auto navigator = Start({"--drive", "45697537,13509106,45701576,13512500", "--drive-speed", "50"});
    const auto popupUp = [](const RgbImage& shot) {
        return Count(shot, kPicture.left, kPicture.top, kPicture.right, kPicture.top + 1, kPictureFrame) > 120;
    };
    const DriveLog d = FollowDrive(
        *navigator, {"CMD_GUIDE_ENTER_TPEG_SUM:TrafficPopUp(1),m_bCarSync(1)"}, 3min, 60s,
        [&](const std::string& line, const DriveLog& sofar) {
            if (line.find("RouteSelect type") != std::string::npos)
                Post(0x401, 150, 1);
            return sofar.shots.empty() || !popupUp(sofar.shots[0]);
        },
        {popupUp});
    std::string log;
    for (const std::string& line : d.lines)
        if (line.find("TPEG_SUM") != std::string::npos || line.find("RouteSelect") != std::string::npos ||
            line.find("Rtm") != std::string::npos || line.find("drive:") != std::string::npos)
            log += line + "\n";
    ASSERT_TRUE(d.fired[0]) << "the summary was never announced\n" << log;
    ASSERT_EQ(d.shots.size(), 1u);
    const RgbImage& shot = d.shots[0];
    ASSERT_TRUE(popupUp(shot)) << "the popup never showed\n" << log;
    EXPECT_EQ(CompareWithReference(shot, "traffic-summary", kPopup.left, kPopup.top, kPopup.right, kPopup.bottom), "");

    // A tap on the picture closes the popup: the map shows where it lay.
    Tap((kPicture.left + kPicture.right) / 2, (kPicture.top + kPicture.bottom) / 2);
    const auto closed = [&](const RgbImage& s) { return !s.empty() && !popupUp(s); };
    EXPECT_TRUE(closed(ScreenshotWhen(*navigator, closed, 60s))) << "the popup stayed after the tap";
    Exit(*navigator);
}

// The car standing where the demo's drive begins (WGS84 37.528076, 126.935475), one fix a second:
// the road works on 용산로6길 lie about 240 m east of it.
std::string StandingBesideTheWorks(int seconds)
{
    return StandingStillAt(37.528076, 126.935475, seconds);
}

// Routes planned one after another from a car standing before the works: each route that passes
// them opens its own summary at its start, even when the driver closed the summary of the route
// before; a route that passes none closes the summary of the route before and opens none. The
// shortcut bar's panel opened over a summary shows whole, and the summary is back once it closes.
TEST_F(TrafficSummaryRun, EveryRoutePastTheWorksOpensItsOwnSummary)
{
    StartOnTheMap(m_tree);
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    auto replay = Replay(StandingBesideTheWorks(10), 4, {"--loop"});
    auto navigator = Start();
    ASSERT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
    const auto popupUp = [](const RgbImage& shot) {
        return !shot.empty() &&
               Count(shot, kPicture.left, kPicture.top, kPicture.right, kPicture.top + 1, kPictureFrame) > 120;
    };
    const auto closed = [&](const RgbImage& shot) { return !shot.empty() && !popupUp(shot); };
    // Asks for a route to (lon, lat) and reads the log until its summary is opened.
    const auto routeTo = [&](const char* lon, const char* lat, const std::string& awaited) {
        EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", lon, "--lat", lat}), "result=1\n");
        return LogShows(*navigator, awaited, 60s);
    };
    const std::string opened = "CMD_GUIDE_ENTER_TPEG_SUM:TrafficPopUp(1),m_bCarSync(1)";
    const std::string ended = "CMD_GUIDE_EXIT_TPEG_SUM";

    // North-east along 용산로6길, past the works.
    ASSERT_TRUE(routeTo("45701576", "13512500", opened)) << "the first route's summary";
    ASSERT_TRUE(popupUp(ScreenshotWhen(*navigator, popupUp))) << "the first route's popup";
    Tap((kPicture.left + kPicture.right) / 2, (kPicture.top + kPicture.bottom) / 2);
    ASSERT_TRUE(closed(ScreenshotWhen(*navigator, closed))) << "closed by a tap";

    // East past the works and left onto 백범로: a summary of its own, though the last was closed.
    EXPECT_TRUE(routeTo("45700352", "13510566", opened)) << "the second route's summary";
    EXPECT_TRUE(popupUp(ScreenshotWhen(*navigator, popupUp))) << "the second route's popup";

    // West, away from every message: the summary of the route before goes, none comes.
    // The new route's first step reaches the turn panel after any summary it opened (posted first).
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", "45696000", "--lat", "13509106"}), "result=1\n");
    bool exited = false, reopened = false, stepped = false;
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (!stepped && std::chrono::steady_clock::now() < until) {
        const auto line = navigator->ReadLine(1s);
        if (!line)
            continue;
        exited = exited || line->find(ended) != std::string::npos;
        reopened = reopened || (exited && line->find("CMD_GUIDE_ENTER_TPEG_SUM") != std::string::npos);
        // The step without a manoeuvre published while no route is guided (between the two routes)
        // is not the new route's.
        stepped = exited && line->find("{RGDataViewer} 안내 상태") != std::string::npos &&
                  line->find("다음 안내 255 ") == std::string::npos;
    }
    EXPECT_TRUE(exited) << "the summary of the route before stayed";
    EXPECT_TRUE(stepped) << "no step of the new route";
    EXPECT_FALSE(reopened) << "a summary for a route past no message";
    EXPECT_TRUE(closed(ScreenshotWhen(*navigator, closed))) << "the popup stayed";

    // Past the works again: its summary.
    EXPECT_TRUE(routeTo("45701576", "13512500", opened)) << "the fourth route's summary";
    EXPECT_TRUE(popupUp(ScreenshotWhen(*navigator, popupUp))) << "the fourth route's popup";

    // The shortcut bar's panel over it, where the summary lies: the panel shows whole, as its
    // reviewed picture, with nothing of the summary over it; the panel's close brings the summary
    // back.
    HandPace();
    ASSERT_FALSE(TapForLine(*navigator, 202, 456, "{MapMenu} click (9, 4)").empty()) << "the shortcut bar";
    ASSERT_FALSE(TapForLine(*navigator, 158, 410, "{MapMenu} click (14, 34)").empty()) << "its panel";
    const auto wholePanel = [](const RgbImage& shot) {
        return !shot.empty() && CompareWithReference(shot, "shortcut-panel", 304, 52, 732, 320, false).empty();
    };
    const RgbImage panel = ScreenshotWhen(*navigator, wholePanel);
    EXPECT_EQ(CompareWithReference(panel, "shortcut-panel", 304, 52, 732, 320), "");
    EXPECT_FALSE(popupUp(panel)) << "the summary over the panel";
    ASSERT_FALSE(TapForLine(*navigator, 672, 290, "{MapMenu} click (14, 13)").empty()) << "the panel's close";
    EXPECT_TRUE(popupUp(ScreenshotWhen(*navigator, popupUp))) << "the summary back";
    Exit(*navigator);
}

} // namespace traffic_summary
