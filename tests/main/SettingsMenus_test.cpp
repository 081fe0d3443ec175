// The settings menus end to end: another program opens the settings hub (copy data 1054), taps
// choose north-up in the display options and leave to the map by the title bar; the settings file
// then holds the view mode and the map is drawn flat. The GPS status (copy data 1056) follows the
// replayed satellites, and system information shows the version string. The route-line colour
// chosen there recolours the route on the map.
#include "support/BuildPaths.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"
#include "support/ProgramFolderScope.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using namespace navrun;

constexpr int kScreenViewModeFileByte = 80;

class SettingsMenusTest : public NavigatorRun {
protected:
    // The map first, in the 3D view.
    std::unique_ptr<ChildProcess> Start()
    {
        StartOnTheMap(m_tree, [](CProfile& profile) { profile.Byte(PS_SCREEN, 44) = 1; });
        return NavigatorRun::Start();
    }
    int FileViewMode()
    {
        std::ifstream in(m_tree.UserData("Pelu_config2.bin"), std::ios::binary);
        in.seekg(kScreenViewModeFileByte);
        return in.get();
    }
};

TEST_F(SettingsMenusTest, DisplayOptionsChooseNorthUpThroughTheSettingsHub)
{
    auto navigator = Start();
    ASSERT_FALSE(LogLine(*navigator, "[GPS] port", 60s).empty()) << "the start notice never closed";
    const RgbImage before = ScreenshotWhen(*navigator, ShowsTheMap);
    ASSERT_EQ(FileViewMode(), 1);

    EXPECT_EQ(Peer({"cmd", "menu-setup"}), "result=1\n");
    // The six settings buttons in the device buttons' face colour (ui/DESIGN.md).
    constexpr std::pair<int, int> kButtons[] = {{285, 140}, {495, 140}, {700, 140}, {285, 300}, {495, 300}, {700, 300}};
    const RgbImage hub = ScreenshotWhen(*navigator, [&](const RgbImage& h) {
        for (const auto& [x, y] : kButtons)
            if (CountNear(h, x - 10, y - 5, x + 10, y + 5, 0x2C, 0x3E, 0x50) <= 20)
                return false;
        return true;
    });
    ASSERT_EQ(hub.width(), 800);
    for (const auto& [x, y] : kButtons)
        EXPECT_GT(CountNear(hub, x - 10, y - 5, x + 10, y + 5, 0x2C, 0x3E, 0x50), 20) << x << "," << y;

    EXPECT_EQ(CompareWithReference(hub, "settings-hub", 0, 0, 800, 480), "");
    ASSERT_FALSE(TapForLine(*navigator, 495, 140, " MENUID_OPTION_DISPLAY").empty()) << "화면설정";
    HandPace();
    Tap(80, 152); // the tab "지도표시"
    // "화면시점": "북고정" (tried again when it came too close behind the tab's press)
    EXPECT_FALSE(TapForLine(*navigator, 384, 140, "Type(0), Order(13), Sel(0)").empty()) << "the choice never arrived";
    const RgbImage display = ScreenshotWhen(*navigator, MatchesReference("settings-display"), 60s);
    EXPECT_EQ(CompareWithReference(display, "settings-display", 0, 0, 800, 480), "");
    // A toggle ("궤적표시", off) tapped twice shows its two faces: selected ("ON") and back to
    // normal ("OFF"); twice leaves the setting as it was.
    const auto selectedFace = [](const RgbImage& i) { return CountNear(i, 500, 240, 580, 280, 0x9F, 0xD8, 0xB8); };
    const auto normalFace = [](const RgbImage& i) { return CountNear(i, 500, 240, 580, 280, 0xDD, 0xE4, 0xEC); };
    ASSERT_GT(normalFace(display), 1000) << "the toggle off";
    HandPace();
    Tap(539, 260);
    const RgbImage on = ScreenshotWhen(*navigator, [&](const RgbImage& i) { return selectedFace(i) > 1000; });
    EXPECT_GT(selectedFace(on), 1000) << "the toggle on";
    EXPECT_EQ(CompareWithReference(on, "settings-toggle-on", 494, 236, 584, 284), "");
    HandPace();
    Tap(539, 260);
    const RgbImage off = ScreenshotWhen(*navigator, [&](const RgbImage& i) { return normalFace(i) > 1000; });
    EXPECT_GT(normalFace(off), 1000) << "the toggle off again";
    EXPECT_EQ(CompareWithReference(off, "settings-toggle-off", 494, 236, 584, 284), "");
    EXPECT_FALSE(TapForLine(*navigator, 548, 24, "CMD_OPTION_DISPLAY_CHANGED(0)").empty()) << "the title bar: to the map";
    const RgbImage after = ScreenshotWhen(*navigator, [&](const RgbImage& a) {
        return FileViewMode() == 2 && VerticalRoads(a) >= 2 && VerticalRoads(a) > VerticalRoads(before);
    });
    EXPECT_EQ(FileViewMode(), 2);
    ASSERT_EQ(after.width(), 800);
    EXPECT_GE(VerticalRoads(after), 2) << "north-up: the grid's roads run straight down";
    EXPECT_GT(VerticalRoads(after), VerticalRoads(before)) << "the 3D view before it";
    Exit(*navigator);
}

