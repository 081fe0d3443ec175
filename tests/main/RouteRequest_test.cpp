// Route requests end to end: the real navigator, headless on a temporary device tree. Another
// program sets a destination through the copy-data protocol; the search is bracketed by the
// search broadcasts, the route is drawn and kept as the recent route. A goal farther than 700 km
// in a straight line is then refused, and the route and its recent-route file stay as they were.
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "modules/IGraphics.h"
#include "platform/Text.h"
#include "support/LabelPainter.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"
#include "window/RgbImage.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using namespace navrun;

class RouteRequestRun : public NavigatorRun {
protected:
    // Starts the navigator, routes to the demo goal and asks the map screen for a new route of the
    // settings' route types (kind 100): true once the route choice shows its three alternatives.
    // The car stands at the demo crossing and the goal lies in another district, so that the
    // alternatives have lengths, times and tolls to compare.
    bool OpenChoiceOfThreeRoutes(std::unique_ptr<ChildProcess>& navigator)
    {
        auto listener = Listen();
        m_replay = Replay(StandingLog(600));
        navigator = Start();
        if (!WaitForBroadcast(*listener, 1015, 40s))
            return false; // the start notice never closed
        if (!LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 40s))
            return false; // no fix reached the navigator
        EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", "45709000", "--lat", "13512000"}), "result=1\n");
        if (!LogShows(*navigator, "RouteSelect type 1"))
            return false; // the new goal's own search
        RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x402", "--wparam", "100", "--lparam", "0"}, m_env);
        if (!LogShows(*navigator, "SetMapStateOverView bState: 1"))
            return false; // the route choice
        return PeerUntil({"query", "route-state"}, "route-state routes=3\n") == "route-state routes=3\n";
    }
    std::unique_ptr<ChildProcess> m_replay;
};


// The route-type names of the labels.
const char16_t* const kTypeNames[] = {u"추천", u"고속", u"무료", u"최단"};

// Whether the object's rectangle of the screenshot shows the text exactly as the drawing engine
// paints it in the style (inside three pixels of the face's edge, clear of the picture's border;
// the face is faceHeight high).
bool ShowsText(LabelPainter& painter, const RgbImage& shot, RECT r, int faceHeight, const char16_t* text,
               const LabelPainter::Style& style)
{
    const int bottom = std::min<int>(r.bottom, r.top + faceHeight);
    const std::uint32_t face = shot.At(r.left + 3, bottom - 4);
    const int width = r.right - r.left;
    const std::vector<std::uint32_t> painted = painter.Draw(text, r, face, style);
    for (int y = r.top + 3; y < bottom - 3; ++y)
        for (int x = r.left + 3; x < r.right - 3; ++x)
            if (shot.At(x, y) != painted[static_cast<std::size_t>((y - r.top) * width + (x - r.left))])
                return false;
    return true;
}

// Which of the route-type names the object's rectangle of the screenshot shows exactly; empty
// when none or several.
std::u16string ShownName(LabelPainter& painter, const RgbImage& shot, RECT r, int faceHeight,
                         const LabelPainter::Style& style)
{
    std::u16string shown;
    int matches = 0;
    for (const char16_t* name : kTypeNames)
        if (ShowsText(painter, shot, r, faceHeight, name, style)) {
            shown = name;
            ++matches;
        }
    return matches == 1 ? shown : std::u16string();
}

// The route-type label (MapMenu 4:10, face 80 x 32, black on its light plate) and the choice view's alternative titles
// (7:8, 7:13, 7:18, 36 high on their rows) as ui/MapMenu.ui places them and the owner draw styles them.
constexpr RECT kTypeLabel{8, 8, 88, 40};
constexpr LabelPainter::Style kTypeLabelStyle{0x000000, 0, 20, 0x11, 1};
constexpr RECT kChoiceTitles[] = {{8, 66, 128, 102}, {8, 114, 128, 150}, {8, 162, 128, 198}};
constexpr LabelPainter::Style kChoiceTitleStyle{0xFFFFFF, 0xFFFFFF, 18, 0x111, 1};
// The route-progress strip's place name (9:5) and distance (9:6) as ui/MapMenu.ui places them.
constexpr RECT kPlaceName{270, 436, 400, 476};
constexpr RECT kDistance{440, 436, 584, 476};

