// The region filter end to end through the real navigator: the unified results' third scope entry
// opens it over the results; taps choose 서울, 마포구 and its whole area; the results come back
// searched in that district, where none of the places named after 용산역 lie. Left for the map,
// the next search of the same keyword is nationwide again.
#include "SearchScreens.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace region_filter_test {

using namespace std::chrono_literals;

namespace {

using namespace navrun;

using search_screens::HangulKey;
using search_screens::kSearch;
// ui/MENU_SEARCH_UNITY.ui: the results' scope drop-down head and its entries.
constexpr std::pair<int, int> kScopeHead{142, 74};
constexpr std::pair<int, int> kRegionEntry{162, 288};
// The title bar's map button (group 20 object 11).
constexpr std::pair<int, int> kMapButton{548, 24};
// ui/MENU_FILTER_LOC.ui: the province buttons five to a row of 156 px from (16, 104), rows 72 px
// apart; the list rows two columns of six from (8, 150), 46 px apart.
std::pair<int, int> Province(int i) { return {16 + 156 * (i % 5) + 74, 104 + 72 * (i / 5) + 32}; }
std::pair<int, int> ListRow(int row) { return {8 + 396 * (row / 6) + 194, 150 + 46 * (row % 6) + 22}; }
// "용산역" on the two-set layout: ㅇ ㅛ ㅇ ㅅ ㅏ ㄴ ㅇ ㅕ ㄱ.
const std::vector<int> kKeys = {11, 19 + 5, 11, 9, 19 + 0, 2, 11, 19 + 3, 0};

class RegionFilter : public NavigatorRun {
protected:
    RegionFilter() { StartOnTheMap(m_tree); }
    // The search key on the map opens the keyword screen; "용산역" is typed and searched: the count of
    // the first tab as the results log it.
    std::string SearchFromTheMap(ChildProcess& navigator)
    {
        Key(-29);
        if (!LogShows(navigator, "{Menu} enter 13", 60s))
            return "no keyword screen";
        std::vector<std::pair<int, int>> keys;
        for (int k : kKeys)
            keys.push_back(HangulKey(k));
        if (!TypeKeys(navigator, keys))
            return "the keys were not taken";
        if (LogLine(navigator, "{MenuSearchUnityInput} count ", 60s).empty())
            return "no count";
        Tap(kSearch.first, kSearch.second);
        if (!LogShows(navigator, "{Menu} enter 14", 60s))
            return "no results";
        const std::string line = LogLine(navigator, "{MenuSearchUnity} tab 0 count ", 60s);
        if (!LogShows(navigator, ">> DrawGetvars!", 60s))
            return "the results were not drawn";
        const std::size_t at = line.find("count ");
        return at == std::string::npos ? "no count of the first tab" : line.substr(at);
    }
};

TEST_F(RegionFilter, ResultsNarrowedToADistrict)
{
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    const std::string nationwide = SearchFromTheMap(*navigator);
    ASSERT_EQ(nationwide.rfind("count ", 0), 0u) << nationwide;
    ASSERT_NE(nationwide, "count 0") << "용산역 is found nationwide";

    ASSERT_FALSE(TapForLine(*navigator, kScopeHead.first, kScopeHead.second, "{MenuSearchUnity} scope list 1").empty());
    ASSERT_FALSE(TapForLine(*navigator, kRegionEntry.first, kRegionEntry.second, "{Menu} enter 51").empty());
    ASSERT_FALSE(LogLine(*navigator, "{MenuFilterLoc} enter caller 14 level 0", 60s).empty());
    // 서울 (the first province by code): its districts after "전체".
    ASSERT_FALSE(TapForLine(*navigator, Province(0).first, Province(0).second, "{MenuFilterLoc} list 1 count 3").empty());
    const RgbImage districts = ScreenshotWhen(*navigator, [](const RgbImage& shot) {
        // The rows' light faces fill the list.
        return CountNear(shot, 8, 150, 396, 286, 0xEE, 0xF2, 0xF6) > 4000;
    });
    EXPECT_GT(CountNear(districts, 8, 150, 396, 286, 0xEE, 0xF2, 0xF6), 4000) << "three rows are drawn";
    // The page text "1/1" in white between the page buttons, which are both disabled (one page).
    EXPECT_GT(CountNear(districts, 216, 428, 304, 476, 0xFF, 0xFF, 0xFF), 20) << "the page text";
    // 마포구, then its whole area.
    ASSERT_FALSE(TapForLine(*navigator, ListRow(1).first, ListRow(1).second, "{MenuFilterLoc} list 2 count ").empty());
    ASSERT_FALSE(
        TapForLine(*navigator, ListRow(0).first, ListRow(0).second, "{MenuFilterLoc} result 11000000 11440000 0").empty());
    const std::string count = LogLine(*navigator, "{MenuSearchUnity} tab 0 count ", 60s);
    EXPECT_NE(count.find("tab 0 count 0"), std::string::npos) << count;

    // Back on the map, the same keyword searched again finds what it found nationwide.
    ASSERT_FALSE(TapForLine(*navigator, kMapButton.first, kMapButton.second, "{Menu} leave 14").empty());
    EXPECT_EQ(SearchFromTheMap(*navigator), nationwide) << "the district of the last search is gone";
    Exit(*navigator);
}

} // namespace

} // namespace region_filter_test
