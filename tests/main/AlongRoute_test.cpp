// The search along the route end to end through the real navigator: with fuel prices on the air
// and a route to another district, the search hub's along-route button lists the stations along
// the route with their gasoline prices, a charging station tapped fills the fuel panel, the fuel
// button jumps to the cheapest gasoline station, and the POI button makes the focused station the
// place of interest that route guidance follows.
#include "SearchScreens.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <regex>
#include <string>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace along_route_test {

using namespace std::chrono_literals;

namespace {

using namespace navrun;

// ui/MENU_MAIN.ui: the hub's along-route button; ui/MENU_SEARCH_ONROUTE.ui: the fuel button, the
// POI button, the page-down button.
constexpr POINT kAlongRoute{399, 200};
constexpr POINT kFuelJump{196, 74}, kRoutePoi{320, 74}, kPageDown{364, 452};
constexpr int kRowsPerPage = 5, kRowPitch = 51;
// The tabs 휘발유 and 충전소 (the third), the second row, and the fuel panel's station name,
// telephone and prices.
constexpr POINT kGasolineTab{55, 131}, kChargingTab{273, 131}, kSecondRow{192, 240};
constexpr PixelRect kFuelPanel{440, 290, 800, 480};

class AlongRoute : public NavigatorRun {
protected:
    AlongRoute()
    {
        m_env.push_back("NAV_TPEG_INTERVAL=5");
        StartOnTheMap(m_tree);
        std::ofstream(m_tree.Program("registry.txt")) << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n"
                                                      << "\"TRAFFIC_MODE\"=dword:00000002\n";
    }
    // Reads the log up to a line holding text, keeping the gasoline price of every row line on the
    // way ("{MenuSearchAroundOnRoute} row <index> <name> <price>"; " -- " for none).
    bool ReadRowsUntil(ChildProcess& navigator, const std::string& text, std::chrono::seconds timeout = 15s)
    {
        static const std::regex row(R"(\{MenuSearchAroundOnRoute\} row (\d+) (.*) ([0-9,]+|--) ?$)");
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            const auto line = navigator.ReadLine(1s);
            if (!line)
                continue;
            std::smatch m;
            if (std::regex_search(*line, m, row)) {
                std::string digits;
                for (char c : m[3].str())
                    if (c != ',')
                        digits += c;
                m_prices[std::stoi(m[1])] = digits.empty() ? 0 : std::stoi(digits);
            }
            if (line->find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    // The row with the lowest price, the earlier one of equal prices; -1 when no row has one.
    int CheapestRow() const
    {
        int best = -1;
        for (const auto& [index, price] : m_prices)
            if (price > 0 && (best < 0 || price < m_prices.at(best)))
                best = index;
        return best;
    }

    std::map<int, int> m_prices;
};

TEST_F(AlongRoute, FuelPricesJumpAndPoiOfInterest)
{
    auto replay = Replay(StandingLog(600));
    auto navigator = Start();
    // The first fix and the fuel prices, in either order: both follow the start notice's close.
    bool fix = false, fuel = false;
    for (const auto end = std::chrono::steady_clock::now() + 60s; !(fix && fuel) && std::chrono::steady_clock::now() < end;)
        if (const auto line = navigator->ReadLine(1s)) {
            fix = fix || line->find("{Navi} fix ") != std::string::npos;
            fuel = fuel || line->find("fuel prices on the map") != std::string::npos;
        }
    ASSERT_TRUE(fix) << "no fix reached the navigator";
    ASSERT_TRUE(fuel) << "fuel prices were never announced";
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", "45709000", "--lat", "13512000"}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s)) << "the demo route";

    Key(-13);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 1", 60s));
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 1));
    HandPace();
    Tap(kAlongRoute.x, kAlongRoute.y);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 11", 60s));
    // The gasoline tab is the current one, searched last; then its first page's rows with their
    // prices are drawn.
    const std::string tab = LogLine(*navigator, "{MenuSearchAroundOnRoute} tab 0 휘발유", 60s);
    ASSERT_FALSE(tab.empty());
    std::smatch count;
    ASSERT_TRUE(std::regex_search(tab, count, std::regex(R"(휘발유 (\d+))")));
    const int stations = std::stoi(count[1]);
    ASSERT_GT(stations, 0) << "the demo route passes fuel stations";
    const int firstPage = std::min(stations, kRowsPerPage);
    ASSERT_TRUE(ReadRowsUntil(*navigator, "{MenuSearchAroundOnRoute} row " + std::to_string(firstPage - 1) + " "));
    ASSERT_FALSE(m_prices.empty());
    EXPECT_GT(CheapestRow(), -1) << "the rows carry the demo prices";
    const RgbImage list = ScreenshotWhen(*navigator, [](const RgbImage& shot) {
        // The first row, focused, in the selection's light green.
        return CountNear(shot, 0, 164, 384, 214, 0xC4, 0xDA, 0xD5) > 2000;
    });
    EXPECT_GT(CountNear(list, 0, 164, 384, 214, 0xC4, 0xDA, 0xD5), 2000) << "the first row is drawn focused";
    search_screens::ExpectScreen(*navigator, "along-route", RECT{0, 48, 800, 480});
    if (std::getenv("ALONG_ROUTE_TRACE"))
        list.WritePng("/tmp/along_route_gasoline.png");

