// The map search end to end: the search hub's 지도검색 opens the category page over the map, each of
// its keys captioned (the categories, more categories, the route points, close) and the count
// written on the panel; the back key leaves it for the map with its bottom bar, without asking to
// end the program.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace std::chrono_literals;

namespace map_search {

using namespace navrun;

// ui/MENU_MAIN.ui 4:4 the search hub's 지도검색; ui/MapMenu.ui group 15's panel; the back key.
constexpr POINT kMapSearch{245, 200};
constexpr RECT kPanel{140, 52, 728, 248};
constexpr int kBackKey = -3;
// The panel's face (ui/DESIGN.md, role panel, day).
constexpr std::uint32_t kPanelFace = 0x1E2A38;
// The map screen's bottom bar (MapMenu group 9) under its buttons and texts.
constexpr std::uint32_t kBottomBar = 0x131B24;

class MapSearchRun : public NavigatorRun {};

TEST_F(MapSearchRun, TheMapSearchShowsItsKeysAndTheBackKeyLeavesIt)
{
    StartOnTheMap(m_tree);
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    EXPECT_EQ(Peer({"cmd", "menu-search"}), "result=1\n");
    ASSERT_TRUE(MenuDrawn(*navigator, 1)) << "the search hub";
    HandPace();
    Tap(kMapSearch.x, kMapSearch.y);
    ASSERT_TRUE(LogShows(*navigator, "{Places} 총 ", 60s)) << "the first category searched";
    const auto panel = [](const RgbImage& shot) {
        return CompareWithReference(shot, "map-search", kPanel.left, kPanel.top, kPanel.right, kPanel.bottom, false)
            .empty();
    };
    const RgbImage shot = ScreenshotWhen(*navigator, panel, 60s);
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(CompareWithReference(shot, "map-search", kPanel.left, kPanel.top, kPanel.right, kPanel.bottom), "");

    // Back: the panel leaves, the bottom bar comes back, and nothing asks to end the program.
    HandPace();
    Key(kBackKey);
    const auto left = [](const RgbImage& s) {
        return ShowsTheMap(s) && Count(s, kPanel.left + 12, kPanel.top + 2, kPanel.right - 12, kPanel.top + 6, kPanelFace) < 20 &&
               Count(s, 0, 434, 800, 480, kBottomBar) > 10000;
    };
    const RgbImage after = ScreenshotWhen(*navigator, left, 60s);
    EXPECT_TRUE(left(after)) << "the map search stayed, a question covers the map, or the bottom bar did not come back";
    Exit(*navigator);
}

} // namespace map_search