// The settings menus not reached by the drives above look as reviewed (tests/data/screens): the
// route and convenience options and the GPS status without a receiver, each entered from the hub
// and left through its title bar's hub button.
TEST_F(SettingsMenusTest, RouteConvenienceAndGpsMenusLookAsReviewed)
{
    auto navigator = Start();
    ASSERT_FALSE(LogLine(*navigator, "[GPS] port", 60s).empty()) << "the start notice never closed";
    EXPECT_EQ(Peer({"cmd", "menu-setup"}), "result=1\n");
    ASSERT_FALSE(ScreenshotWhen(*navigator, MatchesReference("settings-hub"), 60s).empty());
    const struct {
        int x, y;
        const char* menu;
        const char* reference;
    } kMenus[] = {
        {700, 140, " MENUID_OPTION_ROUTE", "settings-route"}, // "경로설정"
        {285, 300, " MENUID_OPTION_ETC", "settings-etc"},     // "편의설정"
        {700, 300, " MENUID_OPTION_GPS", "settings-gps"},     // "GPS정보"
    };
    for (const auto& m : kMenus) {
        SCOPED_TRACE(m.reference);
        ASSERT_FALSE(TapForLine(*navigator, m.x, m.y, m.menu).empty());
        const RgbImage shown = ScreenshotWhen(*navigator, MatchesReference(m.reference), 60s);
        EXPECT_EQ(CompareWithReference(shown, m.reference, 0, 0, 800, 480), "");
        ASSERT_FALSE(TapForLine(*navigator, 748, 24, " MENUID_SETUP_MAIN").empty()) << "the title bar: settings hub";
        ASSERT_FALSE(ScreenshotWhen(*navigator, MatchesReference("settings-hub"), 60s).empty());
    }
    Exit(*navigator);
}