TEST_F(RouteRequestRun, ADestinationOfAnotherProgramIsSearchedAndAFarGoalLeavesTheRoute)
{
    auto listener = Listen();
    // The car's place from a receiver: the start of each search.
    auto replay = Replay(StandingLog(200));
    auto navigator = Start();
    ASSERT_TRUE(WaitForBroadcast(*listener, 1015, 40s)) << "the start notice never closed";
    // Without a fix the search starts at the map's centre, which the far goal's request moves
    // onto that goal: the car's place must be known first.
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix from the receiver";
    const RgbImage before = ScreenshotWhen(*navigator, ShowsTheMap);
    ASSERT_FALSE(before.empty());

    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", "45700352", "--lat", "13510566"}), "result=1\n");
    EXPECT_TRUE(WaitForBroadcast(*listener, 1006, 60s)) << "the search start";
    EXPECT_TRUE(WaitForBroadcast(*listener, 1007, 60s)) << "the search end";
    EXPECT_EQ(PeerUntil({"query", "route-state"}, "route-state routes=1\n"), "route-state routes=1\n");
    const fs::path recent = m_tree.UserData("Route/최근경로.rp");
    ASSERT_TRUE(fs::exists(recent));
    const std::string kept = ReadAll(recent);
    const RgbImage routed = ScreenshotWhen(*navigator, [&](const RgbImage& r) { return NewColourPixels(before, r) > 300; });
    ASSERT_FALSE(routed.empty());
    EXPECT_GT(NewColourPixels(before, routed), 300) << "the route line";
    LabelPainter painter;
    ASSERT_TRUE(painter.ok());
    EXPECT_EQ(Utf16ToUtf8(ShownName(painter, routed, kTypeLabel, 32, kTypeLabelStyle)), "추천") << "the route-type label";
    EXPECT_EQ(CompareWithReference(routed, "route-type-label", kTypeLabel.left, kTypeLabel.top, kTypeLabel.right,
                                   kTypeLabel.bottom),
              "")
        << "white on a dark plate, as by night";
    // The route-progress strip of the bottom bar: the car's district or road (9:5) and the
    // remaining over the total distance (9:6), white on the bar.
    auto white = [](const RgbImage& shot, const RECT& r) { return Count(shot, r.left, r.top, r.right, r.bottom, 0xFFFFFF); };
    const RgbImage strip = ScreenshotWhen(*navigator, [&](const RgbImage& shot) {
        return white(shot, kPlaceName) > 60 && white(shot, kDistance) > 60;
    });
    EXPECT_GT(white(strip, kPlaceName), 60) << "the place name";
    EXPECT_GT(white(strip, kDistance), 60) << "the remaining distance";

    // Beyond 700 km in a straight line: refused before anything of the route is dropped.
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", "47500000", "--lat", "15700000"}), "result=1\n");
    EXPECT_TRUE(LogShows(*navigator, "직선거리가 700km 이상입니다.")) << "the refusal";
    EXPECT_EQ(Peer({"query", "route-state"}), "route-state routes=1\n");
    ASSERT_TRUE(fs::exists(recent));
    EXPECT_EQ(ReadAll(recent), kept);
    const RgbImage still = Screenshot(*navigator);
    ASSERT_FALSE(still.empty());
    EXPECT_GT(NewColourPixels(before, still), 300) << "the route line is still drawn";

    Exit(*navigator);
}

