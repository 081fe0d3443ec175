// The point popup end to end: with the one-click popup of the Function settings, a tap on the bare
// map opens the popup (MapMenu group 5) over the map; its "go" button makes the tapped place the
// goal, and the route to it is searched, selected and drawn.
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
    ASSERT_TRUE(LogShows(*navigator, "{Navi} fix ", 60s)) << "no fix reached the navigator";
    const RgbImage before = ScreenshotWhen(*navigator, ShowsTheMap);
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(Near(before.At(165, 206), 0x26, 0x63, 0xA6)) << "no popup yet";

    // A tap on the bare map beside the car.
    Tap(560, 330);
    ASSERT_TRUE(LogShows(*navigator, "DrawShowUp")) << "the point popup never opened";
    const RgbImage popup = ScreenshotWhen(*navigator, [](const RgbImage& p) {
        for (int x : {165, 291, 417, 543})
            if (!Near(p.At(x, 206), 0x26, 0x63, 0xA6))
                return false;
        return true;
    });
    ASSERT_EQ(popup.width(), 800);
    // Group 5's buttons over the map in the popup buttons' face colour: "go" (object 1) and its
    // neighbours on the first row.
    for (int x : {165, 291, 417, 543})
        EXPECT_TRUE(Near(popup.At(x, 206), 0x26, 0x63, 0xA6)) << x << " " << std::hex << popup.At(x, 206);
    // The popup's buttons below the place texts (which come from the map data), and above them
    // its title: the address of the spot tapped.
    EXPECT_EQ(CompareWithReference(popup, "point-popup", 140, 192, 660, 392), "");
    EXPECT_EQ(CompareWithReference(popup, "point-popup-title", 140, 92, 660, 192), "");

    // "go": the tapped place becomes the goal and the route is searched, selected and drawn. The
    // frame ignores a press within 300 ms of the one before: the taps are spaced, not raced.
    HandPace();
    Tap(215, 228);
    EXPECT_TRUE(LogShows(*navigator, "{MapMenu} point popup: go", 60s)) << "the popup's go";
    EXPECT_TRUE(WaitForBroadcast(*listener, 1006, 60s)) << "the search start";
    EXPECT_TRUE(WaitForBroadcast(*listener, 1007, 60s)) << "the search end";
    EXPECT_TRUE(LogShows(*navigator, "RouteSelect type")) << "the route selected";
    EXPECT_EQ(PeerUntil({"query", "route-state"}, "route-state routes=1\n"), "route-state routes=1\n");
    EXPECT_NE(Peer({"query", "goal-name"}).find("goal-name size="), std::string::npos);
    const RgbImage routed = ScreenshotWhen(*navigator, [&](const RgbImage& r) {
        return !Near(r.At(165, 206), 0x26, 0x63, 0xA6) && NewColourPixels(before, r, 240) > 300;
    });
    ASSERT_FALSE(routed.empty());
    EXPECT_FALSE(Near(routed.At(165, 206), 0x26, 0x63, 0xA6)) << "the popup closed";
    EXPECT_GT(NewColourPixels(before, routed, 240), 300) << "the route line";

    Exit(*navigator);
}

} // namespace
