// Traffic incidents end to end through the real navigator: another program asks for the traffic
// messages, the traffic hub opens on the menu command, its incidents button opens the incident
// screen with its tabs and the first incident's detail page, and "go to the place" puts the map's
// cursor on the incident.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace std::chrono_literals;

namespace {

// ui/MENU_MAIN.ui: the traffic hub's incidents button (group 6 object 6). ui/MENU_TPEG_RTM.ui:
// the tab column (group 2), the second incident row (group 4 object 2; the first is the chosen
// one) and "go to the place" (group 3 object 6).
constexpr POINT kIncidentsButton{553, 200};
constexpr RECT kTabColumn{4, 104, 108, 420};
constexpr RECT kSecondRow{160, 112, 392, 168};
constexpr POINT kGoToPlace{357, 444};
constexpr std::uint32_t kMarkedTab = 0x1C7A52;

class TrafficIncidents : public navrun::NavigatorRun {
protected:
    TrafficIncidents() { m_env.push_back("NAV_TPEG_INTERVAL=2"); }
};

TEST_F(TrafficIncidents, AnIncidentMovesTheMap)
{
    StartOnTheMap(m_tree);
    m_tree.LayDemoUserData();
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    auto listener = Listen();
    auto navigator = Start();
    ASSERT_TRUE(navrun::WaitForBroadcast(*listener, 1052, 60s)) << "the start-up never finished";
    // The first broadcast batch has arrived once its fuel prices are announced.
    ASSERT_TRUE(navrun::LogShows(*navigator, "fuel prices on the map", 30s)) << "nothing was received";

    // Another program asks for the traffic messages (CMD_REFRESH_RTM).
    Post(0x401, 150, 0);
    const std::string fetched = navrun::LogLine(*navigator, "GetRefreshRtmData(", 20s);
    ASSERT_FALSE(fetched.empty()) << "the messages fetched";
    ASSERT_GT(std::atoi(fetched.c_str() + fetched.find('(') + 1), 0) << fetched;

    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 27", 10s));
    ASSERT_FALSE(TapForLine(*navigator, kIncidentsButton.x, kIncidentsButton.y, "{Menu} enter 30").empty());
    const std::string tabs = navrun::LogLine(*navigator, "(MenuTPEG) tabs ", 10s);
    ASSERT_FALSE(tabs.empty()) << "the incident screen's tabs";
    EXPECT_NE(tabs.find("전 체("), std::string::npos) << tabs;
    EXPECT_NE(tabs.find("기 타("), std::string::npos) << tabs;

    // The tabs with the first one marked, the incidents' rows.
    const RgbImage screen = navrun::ScreenshotWhen(*navigator, [](const RgbImage& i) {
        return navrun::Count(i, kTabColumn.left, kTabColumn.top, kTabColumn.right, kTabColumn.bottom, kMarkedTab) > 3000;
    });
    ASSERT_FALSE(screen.empty()) << "the marked tab";
    EXPECT_GT(navrun::Count(screen, kSecondRow.left, kSecondRow.top, kSecondRow.right, kSecondRow.bottom, 0xDDE4EC),
              3000)
        << "the second row";
    if (const char* keep = std::getenv("NAV_KEEP_PICTURE"))
        screen.WritePng(keep);

    const std::string place = TapForLine(*navigator, kGoToPlace.x, kGoToPlace.y, "(MenuTPEG)LinkName: ");
    ASSERT_FALSE(place.empty()) << "the incident's place";
    const std::size_t lonAt = place.find("Lon: "), latAt = place.find("Lat: ");
    ASSERT_NE(lonAt, std::string::npos) << place;
    ASSERT_NE(latAt, std::string::npos) << place;
    const long lon = std::atol(place.c_str() + lonAt + 5), lat = std::atol(place.c_str() + latAt + 5);
    // Answered once the map shows the place.
    const std::string expected = "cursor-position lon=" + std::to_string(lon) + " lat=" + std::to_string(lat) + "\n";
    EXPECT_EQ(PeerUntil({"query", "cursor-position"}, expected, 15s), expected);
    Exit(*navigator);
}

} // namespace
