// The user's own places end to end through the real navigator: a place registered from the map is
// listed in its group and becomes the goal of a route; another program reads the listed names.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

using navrun::NavigatorRun;

// ui/MENU_REG_POINT.ui: the save button; ui/MENU_MAN_POINT.ui: the first row's name and its
// destination button.
constexpr POINT kSave{710, 444};
constexpr RECT kFirstRow{4, 108, 340, 156};
constexpr POINT kFirstGoal{368, 132};

class UserPointsTest : public NavigatorRun {};

TEST_F(UserPointsTest, ARegisteredPlaceBecomesTheGoal)
{
    StartOnTheMap(m_tree);
    std::filesystem::create_directories(m_tree.UserData("MyPoint"));
    auto navigator = Start();
    ASSERT_TRUE(navrun::LogShows(*navigator, "[GPS] port", 30s)) << "the start notice never closed";

    // The map's cursor registered: the form proposes a name, which is saved into "기본".
    Peer({"cmd", "register-cursor-point"});
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 20", 10s));
    Tap(kSave.x, kSave.y);
    const std::string stored = navrun::LogLine(*navigator, "{MenuRegPoint} stored ", 10s);
    ASSERT_NE(stored.find(" in 기본"), std::string::npos) << stored;
    const std::string name = stored.substr(stored.find("stored ") + 7, stored.find(" in 기본") - stored.find("stored ") - 7);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} leave 20", 10s));

    // The point list names it.
    Key(-15);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuManPoint} group 기본 points 1", 10s));
    const RgbImage list = navrun::ScreenshotWhen(*navigator, [](const RgbImage& shot) {
        // The focused row's light face (ui/DESIGN.md, role key, selected frame).
        return !shot.empty() && navrun::CountNear(shot, 4, 108, 340, 156, 0x9F, 0xD8, 0xB8) > 1000;
    }, 20s);
    ASSERT_FALSE(list.empty()) << "the row of " << name << " is drawn";
    // The name's letters between the symbol and the row's buttons.
    EXPECT_GT(navrun::CountIf(list, kFirstRow.left + 48, kFirstRow.top, kFirstRow.left + 230, kFirstRow.bottom,
                              [](std::uint32_t c) { return navrun::Near(c, 0x31, 0x31, 0x31); }),
              100)
        << "its name is written on the row";

    // Its destination button makes it the goal and the route search starts. The frame takes no
    // press within 300 ms of the input before: the tap keeps the pace of a hand.
    std::this_thread::sleep_for(400ms);
    Tap(kFirstGoal.x, kFirstGoal.y);
    ASSERT_TRUE(navrun::LogShows(*navigator, "CMD_SET_DESTINATION : goal set", 10s));
    EXPECT_TRUE(navrun::LogShows(*navigator, "RouteSelect type 1", 30s));
    Exit(*navigator);
}

// Another program asks for the point list: the names of the current group's points reach it as a
// table after the map's own table of every point.
TEST_F(UserPointsTest, AnotherProgramReadsTheNamesOfTheListedGroup)
{
    StartOnTheMap(m_tree);
    m_tree.LayDemoUserData();
    auto navigator = Start();
    ASSERT_TRUE(navrun::LogShows(*navigator, "[GPS] port", 30s)) << "the start notice never closed";
    ChildProcess watch(navrun::kNavpeer, {"watch", "--register", "names"}, m_env);
    const auto all = watch.WaitForLine("point-names ", 20s);
    ASSERT_TRUE(all.has_value());
    EXPECT_NE(all->find("count=11 "), std::string::npos) << *all;

    Peer({"cmd", "menu-points"});
    const std::string listed = navrun::LogLine(*navigator, "{MenuManPoint} group 기본 points ", 20s);
    ASSERT_FALSE(listed.empty());
    const std::string count = listed.substr(listed.rfind(' ') + 1);
    const auto names = watch.WaitForLine("point-names ", 20s);
    ASSERT_TRUE(names.has_value());
    EXPECT_NE(names->find("units=32 count=" + count + " "), std::string::npos) << *names;
    EXPECT_NE(names->find("\"우리집\""), std::string::npos) << *names;
    EXPECT_EQ(names->find("\"민수네 집\""), std::string::npos) << "another group's point: " << *names;
    Exit(*navigator);
}

} // namespace
