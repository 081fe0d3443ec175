// The search around a point end to end through the real navigator: the around key opens it on the
// profile's tabs around the map cursor, the stations of the demo city are listed with their
// distances, the radius and the sort order change the list, and a row's destination cell makes the
// place the goal and starts the route.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

using namespace std::chrono_literals;

namespace {

using namespace navrun;

// ui/MENU_SEARCH_AROUND.ui: the second radius button, the sort button, the first row's
// destination cell.
constexpr POINT kRadius2{183, 74}, kSort{346, 74}, kFirstGoal{412, 189};

class AroundSearch : public NavigatorRun {
protected:
    AroundSearch() { StartOnTheMap(m_tree); }
};

TEST_F(AroundSearch, NearbyStationBecomesTheGoal)
{
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 30s)) << "the start notice never closed";
    Key(-26);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 4", 10s));
    // The first tab (the profile's first around entry, 주유소) is searched last, as the current one.
    const std::string first = LogLine(*navigator, "{MenuSearchAround} tab 0 주유소", 15s);
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(LogShows(*navigator, "StartPreSearch(Type 0)", 15s));

    // A larger radius counts every tab again; the sort order re-orders without counting.
    const std::string wider = TapForLine(*navigator, kRadius2.x, kRadius2.y, "{MenuSearchAround} tab 0 주유소");
    ASSERT_FALSE(wider.empty());
    std::smatch m1, m2;
    const std::regex count(R"(주유소 (\d+))");
    ASSERT_TRUE(std::regex_search(first, m1, count));
    ASSERT_TRUE(std::regex_search(wider, m2, count));
    EXPECT_GE(std::stoi(m2[1]), std::stoi(m1[1])) << "a larger radius finds no fewer stations";
    ASSERT_GT(std::stoi(m2[1]), 0) << "the demo city has stations within 2 km of its centre";
    ASSERT_FALSE(TapForLine(*navigator, kSort.x, kSort.y, "StartPreSearch(Type 0)").empty());
    const RgbImage list = ScreenshotWhen(*navigator, [](const RgbImage& shot) {
        // The rows' light faces fill the list.
        return CountNear(shot, 0, 164, 384, 214, 0xEE, 0xF2, 0xF6) > 2000;
    });
    EXPECT_GT(CountNear(list, 0, 164, 384, 214, 0xEE, 0xF2, 0xF6), 2000) << "the first row is drawn";

    ASSERT_FALSE(TapForLine(*navigator, kFirstGoal.x, kFirstGoal.y, "{MenuSearchAround} goal").empty());
    ASSERT_TRUE(LogShows(*navigator, "CMD_SET_DESTINATION : goal set", 15s));
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s)) << "the route to the station was searched";
    Exit(*navigator);
}

} // namespace
