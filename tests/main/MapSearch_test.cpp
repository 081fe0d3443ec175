// The map search end to end: the search hub's 지도검색 opens the category page over the map, each of
// its keys captioned (the categories, more categories, the route points, close) and the count
// written on the panel; the back key asks to end the program over it (answered no, the page
// stays); a search shows the car and the places found on the map below the panel, none under it;
// and its own 닫기 leaves it for the map with its bottom bar.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

using namespace std::chrono_literals;

namespace map_search {

using namespace navrun;

// ui/MENU_MAIN.ui 4:4 the search hub's 지도검색; ui/MapMenu.ui group 15's panel; the back key.
constexpr POINT kMapSearch{245, 200};
constexpr RECT kPanel{140, 52, 728, 248};
constexpr int kBackKey = -3;
// MapMenu 15:10, the page's 닫기.
constexpr POINT kClose{674, 224};
// MapMenu 4:6, the map's zoom-out key; 15:14, the page's 병원.
constexpr POINT kZoomOut{764, 312};
constexpr POINT kHospitals{482, 82};
// The car mark's face on the day map (the display's car colour through the demo's palette).
constexpr std::uint32_t kCarFace = 0x004AF0;
// A search marker's face (ui/MapMenu.ui icon_marker).
constexpr std::uint32_t kMarkerFace = 0xE05020;
// The question box (the shared message box): its icon's face, and its negative answer.
constexpr POINT kQuestionIcon{187, 206};
constexpr std::uint32_t kQuestionIconFace = 0x30A0E0;
constexpr POINT kAnswerNo{480, 318};
// The panel's face (ui/DESIGN.md, role panel, day).
constexpr std::uint32_t kPanelFace = 0x1E2A38;
// The map screen's bottom bar (MapMenu group 9) under its buttons and texts.
constexpr std::uint32_t kBottomBar = 0x131B24;

class MapSearchRun : public NavigatorRun {};

TEST_F(MapSearchRun, TheMapSearchShowsItsKeysAndClosesWithItsOwnCloseKeyNotTheBackKey)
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

    // Back asks to end the program, over the panel; the answer no leaves the panel as it was.
    HandPace();
    Key(kBackKey);
    const auto asked = [](const RgbImage& s) { return s.At(kQuestionIcon.x, kQuestionIcon.y) == kQuestionIconFace; };
    EXPECT_TRUE(asked(ScreenshotWhen(*navigator, asked, 60s))) << "key -3 asks before ending";
    HandPace();
    Tap(kAnswerNo.x, kAnswerNo.y);
    const RgbImage kept = ScreenshotWhen(*navigator, [&](const RgbImage& s) { return !asked(s) && panel(s); }, 60s);
    EXPECT_EQ(CompareWithReference(kept, "map-search", kPanel.left, kPanel.top, kPanel.right, kPanel.bottom), "")
        << "the map search stays under the question";

    // Two steps wider (400 m) its 병원 finds the demo's hospitals near the car: the car and the
    // markers of the places found stand on the map below or beside the panel, none under it.
    for (int step = 0; step < 2; ++step) {
        HandPace();
        Tap(kZoomOut.x, kZoomOut.y);
    }
    HandPace();
    Tap(kHospitals.x, kHospitals.y);
    const std::string found = LogLine(*navigator, "{Places} kind 3: ", 60s);
    ASSERT_FALSE(found.empty()) << "the hospitals searched";
    const int places = std::atoi(found.c_str() + found.find("kind 3: ") + 8);
    ASSERT_GE(places, 1) << found;
    EXPECT_TRUE(LogShows(*navigator, "{Places} 총 " + std::to_string(places) + "건 검색", 60s))
        << "the count written is that of the places kept";
    // The car mark (about 230 px of its face) whole below the panel; at least one marker whole.
    const auto shown = [](const RgbImage& s) {
        return Count(s, 0, kPanel.bottom, 800, 480, kCarFace) > 180 && Count(s, 0, 0, 800, kPanel.bottom, kCarFace) == 0 &&
               Count(s, 0, kPanel.bottom, 800, 480, kMarkerFace) >= 90;
    };
    EXPECT_TRUE(shown(ScreenshotWhen(*navigator, shown, 60s)))
        << "the car or the places found lie under the panel";

    // Its own 닫기 closes it: the panel leaves and the bottom bar comes back.
    HandPace();
    Tap(kClose.x, kClose.y);
    const auto left = [](const RgbImage& s) {
        return ShowsTheMap(s) && Count(s, kPanel.left + 12, kPanel.top + 2, kPanel.right - 12, kPanel.top + 6, kPanelFace) < 20 &&
               Count(s, 0, 434, 800, 480, kBottomBar) > 10000;
    };
    const RgbImage after = ScreenshotWhen(*navigator, left, 60s);
    EXPECT_TRUE(left(after)) << "the map search stayed or the bottom bar did not come back";
    EXPECT_EQ(navigator->Wait(0ms), -1) << "the answer no keeps it running";
    Exit(*navigator);
}

} // namespace map_search
