// The traffic broadcast's places end to end through the real navigator: the traffic hub's travel
// button opens the places on their travel tab with the first place's detail page, the first row's
// information shows its full page, and its MyBox button keeps the place in the user's box, which
// UTPEGPOI.bin holds after the navigator ended.
#include "DemoFile.h"
#include "DemoUserRecords.h"
#include "support/MapStartSettings.h"
#include "platform/Text.h"
#include "support/NavigatorRun.h"
#include "SearchScreens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// ui/MENU_MAIN.ui group 6 object 8: the hub's travel button; ui/MENU_TPEG_POI.ui group 2 object 3:
// the first row's information cell; ui/MENU_COMMON_CONTROL.ui: the MyBox button (group 9), the
// message box's single button (group 4 object 2) and the detail page's back button (group 0
// object 6).
constexpr POINT kPoiTravel{245, 290};
constexpr POINT kPoiFirstInfo{320, 80};
constexpr POINT kPoiMyBoxButton{710, 216};
constexpr POINT kPoiMessageOk{400, 318};
constexpr POINT kPoiPageBack{710, 444};
// ui/MENU_MAIN.ui group 6: the traffic hub's MyBox button.
constexpr POINT kHubMyBox{245, 380};
// The detail page's sheet (ui/MENU_TPEG_POI.ui bg_tpoi_page) right of the list.
constexpr std::uint32_t kPoiPageSheet = 0xE4E9EF;

class TrafficPoi : public navrun::NavigatorRun {
protected:
    TrafficPoi() { m_env.push_back("NAV_TPEG_INTERVAL=2"); }
};

std::vector<std::string> PoiBoxNames(const std::filesystem::path& file)
{
    DemoFile box;
    std::vector<std::string> out;
    if (box.Load(file.string(), "UTP1") != DEMO_OK)
        return out;
    for (std::uint32_t i = 0; i < box.Count("TPOI", sizeof(DemoTpegPoi)); ++i) {
        DemoTpegPoi entry;
        std::memcpy(&entry, box.Record("TPOI", i), sizeof entry);
        entry.name[63] = 0;
        out.push_back(Utf16ToUtf8(entry.name));
    }
    return out;
}

TEST_F(TrafficPoi, APlaceIsKeptInMyBox)
{
    StartOnTheMap(m_tree);
    m_tree.LayDemoUserData();
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    const std::vector<std::string> before = PoiBoxNames(m_tree.UserData("UTPEGPOI.bin"));
    ASSERT_EQ(before.size(), 2u) << "the demo box";
    auto listener = Listen();
    auto navigator = Start();
    ASSERT_TRUE(navrun::WaitForBroadcast(*listener, 1052, 60s)) << "the start-up never finished";
    // The places are on the air once the first batch arrived (it announces the fuel prices too).
    ASSERT_TRUE(navrun::LogShows(*navigator, "fuel prices on the map", 60s)) << "no traffic batch arrived";

    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 27", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kPoiTravel.x, kPoiTravel.y, "{Menu} enter 31").empty()) << "the travel button";
    const std::string tab = navrun::LogLine(*navigator, "{MenuTpegPoi} tab ", 60s);
    EXPECT_NE(tab.find("{MenuTpegPoi} tab 2 count 2"), std::string::npos) << tab;
    const RgbImage places = navrun::ScreenshotWhen(
        *navigator, [](const RgbImage& shot) { return navrun::Count(shot, 450, 110, 790, 360, kPoiPageSheet) > 40000; },
        60s);
    ASSERT_FALSE(places.empty()) << "the detail page beside the list";
    if (const char* dir = std::getenv("NAV_SHOT_DIR"))
        places.WritePng(std::string(dir) + "/traffic-places.png");

    // The first row's full information, then its MyBox button; the notice is acknowledged.
    // The broadcast sends its places in turn: which travel place comes first is the batch's.
    const std::string shown = TapForLine(*navigator, kPoiFirstInfo.x, kPoiFirstInfo.y, "{MenuTpegPoi} information 0 ");
    const std::string marker = "information 0 ";
    ASSERT_NE(shown.find(marker), std::string::npos) << "the first row's information";
    std::string name = shown.substr(shown.find(marker) + marker.size());
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
        name.pop_back();
    const std::string kept = TapForLine(*navigator, kPoiMyBoxButton.x, kPoiMyBoxButton.y, "{MenuTpegPoi} MyBox ");
    EXPECT_NE(kept.find("answer 2"), std::string::npos) << kept;
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MsgBox} MyBox에 등록되었습니다.", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kPoiMessageOk.x, kPoiMessageOk.y, "{MenuTpegPoi} message 3 answered").empty());
    ASSERT_FALSE(TapForLine(*navigator, kPoiPageBack.x, kPoiPageBack.y, "{MenuTpegPoi} information closed").empty());

    // MyBox lists the demo box and the place kept, each name whole in its row, and the detail of
    // the first entry broken between words. The picture holds the demo box's two rows, the focused
    // first one with its name in its line over its address, and the detail: the place kept is the
    // broadcast batch's, its row is left out (the box's file names it below).
    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 27", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kHubMyBox.x, kHubMyBox.y, "{MenuTpegPoi} tab ").empty()) << "the MyBox button";
    // The rows under the focused first one, whose name scrolls.
    search_screens::ExpectScreen(*navigator, "traffic-mybox-rows", RECT{0, 153, 240, 210});
    search_screens::ExpectScreen(*navigator, "traffic-mybox-detail", RECT{440, 100, 800, 420});
    Exit(*navigator);

    std::vector<std::string> after = before;
    after.push_back(name);
    EXPECT_EQ(PoiBoxNames(m_tree.UserData("UTPEGPOI.bin")), after);
}

} // namespace