    // The charging stations: the first focused with its fuel panel; the second tapped takes the
    // focus and the panel (it kept the first station's name, telephone and prices).
    HandPace();
    Tap(kChargingTab.x, kChargingTab.y);
    const std::string charging = LogLine(*navigator, "{MenuSearchAroundOnRoute} tab 2 충전소", 60s);
    ASSERT_FALSE(charging.empty());
    ASSERT_TRUE(std::regex_search(charging, count, std::regex(R"(충전소 (\d+))")));
    ASSERT_GE(std::stoi(count[1]), 2) << "the demo route passes two charging stations";
    const auto rowFocused = [](const RgbImage& shot, int row) {
        return CountNear(shot, 0, 164 + kRowPitch * row, 384, 214 + kRowPitch * row, 0xC4, 0xDA, 0xD5) > 2000;
    };
    const RgbImage first = ScreenshotWhen(*navigator, [&](const RgbImage& shot) {
        return rowFocused(shot, 0) && list.DifferencesInside(shot, kFuelPanel) > 300;
    });
    ASSERT_GT(list.DifferencesInside(first, kFuelPanel), 300) << "the first charging station's panel";
    HandPace();
    Tap(kSecondRow.x, kSecondRow.y);
    ASSERT_TRUE(LogShows(*navigator, "{MenuSearchAroundOnRoute} chosen 1 ", 60s));
    const auto followed = [&](const RgbImage& shot) {
        return rowFocused(shot, 1) && first.DifferencesInside(shot, kFuelPanel) > 300;
    };
    const RgbImage second = ScreenshotWhen(*navigator, followed);
    EXPECT_TRUE(rowFocused(second, 1)) << "the second row focused";
    EXPECT_GT(first.DifferencesInside(second, kFuelPanel), 300) << "the panel names the second station";
    // Back to the gasoline stations for the pages and the jump.
    HandPace();
    Tap(kGasolineTab.x, kGasolineTab.y);
    ASSERT_TRUE(LogShows(*navigator, "{MenuSearchAroundOnRoute} tab 0 휘발유", 60s));

    // Every page read, so that the prices of all the route's stations are known.
    for (int first = kRowsPerPage; first < stations; first += kRowsPerPage) {
        HandPace();
        Tap(kPageDown.x, kPageDown.y);
        ASSERT_TRUE(ReadRowsUntil(*navigator, "{MenuSearchAroundOnRoute} row " + std::to_string(first) + " "))
            << "page from row " << first;
    }
    const int cheapest = CheapestRow();
    ASSERT_GE(cheapest, 0);
    HandPace();
    Tap(kFuelJump.x, kFuelJump.y);
    ASSERT_TRUE(LogShows(*navigator, "{MenuSearchAroundOnRoute} jump " + std::to_string(cheapest), 60s))
        << "the jump lands on the cheapest station";

    HandPace();
    Tap(kRoutePoi.x, kRoutePoi.y);
    // Guidance gets the station, then the notice says so.
    ASSERT_TRUE(LogShows(*navigator, "{Rg} SetRoutePois", 60s));
    ASSERT_TRUE(LogShows(*navigator, "{MsgBox} 경로주변 관심POI가\\n설정되었습니다.", 60s));
    Exit(*navigator);
}

} // namespace

} // namespace along_route_test
