// The theme search end to end through the real navigator: from the search hub a demo theme lists
// its places, a place's detail page shows its photos and makes the place the goal; a driver-course
// file of the user's data is listed with its date and driven as a route through its places; the
// restaurants narrowed to a district, whose label on the path bar opens the region filter again.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"
#include "SearchScreens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace theme_search_test {

using namespace std::chrono_literals;

namespace {

using namespace navrun;

// ui/MENU_MAIN.ui: the hub's theme button; ui/MENU_SEARCH_THEME.ui: the category rows 음식점 (0) and
// 드라이버코스 (4), the first result row, its detail cell and its route cell; ui/MENU_COMMON_CONTROL.ui:
// the detail page's 바로안내.
constexpr POINT kHubTheme{399, 290}, kRestaurants{114, 178}, kDriverCourses{114, 362};
// ui/MapMenu.ui group 7: the route panel's start button over the route choice.
constexpr POINT kRouteStart{623, 28};
constexpr POINT kFirstRow{100, 167}, kFirstDetail{256, 167}, kFirstRoute{412, 167}, kPageRoute{710, 280};
// ui/MENU_SEARCH_THEME.ui: the results header's region button, the path bar's third place;
// ui/MENU_FILTER_LOC.ui: the first province (서울), the district list's second row (마포구), the
// area list's first row (전체).
constexpr POINT kRegionButton{158, 118}, kDistrictLabel{263, 72};
constexpr POINT kProvince{90, 136}, kDistrict{202, 218}, kWholeArea{202, 172};

class ThemeSearchTest : public NavigatorRun {
protected:
    ThemeSearchTest() { StartOnTheMap(m_tree); }
    void OpenThemeSearch(ChildProcess& navigator)
    {
        ASSERT_TRUE(LogShows(navigator, "[GPS] port", 60s)) << "the start notice never closed";
        Key(-13);
        ASSERT_TRUE(LogShows(navigator, "{Menu} enter 1 MENUID_SEARCH_MAIN", 60s));
        ASSERT_FALSE(TapForLine(navigator, kHubTheme.x, kHubTheme.y, "{Menu} enter 12 MENUID_SEARCH_THEME").empty());
        ASSERT_TRUE(LogShows(navigator, "{MenuSearchTheme} state 0 kind 0 count 8", 60s));
    }
};

TEST_F(ThemeSearchTest, AThemePlaceBecomesTheGoal)
{
    auto navigator = Start();
    ASSERT_NO_FATAL_FAILURE(OpenThemeSearch(*navigator));
    // One title path in the title bar, its buttons bare.
    const auto titleMatches = [](const RgbImage& shot) {
        return CompareWithReference(shot, "theme-title", 0, 0, 800, 48);
    };
    EXPECT_EQ(titleMatches(ScreenshotWhen(*navigator, [&](const RgbImage& shot) { return titleMatches(shot).empty(); })),
              "");
    // The three featured themes: their two lines light on the dark buttons, each read whole.
    const auto featuredMatches = [](const RgbImage& shot) {
        return CompareWithReference(shot, "theme-featured", 0, 48, 440, 152);
    };
    EXPECT_EQ(featuredMatches(ScreenshotWhen(*navigator, [&](const RgbImage& shot) { return featuredMatches(shot).empty(); })),
              "");
    ASSERT_FALSE(TapForLine(*navigator, kRestaurants.x, kRestaurants.y, "{MenuSearchTheme} state 7 kind 40000 count 4")
                     .empty());
    const auto rowsDrawn = [](const RgbImage& shot) {
        // The rows' faces fill the list under the path bar: the first restaurant, focused, in the
        // selection's light green, the second in the rows' light grey.
        return CountNear(shot, 0, 144, 228, 190, 0xC4, 0xDA, 0xD5) > 2000 &&
               CountNear(shot, 0, 192, 228, 238, 0xEE, 0xF2, 0xF6) > 2000;
    };
    const RgbImage list = ScreenshotWhen(*navigator, rowsDrawn);
    EXPECT_TRUE(rowsDrawn(list)) << "the first row is drawn focused, the second plain";
    search_screens::ExpectScreen(*navigator, "theme-results", RECT{0, 140, 440, 390});

    const std::string detail = TapForLine(*navigator, kFirstDetail.x, kFirstDetail.y, "{MenuSearchTheme} state 8");
    ASSERT_FALSE(detail.empty());
    std::smatch photos;
    ASSERT_TRUE(std::regex_search(detail, photos, std::regex(R"(count (\d))")));
    EXPECT_GT(std::stoi(photos[1]), 0) << "the demo restaurants have photos";
    const RgbImage page = ScreenshotWhen(*navigator, [](const RgbImage& shot) {
        // The first photo slot holds a picture, not the page's ground.
        return CountNear(shot, 20, 140, 164, 230, 0x1C, 0x28, 0x36) < 1000 && shot.width() == 800;
    });
    EXPECT_FALSE(page.empty());
    search_screens::ExpectScreen(*navigator, "theme-detail", RECT{0, 0, 800, 480});
    // The page as ui/DESIGN.md lays it: the keys' captions (ui/MENU_COMMON_CONTROL.ui 0:3, 0:5 and
    // 0:6) in the middle of their keys, not against their tops; the text set in from the sheet's
    // left edge (20), not written against it.
    const RgbImage shown = Screenshot(*navigator);
    const auto inkMiddle = [&](const RECT& key) {
        const std::uint32_t face = shown.At(key.left + 8, key.top + 8);
        long count = 0, weighted = 0;
        for (int y = key.top + 4; y < key.bottom - 4; ++y)
            for (int x = key.left + 8; x < key.right - 8; ++x) {
                const std::uint32_t c = shown.At(x, y);
                int d = 0;
                for (int shift : {0, 8, 16})
                    d += std::abs(static_cast<int>(c >> shift & 0xFF) - static_cast<int>(face >> shift & 0xFF));
                if (d > 240) {
                    ++count;
                    weighted += y;
                }
            }
        return count > 20 ? static_cast<double>(weighted) / static_cast<double>(count) : -1.0;
    };
    for (const RECT& key : {RECT{640, 124, 780, 180}, RECT{640, 252, 780, 308}, RECT{640, 416, 780, 472}})
        EXPECT_NEAR(inkMiddle(key), (key.top + key.bottom) / 2.0, 4.0) << "the caption of the key at y " << key.top;
    EXPECT_LT(CountNear(shown, 20, 240, 30, 460, 0x31, 0x31, 0x31), 5) << "the text against the sheet's edge";
    EXPECT_GT(CountNear(shown, 30, 240, 300, 460, 0x31, 0x31, 0x31), 50) << "the text";

    HandPace();
    Tap(kPageRoute.x, kPageRoute.y);
    ASSERT_TRUE(LogShows(*navigator, "CMD_SET_DESTINATION : goal set", 60s));
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s)) << "the route to the restaurant was searched";
    Exit(*navigator);
}