// With three route types in the settings and the automatic choice after a count-down, a new
// request of the map screen searches all three, opens the route choice and takes the first
// alternative when its count-down ends. The count-down of fifteen ticks of the frame's timer leaves
// a slow machine the time to look at the choice; its length is not measured here.
TEST_F(RouteRequestRun, ThreeRouteTypesOpenTheChoiceAndTheFirstIsTakenWhenItsCountDownEnds)
{
    CProfile settings;
    settings.Init();
    BYTE* route = settings.Section(PS_ROUTEOPT);
    route[ROUTEOPT_TYPE1] = 1, route[ROUTEOPT_TYPE2] = 2, route[ROUTEOPT_TYPE3] = 4, route[4] = 15;
    std::ofstream(m_tree.UserData("Pelu_config2.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(settings.Image()), kProfileFileSize);

    std::unique_ptr<ChildProcess> navigator;
    ASSERT_TRUE(OpenChoiceOfThreeRoutes(navigator)) << "the route choice of three alternatives";
    const RgbImage choice = Screenshot(*navigator);
    ASSERT_FALSE(choice.empty());
    // The choice view names its three alternatives in the settings' order.
    LabelPainter painter;
    ASSERT_TRUE(painter.ok());
    const char* const titles[] = {"추천", "고속", "최단"};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Utf16ToUtf8(ShownName(painter, choice, kChoiceTitles[k], 36, kChoiceTitleStyle)), titles[k]) << k;
    EXPECT_EQ(CompareWithReference(choice, "route-choice", 0, 0, 800, 480), "");
    // The count-down's end takes the first alternative and closes the choice.
    const std::string selected = LogLine(*navigator, "RouteSelect type ", 3min);
    EXPECT_NE(selected.find("RouteSelect type 1 "), std::string::npos) << "the first alternative: " << selected;
    ASSERT_TRUE(LogShows(*navigator, "SetMapStateOverView bState: 0", 60s)) << "the automatic choice";

    Exit(*navigator);
}

// Before the receiver's first fix the time of day is unknown: with the arrival time chosen for the
// bottom bar (잔여시간표시 도착시각) and the clock widget on, a route chosen in the route-choice view
// shows neither a clock nor an arrival time once the view closes (no AM/PM mark on either).
TEST_F(RouteRequestRun, NoTimeOfDayIsShownBeforeTheFirstFix)
{
    StartOnTheMap(m_tree, [](CProfile& profile) {
        BYTE* route = profile.Section(PS_ROUTEOPT);
        route[ROUTEOPT_TYPE1] = 1, route[ROUTEOPT_TYPE2] = 2, route[ROUTEOPT_TYPE3] = 4, route[4] = 5;
        profile.Byte(PS_SCREEN, 60) = 1; // 잔여시간표시: 도착시각
        profile.Byte(PS_SCREEN, 56) = 1; // 시계표시
    });
    auto navigator = Start();
    ASSERT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
    ASSERT_FALSE(LogLine(*navigator, "[GPS] port", 60s).empty()) << "the start notice never closed";
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", "45709000", "--lat", "13512000"}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1")) << "the new goal's own search";
    RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x402", "--wparam", "100", "--lparam", "0"}, m_env);
    ASSERT_TRUE(LogShows(*navigator, "SetMapStateOverView bState: 1")) << "the route choice";
    ASSERT_TRUE(LogShows(*navigator, "SetMapStateOverView bState: 0", 60s)) << "the choice closed by its count-down";
    // The map with the route's strip in the bottom bar (its distance drawn in white).
    const RgbImage shot = ScreenshotWhen(*navigator, [](const RgbImage& m) {
        return ShowsTheMap(m) && CountNear(m, 440, 436, 584, 476, 0xFF, 0xFF, 0xFF) > 100;
    });
    ASSERT_EQ(shot.width(), 800);
    // The clock widget (its dark panel at the settings' place, 367,2) is not shown, nor its AM/PM.
    EXPECT_LT(CountNear(shot, 367, 2, 527, 48, 0x18, 0x22, 0x2E), 50) << "the clock widget";
    EXPECT_LT(CountNear(shot, 367, 2, 527, 48, 0x2F, 0x5A, 0x86), 20) << "the clock's AM/PM";
    // The bottom bar's arrival time has no AM/PM mark.
    EXPECT_LT(CountNear(shot, 624, 447, 652, 465, 0x2F, 0x5A, 0x86), 20) << "the arrival time's AM/PM";
    Exit(*navigator);
}

