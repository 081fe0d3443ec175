// The search hub end to end through the real navigator: the search key opens it over the main menu
// with its own tab marked, and the along-route button without a route only says so; and the data
// its screens look for, laid into the device tree.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

using navrun::NavigatorRun;

// ui/MENU_MAIN.ui: the marked search tab (group 3 object 0) and the plain tabs; the along-route
// button of the hub (group 4 object 5).
constexpr std::uint32_t kMarkedTab = 0x1C7A52, kPlainTab = 0x2B4A6B;
constexpr RECT kSearchTab{0, 54, 160, 128};
constexpr POINT kAlongRoute{399, 200};

class SearchHubKeys : public NavigatorRun {};

TEST_F(SearchHubKeys, KeyOpensHubAndAlongRouteNeedsARoute)
{
    StartOnTheMap(m_tree);
    auto navigator = Start();
    ASSERT_TRUE(navrun::LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";

    Key(-13);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 1 MENUID_SEARCH_MAIN", 60s));
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 1)) << "the hub on the screen";
    const RgbImage hub = navrun::Screenshot(*navigator);
    ASSERT_FALSE(hub.empty());
    const RECT& t = kSearchTab;
    const long area = (t.right - t.left) * (t.bottom - t.top);
    EXPECT_GT(navrun::Count(hub, t.left, t.top, t.right, t.bottom, kMarkedTab), area / 2) << "the search tab marked";
    EXPECT_EQ(navrun::Count(hub, t.left, t.top, t.right, t.bottom, kPlainTab), 0);
    EXPECT_GT(navrun::Count(hub, 0, 130, 160, 480, kPlainTab), area) << "the other tabs plain below it";

    // No route: the notice, which closes by itself (its closing cue 222), and no menu is entered;
    // the back key then leaves the hub, which was still the current menu.
    Tap(kAlongRoute.x, kAlongRoute.y);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MsgBox} 경로가 존재하지 않습니다.", 60s));
    std::vector<std::string> after;
    bool closed = false, left = false;
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (!left && std::chrono::steady_clock::now() < end) {
        const auto line = navigator->ReadLine(1s);
        if (!line)
            continue;
        after.push_back(*line);
        if (!closed && line->find("{Voice} 효과음: 222") != std::string::npos) {
            closed = true;
            Key(-22);
        }
        left = line->find("{Menu} leave 1 MENUID_SEARCH_MAIN") != std::string::npos;
    }
    EXPECT_TRUE(closed) << "the notice closes by itself";
    EXPECT_TRUE(left) << "the back key leaves the hub";
    for (const std::string& line : after)
        EXPECT_EQ(line.find("{Menu} enter"), std::string::npos) << line;
    Exit(*navigator);
}

class SearchHubTest : public navrun::NavigatorRun {
protected:
    // The navigator once its start-up has finished (broadcast 1052).
    std::unique_ptr<ChildProcess> StartReady()
    {
        auto started = Listen();
        auto navigator = Start();
        EXPECT_TRUE(navrun::WaitForBroadcast(*started, 1052, 60s)) << "the start-up never finished";
        return navigator;
    }
};

// The demo user data laid into the device tree is what the navigator opens: another program asking
// for the user-point names gets the points of every group ("기본", the user cameras, "친구").
TEST_F(SearchHubTest, DemoUserDataIsLaidIn)
{
    m_tree.LayDemoUserData();
    auto navigator = StartReady();
    const std::string names = Peer({"query", "point-names"});
    EXPECT_EQ(names.rfind("point-names size=", 0), 0u) << names;
    EXPECT_NE(names.find("count=11 "), std::string::npos) << names;
    for (const char* name : {"\"우리집\"", "\"회사\"", "\"관심지\"", "\"단속카메라 1\"", "\"민수네 집\""})
        EXPECT_NE(names.find(name), std::string::npos) << name << " in " << names;
    Exit(*navigator);
}

} // namespace