TEST_F(SettingsMenusTest, GpsStatusFollowsTheReplayedSatellitesAndSystemInformationShowsTheVersion)
{
    auto replay = Replay(ReadAll(fs::path(NAV_TEST_DATA_DIR) / "nmea/bu353s4.log"), 4, {"--loop"});
    auto navigator = Start();
    ASSERT_FALSE(LogLine(*navigator, "{Navi} fix ", 60s).empty()) << "no fix reached the navigator";

    EXPECT_EQ(Peer({"cmd", "menu-gps"}), "result=1\n");
    // The read-outs of a fix of the log: eight (or seven) of twelve satellites used, precision 1.1,
    // about 60 m high, on 31 December 2014 (the fix is in the early afternoon, local time).
    // (The first fixes may come before the satellites in view.)
    std::string readOuts;
    for (int i = 0; i < 40 && readOuts.find(" in view 12") == std::string::npos; ++i)
        readOuts = LogLine(*navigator, "{MenuOptionGps} read-outs ", 10s);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(readOuts, m,
                                  std::regex(R"(read-outs (\d{4}\.\d\d\.\d\d) \d\d:\d\d:\d\d (\d+)m \d+km/h )"
                                             R"((\d+\.\d) used (\d+) in view (\d+))")))
        << readOuts;
    EXPECT_TRUE(m[1] == "2014.12.31" || m[1] == "2015.01.01") << readOuts;
    EXPECT_TRUE(m[2] == "59" || m[2] == "60") << readOuts;
    EXPECT_EQ(m[3].str(), "1.1");
    EXPECT_TRUE(m[4] == "7" || m[4] == "8") << readOuts;
    EXPECT_EQ(m[5].str(), "12");
    const RgbImage gps =
        ScreenshotWhen(*navigator, [](const RgbImage& g) { return CountNear(g, 571, 278, 593, 300, 0x20, 0x80, 0x40) > 30; });
    ASSERT_EQ(gps.width(), 800);
    // Satellite icons (green on white discs) in the sky plot around (536, 285); satellite 28 (elevation 59, azimuth 95)
    // sits 46 pixels east and 4 south of the centre.
    EXPECT_GT(CountNear(gps, 400, 149, 672, 421, 0x20, 0x80, 0x40), 30) << "no satellite in the sky plot";
    EXPECT_GT(CountNear(gps, 571, 278, 593, 300, 0x20, 0x80, 0x40), 30) << "satellite 28 not in its place";
    ASSERT_TRUE(WaitForFixes(*navigator, 8)) << "fixes go on";
    const RgbImage later = Screenshot(*navigator);
    EXPECT_GT(CountNear(later, 400, 149, 672, 421, 0x20, 0x80, 0x40), 30);

    ASSERT_FALSE(TapForLine(*navigator, 748, 24, " MENUID_SETUP_MAIN").empty()) << "the title bar: settings hub";
    const std::string version = TapForLine(*navigator, 495, 330, "{MenuSysInfo} version "); // "제품정보"
    ASSERT_FALSE(version.empty());
    EXPECT_NE(version.find("PELU2D V06.170609.1961.T0"), std::string::npos) << version;
    // The demo data of 1 December 2026, each line in its own form.
    EXPECT_FALSE(LogLine(*navigator, "{MenuSysInfo} data 표시지도 버전: 26.12.1", 60s).empty());
    EXPECT_FALSE(LogLine(*navigator, "{MenuSysInfo} data 검색데이터 버전: 2026.12.1", 60s).empty());
    EXPECT_FALSE(LogLine(*navigator, "{MenuSysInfo} data 경로검색데이터 버전: 26.12.1", 60s).empty());
    const RgbImage system = ScreenshotWhen(*navigator, MatchesReference("settings-system"), 60s);
    EXPECT_EQ(CompareWithReference(system, "settings-system", 0, 0, 800, 480), "");
    Exit(*navigator);
}


