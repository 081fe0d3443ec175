// The overlays on the frame, over the built "MapMenu" scene and the recording engine fakes: the
// ticker text from the traffic messages, the drop of the clock, ticker and mini-map (clamped by
// widget and side, refused over the highway view), the traffic layer and the calendar's time to
// the traffic engine, the driving-information panel's texts from a recorded trip, the shortcut
// names and the shortcut bar (add, remove, drag-insert, pages, save and reload); the mini-map giving
// way to the panels that open over its place.
#include "app/CMainFrame.h"
#include "app/FrameRouteHost.h"
#include "app/FrameRouteView.h"
#include "base/GpsTimeSource.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "guidance/RGPaneViewer.h"
#include "mapscreen/ActiveMenu.h"
#include "mapscreen/MapSceneFixture.h"
#include "mapscreen/MapWidgets.h"
#include "menus/base/CMsgBoxWnd.h"
#include "platform/Clock.h"
#include "mug/MugFormat.h"
#include "nav/CGps.h"
#include "nav/CRouteSearch.h"
#include "nav/IRouteHost.h"
#include "platform/Display.h"
#include "platform/Text.h"
#include "support/ClockWaits.h"
#include "support/IsolatedRuntime.h"
#include "support/ProgramFolderScope.h"
#include "support/RecordingWindow.h"
#include "support/TempDir.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace overlays_test {