TEST_F(ThemeSearchTest, ADriverCourseFileIsDrivenAsARoute)
{
    m_tree.LayDemoUserData();
    auto navigator = Start();
    ASSERT_NO_FATAL_FAILURE(OpenThemeSearch(*navigator));
    const std::string file =
        TapForLine(*navigator, kDriverCourses.x, kDriverCourses.y, "{MenuSearchTheme} file 한강드라이브.bin");
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(std::regex_search(file, std::regex(R"(\[\d{4}년 \d{1,2}월 \d{1,2}일 생성\])"))) << file;
    ASSERT_TRUE(LogShows(*navigator, "{MenuSearchTheme} state 7 kind 60200 count 1", 60s));

    // The file's row is previewed with the course button.
    ASSERT_FALSE(TapForLine(*navigator, kFirstRow.x, kFirstRow.y, "{MenuSearchTheme} route button 코스탐색").empty());
    HandPace();
    Tap(kFirstRoute.x, kFirstRoute.y);
    ASSERT_TRUE(LogShows(*navigator, "{MenuSearchTheme} drive course 1 points 4", 60s));
    ASSERT_TRUE(LogShows(*navigator, "CMD_MAP_ACTION(110)", 60s));
    // The route through the course's points is found and shown on the whole map for the choice;
    // the route panel's start button takes it.
    ASSERT_TRUE(LogShows(*navigator, "SetMapStateOverView bState: 1\t bSearchRet 1", 60s))
        << "the course's route was found";
    ASSERT_FALSE(TapForLine(*navigator, kRouteStart.x, kRouteStart.y, "RouteSelect type ").empty())
        << "the course's route was taken";
    Exit(*navigator);
}

// The restaurants narrowed to a district through the region filter: the path bar shows the chosen
// region after the theme, and a press on the district's label opens the filter again at the
// districts of its province.
TEST_F(ThemeSearchTest, TheRegionLabelOpensTheRegionFilterAgain)
{
    auto navigator = Start();
    ASSERT_NO_FATAL_FAILURE(OpenThemeSearch(*navigator));
    ASSERT_FALSE(TapForLine(*navigator, kRestaurants.x, kRestaurants.y, "{MenuSearchTheme} state 7 kind 40000 count 4")
                     .empty());
    ASSERT_FALSE(TapForLine(*navigator, kRegionButton.x, kRegionButton.y, "{Menu} enter 51").empty());
    ASSERT_TRUE(LogShows(*navigator, "{MenuFilterLoc} enter caller 12 level 0", 60s));
    // 서울, 마포구, its whole area: the restaurants of 마포구 under the path 음식점 > 서울 > 마포구.
    ASSERT_FALSE(TapForLine(*navigator, kProvince.x, kProvince.y, "{MenuFilterLoc} list 1 count 3").empty());
    ASSERT_FALSE(TapForLine(*navigator, kDistrict.x, kDistrict.y, "{MenuFilterLoc} list 2 count ").empty());
    ASSERT_FALSE(TapForLine(*navigator, kWholeArea.x, kWholeArea.y, "{MenuFilterLoc} result 11000000 11440000 0")
                     .empty());
    const std::string found = LogLine(*navigator, "{MenuSearchTheme} state 7 kind 40000 count ", 60s);
    EXPECT_NE(found.find("count 2"), std::string::npos) << "the two restaurants of 마포구 of the four: " << found;
    const RgbImage bar = ScreenshotWhen(*navigator, [](const RgbImage& shot) {
        // The three places of the bar show their faces over the list's ground.
        return CountNear(shot, 48, 52, 305, 92, 0x1C, 0x28, 0x36) < 2000;
    });
    EXPECT_LT(CountNear(bar, 48, 52, 305, 92, 0x1C, 0x28, 0x36), 2000) << "the path bar is drawn";

    HandPace();
    Tap(kDistrictLabel.x, kDistrictLabel.y);
    ASSERT_TRUE(LogShows(*navigator, "{MenuSearchTheme} region filter at 2 mark 1", 60s));
    ASSERT_TRUE(LogShows(*navigator, "{MenuFilterLoc} enter caller 12 level 1", 60s)) << "the districts of 서울";
    Exit(*navigator);
}

} // namespace

} // namespace theme_search_test
