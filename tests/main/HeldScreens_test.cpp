// Screens that show only for a moment, end to end: the start-up screen while the engines open and
// the wait popup while a route is searched. NAV_DEBUG_HOLD keeps each up until the screenshot asked
// for has been written (the start-up thread and the route-search thread wait at their hold points
// and log "hold: NAME"), so the pictures are taken while the screens show, on any machine.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace held_screens_test {

using namespace std::chrono_literals;

namespace {

using navrun::CompareWithReference;
using navrun::Count;
using navrun::LogShows;
using navrun::NavigatorRun;
using navrun::Screenshot;

// The start-up screen's light ground and the colour the start-up fills its progress bar with
// (ui/DESIGN.md, INITMUG); the wait popup's box (MENU_COMMON_CONTROL 5:1) and its turning icon (5:2).
constexpr std::uint32_t kStartGround = 0xF4F6F9, kProgress = 0xD2A700;
constexpr RECT kProgressTrack{170, 360, 630, 363};
constexpr RECT kWaitBox{160, 120, 640, 360};
constexpr RECT kWaitIcon{376, 160, 424, 208};

class HeldScreensRun : public NavigatorRun {
protected:
    HeldScreensRun()
    {
        StartOnTheMap(m_tree);
        m_env.push_back("NAV_DEBUG_HOLD=startup,route-search");
    }
};

TEST_F(HeldScreensRun, TheStartUpScreenAndTheWaitPopupLookAsReviewed)
{
    auto navigator = Start();

    // The start-up screen with the logo, the loading text and the progress bar part-way.
    ASSERT_TRUE(LogShows(*navigator, "hold: startup", 60s)) << "the start-up never reached its hold";
    const RgbImage start = Screenshot(*navigator);
    ASSERT_FALSE(start.empty());
    EXPECT_GT(Count(start, 0, 0, 800, 480, kStartGround), 800 * 480 / 2) << "the light ground";
    const long filled = Count(start, kProgressTrack.left, kProgressTrack.top, kProgressTrack.right,
                              kProgressTrack.bottom, kProgress);
    EXPECT_GT(filled, 0) << "the progress bar has begun";
    EXPECT_LT(filled, (kProgressTrack.right - kProgressTrack.left) * 3) << "and not ended";
    EXPECT_EQ(CompareWithReference(start, "startup", 0, 0, 800, 480), "");

    // Once the start-up has gone on, the map; a destination from another program is searched
    // under the wait popup.
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", "45700352", "--lat", "13510566"}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "hold: route-search", 60s)) << "the search never reached its hold";
    const RgbImage wait = Screenshot(*navigator);
    ASSERT_FALSE(wait.empty());
    EXPECT_GT(Count(wait, kWaitIcon.left, kWaitIcon.top, kWaitIcon.right, kWaitIcon.bottom, 0xFFFFFF), 20)
        << "the turning icon's lead dot";
    EXPECT_EQ(CompareWithReference(wait, "wait-popup", kWaitBox.left, kWaitBox.top, kWaitBox.right, kWaitBox.bottom), "");
    EXPECT_TRUE(LogShows(*navigator, "RouteSelect type", 60s)) << "the search goes on after the screenshot";

    Exit(*navigator);
}

} // namespace

} // namespace held_screens_test