namespace {

using Scene = MapSceneOnStage;
constexpr const char16_t* kMap = u"MapMenu";

FrameRouteView g_route;
FrameRouteView TestRoute() { return g_route; }

class OverlaysTest : public ::testing::Test {
protected:
    OverlaysTest() : m_scope(m_dir.path() / "App"), m_fakes(g_Modules)
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        g_Modules.LoadModules(MODULE_DISP | MODULE_RG | MODULE_MS | MODULE_TPEG | MODULE_VOICE);
        g_route = FrameRouteView{};
        SetFrameRouteReader(TestRoute);
        g_Modules.m_nRtmState = g_Modules.m_nNwsState = 1;
        frame.m_nTrafficMode = 2;
        frame.m_nStartupPhase = 2;
        g_MugStage.ShowScene(kMap);
    }
    ~OverlaysTest() override
    {
        SetFrameRouteReader(nullptr);
        g_Modules.m_nRtmState = g_Modules.m_nNwsState = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    static int Frame(int g, int o) { return Scene::Object(g, o) ? Scene::Object(g, o)->GetImageIndex() : -1; }

    IsolatedRuntime m_runtime;
    TempDir m_dir;
    ProgramFolderScope m_scope;
    FakeEngineSet m_fakes;
    Scene m_scene{MapSceneSource::Basic6};
    CMainFrame frame;
};

// ---- Ticker text ----

TEST_F(OverlaysTest, TickerWalksTheMessagesAndMovesOnPastAnOverLongTitle)
{
    const std::u16string longTitle(125, u'T');
    RtmRecord records[3] = {};
    records[0].title = u"사고";
    records[0].message = u"한강대로 통제";
    records[1].title = longTitle.c_str();
    records[1].message = u"공사";
    records[2].title = u"정체";
    records[2].message = u"원효로";
    frame.m_pRtmRecords = records;
    frame.m_nRtmCount = 3;
    frame.m_nTickerSource = 1;
    CMapTicker& t = *frame.m_pMapTicker;

    frame.UpdateTickerText(0);
    EXPECT_EQ(std::u16string(t.m_szText), u" > 사고 : 한강대로 통제");
    EXPECT_EQ(frame.m_nTickerIndex, 1);
    EXPECT_EQ(t.m_bRunning, 1u);
    // Inside the line a request for the next one only sets the advance flag.
    t.m_bAdvance = 0;
    t.m_nPosition = 4;
    frame.UpdateTickerText(-1);
    EXPECT_EQ(t.m_bAdvance, 1u);
    EXPECT_EQ(frame.m_nTickerIndex, 1);
    EXPECT_EQ(t.m_nPosition, 4);
    // At the end of the line the next record comes; the 125-character title is cut, not stuck.
    t.m_nPosition = t.m_nLength;
    frame.UpdateTickerText(-1);
    EXPECT_EQ(t.m_szText[3], u'T');
    EXPECT_EQ(frame.m_nTickerIndex, 2);
    t.m_nPosition = t.m_nLength;
    frame.UpdateTickerText(-1);
    EXPECT_EQ(std::u16string(t.m_szText), u" > 정체 : 원효로");
    // After the last record the ticker starts again at the first.
    t.m_nPosition = t.m_nLength;
    frame.UpdateTickerText(-1);
    EXPECT_EQ(std::u16string(t.m_szText), u" > 사고 : 한강대로 통제");
    EXPECT_EQ(frame.m_nTickerIndex, 1);
    // The ticker's button 8 shows the current record again from its start.
    t.m_nPosition = t.m_nLength;
    frame.UpdateTickerText(-1);
    t.m_nPosition = 4;
    frame.OnTickerClick(8, 0, 0);
    EXPECT_EQ(t.m_szText[3], u'T') << "the second record still";
    EXPECT_EQ(t.m_nPosition, 0);
    EXPECT_EQ(frame.m_nTickerIndex, 2);
    // Without a source nothing changes.
    frame.m_nTickerSource = 0;
    t.m_nPosition = t.m_nLength;
    frame.UpdateTickerText(-1);
    EXPECT_EQ(frame.m_nTickerIndex, 2);
    frame.m_pRtmRecords = nullptr;
    frame.m_nRtmCount = 0;
}

// ---- Drops ----

TEST_F(OverlaysTest, ClockDropIsClampedStoredOrRefusedOverTheHighwayView)
{
    const RECT clock = Scene::Rect(17, 0);
    const int w = clock.right - clock.left, h = clock.bottom - clock.top;
    const int limit = Scene::Rect(9, 14).top;
    const int digitOffset = Scene::Rect(17, 11).left - clock.left;
    const RECT pane = Scene::Rect(2, 29);
    struct Case {
        RECT drop;
        bool highway, listOpen;
        bool moved;
        int left, top;
    } cases[] = {
        {{-w / 2, 100, w - w / 2, 100 + h}, false, false, true, 0, 100},     // half off the left edge
        {{790 - w + 30, 50, 820, 50 + h}, false, false, true, 800 - w, 50},  // past the right edge
        {{200, 470, 200 + w, 470 + h}, false, false, true, 200, limit - h},  // below the info bar
        {{200, -5, 200 + w, -5 + h}, false, false, true, 200, 0},
        {pane, true, false, false, 0, 0},                                    // onto the highway view
        // ... which the pane's open highway list gives free.
        {pane, true, true, true, std::min<int>(pane.left, 800 - w), std::min<int>(pane.top, limit - h)},
    };
    ASSERT_NE(frame.m_pRGPaneViewer, nullptr);
    for (const Case& c : cases) {
        frame.m_bHighwayView = c.highway ? 1 : 0;
        frame.m_bHighwayPaneMode = c.highway ? 1 : 0;
        frame.m_pRGPaneViewer->m_bHighwayListOpen = c.listOpen ? 1 : 0;
        const RECT before = Scene::Rect(17, 0);
        g_Profile.SetU32(PS_SCREEN, 0, 7777);
        frame.OnMugDragEnd(17, 0, c.drop.left, c.drop.top, c.drop.left + w, c.drop.top + h);
        const RECT after = Scene::Rect(17, 0);
        if (!c.moved) {
            EXPECT_EQ(after.left, before.left);
            EXPECT_EQ(g_Profile.GetI32(PS_SCREEN, 0), 7777) << "a refused drop stores nothing";
            continue;
        }
        EXPECT_EQ(after.left, c.left) << c.drop.left;
        EXPECT_EQ(after.top, c.top) << c.drop.top;
        EXPECT_EQ(g_Profile.GetI32(PS_SCREEN, 0), c.left);
        EXPECT_EQ(g_Profile.GetI32(PS_SCREEN, 4), c.top);
        EXPECT_EQ(Scene::Rect(17, 11).left - after.left, digitOffset) << "the clock's objects follow";
    }
}

TEST_F(OverlaysTest, TickerStylesKeepTheStoredPlaceAndDropsMoveIt)
{
    g_Profile.SetU32(PS_TRAFFIC, 0, 300);
    g_Profile.SetU32(PS_TRAFFIC, 4, 200);
    for (int style : {1, 2, 3}) {
        frame.SetTickerStyle(style);
        RECT r{};
        frame.GetTickerRect(&r);
        EXPECT_EQ(r.left, 300) << "style " << style;
        EXPECT_EQ(r.top, 200) << "style " << style;
        EXPECT_EQ(g_Profile.GetI32(PS_TRAFFIC, 8), style);
        EXPECT_EQ(Scene::Visible(24, 7), true);
        EXPECT_EQ(Scene::Visible(24, 1), style == 1);
        EXPECT_EQ(Scene::Visible(24, 4), style == 2);
    }
    EXPECT_EQ(Frame(24, 7), 0);
    // Style 3: the button itself is dragged; past the right edge it lands inside.
    const RECT seven = Scene::Rect(24, 7);
    frame.OnMugDragEnd(24, 7, 790, 100, 790 + (seven.right - seven.left), 100 + (seven.bottom - seven.top));
    EXPECT_EQ(Scene::Rect(24, 7).right, 800);
    EXPECT_EQ(g_Profile.GetI32(PS_TRAFFIC, 4), 100);
    // Over the shown highway view the drop is refused.
    frame.m_bHighwayView = 1;
    frame.m_bHighwayByUser = 1;
    const RECT pane = Scene::Rect(2, 29);
    frame.OnMugDragEnd(24, 7, pane.left, pane.top, pane.left + 36, pane.top + 32);
    EXPECT_EQ(g_Profile.GetI32(PS_TRAFFIC, 4), 100);
    RECT over = pane;
    EXPECT_EQ(frame.ClampTickerRect(&over), 2);
    RECT inside{10, 10, 50, 40};
    frame.m_bHighwayView = 0;
    EXPECT_EQ(frame.ClampTickerRect(&inside), 0);
    RECT low{10, 470, 50, 500};
    EXPECT_EQ(frame.ClampTickerRect(&low), 1);
}

TEST_F(OverlaysTest, MiniMapPlacedAtItsLoadedPlaceThenDraggedAndStored)
{
    const RECT body = Scene::Rect(16, 5);
    g_Profile.SetU32(PS_MISC, 48, static_cast<std::uint32_t>(-1));
    frame.ShowMiniMap(1, 1);
    EXPECT_EQ(frame.m_pKoreaMap->Rect().left, body.left) << "never moved: the scene's place";
    EXPECT_EQ(frame.m_pKoreaMap->Rect().top, body.top);
    // The body dragged: the reference object's rectangle moved with it, clamped, stored.
    frame.OnMugDragEnd(16, 5, 700, 300, 700 + 136, 436);
    const RECT ref = Scene::Rect(16, 0);
    EXPECT_EQ(ref.right, 800) << "pushed back from the right edge";
    EXPECT_EQ(g_Profile.GetI32(PS_MISC, 48), ref.left);
    EXPECT_EQ(g_Profile.GetI32(PS_MISC, 52), ref.top);
    EXPECT_EQ(frame.m_pKoreaMap->Rect().left, Scene::Rect(16, 5).left);
    EXPECT_EQ(frame.m_pKoreaMap->Rect().top, Scene::Rect(16, 5).top);
    // A new frame at start-up puts it back at the stored place.
    const int x = ref.left, y = ref.top;
    frame.MoveMiniMap(20, 60);
    g_Profile.SetU32(PS_MISC, 48, static_cast<std::uint32_t>(x));
    g_Profile.SetU32(PS_MISC, 52, static_cast<std::uint32_t>(y));
    frame.ShowMiniMap(0, 1);
    EXPECT_EQ(Scene::Rect(16, 0).left, x);
    EXPECT_FALSE(Scene::Visible(16, 5));
    // Onto the highway view: refused after the clamp.
    frame.m_bHighwayView = 1;
    frame.m_bHighwayPaneMode = 1;
    RECT r = Scene::Rect(2, 29);
    EXPECT_EQ(frame.ClampMiniMapRect(&r), 0);
}

// The mini-map gives way to the panels that open over its corner of the map: the traffic-summary
// popup (over a mini-map dragged up beside the turn panel, where the popup stands), the simulation
// bar (under a mini-map dragged down to the lowest place a drop allows) and the lane strip. While one is drawn the mini-map is not drawn over it nor under it; once the panel
// goes the mini-map is back as it was.
TEST_F(OverlaysTest, MiniMapGivesWayToThePanelsOverItsCornerAndComesBack)
{
    const auto drawnRects = [](int group, int first, int last) {
        std::vector<RECT> out;
        for (int o = first; o <= last; ++o)
            if (Scene::Object(group, o) && Scene::Drawn(group, o))
                out.push_back(Scene::Rect(group, o));
        return out;
    };
    const auto overlap = [](const RECT& a, const RECT& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    const auto paint = [this] {
        HDC dc = CreateCompatibleDC(nullptr);
        frame.DrawMapOverlays(dc, 1);
        DeleteDC(dc);
    };
    const struct {
        const char* what;
        bool lowest; // the mini-map dragged down to the lowest place
        bool top;    // the mini-map dragged up beside the turn panel
        int group, first, last;
        void (*show)(CMainFrame&);
        void (*hide)(CMainFrame&);
    } panels[] = {
        {"the traffic-summary popup", false, true, 26, 0, 2, [](CMainFrame& f) { f.ShowTpegSumOverlay(1); },
         [](CMainFrame& f) { f.ShowTpegSumOverlay(0); }},
        {"the lane strip", false, false, 4, 24, 24, [](CMainFrame& f) { f.OnCmdLaneInfoUpdate(0, 0); },
         [](CMainFrame& f) { f.OnCmdLaneInfoClear(0, 0); }},
        {"the simulation bar", true, false, 10, 0, 18, [](CMainFrame& f) { f.UpdateMapMenu(21); },
         [](CMainFrame& f) { f.UpdateMapMenu(22); }},
    };
    g_MugStage.SetGroupVisible(kMap, 4, TRUE);
    g_MugStage.SetGroupVisible(kMap, 16, TRUE);
    g_Profile.Byte(PS_SCREEN, 57) = 1;
    frame.OnCmdLaneInfoClear(0, 0); // no lane advice yet
    for (const int side : {0, 1}) {
        if (side)
            frame.ApplyGuidePanelLayout(); // the guidance panels to the right, the scene mirrored
        const RECT home = Scene::Rect(16, 0);
        for (const auto& p : panels) {
            SCOPED_TRACE(std::string(p.what) + (side ? ", panels on the right" : ", panels on the left"));
            frame.ShowMiniMap(1, 0);
            frame.MoveMiniMap(home.left, home.top);
            if (p.lowest)
                frame.OnMugDragEnd(16, 5, home.left, 400, home.right, 536);
            if (p.top)
                frame.MoveMiniMap(320, 60);
            paint();
            ASSERT_TRUE(Scene::Drawn(16, 5)) << "the mini-map shown before the panel";
            p.show(frame);
            ASSERT_FALSE(drawnRects(p.group, p.first, p.last).empty()) << "the panel shown";
            paint();
            for (const RECT& panel : drawnRects(p.group, p.first, p.last))
                for (const RECT& mini : drawnRects(16, 0, 9))
                    EXPECT_FALSE(overlap(panel, mini))
                        << "mini-map object at " << mini.left << "," << mini.top << "-" << mini.right << ","
                        << mini.bottom << " on the panel at " << panel.left << "," << panel.top << "-"
                        << panel.right << "," << panel.bottom;
            p.hide(frame);
            paint();
            EXPECT_TRUE(Scene::Drawn(16, 5)) << "the mini-map back once the panel went";
            frame.ShowMiniMap(0, 0);
        }
        frame.MoveMiniMap(home.left, home.top);
    }
}

// ---- Traffic layer and calendar ----

TEST_F(OverlaysTest, TrafficLayerFollowsModeSettingAndCalendar)
{
    struct Case {
        int mode;
        bool current, setting;
        int start;
        int layer; // the value of option 7
    } cases[] = {
        {2, true, false, 1, 0},  // live calendar: the setting decides, even with a start
        {2, true, true, 0, 1},
        {2, false, false, 0, 0}, // a chosen time: the start decides
        {2, false, false, 1, 1},
        {1, true, false, 1, 1},  // smart traffic: the start alone
        {1, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        frame.m_nTrafficMode = c.mode;
        frame.m_bCalendarCurrent = c.current ? 1 : 0;
        g_Profile.Byte(PS_SCREEN, SCREEN_TRAFFIC_ON_MAP) = c.setting ? 1 : 0;
        m_fakes.disp.ClearCalls();
        ASSERT_NE(frame.m_pRGPaneViewer, nullptr);
        std::fill(std::begin(frame.m_pRGPaneViewer->m_nHighwayRowLimit), std::end(frame.m_pRGPaneViewer->m_nHighwayRowLimit), 300);
        frame.SetTrafficLayer(c.start, 1);
        ASSERT_EQ(m_fakes.disp.CallsOf("SetDrawOption").size(), 1u);
        EXPECT_EQ(m_fakes.disp.CallsOf("SetDrawOption")[0], "Disp.SetDrawOption(0,7," + std::to_string(c.layer) + ")")
            << c.mode << c.current << c.setting << c.start;
        EXPECT_EQ(frame.m_nTrafficLayerCount, c.start == 1 ? 60 : -1);
        // The pane's highway lists ask for their section speeds again at their next refresh.
        EXPECT_EQ(frame.m_pRGPaneViewer->m_nHighwayRowLimit[0], 0);
        EXPECT_EQ(frame.m_pRGPaneViewer->m_nHighwayRowLimit[1], 0);
    }
    m_fakes.disp.ClearCalls();
    frame.SetTrafficLayer(1, 0);
    EXPECT_TRUE(m_fakes.disp.CallsOf("SetDrawOption").empty()) << "apply 0 only arms the count-down";
}

// The map's traffic button (4:36) with the Screen traffic setting off: the time machine opens with
// the 60-second layer armed but the layer off (a live calendar follows the setting); the calendar's
// apply switches the layer on for the chosen time; the button again closes it and the layer.
TEST_F(OverlaysTest, TrafficButtonPressColoursTheRoadsOnceATimeIsApplied)
{
    frame.m_nTrafficMode = 2;
    g_Profile.Byte(PS_SCREEN, SCREEN_TRAFFIC_ON_MAP) = 0;
    const auto layer = [&] {
        const auto calls = m_fakes.disp.CallsOf("SetDrawOption");
        return calls.empty() ? std::string("none") : calls.back();
    };
    m_fakes.disp.ClearCalls();
    frame.OnMapButton(36);
    EXPECT_EQ(frame.m_bTrafficButton, 1u);
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kMap, 21)) << "the calendar";
    EXPECT_EQ(frame.m_nTrafficLayerCount, 60);
    EXPECT_EQ(layer(), "Disp.SetDrawOption(0,7,0)");
    m_fakes.disp.ClearCalls();
    frame.OnTrafficCalendar(9);
    EXPECT_EQ(layer(), "Disp.SetDrawOption(0,7,1)") << "a chosen time shows its traffic";
    m_fakes.disp.ClearCalls();
    frame.OnMapButton(36);
    EXPECT_EQ(frame.m_bTrafficButton, 0u);
    EXPECT_FALSE(g_MugStage.IsGroupVisible(kMap, 21));
    EXPECT_EQ(layer(), "Disp.SetDrawOption(0,7,0)") << "closed with a chosen time: the layer goes";
}

TEST_F(OverlaysTest, CalendarTimeGoesToTheEngineAsTwelveDigits)
{
    frame.m_nTrafficMode = 2;
    frame.m_WCalendar.GetCalendar().SetNow(); // no GPS time: 2007-01-01 00:00
    frame.OnTrafficCalendar(5);               // minute field
    frame.OnTrafficCalendar(6);               // up: 00:05
    EXPECT_EQ(Scene::Text(21, 4), u"00");
    EXPECT_EQ(Frame(21, 10), 0) << "AM";
    frame.m_WCalendar.Command(CDateTimeSetter::CMD_ADD_TWELVE_HOURS);
    frame.ShowTrafficCalendarTime();
    EXPECT_EQ(Scene::Text(21, 4), u"12");
    EXPECT_EQ(Scene::Text(21, 5), u"05");
    EXPECT_EQ(Frame(21, 10), 2) << "PM";
    EXPECT_EQ(Scene::Text(21, 1), u"2007");
    // Apply: the chosen time, the layer forced on, guidance option 32 at 1.
    m_fakes.tpeg.ClearCalls();
    m_fakes.rg.ClearCalls();
    frame.m_pRGPaneViewer->m_nHighwayRowLimit[0] = frame.m_pRGPaneViewer->m_nHighwayRowLimit[1] = 300;
    frame.OnTrafficCalendar(9);
    EXPECT_EQ(frame.m_bCalendarCurrent, 0u);
    EXPECT_EQ(frame.m_pRGPaneViewer->m_nHighwayRowLimit[0], 0) << "section speeds asked again";
    EXPECT_EQ(frame.m_pRGPaneViewer->m_nHighwayRowLimit[1], 0);
    ASSERT_EQ(m_fakes.tpeg.CallsOf("SetTrafficTime").size(), 1u);
    EXPECT_EQ(m_fakes.tpeg.CallsOf("SetTrafficTime")[0].substr(0, 34), "Tpeg.SetTrafficTime(0,200701011205");
    EXPECT_EQ(m_fakes.rg.CallsOf("SetGuideOption"), std::vector<std::string>{"Rg.SetGuideOption(32,1)"});
    // Now: live traffic again, an empty time, option 32 back at 2.
    m_fakes.tpeg.ClearCalls();
    m_fakes.rg.ClearCalls();
    frame.OnTrafficCalendar(8);
    EXPECT_EQ(frame.m_bCalendarCurrent, 1u);
    EXPECT_EQ(m_fakes.tpeg.CallsOf("SetTrafficTime")[0].substr(0, 23), "Tpeg.SetTrafficTime(0,,");
    EXPECT_EQ(m_fakes.rg.CallsOf("SetGuideOption"), std::vector<std::string>{"Rg.SetGuideOption(32,2)"});
    // Without traffic the calendar does nothing.
    frame.m_nTrafficMode = kTrafficModeNone;
    m_fakes.tpeg.ClearCalls();
    frame.OnTrafficCalendar(9);
    EXPECT_TRUE(m_fakes.tpeg.CallsOf("SetTrafficTime").empty());
}

// The receiver's clock as the test sets it.
class SetGpsClock : public IGpsTimeSource {
public:
    SetGpsClock() { GpsTime::SetSource(this); }
    ~SetGpsClock() override { GpsTime::SetSource(&g_Gps); }
    void GetLocalTime(SYSTEMTIME* st) override { *st = now; }
    SYSTEMTIME now{};
};

// A route planned while the map's calendar panel is being stepped departs at the clock's time (the
// calendar still shows the live time) and leaves the panel's fields as stepped; once applied, the
// stepped time is the route's. Without a choice the route keeps to the clock as it runs on.
TEST_F(OverlaysTest, ARouteSearchLeavesTheCalendarPanelAsStepped)
{
    SetGpsClock clock;
    clock.now = SYSTEMTIME{2026, 3, 0, 15, 12, 7, 41, 0};
    FrameRouteHost host{frame};
    RouteHost::Set(&host);
    struct Restore {
        ~Restore()
        {
            RouteHost::Set(nullptr);
            g_Modules.m_nTpegMode = 0;
            g_RP.m_szTrafficTime[0] = 0;
            g_RP.m_TrafficTime = SYSTEMTIME{};
            g_RP.m_bUserTrafficTime = 0;
        }
    } restore;
    const auto departure = [] {
        g_RP.PrepareTrafficTime(102); // a search to a new goal
        return std::u16string(g_RP.m_szTrafficTime);
    };
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        frame.m_nTrafficMode = mode;
        g_Modules.m_nTpegMode = mode;
        frame.m_bTrafficNow = 0;
        frame.m_bCalendarCurrent = 1;
        frame.m_WCalendar.GetCalendar().SetNow();
        clock.now.wHour = 12;
        clock.now.wMinute = 7;
        EXPECT_EQ(departure(), u"202603151207") << "no time chosen: the clock's";
        frame.OnMapButton(36); // the calendar panel, at the present time
        ASSERT_TRUE(g_MugStage.IsGroupVisible(kMap, 21));
        frame.OnTrafficCalendar(4); // the hour field
        frame.OnTrafficCalendar(6); // up: 1 o'clock in the afternoon
        ASSERT_EQ(Scene::Text(21, 4), u"01");
        clock.now.wMinute = 9;
        EXPECT_EQ(departure(), u"202603151209") << "not applied: the clock's";
        EXPECT_EQ(Scene::Text(21, 4), u"01") << "the panel as stepped";
        EXPECT_EQ(frame.m_WCalendar.GetCalendar().GetHour(1), 13);
        EXPECT_EQ(frame.m_WCalendar.GetCalendar().GetMinute(), 7);
        frame.OnTrafficCalendar(9); // apply
        clock.now.wMinute = 30;
        EXPECT_EQ(departure(), u"202603151307") << "the time applied";
        EXPECT_EQ(g_RP.m_TrafficTime.wHour, 13);
        frame.OnTrafficCalendar(8); // now
        EXPECT_EQ(departure(), u"202603151230") << "the clock's again";
        frame.OnMapButton(36);
        ASSERT_FALSE(g_MugStage.IsGroupVisible(kMap, 21));
    }
}

