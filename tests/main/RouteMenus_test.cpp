// The route hub's files end to end through the real navigator: a route asked for by another
// program is saved under the proposed name from the route hub, and opened again from the saved
// routes.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

using namespace std::chrono_literals;

namespace {

using namespace navrun;

constexpr const char* kGoalLon = "45709000"; // 용산구 한강로동
constexpr const char* kGoalLat = "13512000";
// ui/MENU_MAIN.ui group 5: the route hub's open (6) and save (7) buttons; ui/MENU_SAVE_ROUTE.ui
// the save button; ui/MENU_MAN_ROUTE.ui the first row.
constexpr POINT kHubOpen{553, 200}, kHubSave{707, 200}, kSave{710, 76}, kFirstRow{346, 136};
constexpr int kRouteKey = -27;

class RouteMenusTest : public NavigatorRun {
protected:
    RouteMenusTest() { StartOnTheMap(m_tree); }
    // The saved route files of the tree (not the recent route).
    std::vector<std::string> SavedRoutes() const
    {
        std::vector<std::string> out;
        const auto folder = m_tree.UserData("Route");
        if (!std::filesystem::exists(folder))
            return out;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("최근경로", 0) != 0)
                out.push_back(name);
        }
        return out;
    }
};

TEST_F(RouteMenusTest, ASavedRouteOpensAgain)
{
    auto replay = Replay(StandingLog(600));
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "{Navi} fix ", 40s)) << "no fix reached the navigator";
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", kGoalLon, "--lat", kGoalLat}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s));

    // The route key opens the hub; its save button the save screen, whose save button keeps the
    // proposed name.
    Key(kRouteKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 21", 10s));
    // The hub as a driver sees it with a route chosen: the reviewed reference picture.
    EXPECT_EQ(CompareWithReference(ScreenshotWhen(*navigator, MatchesReference("hub-route"), 20s), "hub-route", 0, 0,
                                   800, 480),
              "");
    ASSERT_FALSE(TapForLine(*navigator, kHubSave.x, kHubSave.y, "{Menu} enter 24").empty());
    ASSERT_FALSE(TapForLine(*navigator, kSave.x, kSave.y, "{Menu} leave 24").empty());
    const auto saved = SavedRoutes();
    ASSERT_EQ(saved.size(), 1u) << "one route file saved";
    EXPECT_EQ(std::filesystem::path(saved[0]).extension(), ".rp");
    EXPECT_NE(saved[0].find(" ~ "), std::string::npos) << saved[0];

    // The hub again: the saved routes list it; its row opens it as the route.
    HandPace();
    Key(kRouteKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 21", 10s));
    ASSERT_FALSE(TapForLine(*navigator, kHubOpen.x, kHubOpen.y, "{Menu} enter 25").empty());
    const std::string open = TapForLine(*navigator, kFirstRow.x, kFirstRow.y, "CMD_OPEN_ROUTE_FILE : ");
    ASSERT_FALSE(open.empty());
    EXPECT_NE(open.find(saved[0]), std::string::npos) << open;
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect", 60s)) << "the opened route selected";
    Exit(*navigator);
}

} // namespace
