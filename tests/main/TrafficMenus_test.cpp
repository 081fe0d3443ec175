// The traffic summary end to end through the real navigator on the demo data and user data: the
// traffic hub's Seoul button opens the summary with the first road class's picture drawn by the
// traffic stand-in, its favourite button keeps the section, and the map button writes SOI.bin
// with the demo's two favourites and the new one.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <vector>

using namespace std::chrono_literals;

namespace {

// ui/MENU_MAIN.ui: the traffic hub's Seoul button (group 6 object 0); ui/MENU_TPEG_SUM.ui: the
// favourite button where broadcast type 1 puts it, the header's map button.
constexpr POINT kSeoul{245, 110};
constexpr POINT kFavourite{708, 426};
constexpr POINT kMap{548, 24};
// The stand-in's picture (engines/TPEGU): its dark panel and the traffic colours of its links, in
// the box under the road classes.
constexpr std::uint32_t kPanel = 0x142A40;
constexpr std::uint32_t kFree = 0x30C050, kSlow = 0xF0C020, kJammed = 0xE03030;
constexpr RECT kImageBox{0, 118, 800, 478};

class TrafficMenusTest : public navrun::NavigatorRun {
protected:
    TrafficMenusTest() { m_env.push_back("NAV_TPEG_INTERVAL=2"); }

    // The section ids SOI.bin holds, in order.
    std::vector<std::uint32_t> SavedSections() const
    {
        std::ifstream in(m_tree.UserData("SOI.bin"), std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::uint32_t> ids;
        const auto le32 = [&](std::size_t at) {
            return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
        };
        if (bytes.size() < 16)
            return ids;
        const std::uint32_t count = le32(8);
        for (std::uint32_t i = 0; i < count && 16 + (i + 1) * 104 <= bytes.size(); ++i)
            ids.push_back(le32(16 + i * 104));
        return ids;
    }
};

TEST_F(TrafficMenusTest, ASectionSummaryIsShownAndKeptAsAFavourite)
{
    m_tree.LayDemoUserData();
    StartOnTheMap(m_tree);
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    ASSERT_EQ(SavedSections(), (std::vector<std::uint32_t>{1001, 1002})) << "the demo's two favourites";
    auto listener = Listen();
    auto navigator = Start();
    ASSERT_TRUE(navrun::WaitForBroadcast(*listener, 1052, 60s)) << "the start-up never finished";
    // The first batch of the traffic stand-in lays out the map's traffic buttons: awaited before
    // the menus, as the traffic hub's drive does.
    ASSERT_TRUE(navrun::LogShows(*navigator, "fuel prices on the map", 30s)) << "no traffic batch";

    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 27 MENUID_TRAFFIC_MAIN", 10s));
    ASSERT_FALSE(TapForLine(*navigator, kSeoul.x, kSeoul.y, "{Menu} enter 29").empty()) << "the Seoul button";
    // Seoul's first road class (한강주변) has a picture: its section is the picture's own.
    const std::string section = navrun::LogLine(*navigator, "{MenuTpegSum} section ", 15s);
    EXPECT_NE(section.find("{MenuTpegSum} section 401 image 1"), std::string::npos) << section;

    const RECT& b = kImageBox;
    const RgbImage shot = navrun::ScreenshotWhen(
        *navigator, [&](const RgbImage& s) { return navrun::Count(s, b.left, b.top, b.right, b.bottom, kPanel) > 5000; },
        20s);
    ASSERT_FALSE(shot.empty());
    EXPECT_GT(navrun::Count(shot, b.left, b.top, b.right, b.bottom, kPanel), 5000) << "the picture's panel";
    const long links = navrun::Count(shot, b.left, b.top, b.right, b.bottom, kFree) +
                       navrun::Count(shot, b.left, b.top, b.right, b.bottom, kSlow) +
                       navrun::Count(shot, b.left, b.top, b.right, b.bottom, kJammed);
    EXPECT_GT(links, 2000) << "the links in their traffic colours";
    EXPECT_EQ(navrun::Count(shot, 0, b.top, 30, b.bottom, kPanel), 0) << "centred: 720 px wide";

    // A second press would take the favourite back: one tap, its line awaited.
    HandPace();
    Tap(kFavourite.x, kFavourite.y);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuTpegSum} favourite 401 added, 3 kept", 10s)) << "the favourite button";
    HandPace();
    Tap(kMap.x, kMap.y);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} leave 29 MENUID_TPEG_SUM", 10s)) << "the map button";
    EXPECT_EQ(SavedSections(), (std::vector<std::uint32_t>{1001, 1002, 401}));
    Exit(*navigator);
}

} // namespace