TEST_F(OverlaysTest, TrafficClockShowsOnlyNewerStamps)
{
    frame.UpdateTrafficClock(1700000000); // 2023-11-15 07:13 KST
    EXPECT_EQ(Scene::Text(4, 39), u"07:13");
    frame.UpdateTrafficClock(1699990000);
    EXPECT_EQ(Scene::Text(4, 39), u"07:13") << "an older stamp changes nothing";
    frame.m_nTrafficState = 2;
    frame.UpdateTrafficClock(1700009999);
    EXPECT_EQ(Scene::Text(4, 39), u"--:--");
    EXPECT_EQ(Frame(4, 39), 2);
}

// ---- Driving-information panel ----

TEST_F(OverlaysTest, DriveInfoTextsFromARecordedTrip)
{
    g_RP.ClearWaypoints();
    const LonLat a{45700000, 13510000}, b{45702000, 13511000}, goal{45705000, 13512000};
    g_RP.AddWaypointPos(&a, 0, 0, 0);
    g_RP.AddWaypointPos(&b, 0, 0, 0);
    g_RP.SetGoalPos(&goal, 0, 0);
    g_RP.SetGoalName(u"용산역");
    m_fakes.rg.tripMetres = 123456;
    m_fakes.rg.tripMaximum = 88;
    m_fakes.rg.tripAverage = 41;
    m_fakes.rg.tripStats.dwMinutes = 135;
    m_fakes.rg.tripStats.dwPointCount = 3;
    m_fakes.rg.tripStats.dwWaypointMetres[0] = 1500;
    m_fakes.rg.tripStats.dwWaypointMetres[1] = 2000000;
    frame.m_stTripStart = SYSTEMTIME{2026, 3, 0, 15, 9, 7, 0, 0};
    frame.UpdateDriveInfoPanel(1, 1, 0);
    EXPECT_TRUE(Scene::GroupVisible(27));
    EXPECT_EQ(Scene::Text(27, 4), u"123.46 km");
    EXPECT_EQ(Frame(27, 22), 1);
    EXPECT_EQ(Frame(27, 23), 2);
    EXPECT_EQ(Frame(27, 24), 3);
    EXPECT_EQ(Frame(27, 25), 4);
    EXPECT_EQ(Scene::Text(27, 5), u"88 km/h");
    EXPECT_EQ(Scene::Text(27, 6), u"41 km/h");
    EXPECT_EQ(Scene::Text(27, 7), u"2026.03.15 09:07");
    EXPECT_EQ(Scene::Text(27, 10), u"02h 15m");
    EXPECT_EQ(Scene::Text(27, 3), u"용산역");
    EXPECT_EQ(Scene::Text(27, 16), u"1.5");
    EXPECT_EQ(Scene::Text(27, 17), u"") << "a distance of 1000 km or more is not shown";
    EXPECT_FALSE(Scene::Visible(27, 17));
    EXPECT_EQ(Scene::Rect(27, 12).left - Scene::Rect(27, 11).left, 164) << "three route points: 164 px";
    // Below 1000 m: metres, digits 0 0 0 and hundreds.
    m_fakes.rg.tripMetres = 740;
    frame.UpdateDriveInfoPanel(1, 1, 0);
    EXPECT_EQ(Scene::Text(27, 4), u"740 m");
    EXPECT_EQ(Frame(27, 24), 0);
    EXPECT_EQ(Frame(27, 25), 7);
    // The arrival form closes the panel while Function byte 17 is clear.
    g_Profile.Byte(PS_FUNCTION, 17) = 0;
    frame.UpdateDriveInfoPanel(1, 2, 0);
    EXPECT_FALSE(Scene::GroupVisible(27));
    EXPECT_EQ(frame.m_bDriveInfoPanel, 0u);
    g_RP.ClearWaypoints();
    g_RP.ClearGoal();
}