TEST_F(SettingsMenusTest, GuidanceOptionsOpenTheVoiceListThenAnAlertDistanceListAndChooseARow)
{
    auto navigator = Start();
    ASSERT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
    ASSERT_FALSE(LogLine(*navigator, "[GPS] port", 60s).empty()) << "the start notice never closed";
    EXPECT_EQ(Peer({"cmd", "menu-setup"}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, " MENUID_SETUP_MAIN")) << "the settings hub";
    ASSERT_FALSE(TapForLine(*navigator, 285, 140, " MENUID_OPTION_GUIDE").empty()) << "안내설정";
    // An open list's page buttons stand right of its rows (the upper one is disabled on the first
    // page: either frame counts); a closed box leaves the page's ground there.
    auto arrowFace = [](const RgbImage& shot) {
        return CountNear(shot, 750, 225, 785, 236, 0x2C, 0x3E, 0x50) + CountNear(shot, 750, 225, 785, 236, 0x40, 0x40, 0x40);
    };
    // The voice list of the demo's two voices: five rows, of which the open first page shows four;
    // rows 1 and 2 take the middle row's strip. (The box opens and closes its list: one tap.) The
    // light volume buttons of the closed page fill those strips nearly as much: only the page
    // buttons tell the open list.
    const auto rowsShown = [](const RgbImage& shot) {
        return CountNear(shot, 336, 207, 740, 250, 0xDD, 0xE4, 0xEC) > 4000 &&
               CountNear(shot, 336, 254, 740, 297, 0xDD, 0xE4, 0xEC) > 4000;
    };
    HandPace();
    Tap(560, 136);
    EXPECT_TRUE(LogShows(*navigator, "Type(2), Order(0), Sel(100)")) << "the voice list never opened";
    const RgbImage voices =
        ScreenshotWhen(*navigator, [&](const RgbImage& shot) { return rowsShown(shot) && arrowFace(shot) > 200; }, 60s);
    ASSERT_EQ(voices.width(), 800);
    for (const int top : {207, 254})
        EXPECT_GT(CountNear(voices, 336, top, 740, top + 43, 0xDD, 0xE4, 0xEC), 4000) << "row at " << top;
    EXPECT_GT(arrowFace(voices), 200) << "the voice list's page buttons";
    HandPace();
    Tap(560, 136); // closed again
    const RgbImage shut = ScreenshotWhen(*navigator, [&](const RgbImage& shot) { return arrowFace(shot) < 50; }, 60s);
    EXPECT_LT(arrowFace(shut), 50) << "the voice list never closed";
    // The tab "안전운행"
    const RgbImage closed = TapUntilShows(*navigator, 80, 152, MatchesReference("settings-guide"));
    EXPECT_EQ(CompareWithReference(closed, "settings-guide", 0, 0, 800, 480), "");
    HandPace();
    Tap(560, 196); // the box of "원거리(일반)"
    EXPECT_TRUE(LogShows(*navigator, "Type(2), Order(0), Sel(100)")) << "the list never opened";
    // Five distances on four rows: the open list shows its page buttons.
    const RgbImage open = ScreenshotWhen(*navigator, [&](const RgbImage& shot) { return arrowFace(shot) > 200; }, 60s);
    ASSERT_EQ(open.width(), 800);
    EXPECT_LT(arrowFace(closed), 50);
    EXPECT_GT(arrowFace(open), 200);
    // The third row: "600m"
    EXPECT_FALSE(TapForLine(*navigator, 540, 335, "Type(0), Order(15), Sel(2)").empty()) << "the row never chosen";
    EXPECT_FALSE(TapForLine(*navigator, 548, 24, "CMD_OPTION_GUIDE_CHANGED").empty()) << "the title bar: to the map";
    Exit(*navigator);
    ProgramFolderScope scope(m_tree.Program());
    CProfile profile;
    profile.Init();
    ProfileLoad(profile);
    EXPECT_EQ(profile.AlertBlock(0)[2], 6) << "the far distance of both guide sets";
    EXPECT_EQ(profile.AlertBlock(1)[2], 6);
}

