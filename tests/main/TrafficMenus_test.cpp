// The traffic summary end to end through the real navigator on the demo data and user data: the
// traffic hub's Seoul button opens the summary with the first road class's picture drawn by the
// traffic stand-in, its favourite button keeps the section, and the map button writes SOI.bin
// with the demo's two favourites and the new one. Another program asks for the traffic messages,
// the hub's incidents button opens the incident screen with its tabs and "go to the place" puts the
// map's cursor on the incident; the hub's fuel prices list the stations around the car within
// 3 km, nearest first, and the brand popup's "SK" lists SK stations alone.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace traffic_menus_test {

using namespace std::chrono_literals;

namespace {

// ui/MENU_MAIN.ui: the traffic hub's Seoul button (group 6 object 0); ui/MENU_TPEG_SUM.ui: the
// favourite button (the scene's place in the demo's broadcast type 0), the header's map button.
constexpr POINT kSeoul{245, 110};
constexpr POINT kFavourite{708, 446};
constexpr POINT kMap{548, 24};
// The stand-in's picture (engines/TPEGU): its dark panel and the traffic colours of its links, in
// the box under the road classes.
constexpr std::uint32_t kPanel = 0x142A40;
constexpr std::uint32_t kFree = 0x30C050, kSlow = 0xF0C020, kJammed = 0xE03030;
constexpr RECT kImageBox{0, 118, 800, 478};
// ui/MENU_MAIN.ui: the hub's incidents button (group 6 object 6); ui/MENU_TPEG_RTM.ui: the tab
// column (group 2), the second incident row (group 4 object 2; the first is the chosen one) and
// "go to the place" (group 3 object 6).
constexpr POINT kIncidentsButton{553, 200};
constexpr RECT kTabColumn{4, 104, 108, 420};
constexpr RECT kSecondRow{160, 112, 392, 168};
constexpr POINT kGoToPlace{357, 444};
constexpr std::uint32_t kMarkedTab = 0x1C7A52;
// ui/MENU_MAIN.ui: the hub's fuel-price button (group 6 object 10); ui/MENU_TPEG_OIL.ui: the brand
// button (group 1 object 3), the second brand row ("SK"), the detail page's light panel.
constexpr POINT kHubFuelPrices{553, 290};
constexpr POINT kBrandButton{221, 74};
constexpr POINT kSkRow{194, 182};
constexpr RECT kDetailPanel{444, 196, 796, 476};
constexpr std::uint32_t kDetailPanelColour = 0xEEF2F6;

// One station of the fuel-price screen's log line: its distance in metres and its brand code.
struct LoggedStation {
    double metres = 0;
    unsigned brand = 0;
};

// The stations of a line "{MenuTpegOil} stations <tab> <radius>m <order> <brand> <count>: <name>
// [<distance>] <price> #<code>, ...".
std::vector<LoggedStation> StationsOf(const std::string& line)
{
    std::vector<LoggedStation> out;
    std::size_t at = line.find(": ");
    while (at != std::string::npos) {
        const std::size_t open = line.find('[', at), close = line.find(']', open), hash = line.find('#', close);
        if (open == std::string::npos || close == std::string::npos || hash == std::string::npos)
            break;
        const std::string distance = line.substr(open + 1, close - open - 1);
        LoggedStation s;
        s.metres = std::stod(distance) * (distance.find("Km") != std::string::npos ? 1000.0 : 1.0);
        s.brand = static_cast<unsigned>(std::stoul(line.substr(hash + 1)));
        out.push_back(s);
        at = line.find(", ", hash);
    }
    return out;
}

class TrafficMenusTest : public navrun::NavigatorRun {
protected:
    TrafficMenusTest() { m_env.push_back("NAV_TPEG_INTERVAL=2"); }