// The arrival panel stays up for its count-down while taps reach the map under it; a route taken
// then (guidance on again, its turn panel shown) closes it, for the panel would lie over the turn
// panel's figures.
TEST_F(OverlaysTest, ANewRouteClosesTheLastTripsArrivalPanel)
{
    frame.m_nDriveInfoCount = 30; // as at the goal
    frame.UpdateDriveInfoPanel(1, 2, 0);
    frame.m_bDriveInfoPanel = 0;
    ASSERT_TRUE(Scene::GroupVisible(27)) << "the arrival panel";
    frame.OnRouteSet();
    EXPECT_FALSE(Scene::GroupVisible(27)) << "the arrival panel over the new guidance";
    EXPECT_EQ(frame.m_nDriveInfoCount, -1) << "its count-down ended";
    // A route taken without an arrival panel up leaves the panel as it is.
    frame.m_bDriveInfoPanel = 1;
    frame.UpdateDriveInfoPanel(1, 1, 0);
    frame.OnRouteSet();
    EXPECT_TRUE(Scene::GroupVisible(27)) << "the driving information asked for";
    frame.UpdateDriveInfoPanel(0, 0, 0);
}

// The arrival form draws a partner place near the map position (1000 m, then 2500 m), shows its
// area with the panel shifted left, opens its entry of Korea.gpu and plays its notice; without a
// place or without an entry for it the area stays hidden and the panel in place.
TEST_F(OverlaysTest, ArrivalPanelShowsAPartnerPlaceOrHidesItsArea)
{
    struct Case {
        const char* name;
        std::vector<int> pageSizes; // the counts of the 1000 m and the 2500 m search
        int found;                  // AroundFindCamera's answer
        bool shown;
    };
    const Case cases[] = {
        {"a place within 2500 m with an entry", {0, 3}, 1, true},
        {"no place within 2500 m", {0, 0}, 1, false},
        {"a place without an entry", {2}, 0, false},
    };
    g_Profile.Byte(PS_FUNCTION, 17) = 1;
    g_Modules.m_hAroundDb = 105;
    frame.m_pfnDriveInfoRand = [] { return 7; };
    frame.m_nSearchMarkerSel = -1;
    m_fakes.ms.rows.resize(3);
    m_fakes.ms.rows[1].dwDetailIndex = 42;
    m_fakes.ms.rows[0].dwDetailIndex = 41;
    m_fakes.ms.placeInfo = [](PlaceInfoRecord* r, PlacePhotoBlock*, PlacePhotoBlock*) {
        u16cpy(r->text0, 64, u"제휴식당");
        r->flag340 = 1;
    };
    m_fakes.ms.partner.hEntry = 5;
    m_fakes.ms.partner.dwId = 7001;
    m_fakes.ms.partner.audio[0] = 0x48; // "H"
    const RECT frameAt = Scene::Rect(27, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.UpdateDriveInfoPanel(0, 0, 0);
        m_fakes.ms.ClearCalls();
        m_fakes.voice.ClearCalls();
        for (int n : c.pageSizes)
            m_fakes.ms.Queue("AroundSetPageSize", n);
        m_fakes.ms.Script("AroundFindCamera", c.found);
        frame.UpdateDriveInfoPanel(1, 2, 1);
        const auto searches = m_fakes.ms.CallsOf("AroundSearch");
        ASSERT_FALSE(searches.empty());
        EXPECT_NE(searches[0].find(",1000,1,1,3)"), std::string::npos) << searches[0];
        if (c.pageSizes[0] == 0) {
            EXPECT_NE(searches.at(1).find(",2500,1,1,3)"), std::string::npos) << searches[1];
        }
        EXPECT_EQ(Scene::Visible(27, 30), c.shown);
        EXPECT_EQ(Scene::Visible(27, 34), c.shown);
        EXPECT_EQ(frame.m_bDriveInfoAd, c.shown ? 1u : 0u);
        EXPECT_EQ(Scene::Rect(27, 2).left, frameAt.left - (c.shown ? 127 : 0));
        EXPECT_EQ(frame.m_nSearchMarkerSel, -1) << "the pick is the selected marker only for the look-up";
        EXPECT_EQ(frame.m_nDriveInfoAdId, c.shown ? 7001u : 0u);
        EXPECT_EQ(m_fakes.voice.CallsOf("PlayCameraWarning").size(), c.shown ? 1u : 0u);
        if (c.pageSizes.back() == 0) {
            EXPECT_TRUE(m_fakes.ms.CallsOf("AroundFindCamera").empty());
            continue;
        }
        // The random pick (7 of 3 or of 2 rows) is the row the cursor, the place look-up and the
        // partner entry take.
        const int pick = 7 % c.pageSizes.back();
        EXPECT_EQ(m_fakes.ms.CallsOf("AroundSeek"),
                  std::vector<std::string>{"Ms.AroundSeek(105," + std::to_string(pick) + ",0)"});
        const auto lookups = m_fakes.ms.CallsOf("GetPlaceInfo");
        ASSERT_EQ(lookups.size(), 1u);
        EXPECT_NE(lookups[0].find("," + std::to_string(pick) + ",ptr,ptr,0)"), std::string::npos) << lookups[0];
        const auto finds = m_fakes.ms.CallsOf("AroundFindCamera");
        ASSERT_EQ(finds.size(), 1u);
        EXPECT_NE(finds[0].find("Korea.gpu," + std::to_string(41 + pick) + ")"), std::string::npos) << finds[0];
        if (c.shown) {
            EXPECT_EQ(frame.m_PlaceInfo.text0, std::u16string(u"제휴식당"));
        }
    }
    // Closing the panel that shows a partner releases its entry once and puts the panel back.
    m_fakes.ms.Queue("AroundSetPageSize", 3);
    m_fakes.ms.Script("AroundFindCamera", 1);
    frame.UpdateDriveInfoPanel(1, 2, 1);
    ASSERT_EQ(frame.m_hDriveInfoAd, 5u);
    m_fakes.ms.ClearCalls();
    frame.UpdateDriveInfoPanel(0, 0, 0);
    frame.UpdateDriveInfoPanel(0, 0, 0);
    EXPECT_EQ(m_fakes.ms.CallsOf("AroundCameraOp").size(), 1u);
    EXPECT_EQ(frame.m_nDriveInfoAdId, 0u);
    // The car-mark panel (no refresh) has no partner area and the panel back in its place.
    frame.UpdateDriveInfoPanel(1, 1, 0);
    EXPECT_FALSE(Scene::Visible(27, 34));
    EXPECT_EQ(Scene::Rect(27, 2).left, frameAt.left);
    EXPECT_EQ(frame.m_bDriveInfoAd, 0u);
    // Muted: the partner is shown without its notice.
    frame.m_bSoundMuted = 1;
    m_fakes.voice.ClearCalls();
    m_fakes.ms.Queue("AroundSetPageSize", 3);
    frame.UpdateDriveInfoPanel(1, 2, 1);
    EXPECT_TRUE(Scene::Visible(27, 34));
    EXPECT_TRUE(m_fakes.voice.CallsOf("PlayCameraWarning").empty());
    frame.UpdateDriveInfoPanel(0, 0, 0);
    g_Modules.m_hAroundDb = 0;
}

