// The category search end to end through the real navigator: the search key and the hub's
// category button open it, the fuel category and an area of the demo data are chosen, the
// district's stations are listed beside the map preview and a row's destination cell makes its
// station the goal and starts the route.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"
#include "SearchScreens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace category_search_test {

using namespace std::chrono_literals;

namespace {

using namespace navrun;

// ui/MENU_MAIN.ui: the hub's category button; ui/MENU_SEARCH_CLASS.ui: the third top button
// (교통/자동차), the two-text rows 2 (주유소/충전소) and 1 (the first fuel category after "전체"),
// the first province, the one-line rows 2 (용산구) and 0 ("전체"), the first result's
// destination cell.
constexpr POINT kHubCategory{553, 200}, kTransport{498, 167}, kFuelGroup{200, 265}, kFuel{200, 218};
constexpr POINT kFirstProvince{71, 192}, kDistrict{132, 265}, kWhole{132, 171}, kFirstGoal{414, 171};

class CategorySearch : public NavigatorRun {
protected:
    CategorySearch() { StartOnTheMap(m_tree); }
};

TEST_F(CategorySearch, FuelCategoryInDistrictToGoal)
{
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    Key(-13);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 1 MENUID_SEARCH_MAIN", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kHubCategory.x, kHubCategory.y, "{Menu} enter 7").empty());
    ASSERT_FALSE(TapForLine(*navigator, kTransport.x, kTransport.y, "{MenuSearchClass} level 1 mode 0").empty());
    ASSERT_FALSE(TapForLine(*navigator, kFuelGroup.x, kFuelGroup.y, "{MenuSearchClass} level 2 mode 0").empty());
    ASSERT_FALSE(TapForLine(*navigator, kFuel.x, kFuel.y, "{MenuSearchClass} level 3 mode 0").empty());
    // The provinces by the names the data holds, each whole on its button.
    search_screens::ExpectScreen(*navigator, "category-regions", RECT{0, 140, 800, 420});
    ASSERT_FALSE(TapForLine(*navigator, kFirstProvince.x, kFirstProvince.y, "{MenuSearchClass} level 4 mode 0").empty());
    // The districts: 용산구 (the third row) whole, not cut at its bottom.
    search_screens::ExpectScreen(*navigator, "category-districts", RECT{0, 140, 520, 430});
    ASSERT_FALSE(TapForLine(*navigator, kDistrict.x, kDistrict.y, "{MenuSearchClass} level 5 mode 0").empty());
    ASSERT_FALSE(TapForLine(*navigator, kWhole.x, kWhole.y, "{Menu} enter 8").empty());
    const std::string first = LogLine(*navigator, "{MenuSearchClassResult} row 0 ", 60s);
    ASSERT_FALSE(first.empty()) << "the district has a station of the category";
    EXPECT_NE(first.find("주유소"), std::string::npos) << first;

    const RgbImage shot = ScreenshotWhen(*navigator, [](const RgbImage& s) {
        // The first row, focused, in the selection's light green.
        return CountNear(s, 4, 148, 388, 194, 0xC4, 0xDA, 0xD5) > 2000;
    });
    EXPECT_GT(CountNear(shot, 4, 148, 388, 194, 0xC4, 0xDA, 0xD5), 2000) << "the first row is drawn focused";
    // The list of the stations beside the preview (its live map left out).
    search_screens::ExpectScreen(*navigator, "category-results", RECT{0, 48, 800, 480});
    // Right of the list the preview's live map fills the whole area under the title bar, with the
    // pin on the first station: nothing of the screen before (the area lists' light rows) is left.
    const RgbImage preview = ScreenshotWhen(*navigator, [](const RgbImage& s) {
        return CountNear(s, 440, 48, 800, 420, 0xE0, 0x30, 0x30) > 100;
    });
    EXPECT_GT(CountNear(preview, 440, 48, 800, 420, 0xE0, 0x30, 0x30), 100) << "the pin over the preview map";
    EXPECT_LT(CountNear(preview, 440, 48, 800, 420, 0xEE, 0xF2, 0xF6), 200) << "no row of the screen before";

    ASSERT_FALSE(TapForLine(*navigator, kFirstGoal.x, kFirstGoal.y, "{MenuSearchClassResult} goal").empty());
    ASSERT_TRUE(LogShows(*navigator, "CMD_SET_DESTINATION : goal set", 60s));
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s)) << "the route to the station was searched";
    Exit(*navigator);
}

} // namespace

} // namespace category_search_test
