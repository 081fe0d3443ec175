// The map search end to end: the search hub's 지도검색 opens the category page over the map, each of
// its keys captioned (the categories, more categories, the route points, close) and the count
// written on the panel along the bottom edge; the back key asks to end the program over it (answered
// no, the page stays); a search counts every place the engine finds in view and shows the car where
// the map screen puts it and every place drawn whole, none under the page; and its own 닫기 leaves
// it for the map with its bottom bar.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace map_search {

using namespace navrun;

// ui/MENU_MAIN.ui 4:4 the search hub's 지도검색; ui/MapMenu.ui group 15's panel; the back key.
constexpr POINT kMapSearch{245, 200};
constexpr RECT kPanel{4, 394, 734, 480};
constexpr int kBackKey = -3;
// MapMenu 15:10, the page's 닫기.
constexpr POINT kClose{695, 416};
// MapMenu 4:6 and 4:8, the map's zoom-out and collapse keys; 15:14, the page's 병원.
constexpr POINT kZoomOut{764, 312};
constexpr POINT kCollapse{764, 404};
constexpr POINT kHospitals{218, 459};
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

// The markers seen whole: each one's face (the pin, about 150 px) is one patch of its colour.
std::vector<long> Markers(const RgbImage& s)
{
    std::vector<long> patches;
    std::vector<char> seen(static_cast<std::size_t>(s.width() * s.height()), 0);
    for (int y0 = 0; y0 < s.height(); ++y0)
        for (int x0 = 0; x0 < s.width(); ++x0) {
            if (seen[static_cast<std::size_t>(y0 * s.width() + x0)] || s.At(x0, y0) != kMarkerFace)
                continue;
            long size = 0;
            std::vector<std::pair<int, int>> todo{{x0, y0}};
            seen[static_cast<std::size_t>(y0 * s.width() + x0)] = 1;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                ++size;
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= s.width() || ny >= s.height())
                        continue;
                    const std::size_t at = static_cast<std::size_t>(ny * s.width() + nx);
                    if (!seen[at] && s.At(nx, ny) == kMarkerFace) {
                        seen[at] = 1;
                        todo.push_back({nx, ny});
                    }
                }
            }
            if (size >= 60)
                patches.push_back(size);
        }
    return patches;
}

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

    // Two steps wider (400 m), the map's buttons collapsed to their handles, its 병원 finds the demo's
    // hospitals in view. The count written is that of the markers drawn; the car (no fix: the map's
    // centre, the view's middle) and each marker drawn show whole, clear of the page.
    for (int step = 0; step < 2; ++step) {
        HandPace();
        Tap(kZoomOut.x, kZoomOut.y);
    }
    HandPace();
    Tap(kCollapse.x, kCollapse.y);
    HandPace();
    Tap(kHospitals.x, kHospitals.y);
    const std::string found = LogLine(*navigator, "{Places} kind 3: ", 60s);
    ASSERT_FALSE(found.empty()) << "the hospitals searched";
    const int places = std::atoi(found.c_str() + found.find("kind 3: ") + 8);
    ASSERT_GE(places, 2) << found;
    const std::string written = LogLine(*navigator, "{Places} 총 ", 60s);
    ASSERT_FALSE(written.empty()) << "the count written";
    const int drawn = std::atoi(written.c_str() + written.find("총 ") + 4);
    EXPECT_GE(drawn, 2) << written;
    EXPECT_LE(drawn, places) << written;
    const auto shown = [drawn](const RgbImage& s) {
        return Count(s, 380, 220, 420, 262, kCarFace) > 180 && static_cast<int>(Markers(s).size()) == drawn;
    };
    const RgbImage searched = ScreenshotWhen(*navigator, shown, 60s);
    EXPECT_GT(Count(searched, 380, 220, 420, 262, kCarFace), 180) << "the car is not at the view's middle";
    EXPECT_EQ(static_cast<int>(Markers(searched).size()), drawn) << "a marker drawn does not show whole";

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