// ---- Shortcut names ----

TEST(ShortcutNames, TableAndUnnamedIds)
{
    const std::pair<int, std::u16string> cases[] = {
        {13, u"통합검색"},   {11, u"경로주변"}, {1006, u"경로주변"}, {292, u"부산"},  {36, u"지하철노선도"},
        {1011, u"경로취소"}, {33, u"포토내비"}, {0, u"메뉴명없음"}, {2, u"메뉴명없음"}, {44, u"메뉴명없음"}, {1012, u"메뉴명없음"},
        {14, u"메뉴명없음"}, {296, u"메뉴명없음"}, {309, u"메뉴명없음"}, {-5, u"메뉴명없음"},
    };
    for (const auto& [id, name] : cases) {
        char16_t out[10];
        CMainFrame::GetShortcutName(id, out);
        EXPECT_EQ(std::u16string(out), name) << id;
    }
}

// ---- Shortcut bar ----

class ShortcutBarTest : public OverlaysTest {
protected:
    ShortcutBarTest()
    {
        g_Modules.m_byBSType = 1;
        g_Modules.m_nOilState = 1;
        g_Modules.m_nNwsState = 0;
        for (int i = 0; i < 9; ++i)
            g_Profile.SetU32(PS_MISC, 4 + 4 * i, static_cast<std::uint32_t>(i < 5 ? i : -1));
        g_Profile.Byte(PS_MISC, 68) = 0; // edit mode
        frame.InitShortcutBar();
        bar = frame.m_pActiveMenu;
        bar->SetPanelOpen(1);
        bar->OnCommand(0, 0, ActiveMenu::CODE_PANEL); // the panel opens
    }
    ~ShortcutBarTest() override { g_Modules.m_nOilState = 0; }
    std::vector<int> Slots() const
    {
        std::vector<int> v;
        for (int s : bar->m_anSlot)
            if (s >= 0)
                v.push_back(bar->GetCommandAt(s));
        return v;
    }
    RECT Home(int slot) const { return bar->m_rcSlotHome[slot]; }
    ActiveMenu* bar = nullptr;
};