// 안내설정 → 초기화 → 지도: the guide set in use takes its defaults at once. The settings file holds
// them as soon as the reset is pressed (a power cut right after it keeps them), guidance is told of
// what changed (the volumes, the fixed-camera alert switched on again), and after a restart the
// file still holds them.
TEST_F(SettingsMenusTest, TheGuidanceResetIsSavedAndAppliedAtOnce)
{
    constexpr std::streamoff kWarningVolume = 230; // Guide set 0, 경고음량 (default 3)
    constexpr std::streamoff kFixedCamera = 374;   // Guide set 0, 고정식과속 (default on)
    constexpr std::streamoff kVoiceKind = 228;     // Guide set 0, the voice (default 2, 온화)
    const auto fileByte = [&](std::streamoff offset) {
        std::ifstream in(m_tree.UserData("Pelu_config2.bin"), std::ios::binary);
        in.seekg(offset);
        return in.get();
    };
    StartOnTheMap(m_tree, [](CProfile& profile) {
        profile.Byte(PS_GUIDE, GUIDE_MODE) = 0;
        profile.VoiceBlock(0)[66] = 1; // 경고음량 1
        profile.AlertBlock(0)[10] = 0; // 고정식과속 off
        profile.VoiceBlock(0)[64] = 0; // the voice off
    });
    auto navigator = NavigatorRun::Start();
    ASSERT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
    ASSERT_FALSE(LogLine(*navigator, "[GPS] port", 60s).empty()) << "the start notice never closed";
    ASSERT_EQ(fileByte(kWarningVolume), 1);
    ASSERT_EQ(fileByte(kFixedCamera), 0);
    EXPECT_EQ(Peer({"cmd", "menu-setup"}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, " MENUID_SETUP_MAIN")) << "the settings hub";
    ASSERT_FALSE(TapForLine(*navigator, 285, 140, " MENUID_OPTION_GUIDE").empty()) << "안내설정";
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 39));
    // 초기화: guidance hears of the volumes first, then of the fixed camera (items in order).
    ASSERT_FALSE(TapForLine(*navigator, 243, 384, "CMD_OPTION_GUIDE_CHANGED(2)").empty()) << "the volumes not applied";
    EXPECT_TRUE(LogShows(*navigator, "CMD_OPTION_GUIDE_CHANGED(22)")) << "the fixed camera not applied";
    EXPECT_EQ(fileByte(kWarningVolume), 3) << "saved by the reset itself";
    EXPECT_EQ(fileByte(kFixedCamera), 1);
    EXPECT_EQ(fileByte(kVoiceKind), 2);
    // To the map: nothing differs any more.
    EXPECT_FALSE(TapForLine(*navigator, 548, 24, "{Menu} leave 39").empty()) << "the title bar: to the map";
    // A power cut now: the file keeps the defaults, and the next start finds them.
    navigator->Signal(SIGKILL);
    navigator->Wait(30s);
    EXPECT_EQ(fileByte(kWarningVolume), 3);
    EXPECT_EQ(fileByte(kFixedCamera), 1);
    auto again = NavigatorRun::Start();
    ASSERT_TRUE(TapTheNoticeAway(*again)) << "the start notice never showed again";
    ASSERT_FALSE(LogLine(*again, "[GPS] port", 60s).empty()) << "the restart";
    EXPECT_EQ(fileByte(kWarningVolume), 3) << "after the restart";
    EXPECT_EQ(fileByte(kFixedCamera), 1);
    EXPECT_EQ(fileByte(kVoiceKind), 2);
    Exit(*again);
}

// Pixels of the route line in the map's middle band: crimson (the settings' default) or magenta.
long RoutePixels(const RgbImage& image, bool magenta)
{
    long n = 0;
    for (int y = 200; y < 280; ++y)
        for (int x = 0; x < 720; ++x) {
            const std::uint32_t c = image.At(x, y);
            const int r = static_cast<int>(c >> 16), g = static_cast<int>((c >> 8) & 0xFF),
                      b = static_cast<int>(c & 0xFF);
            // The route's crimson (빨강) and magenta (녹색): red strong, green weak, blue apart.
            n += r > 0xB0 && g < 0x50 && (magenta ? b >= 0x98 : b > 0x40 && b < 0x88);
        }
    return n;
}

// No route is learned yet: the route options' 지능형 경로 tab shows the learned-route button grey,
// and beside it the note that says why (the button was grey and silent).
TEST_F(SettingsMenusTest, TheGreyLearnedRouteButtonSaysWhy)
{
    auto navigator = Start();
    ASSERT_FALSE(LogLine(*navigator, "[GPS] port", 60s).empty()) << "the start notice never closed";
    EXPECT_EQ(Peer({"cmd", "menu-setup"}), "result=1\n");
    ASSERT_FALSE(TapForLine(*navigator, 700, 140, " MENUID_OPTION_ROUTE").empty()) << "경로설정";
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 40));
    HandPace();
    Tap(80, 152); // the tab "지능형 경로"
    const RgbImage shown = ScreenshotWhen(*navigator, MatchesReference("settings-route-learned-none"), 60s);
    EXPECT_EQ(CompareWithReference(shown, "settings-route-learned-none", 0, 0, 800, 480), "");
    Exit(*navigator);
}