// The route choice's comparison panel (7:5 opens it) shows each of three alternatives in its own
// column: the type label on the column's header and the distance below it, red on the shortest.
TEST_F(RouteRequestRun, TheComparisonPanelShowsEachAlternativeWithItsDistance)
{
    // Straight to the map (no quick-start panel over the choice) and no automatic choice.
    StartOnTheMap(m_tree, [](CProfile& settings) {
        BYTE* route = settings.Section(PS_ROUTEOPT);
        route[ROUTEOPT_TYPE1] = 1, route[ROUTEOPT_TYPE2] = 2, route[ROUTEOPT_TYPE3] = 4, route[4] = 0;
    });

    std::unique_ptr<ChildProcess> navigator;
    ASSERT_TRUE(OpenChoiceOfThreeRoutes(navigator)) << "the route choice of three alternatives";
    Tap(503, 28); // 7:5, compare
    struct Column {
        std::u16string type, distance;
        bool best = false;
    } columns[3];
    for (Column& c : columns) {
        const std::string line = LogLine(*navigator, "경로비교 ");
        ASSERT_FALSE(line.empty()) << "the comparison's figures";
        std::vector<std::string> fields;
        for (std::size_t at = line.find('[', line.find("경로비교")); at != std::string::npos; at = line.find('[', at + 1))
            fields.push_back(line.substr(at + 1, line.find(']', at) - at - 1));
        ASSERT_GE(fields.size(), 2u) << line;
        c.type = Utf8ToUtf16(fields[0]);
        c.distance = Utf8ToUtf16(fields[1]);
        c.best = line.find("best 1") != std::string::npos;
    }
    LabelPainter painter;
    ASSERT_TRUE(painter.ok());
    // Three columns 248 wide, 260 apart: the header 104-140, the distance 146-176.
    auto header = [](int k) { return RECT{12 + 260 * k, 104, 260 + 260 * k, 140}; };
    auto distance = [](int k) { return RECT{12 + 260 * k, 146, 260 + 260 * k, 176}; };
    constexpr LabelPainter::Style kHeaderStyle{0xFFFFFF, 0, 24, 0x11, 1};
    const RgbImage panel = ScreenshotWhen(*navigator, [&](const RgbImage& shot) {
        return ShowsText(painter, shot, header(0), 36, columns[0].type.c_str(), kHeaderStyle);
    });
    ASSERT_FALSE(panel.empty());
    const char* const types[] = {"추천", "고속", "최단"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Utf16ToUtf8(columns[k].type), types[k]);
        EXPECT_TRUE(ShowsText(painter, panel, header(k), 36, columns[k].type.c_str(), kHeaderStyle)) << "the type label";
        const LabelPainter::Style figure{columns[k].best ? 0xFFu : 0u, 0xFFFFFF, 21, 0x11, 1};
        EXPECT_FALSE(columns[k].distance.empty());
        EXPECT_TRUE(ShowsText(painter, panel, distance(k), 30, columns[k].distance.c_str(), figure)) << "the distance";
    }
    EXPECT_EQ(navrun::CompareWithReference(panel, "route-comparison", 0, 48, 800, 432), "");

    Exit(*navigator);
}

// The user's registered home, kept in an older single-file store MyPoint\UserPoint.mgf (which the
// search engine splits into its group files on opening): the demo goal, named "우리집".
void RegisterHome(const DeviceTree& tree)
{
    // "UPT1", one point of the group "우리집": kind 0, the demo goal's position, named "우리집".
    std::string file = "UPT1";
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16text = [&](const std::u16string& text, std::size_t units) {
        for (std::size_t i = 0; i < units; ++i) {
            const char16_t c = i < text.size() ? text[i] : 0;
            file += static_cast<char>(c & 0xFF);
            file += static_cast<char>(c >> 8);
        }
    };
    u32(1);
    u16text(u"우리집", 16);
    std::string record(108, '\0');
    const std::int32_t lon = 45700352, lat = 13510566;
    std::memcpy(record.data() + 4, &lon, 4);
    std::memcpy(record.data() + 8, &lat, 4);
    record[12] = 0;
    record[13] = static_cast<char>(255);
    const std::u16string name = u"우리집";
    std::memcpy(record.data() + 44, name.data(), name.size() * 2);
    file += record;
    fs::create_directories(tree.UserData("MyPoint"));
    std::ofstream(tree.UserData("MyPoint/UserPoint.mgf"), std::ios::binary) << file;
}