// Opening the bar enables the home, company and favourite buttons (14:36-38) only for the
// user-point groups that hold points, whatever the frame's own list of marks says.
TEST_F(ShortcutBarTest, OpeningEnablesThePlaceButtonsOfTheGroupsWithPoints)
{
    const DWORD was = g_Modules.m_hUserData;
    g_Modules.m_hUserData = 7;
    m_fakes.ms.userPoints = {{u"회사", {}}, {u"기타", {}}};
    bar->SetPanelOpen(1);
    EXPECT_TRUE(Scene::Flag(14, 36, MUG_FLAG_DISABLED)) << "no home";
    EXPECT_FALSE(Scene::Flag(14, 37, MUG_FLAG_DISABLED)) << "a company";
    EXPECT_TRUE(Scene::Flag(14, 38, MUG_FLAG_DISABLED)) << "no favourite";
    m_fakes.ms.userPoints.clear();
    g_Modules.m_hUserData = was;
}

// Adding a command to the bar and removing one each animate an outline in ten steps of 30 ms
// on the screen (the virtual clock counts the waits): from the panel button to its slot, and from
// the slot to the panel's centre.
TEST_F(ShortcutBarTest, AddingAndRemovingAnimateTenStepsOf30Ms)
{
    auto display = Display::CreateHeadless();
    RecordingWindow screen;
    display->SetMainWindow(screen.hwnd);
    VirtualClock clock;
    ClockWaits waits;
    const std::vector<DWORD> tenSteps(10, 30);
    bar->OnCommand(1, 0, ActiveMenu::CODE_PAGE);
    waits.Take();
    bar->OnCommand(0, 0, ActiveMenu::CODE_PANEL_BUTTON);
    EXPECT_EQ(waits.Take(), tenSteps) << "added";
    bar->OnCommand(1, 0, ActiveMenu::CODE_BAR_BUTTON);
    EXPECT_EQ(waits.Take(), tenSteps) << "removed";
}

