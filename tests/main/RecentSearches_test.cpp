// The recent searches end to end through the real navigator: a goal asked for by another program is
// listed under 목적지 by the recent-searches key, and checked, deleted and confirmed it is gone from
// the recent-places file the navigator leaves behind.
#include "platform/Text.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

using namespace std::chrono_literals;

namespace {

using namespace navrun;

constexpr const char* kRecentGoalLon = "45709000"; // 용산구 한강로동
constexpr const char* kRecentGoalLat = "13512000";
constexpr int kRecentKey = -21;
// ui/MENU_SEARCH_RECENT.ui: the 목적지 tab, row 0's check box, delete the checked rows; the message
// box's yes.
constexpr POINT kGoalTab{165, 128}, kFirstCheck{362, 182}, kDeleteChecked{220, 76}, kYesButton{320, 318};

// A text as UTF-16LE bytes, as the recent-places file keeps names.
std::string RecentNameBytes(const std::string& utf8)
{
    std::string out;
    for (char16_t unit : Utf8ToUtf16(utf8)) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
    return out;
}

class RecentSearchesTest : public NavigatorRun {
protected:
    RecentSearchesTest() { StartOnTheMap(m_tree); }
    std::string RecentFile() const
    {
        std::ifstream in(m_tree.UserData("RecentData.bin"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(RecentSearchesTest, AGoalIsListedAndDeleted)
{
    auto replay = Replay(StandingLog(600));
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "{Navi} fix ", 40s)) << "no fix reached the navigator";
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", kRecentGoalLon, "--lat", kRecentGoalLat}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s));

    // The recent-searches key; the 목적지 tab lists the goal first.
    HandPace();
    Key(kRecentKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 3", 10s));
    const std::string row = TapForLine(*navigator, kGoalTab.x, kGoalTab.y, "{MenuSearchRecent} tab 1 row 0 ");
    ASSERT_FALSE(row.empty()) << "no destination listed";
    std::string name = row.substr(row.find("row 0 ") + 6);
    name = name.substr(0, name.find(" ["));
    ASSERT_FALSE(name.empty());
    EXPECT_NE(RecentFile().find(RecentNameBytes(name)), std::string::npos) << name << " in the recent-places file";
    const RgbImage shot = Screenshot(*navigator);
    ASSERT_FALSE(shot.empty());
    // The row (light face) with the program's dark text on it.
    EXPECT_GT(CountIf(shot, 70, 160, 330, 205, [](std::uint32_t p) { return Channel(p, 16) < 100 && Channel(p, 8) < 100; }),
              40)
        << "the goal's row shows its name";

    // Checked, deleted, confirmed.
    HandPace();
    Tap(kFirstCheck.x, kFirstCheck.y);
    ASSERT_TRUE(LogShows(*navigator, "{MenuSearchRecent} check tab 1 row 0 1", 15s));
    HandPace();
    Tap(kDeleteChecked.x, kDeleteChecked.y);
    ASSERT_TRUE(LogShows(*navigator, "{MsgBox} 선택된 데이터를\\n삭제하시겠습니까?", 15s));
    HandPace();
    Tap(kYesButton.x, kYesButton.y);
    ASSERT_TRUE(LogShows(*navigator, "{MenuSearchRecent} delete 1", 15s));
    Exit(*navigator);
    EXPECT_EQ(RecentFile().find(RecentNameBytes(name)), std::string::npos) << name << " still in the recent-places file";
}

} // namespace
