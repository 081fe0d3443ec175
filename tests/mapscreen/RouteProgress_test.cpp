// The route-progress strip: distance texts at their unit limits, the goal and waypoint phases,
// the remaining distance of fast simulated driving held at zero past the route's end, the
// remaining time or arrival clock, the quarter-hour speech spoken once, and the strip's objects.
#include "app/CMainFrame.h"
#include "app/FrameRouteView.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "mapscreen/OwnerDrawFixture.h"
#include "mapscreen/StageCallbacks.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "platform/Text.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace route_progress_test {

namespace {

FrameRouteView g_route;
FrameRouteView Route() { return g_route; }

class RouteProgressTest : public ::testing::Test {
protected:
    RouteProgressTest()
    {
        g_Profile.Init();
        g_Modules.LoadModules(MODULE_MGDI | MODULE_RG | MODULE_VOICE | MODULE_DAL);
        g_route = FrameRouteView{};
        g_route.selectedRoute = 0;
        g_route.firstRouteLength = 1500;
        SetFrameRouteReader(&Route);
        g_Navi.m_nNextWaypoint = -1;
        g_pFrame = &frame;
    }
    ~RouteProgressTest() override
    {
        g_pFrame = nullptr;
        SetFrameRouteReader(nullptr);
        g_Navi.RGData(0).Reset();
        g_Navi.m_nCurRGData = -1;
        g_Navi.m_nNextWaypoint = -1;
        g_Navi.m_Drive.routeDriven = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    // A valid snapshot with the remaining metres and minutes and the guidance state.
    BYTE* Snapshot(DWORD metres, WORD minutes, BYTE state = 0)
    {
        std::memset(block, 0, sizeof block);
        std::memcpy(block + CRGData::RG_REMAIN_DISTANCE, &metres, 4);
        std::memcpy(block + CRGData::RG_REMAIN_MINUTES, &minutes, 2);
        block[CRGData::RG_EVENT_KIND] = state;
        return block;
    }
    std::string Distance(const BYTE* snapshot, int* waypoint = nullptr)
    {
        char16_t both[50] = {}, slash[25] = {}, remain[25] = {}, total[25] = {};
        int w = -1;
        if (!frame.GetRemainDistanceTexts(snapshot, both, slash, remain, total, &w))
            return "-";
        if (waypoint)
            *waypoint = w;
        EXPECT_EQ(Utf16ToUtf8(slash), Utf16ToUtf8(remain) + "/");
        EXPECT_EQ(Utf16ToUtf8(both), Utf16ToUtf8(remain) + "/" + Utf16ToUtf8(total));
        return Utf16ToUtf8(both);
    }
    std::string Time(const BYTE* snapshot, int waypoint = -1)
    {
        char16_t text[25] = {};
        return frame.GetRemainTimeText(snapshot, text, waypoint) ? Utf16ToUtf8(text) : "-";
    }

    ProfileSandbox sandbox;
    FakeEngineSet fakes{g_Modules};
    OwnerDrawStage stage;
    CMainFrame frame;
    BYTE block[CRGData::kBlockSize];
};

TEST(RouteProgressFormat, DistanceUnits)
{
    const std::pair<DWORD, const char*> cases[] = {{0, "0m"},           {999, "999m"},         {1000, "1.0km"},
                                                   {12345, "12.3km"},   {999000, "999.0km"},   {1000000, "1000km"},
                                                   {2500999, "2500km"}};
    for (const auto& [metres, text] : cases) {
        char16_t out[25] = {};
        CMainFrame::FormatProgressDistance(metres, out, std::size(out));
        EXPECT_EQ(Utf16ToUtf8(out), text) << metres;
    }
}

TEST_F(RouteProgressTest, GoalAndWaypointFigures)
{
    g_route.waypointDistance[1] = 800;
    fakes.rg.nextTurn.dwWord[0] = 300;
    struct Case {
        const char* what;
        BYTE phase;
        int next;
        bool suppress, snapshot, fast;
        DWORD remaining, drivenMm;
        std::string text;
        int waypoint;
    };
    const Case cases[] = {
        {"goal", 0, 1, false, true, false, 999, 0, "999m/1.5km", -1},
        {"nothing left reads as the total", 2, -1, false, true, false, 0, 0, "1.5km/1.5km", -1},
        {"no snapshot", 3, -1, false, false, false, 999, 0, "1.5km/1.5km", -1},
        {"next waypoint", 5, 1, false, true, false, 999, 0, "300m/800m", 1},
        {"no next waypoint", 6, -1, false, true, false, 999, 0, "999m/1.5km", -1},
        {"waypoint figures suppressed", 7, 1, true, true, false, 999, 0, "999m/1.5km", -1},
        {"fast simulation", 1, -1, false, true, true, 999, 500000, "1.0km/1.5km", -1},
        {"fast simulation past the end", 1, -1, false, true, true, 999, 2000000, "1.5km/1.5km", -1},
    };
    for (const Case& c : cases) {
        frame.m_nAnimPhase = c.phase;
        g_Navi.m_nNextWaypoint = c.next;
        g_route.noWaypointFigures = c.suppress;
        frame.m_bSimulationStart = c.fast;
        frame.m_nSimulationType = c.fast ? 1 : 0;
        g_Navi.m_Drive.routeDriven = c.drivenMm;
        int waypoint = -7;
        EXPECT_EQ(Distance(c.snapshot ? Snapshot(c.remaining, 0) : nullptr, &waypoint), c.text) << c.what;
        EXPECT_EQ(waypoint, c.waypoint) << c.what;
    }
    // No guided route, or a total of 0: no texts.
    frame.m_nAnimPhase = 0;
    g_route.firstRouteLength = 0;
    EXPECT_EQ(Distance(Snapshot(10, 0)), "-");
    g_route.firstRouteLength = 1500;
    g_route.selectedRoute = 255;
    EXPECT_EQ(Distance(Snapshot(10, 0)), "-");
}

TEST_F(RouteProgressTest, RemainingTimeAndTheQuarterHourSpokenOnce)
{
    g_Profile.Byte(PS_SCREEN, 60) = 0; // the time left, not the arrival time
    BYTE* voice = g_Profile.VoiceBlock(static_cast<int>(g_Profile.GetU32(PS_GUIDE, GUIDE_MODE)));
    voice[76] = 1;
    EXPECT_EQ(Time(Snapshot(1000, 45)), " 0시간45분");
    EXPECT_EQ(Time(Snapshot(1000, 45)), " 0시간45분");
    EXPECT_EQ(Time(Snapshot(1000, 44)), " 0시간44분");
    EXPECT_EQ(Time(Snapshot(1000, 125)), " 2시간05분");
    fakes.rg.remaining.dwMinutes = 45;
    EXPECT_EQ(Time(Snapshot(1000, 0), 2), " 0시간45분") << "the waypoint's time";
    EXPECT_EQ(fakes.voice.CallsOf("PlayRemaining"),
              (std::vector<std::string>{"Voice.PlayRemaining(0,45,3)", "Voice.PlayRemaining(0,45,4)"}));
    // Not without the voice's switch, nor while the voice engine is busy.
    voice[76] = 0;
    EXPECT_EQ(Time(Snapshot(1000, 30)), " 0시간30분");
    voice[76] = 1;
    fakes.voice.Script("CanPlay", 0);
    EXPECT_EQ(Time(Snapshot(1000, 60)), " 1시간00분");
    EXPECT_EQ(fakes.voice.CallsOf("PlayRemaining").size(), 2u);
    // No time in guidance state 11, without a snapshot or without a guided route.
    EXPECT_EQ(Time(Snapshot(1000, 45, 11)), "-");
    EXPECT_EQ(Time(nullptr), "-");
    g_route.selectedRoute = 255;
    EXPECT_EQ(Time(Snapshot(1000, 45)), "-");
}

TEST_F(RouteProgressTest, ArrivalClock)
{
    struct Case {
        int hour, minute, left;
        int shown, shownMinute;
        bool pm;
    };
    const Case cases[] = {{23, 50, 20, 0, 10, false}, {12, 0, 30, 12, 30, true}, {11, 50, 75, 1, 5, true},
                          {0, 0, 0, 0, 0, false},     {22, 30, 150, 1, 0, false}};
    for (const Case& c : cases) {
        const auto a = CMainFrame::ArrivalAt(c.hour, c.minute, c.left);
        EXPECT_EQ(a.hour, c.shown) << c.hour << ":" << c.minute << " + " << c.left;
        EXPECT_EQ(a.minute, c.shownMinute) << c.hour << ":" << c.minute << " + " << c.left;
        EXPECT_EQ(a.pm, c.pm) << c.hour << ":" << c.minute << " + " << c.left;
    }
    // Before the receiver gives the time there is no arrival clock, nor its AM/PM mark.
    g_Profile.Byte(PS_SCREEN, 60) = 1;
    g_Gps.InvalidateLocalTime();
    g_MugStage.SetObjectVisible(u"MapMenu", 9, 13, TRUE);
    EXPECT_EQ(Time(Snapshot(1000, 3)), "--:--") << "no arrival from a clock never set";
    EXPECT_FALSE(g_MugStage.IsObjectVisible(u"MapMenu", 9, 13));
    // The strip as it is drawn (a simulation before any GPS time): "--:--" beside no AM/PM mark.
    BYTE record[CRGData::kRecordSize] = {};
    std::memcpy(record + 1, "RG DATA", 7);
    g_Navi.RGData(0).Parse(record);
    g_Navi.m_nCurRGData = 0;
    const DWORD metres = 999;
    const WORD minutes = 44;
    g_Navi.RGData(0).Write(CRGData::RG_REMAIN_DISTANCE, &metres, 4);
    g_Navi.RGData(0).Write(CRGData::RG_REMAIN_MINUTES, &minutes, 2);
    OwnerDrawProc(u"MapMenu", 9, 6, 0, 0, 200, 30, u"", nullptr, 0, 0, 0);
    char16_t shown[32] = {};
    g_MugStage.GetObjectText(u"MapMenu", 9, 8, shown, 32);
    EXPECT_EQ(Utf16ToUtf8(shown), "--:--");
    EXPECT_FALSE(g_MugStage.IsObjectVisible(u"MapMenu", 9, 13)) << "no AM/PM mark beside the dashes";
}

TEST_F(RouteProgressTest, StripObjects)
{
    g_Profile.Byte(PS_SCREEN, 60) = 0;
    BYTE record[CRGData::kRecordSize] = {};
    std::memcpy(record + 1, "RG DATA", 7);
    g_Navi.RGData(0).Parse(record);
    g_Navi.m_nCurRGData = 0;
    const DWORD metres = 999;
    const WORD minutes = 44;
    g_Navi.RGData(0).Write(CRGData::RG_REMAIN_DISTANCE, &metres, 4);
    g_Navi.RGData(0).Write(CRGData::RG_REMAIN_MINUTES, &minutes, 2);
    g_Navi.RGData(0).Write(CRGData::RG_ROAD_NAME, u"올림픽대로", 10);

    // Object 6: the distances drawn, the time put into object 9.
    OwnerDrawProc(u"MapMenu", 9, 6, 0, 0, 200, 30, u"", nullptr, 0, 0, 0);
    EXPECT_EQ(DrawnTexts(fakes.mgdi.calls()), std::vector<std::string>{"FFFFFF/FFFFFF/21/0/10/1 999m/1.5km@0,0,200,30"});
    char16_t text[32] = {};
    g_MugStage.GetObjectText(u"MapMenu", 9, 9, text, 32);
    EXPECT_EQ(Utf16ToUtf8(text), " 0시간44분");

    // Object 5: the road name in the road phases, shown with frame 1 of object 10.
    fakes.mgdi.ClearCalls();
    frame.m_nAnimPhase = 4;
    OwnerDrawProc(u"MapMenu", 9, 5, 0, 0, 200, 30, u"", nullptr, 0, 0, 0);
    EXPECT_EQ(DrawnTexts(fakes.mgdi.calls()), std::vector<std::string>{"FFFFFF/FFFFFF/18/0/10/1 올림픽대로@0,0,200,30"});
    EXPECT_EQ(g_MugStage.IsObjectVisible(u"MapMenu", 9, 10), 1);

    // Object 9 without a route: the driving time since the first fix, "00시간00분" without a GPS
    // clock.
    fakes.mgdi.ClearCalls();
    g_route.routeCount = 0;
    OwnerDrawProc(u"MapMenu", 9, 9, 0, 0, 200, 30, u"own", nullptr, 0, 0, 0);
    EXPECT_EQ(DrawnTexts(fakes.mgdi.calls()), std::vector<std::string>{"FFFFFF/0/17/0/10/1 00시간00분@0,0,200,30"});
    fakes.mgdi.ClearCalls();
    g_route.routeCount = 1;
    OwnerDrawProc(u"MapMenu", 9, 9, 0, 0, 200, 30, u"own", nullptr, 0, 0, 0);
    EXPECT_EQ(DrawnTexts(fakes.mgdi.calls()), std::vector<std::string>{"FFFFFF/0/17/0/11/1 own@0,0,200,30"});
}

} // namespace

} // namespace route_progress_test
