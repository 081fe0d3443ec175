// The search around a point end to end through the real navigator: the around key opens it on the
// profile's tabs around the map cursor, the stations of the demo city are listed with their
// distances, the radius and the sort order change the list, and a row's destination cell makes the
// place the goal and starts the route.
#include "SearchScreens.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include "base/ByteOrder.h"
#include "base/ProfileLayout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>
#include <regex>
#include <string>

using namespace std::chrono_literals;

namespace {

using namespace navrun;

// ui/MENU_SEARCH_AROUND.ui: the second radius button, the sort button, the category choice, the
// first row's destination cell; ui/MENU_SEARCH_AROUNDCLASS.ui: the fixed categories 주차장 and 병원,
// confirm.
constexpr POINT kRadius2{183, 74}, kSort{346, 74}, kCategories{412, 74}, kThirdTab{366, 132}, kFirstGoal{412, 189};
constexpr POINT kParking{654, 136}, kHospital{142, 204}, kConfirm{700, 448};

class AroundSearch : public NavigatorRun {
protected:
    AroundSearch() { StartOnTheMap(m_tree); }
};

TEST_F(AroundSearch, NearbyStationBecomesTheGoal)
{
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    Key(-26);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 4", 60s));
    // The first tab (the profile's first around entry, 주유소) is searched last, as the current one.
    const std::string first = LogLine(*navigator, "{MenuSearchAround} tab 0 주유소", 60s);
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(LogShows(*navigator, "StartPreSearch(Type 0)", 60s));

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
        // The rows' faces fill the list, the first (focused) in the selection's light green.
        return CountNear(shot, 0, 164, 384, 214, 0xC4, 0xDA, 0xD5) > 2000;
    });
    EXPECT_GT(CountNear(list, 0, 164, 384, 214, 0xC4, 0xDA, 0xD5), 2000) << "the first row is drawn focused";
    EXPECT_GT(CountNear(list, 148, 428, 288, 476, 0xFF, 0xFF, 0xFF), 20) << "the page text between the page buttons";
    search_screens::ExpectScreen(*navigator, "around-search", RECT{0, 48, 800, 480});

    ASSERT_FALSE(TapForLine(*navigator, kFirstGoal.x, kFirstGoal.y, "{MenuSearchAround} goal").empty());
    ASSERT_TRUE(LogShows(*navigator, "CMD_SET_DESTINATION : goal set", 60s));
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s)) << "the route to the station was searched";
    Exit(*navigator);
}

// The around list of the profile is 주유소, 충전소, 병원: 병원 is taken out and 주차장 chosen in the
// category choice, which comes back to the around search with 주차장 as its third tab; its first
// car park becomes the goal, and the settings file keeps the choice.
TEST_F(AroundSearch, ChosenCategoryBecomesTab)
{
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    Key(-26);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 4", 60s));
    ASSERT_TRUE(LogShows(*navigator, "{MenuSearchAround} tab 2 병원", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kCategories.x, kCategories.y, "{Menu} enter 5").empty());
    ASSERT_FALSE(TapForLine(*navigator, kHospital.x, kHospital.y, "{MenuSearchAroundClass} around 0 1 -1").empty());
    ASSERT_FALSE(TapForLine(*navigator, kParking.x, kParking.y, "{MenuSearchAroundClass} around 0 1 2").empty());
    ASSERT_FALSE(TapForLine(*navigator, kConfirm.x, kConfirm.y, "{Menu} return 4").empty());
    ASSERT_TRUE(LogShows(*navigator, "{MenuSearchAround} tab 2 주차장", 60s));

    // The new tab lists the car parks near the map cursor; the first becomes the goal.
    ASSERT_FALSE(TapForLine(*navigator, kThirdTab.x, kThirdTab.y, "StartSearch(Type 2)").empty());
    ASSERT_FALSE(TapForLine(*navigator, kFirstGoal.x, kFirstGoal.y, "{MenuSearchAround} goal").empty());
    ASSERT_TRUE(LogShows(*navigator, "CMD_SET_DESTINATION : goal set", 60s));
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s));
    Exit(*navigator);

    std::ifstream in(m_tree.UserData("Pelu_config2.bin"), std::ios::binary);
    const std::vector<std::uint8_t> settings{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t around = kProfileSections[PS_SEARCHAROUND].fileOffset + 24;
    ASSERT_GE(settings.size(), around + 12);
    EXPECT_EQ(GetLE32(settings.data() + around), 0u);
    EXPECT_EQ(GetLE32(settings.data() + around + 4), 1u);
    EXPECT_EQ(GetLE32(settings.data() + around + 8), 2u) << "the chosen category is saved";
}

// Beside the car no station lies within 1 km: the empty tab says so on the ground beside the list,
// which stayed blank.
TEST_F(AroundSearch, AnEmptyTabSaysSo)
{
    auto replay = Replay(StandingLog(300));
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix reached the navigator";
    Key(-26);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 4", 60s));
    ASSERT_FALSE(LogLine(*navigator, "{MenuSearchAround} tab 0 주유소 0", 60s).empty()) << "no empty first tab here";
    // ui/MENU_SEARCH_AROUND.ui group 0 object 1: the note's light letters on the dark ground.
    const auto noteShown = [](const RgbImage& shot) {
        return CountIf(shot, 460, 200, 780, 320, [](std::uint32_t c) {
                   return Channel(c, 16) > 200 && Channel(c, 8) > 200 && Channel(c, 0) > 200;
               }) > 100;
    };
    EXPECT_TRUE(noteShown(ScreenshotWhen(*navigator, noteShown))) << "nothing says the tab is empty";
    search_screens::ExpectScreen(*navigator, "around-search-empty", RECT{0, 48, 800, 480});
    Exit(*navigator);
}

} // namespace