// The user's registered home is routed to when another program asks for it (copy data 1059 with place 0); the company, not registered, is
// named as missing in a message box that closes by itself, and no search starts.
TEST_F(RouteRequestRun, RegisteredHomeIsRoutedAndAMissingCompanyIsNamed)
{
    RegisterHome(m_tree);
    auto listener = Listen();
    auto navigator = Start();
    ASSERT_TRUE(WaitForBroadcast(*listener, 1015, 40s)) << "the start notice never closed";

    EXPECT_EQ(Peer({"send", "--title", "PeLu", "--data", "1059", "--hex", "00000000"}), "result=1\n");
    EXPECT_TRUE(WaitForBroadcast(*listener, 1006, 60s)) << "the search start";
    EXPECT_TRUE(WaitForBroadcast(*listener, 1007, 60s)) << "the search end";
    EXPECT_EQ(PeerUntil({"query", "route-state"}, "route-state routes=1\n"), "route-state routes=1\n");

    EXPECT_EQ(Peer({"send", "--title", "PeLu", "--data", "1059", "--hex", "01000000"}), "result=1\n");
    EXPECT_TRUE(WaitForBroadcast(*listener, 1035, 60s)) << "the box naming the missing company";
    EXPECT_TRUE(WaitForBroadcast(*listener, 1036, 60s)) << "an acknowledgement closes by itself";
    EXPECT_EQ(Peer({"query", "route-state"}), "route-state routes=1\n") << "no search, the home route stays";

    Exit(*navigator);
}

// A search to a goal in the sea fails: the failure box shows, and while it is open other programs'
// commands are refused (the home is not searched); it closes by itself after ten seconds and says
// so, and the next command is carried out.
TEST_F(RouteRequestRun, TheFailureBoxClosesByItselfAndTheNextCommandIsCarriedOut)
{
    RegisterHome(m_tree);
    auto listener = Listen();
    m_replay = Replay(StandingLog(600));
    auto navigator = Start();
    ASSERT_TRUE(WaitForBroadcast(*listener, 1015, 40s)) << "the start notice never closed";
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 40s)) << "no fix reached the navigator";

    // 125 degrees east, 36.1 north, in the sea off the demo city (1/360000 degree, little-endian).
    EXPECT_EQ(Peer({"send", "--title", "PeLu", "--data", "1072", "--hex", "40a5ae02405dc600"}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "RP 실패", 60s)) << "the search fails";
    ASSERT_TRUE(WaitForBroadcast(*listener, 1035, 60s)) << "the failure box";
    EXPECT_EQ(Peer({"send", "--title", "PeLu", "--data", "1059", "--hex", "00000000"}), "result=0\n")
        << "refused while the box is open";
    EXPECT_TRUE(WaitForBroadcast(*listener, 1036, 30s)) << "the box closes by itself";
    EXPECT_EQ(Peer({"send", "--title", "PeLu", "--data", "1059", "--hex", "00000000"}), "result=1\n");
    EXPECT_TRUE(WaitForBroadcast(*listener, 1006, 60s)) << "the home is searched";
    Exit(*navigator);
}

// The program is asked to end once the route search is over (exit code 101, as the demo script's
// time limit and other programs end it) while a search runs: the search stops and the program
// ends with 0, with no second request. The route-search thread holds at the search's start
// (NAV_DEBUG_HOLD) until the exit has been taken, and the screenshot asked for then lets it go on.
TEST_F(RouteRequestRun, AnExitDuringARouteSearchEndsTheProgramOnceTheSearchIsOver)
{
    StartOnTheMap(m_tree);
    m_env.push_back("NAV_DEBUG_HOLD=route-search");
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", "45700352", "--lat", "13510566"}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "hold: route-search", 60s)) << "the search never reached its hold";

    EXPECT_EQ(Post(0x401, 122, 101), "posted\n") << "the exit command";
    ASSERT_TRUE(LogShows(*navigator, "the program ends once the route search is over", 60s))
        << "the exit is not kept for the search's end";
    ASSERT_FALSE(Screenshot(*navigator).empty()) << "the screenshot that lets the search go on";
    EXPECT_EQ(navigator->Wait(60s), 0) << "the program never ended after the search";
}

} // namespace
