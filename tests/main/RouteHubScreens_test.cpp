// The route hub's screens as a driver sees them with a route chosen, each a reviewed reference
// picture: the route summary (경로정보), the save screen (경로저장) with its proposed name, and the
// map once 경로취소 has dropped the route.
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace route_hub_screens_test {

using namespace std::chrono_literals;

namespace {

using namespace navrun;

constexpr const char* kGoalLon = "45709000"; // 용산구 한강로동
constexpr const char* kGoalLat = "13512000";
constexpr int kRouteKey = -27;
// ui/MENU_MAIN.ui group 5: the route hub's summary (0), save (7) and cancel (8) buttons.
constexpr POINT kHubSummary{245, 110}, kHubSave{707, 200}, kHubCancel{245, 290};
constexpr int kSummaryMenu = 23, kSaveMenu = 24, kRouteHub = 21;
// The title bar's route button (ui/MENU_TOP.ui), the way back to the hub from its screens.
constexpr POINT kTopRoute{748, 24};
// The route band's colour on the map (route-line colour 0, shaded). The map compared below the
// title row, which the clock shares, and left of the bottom bar's driving time.
constexpr int kBandR = 0xFF, kBandG = 0x47, kBandB = 0x00;
constexpr RECT kSteadyMap{0, 48, 580, 480};

class RouteHubScreensTest : public NavigatorRun {
protected:
    // The map's level is compared after the route is cancelled: the zoom before a turn stays off,
    // or the standing car's first turn within 400 m would zoom the map in at a moment that depends
    // on the machine's speed (the level it set outlives the cancelled route).
    RouteHubScreensTest()
    {
        StartOnTheMap(m_tree, [](CProfile& profile) { profile.Byte(PS_FUNCTION, kFunctionAutoLevel) = 0; });
    }
    // The route key on the map, the title bar's route button on a menu: the hub, drawn. False when
    // it did not come.
    bool OpenTheHub(ChildProcess& navigator, bool fromTheMap)
    {
        const std::string enter = "{Menu} enter " + std::to_string(kRouteHub);
        if (fromTheMap) {
            HandPace();
            Key(kRouteKey);
            if (!LogShows(navigator, enter, 60s))
                return false;
        } else if (TapForLine(navigator, kTopRoute.x, kTopRoute.y, enter).empty()) {
            return false;
        }
        return MenuDrawn(navigator, kRouteHub);
    }
    // Waits until the screen matches the reference NAME inside r; with NAV_UPDATE_SCREENS=1 the
    // first picture taken is written, so the caller has waited for the screen to be drawn.
    void ExpectScreen(ChildProcess& navigator, const std::string& name, RECT r)
    {
        const auto differs = [&](const RgbImage& shot, bool keep) {
            return CompareWithReference(shot, name, r.left, r.top, r.right, r.bottom, keep);
        };
        const RgbImage shot =
            ScreenshotWhen(navigator, [&](const RgbImage& s) { return differs(s, false).empty(); }, 60s);
        EXPECT_EQ(differs(shot, true), "") << name;
    }
};

TEST_F(RouteHubScreensTest, SummarySaveAndCancelAsTheDriverSeesThem)
{
    auto replay = Replay(StandingLog(600));
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix reached the navigator";
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", kGoalLon, "--lat", kGoalLat}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s));

    // 경로정보: the route's sections listed under its summary.
    ASSERT_TRUE(OpenTheHub(*navigator, true));
    HandPace();
    Tap(kHubSummary.x, kHubSummary.y);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter " + std::to_string(kSummaryMenu), 60s));
    ASSERT_FALSE(LogLine(*navigator, "{MenuRouteSummary} sections ", 60s).empty());
    ASSERT_TRUE(MenuDrawn(*navigator, kSummaryMenu));
    ExpectScreen(*navigator, "route-summary", RECT{0, 0, 800, 480});

    // 경로저장: the proposed name of the route, its start and goal.
    ASSERT_TRUE(OpenTheHub(*navigator, false));
    ASSERT_FALSE(TapForLine(*navigator, kHubSave.x, kHubSave.y, "{Menu} enter " + std::to_string(kSaveMenu)).empty());
    ASSERT_TRUE(MenuDrawn(*navigator, kSaveMenu));
    ExpectScreen(*navigator, "route-save", RECT{0, 0, 800, 480});
    // The keyboard's control keys (ui/MENU_SAVE_ROUTE.ui group 4) carry their captions in their
    // middle, as every keyboard of the program does, not against their tops.
    const RgbImage keys = Screenshot(*navigator);
    for (int left = 20; left < 780; left += 128) {
        const RECT key{left, 400, left + 120, 456};
        SCOPED_TRACE("the control key at x " + std::to_string(left));
        const std::uint32_t face = keys.At(key.left + 8, key.top + 8);
        long rows = 0, weighted = 0;
        for (int y = key.top + 4; y < key.bottom - 4; ++y)
            for (int x = key.left + 8; x < key.right - 8; ++x) {
                const std::uint32_t c = keys.At(x, y);
                int d = 0;
                for (int shift : {0, 8, 16})
                    d += std::abs(static_cast<int>(c >> shift & 0xFF) - static_cast<int>(face >> shift & 0xFF));
                if (d > 240) {
                    ++rows;
                    weighted += y;
                }
            }
        ASSERT_GT(rows, 20) << "a caption";
        const double middle = static_cast<double>(weighted) / static_cast<double>(rows);
        EXPECT_NEAR(middle, (key.top + key.bottom) / 2.0, 4.0) << "the caption's middle";
    }

    // 경로취소: no question; the menus close on the map without the route.
    ASSERT_TRUE(OpenTheHub(*navigator, false));
    HandPace();
    Tap(kHubCancel.x, kHubCancel.y);
    ASSERT_EQ(PeerUntil({"query", "route-state"}, "route-state routes=0\n"), "route-state routes=0\n");
    const RgbImage bare = ScreenshotWhen(*navigator, [](const RgbImage& shot) {
        return CountNear(shot, 0, 48, 720, 430, kBandR, kBandG, kBandB) == 0;
    });
    ASSERT_EQ(CountNear(bare, 0, 48, 720, 430, kBandR, kBandG, kBandB), 0) << "the route still drawn";
    ExpectScreen(*navigator, "route-cancelled", kSteadyMap);
    Exit(*navigator);
}

} // namespace

} // namespace route_hub_screens_test