TEST_F(ShortcutBarTest, CommandListAndPages)
{
    EXPECT_EQ(bar->m_nCommandCount, 30 + 11);
    std::vector<int> page2;
    for (int i = 0; i < bar->m_anPageCount[2]; ++i)
        page2.push_back(bar->GetCommandAt(bar->PageStart(2) + i));
    EXPECT_EQ(page2, (std::vector<int>{290, 291, 292, 294, 293, 295, 300, 311, 310, 313, 28}));
    EXPECT_EQ(bar->PageOf(bar->FindCommand(53), nullptr), -1) << "53 lies on no page";
    // Page 2 shows eleven commands, the rest blank and disabled.
    bar->OnCommand(2, 0, ActiveMenu::CODE_PAGE);
    EXPECT_FALSE(Scene::Flag(14, 19 + 10, MUG_FLAG_DISABLED));
    EXPECT_TRUE(Scene::Flag(14, 19 + 11, MUG_FLAG_DISABLED));
    // Without traffic: thirty commands, nothing on page 2.
    CMainFrame plain;
    plain.m_nTrafficMode = kTrafficModeNone;
    plain.InitShortcutBar();
    EXPECT_EQ(plain.m_pActiveMenu->m_nCommandCount, 30);
    EXPECT_EQ(plain.m_pActiveMenu->m_anPageCount[2], 0);
}

TEST_F(ShortcutBarTest, AddRemoveAndRefusals)
{
    EXPECT_EQ(Slots(), (std::vector<int>{13, 3, 16, 4, 1008}));
    // Panel page 1, button 0 (command 23) goes to the bar.
    bar->OnCommand(1, 0, ActiveMenu::CODE_PAGE);
    bar->OnCommand(0, 0, ActiveMenu::CODE_PANEL_BUTTON);
    EXPECT_EQ(Slots(), (std::vector<int>{13, 3, 16, 4, 1008, 23}));
    EXPECT_TRUE(Scene::Flag(14, 19, MUG_FLAG_CHECKED)) << "its panel button shows it is taken";
    EXPECT_EQ(bar->m_bEditChanged, 1u);
    // The same again: refused with the duplicate message.
    g_pMsgBox = nullptr;
    bar->OnCommand(0, 0, ActiveMenu::CODE_PANEL_BUTTON);
    EXPECT_EQ(Slots().size(), 6u);
    // Removing the second of the bar: the others close up.
    bar->OnCommand(1, 0, ActiveMenu::CODE_BAR_BUTTON);
    EXPECT_EQ(Slots(), (std::vector<int>{13, 16, 4, 1008, 23}));
    EXPECT_EQ(bar->m_anSlot[5], -1);
    EXPECT_FALSE(Scene::Visible(14, 3 + 5));
    // Filled to nine, a tenth (even one already there) is refused: the bar is full first.
    for (int i = 1; i <= 4; ++i)
        bar->OnCommand(i, 0, ActiveMenu::CODE_PANEL_BUTTON);
    EXPECT_EQ(Slots().size(), 9u);
    bar->OnCommand(5, 0, ActiveMenu::CODE_PANEL_BUTTON);
    bar->OnCommand(0, 0, ActiveMenu::CODE_PANEL_BUTTON);
    EXPECT_EQ(Slots().size(), 9u);
}

TEST_F(ShortcutBarTest, DragInsertLeftRightAndFromThePanel)
{
    const int top = bar->m_nBarTop;
    ASSERT_EQ(top, Scene::Rect(14, 3).top);
    const auto dropOver = [&](int slot) {
        const RECT h = Home(slot);
        return RECT{h.left, h.top, h.right, h.bottom};
    };
    // The first onto the empty sixth position: it goes after the filled ones.
    bar->OnBarButtonDrop(0, dropOver(5));
    EXPECT_EQ(Slots(), (std::vector<int>{3, 16, 4, 1008, 13}));
    // The fifth onto the first: the two swap.
    bar->OnBarButtonDrop(4, dropOver(0));
    EXPECT_EQ(Slots(), (std::vector<int>{13, 16, 4, 1008, 3}));
    // The second onto the fourth (occupied, to the right): swap.
    bar->OnBarButtonDrop(1, dropOver(3));
    EXPECT_EQ(Slots(), (std::vector<int>{13, 1008, 4, 16, 3}));
    EXPECT_EQ(Scene::Rect(14, 3 + 1).left, Home(1).left) << "the dropped button is back in its place";
    // Released above the bar: a tap, which in edit mode removes it.
    bar->OnBarButtonDrop(4, RECT{Home(4).left, top - 100, Home(4).right, top - 60});
    EXPECT_EQ(Slots(), (std::vector<int>{13, 1008, 4, 16}));
    // A panel button dropped on the second position is inserted there.
    bar->OnCommand(3, 0, ActiveMenu::CODE_PAGE); // page 3 starts at 1002
    bar->OnPanelButtonDrop(0, dropOver(1));
    EXPECT_EQ(Slots(), (std::vector<int>{13, 1002, 1008, 4, 16}));
    // Bad positions change nothing.
    bar->InsertNewMenuBtn(9, 0);
    bar->InsertNewMenuBtn(0, 12);
    EXPECT_EQ(Slots(), (std::vector<int>{13, 1002, 1008, 4, 16}));
}

