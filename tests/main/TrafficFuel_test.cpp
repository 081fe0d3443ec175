// Fuel prices end to end through the real navigator: from the traffic hub the fuel-price screen
// lists the stations around the car within 3 km, nearest first, beside the map preview and the
// first station's detail page; the brand popup's "SK" lists SK stations alone.
#include "main/TrafficRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace trafficfuel {

// ui/MENU_MAIN.ui: the hub's fuel-price button (group 6 object 10); ui/MENU_TPEG_OIL.ui: the brand
// button (group 1 object 3), the second brand row ("SK"), the detail page's light panel.
constexpr POINT kHubFuelPrices{553, 290};
constexpr POINT kBrandButton{221, 74};
constexpr POINT kSkRow{194, 182};
constexpr RECT kDetailPanel{444, 196, 796, 476};
constexpr std::uint32_t kDetailPanelColour = 0xEEF2F6;

// One station of the screen's log line: its distance in metres and its brand code.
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

class TrafficFuel : public TrafficRun {};

TEST_F(TrafficFuel, FuelPricesListTheStations)
{
    auto navigator = StartWithFuelPrices();
    ASSERT_TRUE(navigator);

    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 27", 10s));
    // Each tap at a hand's pace after the line of the one before: the window takes a press 0.3 s
    // after the last one at the earliest.

    HandPace();
    Tap(kHubFuelPrices.x, kHubFuelPrices.y);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 28", 10s)) << "the hub's fuel-price button";
    const std::string all = navrun::LogLine(*navigator, "{MenuTpegOil} stations 휘발유 3000m 거리순 전체", 10s);
    ASSERT_FALSE(all.empty());
    const std::vector<LoggedStation> near = StationsOf(all);
    ASSERT_FALSE(near.empty()) << all;
    for (std::size_t i = 0; i < near.size(); ++i) {
        EXPECT_LE(near[i].metres, 3000.0) << all;
        if (i > 0) {
            EXPECT_LE(near[i - 1].metres, near[i].metres) << "nearest first: " << all;
        }
    }
    const RgbImage shot = navrun::Screenshot(*navigator);
    ASSERT_FALSE(shot.empty());
    const RECT& d = kDetailPanel;
    EXPECT_GT(navrun::Count(shot, d.left, d.top, d.right, d.bottom, kDetailPanelColour),
              (d.right - d.left) * (d.bottom - d.top) / 3)
        << "the first station's detail page";

    const std::set<unsigned> skCodes = {50301, 50302, 50321};
    HandPace();
    Tap(kBrandButton.x, kBrandButton.y);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuTpegOil} brands", 10s)) << "the brand popup";
    HandPace();
    Tap(kSkRow.x, kSkRow.y);
    const std::string sk = navrun::LogLine(*navigator, "{MenuTpegOil} stations 휘발유 3000m 거리순 SK", 10s);
    ASSERT_FALSE(sk.empty()) << "the SK stations";
    const std::vector<LoggedStation> brand = StationsOf(sk);
    EXPECT_FALSE(brand.empty()) << sk;
    for (const LoggedStation& s : brand)
        EXPECT_TRUE(skCodes.count(s.brand)) << sk;
    bool others = false;
    for (const LoggedStation& s : near)
        others = others || !skCodes.count(s.brand);
    EXPECT_TRUE(others) << "every brand's page holds other brands too: " << all;
    Exit(*navigator);
}

} // namespace trafficfuel
