// The traffic summary over the map end to end: a guided drive with live traffic nears the road
// works on its route, and the summary the guidance engine announces opens as a popup left of the
// route: a panel holding the traffic engine's picture (its title, and the traffic ahead in labelled
// bars) and the switch that says whether it opens by itself, every part readable. A tap on the
// popup closes it.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

using namespace std::chrono_literals;

namespace traffic_summary {

using namespace navrun;

// ui/MapMenu.ui group 26: the popup's panel (the picture and the switch inside it).
constexpr RECT kPopup{8, 258, 264, 428}, kPicture{16, 264, 256, 384};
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
        return Count(shot, kPicture.left, kPicture.top, kPicture.right, kPicture.top + 1, kPictureFrame) > 200;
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

} // namespace traffic_summary