// The traffic summary (group 26) opens by itself over the map's lower left, where the shortcut
// bar's panel has its lower left key (포토내비 on the first page): on every page nothing the panel
// shows lies under a summary drawn; the summary is back once the panel closes, one that opens
// while the panel is open waits for the close, and one the driver closed stays closed (the next
// route's is back again).
TEST_F(ShortcutBarTest, NothingOfThePanelLiesUnderTheTrafficSummary)
{
    g_Modules.m_nTpegMode = 2;
    g_Profile.FileByte(236 + 100 * g_Profile.GetU32(PS_GUIDE, GUIDE_MODE)) = 1; // the summary opens by itself
    frame.m_bCarSync = 1;
    const auto covered = [] {
        std::vector<std::string> under;
        if (!Scene::GroupVisible(14) || !Scene::GroupVisible(26))
            return under;
        for (int s = 0; s <= 2; ++s) {
            if (!Scene::Visible(26, s))
                continue;
            const RECT summary = Scene::Rect(26, s);
            for (int o = 0; o <= 40; ++o) {
                const RECT r = Scene::Rect(14, o);
                if (Scene::Visible(14, o) && r.left < summary.right && summary.left < r.right &&
                    r.top < summary.bottom && summary.top < r.bottom)
                    under.push_back("14:" + std::to_string(o) + " under 26:" + std::to_string(s));
            }
        }
        return under;
    };
    bar->OnCommand(0, 0, ActiveMenu::CODE_PANEL); // closed
    frame.UpdateMapMenu(27);                       // the bar shown on the map
    frame.OnCmdGuideEnterTpegSum(0, 0);
    ASSERT_TRUE(Scene::GroupVisible(26)) << "the summary over the map";
    EXPECT_TRUE(covered().empty()) << "the bar's keys are clear of it";
    bar->OnCommand(0, 0, ActiveMenu::CODE_MODE); // use mode: the pages as a driver sees them
    bar->OnCommand(0, 0, ActiveMenu::CODE_PANEL);
    ASSERT_EQ(bar->m_bPanelOpen, 1u);
    ASSERT_TRUE(Scene::GroupVisible(14) && Scene::Visible(14, 12)) << "the panel shown";
    for (int page = 0; page < ActiveMenu::kPages; ++page) {
        bar->OnCommand(page, 0, ActiveMenu::CODE_PAGE);
        std::string under;
        for (const std::string& o : covered())
            under += " " + o;
        EXPECT_EQ(under, "") << "page " << page;
    }
    bar->OnCommand(0, 0, ActiveMenu::CODE_PANEL);
    EXPECT_TRUE(Scene::GroupVisible(26)) << "the summary back once the panel closed";

    // Opened while the panel is open: shown at the close.
    frame.OnCmdGuideExitTpegSum(0, 0);
    bar->OnCommand(0, 0, ActiveMenu::CODE_PANEL);
    frame.OnCmdGuideEnterTpegSum(0, 0);
    EXPECT_FALSE(Scene::GroupVisible(26)) << "not over the open panel";
    frame.CloseActiveMenu(1, 0);
    EXPECT_TRUE(Scene::GroupVisible(26)) << "shown once the bar closed";

    // Closed by the driver: the panel's close does not bring it back.
    frame.UpdateMapMenu(27);
    bar->OnCommand(0, 0, ActiveMenu::CODE_PANEL);
    ASSERT_FALSE(Scene::GroupVisible(26));
    frame.OnTrafficSumPopup(0);
    bar->OnCommand(0, 0, ActiveMenu::CODE_PANEL);
    EXPECT_FALSE(Scene::GroupVisible(26)) << "closed by the driver";
    // The next route's summary, the driver having closed the one before: back after the panel.
    frame.OnCmdGuideExitTpegSum(0, 0);
    frame.OnCmdGuideEnterTpegSum(0, 0);
    ASSERT_TRUE(Scene::GroupVisible(26));
    bar->OnCommand(0, 0, ActiveMenu::CODE_PANEL);
    EXPECT_FALSE(Scene::GroupVisible(26));
    bar->OnCommand(0, 0, ActiveMenu::CODE_PANEL);
    EXPECT_TRUE(Scene::GroupVisible(26)) << "the next summary back";
    frame.OnCmdGuideExitTpegSum(0, 0);
    g_Modules.m_nTpegMode = 0;
}

// The back key with the shortcut bar's panel open does what the panel's own 닫기 (14:13) does: the
// panel and the bar close, and no question to end the program comes up over the panel. With the
// panel closed, back asks to end the program as everywhere on the map screen.
TEST_F(ShortcutBarTest, TheBackKeyClosesTheOpenPanelAsItsCloseKeyDoes)
{
    CMsgBoxWnd box;
    g_pMsgBox = &box;
    frame.m_bDisclaimerAccepted = 1;
    const auto back = [this] {
        frame.m_dwLastKeyTick = GetTickCount() - 1000;
        frame.OnKeyDown(static_cast<WPARAM>(static_cast<LONG_PTR>(-3)), 0);
    };
    // What a driver sees of group 14 and whether the bar counts as open.
    const auto seen = [this] {
        std::string shown = Scene::GroupVisible(14) ? "group" : "no group";
        for (int o = 0; o <= 40; ++o)
            if (Scene::Visible(14, o))
                shown += " " + std::to_string(o);
        return shown + (frame.IsActiveMenuOpen() ? ", bar open" : ", bar closed");
    };
    bar->OnCommand(0, 0, ActiveMenu::CODE_PANEL); // closed
    std::string closedByItsKey;
    const struct {
        const char* what;
        bool backKey;
    } cases[] = {{"the panel's 닫기", false}, {"the back key", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame.UpdateMapMenu(27); // the bar shown on the map
        bar->OnCommand(0, 0, ActiveMenu::CODE_PANEL);
        ASSERT_EQ(bar->m_bPanelOpen, 1u);
        ASSERT_TRUE(Scene::Visible(14, 12)) << "the panel shown";
        box.m_strText.clear();
        if (c.backKey)
            back();
        else
            frame.OnActivePanelButton(13);
        EXPECT_EQ(box.m_strText, u"") << "no question over the panel";
        EXPECT_EQ(frame.m_bDestroy, 0u);
        EXPECT_EQ(bar->m_bPanelOpen, 0u);
        EXPECT_FALSE(Scene::Visible(14, 12)) << "the panel closed";
        if (!c.backKey)
            closedByItsKey = seen();
        else
            EXPECT_EQ(seen(), closedByItsKey) << "as its 닫기 leaves the map";
    }
    // The panel closed: back asks to end the program (the question times out; the program goes on).
    box.m_strText.clear();
    back();
    EXPECT_EQ(box.m_strText, u"프로그램을 종료하시겠습니까?");
    EXPECT_EQ(frame.m_bDestroy, 0u);
    g_pMsgBox = nullptr;
}

TEST_F(ShortcutBarTest, SavedIntoMiscAndReloaded)
{
    bar->OnCommand(1, 0, ActiveMenu::CODE_PAGE);
    bar->OnCommand(2, 0, ActiveMenu::CODE_PANEL_BUTTON); // command 1009
    bar->OnCommand(0, 0, ActiveMenu::CODE_MODE);           // use mode
    frame.CloseActiveMenu(1, 0);
    EXPECT_EQ(bar->m_bChanged, 0u);
    EXPECT_EQ(bar->m_bEditChanged, 0u);
    EXPECT_EQ(g_Profile.GetI32(PS_MISC, 4 + 4 * 5), bar->FindCommand(1009)) << "positions, not ids";
    EXPECT_EQ(g_Profile.GetI32(PS_MISC, 4 + 4 * 6), -1);
    EXPECT_EQ(g_Profile.Byte(PS_MISC, 68), 1);
    // The settings file holds it; a new frame reads it back.
    CProfile file;
    file.Init();
    ASSERT_EQ(ProfileLoad(file), 1);
    EXPECT_EQ(file.GetI32(PS_MISC, 4 + 4 * 5), bar->FindCommand(1009));
    CMainFrame next;
    next.m_nTrafficMode = 2;
    next.InitShortcutBar();
    std::vector<int> ids;
    for (int s : next.m_pActiveMenu->m_anSlot)
        if (s >= 0)
            ids.push_back(next.m_pActiveMenu->GetCommandAt(s));
    EXPECT_EQ(ids, (std::vector<int>{13, 3, 16, 4, 1008, 1009}));
    EXPECT_EQ(next.m_pActiveMenu->m_bUseMode, 1u);
    // A second close without a change writes nothing.
    next.m_pActiveMenu->SaveToProfile();
    g_Profile.SetU32(PS_MISC, 4, 29);
    next.m_pActiveMenu->SaveToProfile();
    EXPECT_EQ(g_Profile.GetI32(PS_MISC, 4), 29);
}

} // namespace

} // namespace overlays_test
