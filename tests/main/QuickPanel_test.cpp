// The quick panel's pages end to end, each reached as a driver reaches it: the bottom bar's map
// button brings up the shortcut bar, its opener the panel of commands, switched to use; there the
// settings tab's 지도레벨 and 지도색상 open the map-level and colour pages, and with a route the
// search tab's 경로주변 the favourite categories along the route. Each page shows its keys with
// their captions on a panel right of the turn panel's place, a tapped key does its work and marks
// itself, and the page's close key leaves it for the map with its bottom bar. With fuel prices on
// the air a station found along the route opens its result popup below the page, its goal and
// waypoint keys named, and its goal key routes there. The shortcut bar's nearby key opens the nearby places, a
// place to a row, with a title and a close key that closes it; a place tapped is routed to.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

using namespace std::chrono_literals;

namespace quick_panel {

using namespace navrun;

// The panel's face (ui/DESIGN.md, role panel, day), a light key's and a marked key's faces (role
// key, day), and the map screen's bottom bar (MapMenu group 9).
constexpr std::uint32_t kPanelFace = 0x1E2A38;
constexpr std::uint32_t kKeyFace = 0xDDE4EC;
constexpr std::uint32_t kMarkedFace = 0x9FD8B8;
// The favourites' keys (MapMenu 15:48-50) not chosen: white captions on them.
constexpr std::uint32_t kFavouriteFace = 0x2663A6;
constexpr std::uint32_t kBottomBar = 0x131B24;
// The panels of the map-level and colour pages (MapMenu 15:22) and of the favourites (15:45).
constexpr RECT kLevelPanel{304, 52, 732, 204};
constexpr RECT kFavouritePanel{304, 52, 732, 204};
// The favourites' editor (MapMenu 30:0), over the favourites page.
constexpr RECT kEditorPanel{304, 52, 732, 256};
// The result popup of a place (MapMenu 18:8-18:13) and the nearby places (28:0).
constexpr RECT kResultPopup{424, 208, 732, 376};
constexpr RECT kNearbyPanel{304, 52, 732, 372};
// The pages' close keys: the level and colour pages' (15:44), the favourites page's (15:57).
constexpr POINT kLevelClose{686, 178};
constexpr POINT kFavouriteClose{686, 176};

class QuickPanelRun : public NavigatorRun {
protected:
    // Fuel prices on the air (traffic mode 2), received every five seconds.
    void FuelPricesOnTheAir()
    {
        m_env.push_back("NAV_TPEG_INTERVAL=5");
        std::ofstream(m_tree.Program("registry.txt"))
            << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    }
    // The shortcut bar from the bottom bar's map button (9:4).
    void OpenBar(ChildProcess& listener)
    {
        HandPace();
        Tap(202, 456);
        ASSERT_TRUE(WaitForBroadcast(listener, 1043, 60s)) << "the shortcut bar";
    }
    // The shortcut bar from the bottom bar's map button (9:4), its panel (14:34), in use mode (14:14).
    void OpenCommands(ChildProcess& navigator, ChildProcess& listener)
    {
        OpenBar(listener);
        ASSERT_FALSE(TapForLine(navigator, 158, 410, "{MapMenu} click (14, 34)").empty()) << "its panel";
        ASSERT_FALSE(TapForLine(navigator, 686, 82, "{MapMenu} click (14, 14)").empty()) << "use mode";
    }
    // A page's panel as its reviewed picture shows it, once drawn whole: its face along the top
    // and a key marked (the level, colour or favourite in use).
    static RgbImage PageShown(ChildProcess& navigator, const std::string& name, const RECT& r)
    {
        const RgbImage shot = ScreenshotWhen(navigator, [&](const RgbImage& s) {
            return Count(s, r.left + 12, r.top + 2, r.right - 12, r.top + 6, kPanelFace) > 1500 &&
                   Count(s, r.left, r.top, r.right, r.bottom, kMarkedFace) > 2000 &&
                   CompareWithReference(s, name, r.left, r.top, r.right, r.bottom, false).empty();
        });
        EXPECT_EQ(CompareWithReference(shot, name, r.left, r.top, r.right, r.bottom), "");
        return shot;
    }
    // The map again with its bottom bar, the panel gone and nothing asking to end the program.
    static void BackOnTheMap(ChildProcess& navigator, const RECT& panel)
    {
        const auto left = [&](const RgbImage& s) {
            const long face = Count(s, panel.left + 12, panel.top + 2, panel.right - 12, panel.top + 6, kPanelFace);
            return ShowsTheMap(s) && face < 20 && Count(s, 0, 434, 800, 480, kBottomBar) > 10000;
        };
        EXPECT_TRUE(left(ScreenshotWhen(navigator, left))) << "the page stayed or the bottom bar did not come back";
    }
    // The key's face in a picture: how many of its pixels have the colour.
    static long Face(const RgbImage& s, int x0, int y0, std::uint32_t colour)
    {
        return Count(s, x0, y0, x0 + 80, y0 + 44, colour);
    }
};

// 지도레벨: the ten levels by their scale, the level shown marked (100 m at the start); 1.6 km
// tapped sets that level and moves the mark; the page's close key leaves it.
TEST_F(QuickPanelRun, TheMapLevelPageSetsTheLevelTapped)
{
    StartOnTheMap(m_tree);
    auto listener = Listen();
    auto navigator = Start();
    ASSERT_TRUE(WaitForBroadcast(*listener, 1015, 40s)) << "the start notice never closed";
    OpenCommands(*navigator, *listener);
    // The settings tab (14:18; without traffic service in the place of the traffic tab), 지도레벨 (14:19).
    ASSERT_FALSE(TapForLine(*navigator, 518, 82, "{MapMenu} click (14, 18)").empty());
    ASSERT_FALSE(TapForLine(*navigator, 360, 134, "{MapMenu} click (14, 19)").empty());
    const RgbImage page = PageShown(*navigator, "quick-panel-levels", kLevelPanel);
    EXPECT_GT(Face(page, 478, 108, kMarkedFace), 2000) << "100 m (15:30) marked";

    ASSERT_FALSE(TapForLine(*navigator, 602, 82, "{MapMenu} click (15, 26)").empty()) << "1.6 km";
    const auto moved = [](const RgbImage& s) {
        return Face(s, 562, 60, kMarkedFace) > 2000 && Face(s, 478, 108, kKeyFace) > 2000;
    };
    EXPECT_TRUE(moved(ScreenshotWhen(*navigator, moved))) << "the mark on 1.6 km, 100 m a plain key again";
    HandPace();
    ASSERT_FALSE(TapForLine(*navigator, kLevelClose.x, kLevelClose.y, "{MapMenu} click (15, 44)").empty()) << "close";
    BackOnTheMap(*navigator, kLevelPanel);
    Exit(*navigator);
}

// 지도색상: the colours, the saturation and brightness steps either side of their values; a step
// up writes the new saturation; the page's close key leaves it.
TEST_F(QuickPanelRun, TheColourPageStepsTheSaturation)
{
    StartOnTheMap(m_tree);
    auto listener = Listen();
    auto navigator = Start();
    ASSERT_TRUE(WaitForBroadcast(*listener, 1015, 40s)) << "the start notice never closed";
    OpenCommands(*navigator, *listener);
    ASSERT_FALSE(TapForLine(*navigator, 518, 82, "{MapMenu} click (14, 18)").empty());
    ASSERT_FALSE(TapForLine(*navigator, 464, 134, "{MapMenu} click (14, 20)").empty()) << "지도색상";
    const RgbImage page = PageShown(*navigator, "quick-panel-colours", kLevelPanel);

    ASSERT_FALSE(TapForLine(*navigator, 602, 130, "{MapMenu} click (15, 34)").empty()) << "saturation up";
    constexpr PixelRect kSaturation{394, 108, 558, 152};
    const auto stepped = [&](const RgbImage& s) { return page.DifferencesInside(s, kSaturation) > 20; };
    EXPECT_TRUE(stepped(ScreenshotWhen(*navigator, stepped))) << "the saturation's value rewritten";
    ASSERT_FALSE(TapForLine(*navigator, kLevelClose.x, kLevelClose.y, "{MapMenu} click (15, 44)").empty()) << "close";
    BackOnTheMap(*navigator, kLevelPanel);
    Exit(*navigator);
}

// 경로주변 with a route: the favourite categories (the settings' 주유소, 충전소 and 휴게소), the
// first searched along the route and
// marked, with the steps through the results, the route POI, the count and close; the second
// favourite tapped is searched and marked instead; the page's close key leaves it.
TEST_F(QuickPanelRun, TheFavouritePageSearchesTheFavouriteTapped)
{
    StartOnTheMap(m_tree);
    auto listener = Listen();
    auto navigator = Start({"--route", "45697537,13509106,45701576,13512500"});
    ASSERT_TRUE(WaitForBroadcast(*listener, 1015, 40s)) << "the start notice never closed";
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1")) << "the route";
    OpenCommands(*navigator, *listener);
    ASSERT_FALSE(TapForLine(*navigator, 464, 186, "{MapMenu} click (14, 24)").empty()) << "경로주변";
    const RgbImage page = PageShown(*navigator, "quick-panel-favourites", kFavouritePanel);
    EXPECT_GT(Face(page, 310, 60, kMarkedFace), 2000) << "the first favourite marked";

    ASSERT_FALSE(TapForLine(*navigator, 434, 82, "{MapMenu} click (15, 49)").empty()) << "the second favourite";
    const auto moved = [](const RgbImage& s) {
        return Face(s, 394, 60, kMarkedFace) > 2000 && Face(s, 310, 60, kFavouriteFace) > 2000;
    };
    EXPECT_TRUE(moved(ScreenshotWhen(*navigator, moved))) << "the mark on the second favourite";
    HandPace();
    ASSERT_FALSE(TapForLine(*navigator, kFavouriteClose.x, kFavouriteClose.y, "{MapMenu} click (15, 57)").empty())
        << "close";
    BackOnTheMap(*navigator, kFavouritePanel);
    Exit(*navigator);
}

// 편집 on the favourites page: the editor covers the page with the categories named on light
// keys, the favourites (주유소, 충전소, 휴게소) marked; 충전소 tapped leaves the favourites, 지하철역
// tapped joins them (after 휴게소), and 저장 stores them and brings back the favourites page: 주유소
// searched, 휴게소 on the second favourite's key, 지하철역 on the third.
TEST_F(QuickPanelRun, TheFavouriteEditorStoresTheCategoriesChosen)
{
    StartOnTheMap(m_tree);
    auto listener = Listen();
    auto navigator = Start({"--route", "45697537,13509106,45701576,13512500"});
    ASSERT_TRUE(WaitForBroadcast(*listener, 1015, 40s)) << "the start notice never closed";
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1")) << "the route";
    OpenCommands(*navigator, *listener);
    ASSERT_FALSE(TapForLine(*navigator, 464, 186, "{MapMenu} click (14, 24)").empty()) << "경로주변";
    PageShown(*navigator, "quick-panel-favourites", kFavouritePanel);
    ASSERT_FALSE(TapForLine(*navigator, 602, 82, "{MapMenu} click (15, 46)").empty()) << "편집";
    const RgbImage editor = PageShown(*navigator, "quick-panel-favourite-editor", kEditorPanel);
    EXPECT_GT(Face(editor, 310, 60, kMarkedFace), 2000) << "주유소 marked";
    EXPECT_GT(Face(editor, 394, 60, kMarkedFace), 2000) << "충전소 marked";
    EXPECT_GT(Face(editor, 310, 108, kMarkedFace), 2000) << "휴게소 marked";

    ASSERT_FALSE(TapForLine(*navigator, 434, 82, "{MapMenu} click (30, 3)").empty()) << "충전소 leaves";
    ASSERT_FALSE(TapForLine(*navigator, 602, 130, "{MapMenu} click (30, 10)").empty()) << "a third chosen";
    const auto chosen = [](const RgbImage& s) {
        return Face(s, 394, 60, kKeyFace) > 2000 && Face(s, 562, 108, kMarkedFace) > 2000;
    };
    EXPECT_TRUE(chosen(ScreenshotWhen(*navigator, chosen))) << "충전소 plain, the one chosen marked";
    ASSERT_FALSE(TapForLine(*navigator, 602, 226, "{MapMenu} click (30, 1)").empty()) << "저장";
    const auto stored = [&](const RgbImage& s) {
        return Count(s, 304, 208, 732, 256, kPanelFace) < 2000 && Face(s, 310, 60, kMarkedFace) > 2000 &&
               Face(s, 394, 60, kFavouriteFace) > 2000 && Face(s, 478, 60, kFavouriteFace) > 2000;
    };
    EXPECT_TRUE(stored(ScreenshotWhen(*navigator, stored))) << "the favourites page with the favourites stored";
    HandPace();
    ASSERT_FALSE(TapForLine(*navigator, kFavouriteClose.x, kFavouriteClose.y, "{MapMenu} click (15, 57)").empty())
        << "close";
    BackOnTheMap(*navigator, kFavouritePanel);
    Exit(*navigator);
}

// 경로주변 with fuel prices on the air and a route past two stations: 처음 opens the first
// station's result popup below the page (the page's count and cheapest-station keys stay as they
// were), with its name, phone, prices and the keys 목적지 and 경유지; 목적지 routes to the station.
TEST_F(QuickPanelRun, TheResultPopupOfAStationAlongTheRouteNamesItsKeysAndItsGoalKeyRoutesThere)
{
    FuelPricesOnTheAir();
    StartOnTheMap(m_tree);
    auto listener = Listen();
    auto navigator = Start({"--route", "45696680,13505214,45708920,13514944"});
    ASSERT_TRUE(WaitForBroadcast(*listener, 1015, 40s)) << "the start notice never closed";
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1")) << "the route";
    OpenCommands(*navigator, *listener);
    ASSERT_FALSE(TapForLine(*navigator, 464, 186, "{MapMenu} click (14, 24)").empty()) << "경로주변";
    // The first favourite (주유소) searched along the route, its cheapest-station keys shown.
    const auto searched = [](const RgbImage& s) {
        return Face(s, 310, 60, kMarkedFace) > 2000 && Count(s, 478, 156, 642, 196, kFavouriteFace) > 4000;
    };
    const RgbImage page = ScreenshotWhen(*navigator, searched);
    ASSERT_TRUE(searched(page)) << "the stations along the route and their prices";

    ASSERT_FALSE(TapForLine(*navigator, 350, 130, "{MapMenu} click (15, 51)").empty()) << "처음";
    const auto popup = [&](const RgbImage& s) {
        return CompareWithReference(s, "result-popup", kResultPopup.left, kResultPopup.top, kResultPopup.right,
                                    kResultPopup.bottom, false)
            .empty();
    };
    const RgbImage shown = ScreenshotWhen(*navigator, popup);
    EXPECT_EQ(CompareWithReference(shown, "result-popup", kResultPopup.left, kResultPopup.top, kResultPopup.right,
                                   kResultPopup.bottom),
              "");
    // The page's last row (the count, 휘발유, 경유, 닫기) as before the popup.
    constexpr PixelRect kPageRow{304, 152, 732, 204};
    EXPECT_EQ(page.DifferencesInside(shown, kPageRow), 0) << "the popup covers the page's count or keys";

    ASSERT_FALSE(TapForLine(*navigator, 672, 291, "{MapMenu} click (18, 40)").empty()) << "목적지";
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type", 60s)) << "no route to the station";
    EXPECT_NE(Peer({"query", "goal-name"}).find("주유소"), std::string::npos) << "the goal is not the station";
    Exit(*navigator);
}

// The shortcut bar's nearby key (➤): the nearest places of three kinds, each on a row with its
// distance and phone beside the title and the close key; 닫기 closes it and leaves the bar; opened
// again, a place tapped is routed to and the panel closes.
TEST_F(QuickPanelRun, TheNearbyPanelClosesWithItsKeyAndAPlaceTappedIsRoutedTo)
{
    StartOnTheMap(m_tree);
    auto listener = Listen();
    auto navigator = Start({"--route", "45697537,13509106,45701576,13512500"});
    ASSERT_TRUE(WaitForBroadcast(*listener, 1015, 40s)) << "the start notice never closed";
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1")) << "the route";
    OpenBar(*listener);
    ASSERT_FALSE(TapForLine(*navigator, 238, 404, "{MapMenu} click (14, 35)").empty()) << "➤";
    const auto panel = [](const RgbImage& s) {
        return Count(s, kNearbyPanel.left + 12, kNearbyPanel.top + 2, kNearbyPanel.right - 12, kNearbyPanel.top + 6,
                     kPanelFace) > 1500 &&
               CompareWithReference(s, "nearby-places", kNearbyPanel.left, kNearbyPanel.top, kNearbyPanel.right,
                                    kNearbyPanel.bottom, false)
                   .empty();
    };
    EXPECT_EQ(CompareWithReference(ScreenshotWhen(*navigator, panel), "nearby-places", kNearbyPanel.left,
                                   kNearbyPanel.top, kNearbyPanel.right, kNearbyPanel.bottom),
              "");
    ASSERT_FALSE(TapForLine(*navigator, 653, 343, "{MapMenu} click (28, 1)").empty()) << "닫기";
    const auto closed = [](const RgbImage& s) {
        return Count(s, kNearbyPanel.left, kNearbyPanel.top, kNearbyPanel.right, kNearbyPanel.bottom, kPanelFace) < 500;
    };
    EXPECT_TRUE(closed(ScreenshotWhen(*navigator, closed))) << "the panel stayed";

    // Again, and the nearer bank, on the third row (28:4), tapped.
    ASSERT_FALSE(TapForLine(*navigator, 238, 404, "{MapMenu} click (14, 35)").empty()) << "➤ again";
    ASSERT_FALSE(TapForLine(*navigator, 442, 187, "{MapMenu} click (28, 4)").empty()) << "a place";
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type", 60s)) << "no route to the place";
    EXPECT_NE(Peer({"query", "goal-name"}).find("은행"), std::string::npos) << "the goal is not the place";
    EXPECT_TRUE(closed(ScreenshotWhen(*navigator, closed))) << "the panel stayed";
    Exit(*navigator);
}

} // namespace quick_panel
