// The point popup end to end: with the one-click popup of the Function settings, a tap on the bare
// map opens the popup (MapMenu group 5) over the map; its "go" button makes the tapped place the
// goal, and the route to it is searched, selected and drawn. After a route to a place found in the
// around search, a tap elsewhere opens a popup titled by the spot tapped, not by that place.
#include "base/ProfileLayout.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using namespace navrun;

class PointPopupRun : public NavigatorRun {
protected:
    PointPopupRun()
    {
        // The map as the first screen, and the one-click popup on. The map stays where the tap put
        // it: its return to the car (30 s after the tap) would close the popup before a slow
        // machine has let the drive look at it.
        StartOnTheMap(m_tree, [](CProfile& profile) {
            profile.Byte(PS_FUNCTION, 7) = 1;
            profile.Byte(PS_FUNCTION, 1) = 0;
        });
    }
};

TEST_F(PointPopupRun, ATapOnTheMapOpensThePopupAndGoRoutesThere)
{
    auto listener = Listen();
    auto replay = Replay(StandingLog(300));
    auto navigator = Start();
    ASSERT_TRUE(WaitForBroadcast(*listener, 1015, 40s)) << "the start notice never closed";
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix reached the navigator";
    const RgbImage before = ScreenshotWhen(*navigator, ShowsTheMap);
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(Near(before.At(441, 137), 0x26, 0x63, 0xA6)) << "no popup yet";

    // A tap on the bare map beside the car.
    Tap(560, 330);
    ASSERT_TRUE(LogShows(*navigator, "DrawShowUp")) << "the point popup never opened";
    const RgbImage popup = ScreenshotWhen(*navigator, [](const RgbImage& p) {
        for (int x : {441, 540, 639})
            if (!Near(p.At(x, 137), 0x26, 0x63, 0xA6))
                return false;
        return true;
    });
    ASSERT_EQ(popup.width(), 800);
    // Group 5's buttons over the map in the popup buttons' face colour: "go" (object 1) and its
    // neighbours on the first row.
    for (int x : {441, 540, 639})
        EXPECT_TRUE(Near(popup.At(x, 137), 0x26, 0x63, 0xA6)) << x << " " << std::hex << popup.At(x, 137);
    // The popup's buttons below the place texts (which come from the map data), and above them
    // its title: the address of the spot tapped.
    EXPECT_EQ(CompareWithReference(popup, "point-popup", 424, 124, 732, 376), "");
    EXPECT_EQ(CompareWithReference(popup, "point-popup-title", 424, 52, 732, 124), "");

    // "go": the tapped place becomes the goal and the route is searched, selected and drawn. The
    // frame ignores a press within 300 ms of the one before: the taps are spaced, not raced.
    HandPace();
    Tap(479, 157);
    EXPECT_TRUE(LogShows(*navigator, "{MapMenu} point popup: go", 60s)) << "the popup's go";
    EXPECT_TRUE(WaitForBroadcast(*listener, 1006, 60s)) << "the search start";
    EXPECT_TRUE(WaitForBroadcast(*listener, 1007, 60s)) << "the search end";
    EXPECT_TRUE(LogShows(*navigator, "RouteSelect type")) << "the route selected";
    EXPECT_EQ(PeerUntil({"query", "route-state"}, "route-state routes=1\n"), "route-state routes=1\n");
    EXPECT_NE(Peer({"query", "goal-name"}).find("goal-name size="), std::string::npos);
    const RgbImage routed = ScreenshotWhen(*navigator, [&](const RgbImage& r) {
        return !Near(r.At(441, 137), 0x26, 0x63, 0xA6) && NewColourPixels(before, r, 240) > 300;
    });
    ASSERT_FALSE(routed.empty());
    EXPECT_FALSE(Near(routed.At(441, 137), 0x26, 0x63, 0xA6)) << "the popup closed";
    EXPECT_GT(NewColourPixels(before, routed, 240), 300) << "the route line";

    Exit(*navigator);
}

// The text after "title " of a popup's title line.
std::string TitleOf(const std::string& line)
{
    const auto at = line.find("title ");
    std::string title = at == std::string::npos ? std::string() : line.substr(at + 6);
    while (!title.empty() && (title.back() == '\n' || title.back() == '\r'))
        title.pop_back();
    return title;
}

