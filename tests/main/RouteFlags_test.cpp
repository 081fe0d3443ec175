// The route's flags end to end through the real navigator: a place tapped on the map becomes a
// waypoint through the point popup, its flag is drawn on the map; a press on the flag selects it,
// and the route searched again afterwards still shows every waypoint flag at its place.
#include "base/ProfileLayout.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

using namespace std::chrono_literals;

namespace route_flags {

using namespace navrun;

constexpr const char* kGoalLon = "45709000"; // 용산구 한강로동
constexpr const char* kGoalLat = "13512000";
// ui/MapMenu.ui group 5: the point popup's waypoint button.
constexpr POINT kPopupVia{677, 157};
// The message box's yes.
constexpr POINT kYes{320, 318};
// The display engine's waypoint flag: a 22 x 16 box on a pole, blue as the day map shows it.
constexpr int kFlagR = 0x0A, kFlagG = 0x5D, kFlagB = 0xD9;

// The centre of the largest patch of the flag's colour in the map area; (-1, -1) when none.
std::pair<int, int> FlagAt(const RgbImage& shot)
{
    if (shot.empty())
        return {-1, -1};
    long best = 0;
    std::pair<int, int> at{-1, -1};
    for (int y = 40; y + 16 <= 440; y += 4)
        for (int x = 0; x + 22 <= 800; x += 4) {
            const long n = CountNear(shot, x, y, x + 22, y + 16, kFlagR, kFlagG, kFlagB);
            if (n > best) {
                best = n;
                at = {x + 11, y + 8};
            }
        }
    return best >= 22 * 16 / 2 ? at : std::pair<int, int>{-1, -1};
}

// The selected flag's delete badge: a red disc at the top right of the flag's box (at its centre).
bool HasBadge(const RgbImage& shot, std::pair<int, int> flag)
{
    return CountNear(shot, flag.first + 5, flag.second - 20, flag.first + 25, flag.second, 0xF3, 0x0F, 0x0F) > 40;
}

class RouteFlags : public NavigatorRun {
protected:
    RouteFlags()
    {
        // The map as the first screen, and the one-click point popup on. The map stays where the
        // tap put it (no return to the car ten seconds later): on a slow machine the return came
        // between the picture that found the flag and the press on it, and the press then opened
        // the popup again where the flag had been.
        StartOnTheMap(m_tree, [](CProfile& profile) {
            profile.Byte(PS_FUNCTION, 7) = 1;
            profile.Byte(PS_FUNCTION, 1) = 0;
        });
    }
};

TEST_F(RouteFlags, AWaypointFlagStaysAfterItsPressAndANewRoute)
{
    auto listener = Listen();
    auto replay = Replay(StandingLog(600));
    auto navigator = Start();
    ASSERT_TRUE(WaitForBroadcast(*listener, 1015, 40s)) << "the start notice never closed";
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix reached the navigator";
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", kGoalLon, "--lat", kGoalLat}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s));

    // A place beside the car, through the one-click popup, becomes a waypoint: its flag is drawn.
    HandPace();
    Tap(560, 330);
    ASSERT_TRUE(LogShows(*navigator, "DrawShowUp", 60s)) << "the point popup never opened";
    HandPace();
    Tap(kPopupVia.x, kPopupVia.y);
    RgbImage shot = ScreenshotWhen(*navigator, [](const RgbImage& s) { return FlagAt(s).first >= 0; }, 60s);
    const auto flag = FlagAt(shot);
    ASSERT_GE(flag.first, 0) << "no waypoint flag drawn";

    // A press on the flag selects it: its delete badge shows beside the flag's box.
    ASSERT_FALSE(TapForLine(*navigator, flag.first, flag.second, "{Map} route flag ").empty())
        << "the press on the flag was not taken";
    const auto selected = [](const RgbImage& s) {
        const auto f = FlagAt(s);
        return f.first >= 0 && HasBadge(s, f);
    };
    shot = ScreenshotWhen(*navigator, selected, 60s);
    EXPECT_TRUE(selected(shot)) << "the pressed flag is not selected";

    // A new route to the goal, the waypoint kept: the flag is drawn again, unselected.
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", kGoalLon, "--lat", kGoalLat}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "{MsgBox} 경유지를 포함하시겠습니까?", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kYes.x, kYes.y, "RouteSelect type 1", 3, 30s).empty());
    shot = ScreenshotWhen(*navigator, [](const RgbImage& s) { const auto f = FlagAt(s); return f.first >= 0 && !HasBadge(s, f); }, 60s);
    const auto again = FlagAt(shot);
    ASSERT_GE(again.first, 0) << "the waypoint flag is gone after the new route";
    EXPECT_FALSE(HasBadge(shot, again)) << "the flag is still selected";
    Exit(*navigator);
}

} // namespace route_flags