    // The section ids SOI.bin holds, in order.
    std::vector<std::uint32_t> SavedSections() const
    {
        std::ifstream in(m_tree.UserData("SOI.bin"), std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::uint32_t> ids;
        const auto le32 = [&](std::size_t at) {
            return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
        };
        if (bytes.size() < 16)
            return ids;
        const std::uint32_t count = le32(8);
        for (std::uint32_t i = 0; i < count && 16 + (i + 1) * 104 <= bytes.size(); ++i)
            ids.push_back(le32(16 + i * 104));
        return ids;
    }
};

TEST_F(TrafficMenusTest, ASectionSummaryIsShownAndKeptAsAFavourite)
{
    m_tree.LayDemoUserData();
    StartOnTheMap(m_tree);
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    ASSERT_EQ(SavedSections(), (std::vector<std::uint32_t>{100080, 100482})) << "the demo's two favourites";
    auto listener = Listen();
    auto navigator = Start();
    ASSERT_TRUE(navrun::WaitForBroadcast(*listener, 1052, 60s)) << "the start-up never finished";
    // The first batch of the traffic stand-in lays out the map's traffic buttons: awaited before
    // the menus, as the traffic hub's drive does.
    ASSERT_TRUE(navrun::LogShows(*navigator, "fuel prices on the map", 60s)) << "no traffic batch";

    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 27 MENUID_TRAFFIC_MAIN", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kSeoul.x, kSeoul.y, "{Menu} enter 29").empty()) << "the Seoul button";
    // Seoul's first road class (한강주변) has a picture: its section is the picture's own.
    const std::string section = navrun::LogLine(*navigator, "{MenuTpegSum} section ", 60s);
    EXPECT_NE(section.find("{MenuTpegSum} section 1 image 1"), std::string::npos) << section;

    const RECT& b = kImageBox;
    const RgbImage shot = navrun::ScreenshotWhen(
        *navigator, [&](const RgbImage& s) { return navrun::Count(s, b.left, b.top, b.right, b.bottom, kPanel) > 5000; },
        60s);
    ASSERT_FALSE(shot.empty());
    EXPECT_GT(navrun::Count(shot, b.left, b.top, b.right, b.bottom, kPanel), 5000) << "the picture's panel";
    const long links = navrun::Count(shot, b.left, b.top, b.right, b.bottom, kFree) +
                       navrun::Count(shot, b.left, b.top, b.right, b.bottom, kSlow) +
                       navrun::Count(shot, b.left, b.top, b.right, b.bottom, kJammed);
    EXPECT_GT(links, 2000) << "the links in their traffic colours";
    EXPECT_GT(navrun::Count(shot, 0, b.top, 30, b.bottom, kPanel), 1000) << "the whole box's width";

    // A second press would take the favourite back: one tap, its line awaited.
    HandPace();
    Tap(kFavourite.x, kFavourite.y);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuTpegSum} favourite 1 added, 3 kept", 60s)) << "the favourite button";
    HandPace();
    Tap(kMap.x, kMap.y);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} leave 29 MENUID_TPEG_SUM", 60s)) << "the map button";
    EXPECT_EQ(SavedSections(), (std::vector<std::uint32_t>{100080, 100482, 1}));
    Exit(*navigator);
}