TEST_F(PointPopupRun, ATapAfterARouteToAPlaceIsTitledByTheSpot)
{
    auto replay = Replay(StandingLog(300));
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix reached the navigator";

    // The around key; the first charging station near the car (ui/MENU_SEARCH_AROUND.ui the second
    // tab, the first row's destination cell) becomes the goal and the route to it is selected.
    Key(-26);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 4", 60s));
    ASSERT_TRUE(LogShows(*navigator, "StartPreSearch(Type 0)", 60s));
    ASSERT_FALSE(TapForLine(*navigator, 220, 132, "StartSearch(Type 1)").empty());
    const std::string goal = TapForLine(*navigator, 412, 189, "{MenuSearchAround} goal ");
    ASSERT_FALSE(goal.empty());
    const std::string place = TitleOf("title " + goal.substr(goal.find("goal ") + 5));
    ASSERT_FALSE(place.empty()) << goal;
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s)) << "the route to the place";

    // A tap on the bare map beside the car: the popup names the spot (its address), not the place.
    ASSERT_TRUE(ShowsTheMap(ScreenshotWhen(*navigator, ShowsTheMap)));
    HandPace();
    Tap(560, 330);
    const std::string title = TitleOf(LogLine(*navigator, "{MapMenu} point popup title ", 60s));
    EXPECT_FALSE(title.empty()) << "the popup's title";
    EXPECT_NE(title, place) << "the popup carries the routed place's name";
    Exit(*navigator);
}

} // namespace

namespace point_name_keyboard {

using namespace navrun;

// ui/MapMenu.ui 5:5 the popup's 등록; ui/MENU_REG_POINT.ui 0:3 the form's 이름입력, the keys ㅋ and
// ㅗ, 전체 (clear) and the name entry's confirm.
constexpr POINT kRegister{578, 218}, kNameEntry{240, 444};
constexpr POINT kKeyKieuk{242, 182}, kKeyO{754, 182}, kClear{720, 428}, kConfirm{748, 24};

class PointNameKeyboardRun : public PointPopupRun {};

// From a tap on the map to the registration's name entry: the keyboard is a screen of its own (no
// part of the form under it shows) with a caption on every key, and the letters typed on it become
// the point's name.
TEST_F(PointNameKeyboardRun, TheNameKeyboardShowsItsKeysAndNamesThePoint)
{
    auto listener = Listen();
    auto replay = Replay(StandingLog(300));
    auto navigator = Start();
    ASSERT_TRUE(WaitForBroadcast(*listener, 1015, 40s)) << "the start notice never closed";
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix reached the navigator";
    ASSERT_FALSE(ScreenshotWhen(*navigator, ShowsTheMap).empty());
    Tap(560, 330);
    ASSERT_TRUE(LogShows(*navigator, "DrawShowUp")) << "the point popup never opened";
    HandPace();
    Tap(kRegister.x, kRegister.y);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 20", 60s)) << "the registration";
    ASSERT_TRUE(MenuDrawn(*navigator, 20));
    // The registration form of the tapped spot, its name proposed from the map.
    EXPECT_EQ(CompareWithReference(ScreenshotWhen(*navigator, MatchesReference("point-register")), "point-register", 0,
                                   0, 800, 480),
              "");
    HandPace();
    Tap(kNameEntry.x, kNameEntry.y);
    // The keys and the control row below the field (whose name comes from the map), and the title
    // bar: one title, one 이전.
    const auto keyboard = [](const RgbImage& shot) {
        return CompareWithReference(shot, "point-name-keyboard", 0, 96, 800, 480, false).empty() &&
               CompareWithReference(shot, "point-name-keyboard-title", 0, 0, 800, 48, false).empty();
    };
    const RgbImage shot = ScreenshotWhen(*navigator, keyboard, 60s);
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(CompareWithReference(shot, "point-name-keyboard", 0, 96, 800, 480), "");
    EXPECT_EQ(CompareWithReference(shot, "point-name-keyboard-title", 0, 0, 800, 48), "");

    for (POINT key : {kClear, kKeyKieuk, kKeyO, kConfirm}) {
        HandPace();
        Tap(key.x, key.y);
    }
    HandPace();
    Tap(710, 444); // 저장
    EXPECT_NE(LogLine(*navigator, "{MenuRegPoint} stored ", 60s).find("stored 코 in 기본"), std::string::npos);
    Exit(*navigator);
}

} // namespace point_name_keyboard