// The demo user data keeps three learned routes: the button is live and opens their list.
TEST_F(SettingsMenusTest, TheDemoLearnedRoutesAreListed)
{
    m_tree.LayDemoUserData();
    auto navigator = Start();
    EXPECT_FALSE(LogLine(*navigator, "학습경로 저장개수  3", 60s).empty()) << "the three learned routes read";
    ASSERT_FALSE(LogLine(*navigator, "[GPS] port", 60s).empty()) << "the start notice never closed";
    EXPECT_EQ(Peer({"cmd", "menu-setup"}), "result=1\n");
    ASSERT_FALSE(TapForLine(*navigator, 700, 140, " MENUID_OPTION_ROUTE").empty()) << "경로설정";
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 40));
    HandPace();
    Tap(80, 152); // the tab "지능형 경로"
    ASSERT_FALSE(TapForLine(*navigator, 243, 264, "{Menu} enter 26").empty()) << "the learned-route button";
    // Each route of the list is logged as it is read ("[ n: points: time class][ start ][ goal ]").
    for (const char* row : {"[ 1: 3:", "[ 2: 3:", "[ 3: 3:"})
        EXPECT_FALSE(LogLine(*navigator, row, 60s).empty()) << row;
    // The list is a screen of its own: nothing of the route options it opens over shows between or
    // below the rows (the reviewed reference picture).
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 26));
    EXPECT_EQ(CompareWithReference(ScreenshotWhen(*navigator, MatchesReference("settings-route-learned"), 60s),
                                   "settings-route-learned", 0, 0, 800, 480),
              "");
    Exit(*navigator);
}

// The route line's colour in the display options (지도색상, 경로선색상): the demo route, drawn
// crimson by the default setting (빨강), is drawn magenta once 녹색 is chosen and the map is back
// (never a traffic colour: the green is free-flowing traffic's).
TEST_F(SettingsMenusTest, TheRouteColourSettingRecoloursTheRouteOnTheMap)
{
    StartOnTheMap(m_tree);
    auto navigator = NavigatorRun::Start({"--route", "45696680,13505214,45708920,13514944"});
    ASSERT_FALSE(LogLine(*navigator, "[GPS] port", 60s).empty()) << "the start notice never closed";
    const RgbImage red = ScreenshotWhen(*navigator, [](const RgbImage& m) { return RoutePixels(m, false) > 2000; }, 2min);
    ASSERT_GT(RoutePixels(red, false), 2000) << "the route in its default colour";
    EXPECT_LT(RoutePixels(red, true), 500) << "no magenta line";

    EXPECT_EQ(Peer({"cmd", "menu-setup"}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, " MENUID_SETUP_MAIN")) << "the settings hub";
    ASSERT_FALSE(TapForLine(*navigator, 495, 140, " MENUID_OPTION_DISPLAY").empty()) << "화면설정";
    HandPace();
    Tap(80, 216); // the tab "지도색상"
    EXPECT_FALSE(TapForLine(*navigator, 584, 200, "Type(0), Order(24), Sel(2)").empty()) << "녹색 never chosen";
    EXPECT_FALSE(TapForLine(*navigator, 548, 24, "CMD_OPTION_DISPLAY_CHANGED(18)").empty()) << "the title bar: to the map";
    // The map back on the car; shown at the route's start again, where the line leaves eastward.
    EXPECT_EQ(Peer({"cmd", "show-position", "--lon", "45696680", "--lat", "13505214"}), "result=1\n");
    const RgbImage magenta = ScreenshotWhen(*navigator, [](const RgbImage& m) { return RoutePixels(m, true) > 2000; }, 60s);
    EXPECT_GT(RoutePixels(magenta, true), 2000) << "the route recoloured";
    EXPECT_LT(RoutePixels(magenta, false), 200) << "no crimson line left";
    Exit(*navigator);
}

} // namespace