TEST_F(TrafficMenusTest, AnIncidentMovesTheMapAndFuelPricesListTheStations)
{
    m_tree.LayDemoUserData();
    StartOnTheMap(m_tree);
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    auto listener = Listen();
    auto navigator = Start();
    ASSERT_TRUE(navrun::WaitForBroadcast(*listener, 1052, 60s)) << "the start-up never finished";
    // The first broadcast batch has arrived once its fuel prices are announced.
    ASSERT_TRUE(navrun::LogShows(*navigator, "fuel prices on the map", 60s)) << "nothing was received";

    // Another program asks for the traffic messages (CMD_REFRESH_RTM).
    Post(0x401, 150, 0);
    const std::string fetched = navrun::LogLine(*navigator, "GetRefreshRtmData(", 60s);
    ASSERT_FALSE(fetched.empty()) << "the messages fetched";
    ASSERT_GT(std::atoi(fetched.c_str() + fetched.find('(') + 1), 0) << fetched;

    // The hub's incidents: the tabs with their counts, the first marked, the incidents' rows.
    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 27", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kIncidentsButton.x, kIncidentsButton.y, "{Menu} enter 30").empty());
    const std::string tabs = navrun::LogLine(*navigator, "(MenuTPEG) tabs ", 60s);
    ASSERT_FALSE(tabs.empty()) << "the incident screen's tabs";
    EXPECT_NE(tabs.find("전 체("), std::string::npos) << tabs;
    EXPECT_NE(tabs.find("기 타("), std::string::npos) << tabs;
    const RgbImage incidents = navrun::ScreenshotWhen(*navigator, [](const RgbImage& i) {
        return navrun::Count(i, kTabColumn.left, kTabColumn.top, kTabColumn.right, kTabColumn.bottom, kMarkedTab) > 3000;
    });
    ASSERT_FALSE(incidents.empty()) << "the marked tab";
    EXPECT_GT(navrun::Count(incidents, kSecondRow.left, kSecondRow.top, kSecondRow.right, kSecondRow.bottom, 0xDDE4EC),
              3000)
        << "the second row";

    // "Go to the place": the map's cursor on the incident.
    const std::string place = TapForLine(*navigator, kGoToPlace.x, kGoToPlace.y, "(MenuTPEG)LinkName: ");
    ASSERT_FALSE(place.empty()) << "the incident's place";
    const std::size_t lonAt = place.find("Lon: "), latAt = place.find("Lat: ");
    ASSERT_NE(lonAt, std::string::npos) << place;
    ASSERT_NE(latAt, std::string::npos) << place;
    const long lon = std::atol(place.c_str() + lonAt + 5), lat = std::atol(place.c_str() + latAt + 5);
    // Answered once the map shows the place.
    const std::string expected = "cursor-position lon=" + std::to_string(lon) + " lat=" + std::to_string(lat) + "\n";
    EXPECT_EQ(PeerUntil({"query", "cursor-position"}, expected, 60s), expected);

    // The hub's fuel prices: the stations within 3 km, nearest first, and the first one's detail.
    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 27", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kHubFuelPrices.x, kHubFuelPrices.y, "{Menu} enter 28").empty())
        << "the hub's fuel-price button";
    const std::string all = navrun::LogLine(*navigator, "{MenuTpegOil} stations 휘발유 3000m 거리순 전체", 60s);
    ASSERT_FALSE(all.empty());
    const std::vector<LoggedStation> near = StationsOf(all);
    ASSERT_FALSE(near.empty()) << all;
    for (std::size_t i = 0; i < near.size(); ++i) {
        EXPECT_LE(near[i].metres, 3000.0) << all;
        if (i > 0) {
            EXPECT_LE(near[i - 1].metres, near[i].metres) << "nearest first: " << all;
        }
    }
    const RECT& d = kDetailPanel;
    const RgbImage fuel = navrun::ScreenshotWhen(*navigator, [&](const RgbImage& i) {
        return navrun::Count(i, d.left, d.top, d.right, d.bottom, kDetailPanelColour) >
               (d.right - d.left) * (d.bottom - d.top) / 3;
    });
    EXPECT_GT(navrun::Count(fuel, d.left, d.top, d.right, d.bottom, kDetailPanelColour),
              (d.right - d.left) * (d.bottom - d.top) / 3)
        << "the first station's detail page";

    // The brand popup's "SK": SK stations alone.
    const std::set<unsigned> skCodes = {50301, 50302, 50321};
    ASSERT_FALSE(TapForLine(*navigator, kBrandButton.x, kBrandButton.y, "{MenuTpegOil} brands").empty())
        << "the brand popup";
    const std::string sk = TapForLine(*navigator, kSkRow.x, kSkRow.y, "{MenuTpegOil} stations 휘발유 3000m 거리순 SK");
    ASSERT_FALSE(sk.empty()) << "the SK stations";
    const std::vector<LoggedStation> brand = StationsOf(sk);
    EXPECT_FALSE(brand.empty()) << sk;
    for (const LoggedStation& s : brand)
        EXPECT_TRUE(skCodes.count(s.brand)) << sk;
    bool others = false;
    for (const LoggedStation& s : near)
        others = others || !skCodes.count(s.brand);
    EXPECT_TRUE(others) << "the whole list holds other brands too: " << all;
    Exit(*navigator);
}

} // namespace

} // namespace traffic_menus_test
