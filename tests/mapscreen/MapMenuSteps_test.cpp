// The sixty arrangements of the map scene: after the map screen's set-up, each step with its
// preconditions leaves the named objects in the stated states. Every row runs over the uniform
// scene (every index exists, so the step's logic is what is checked) and over the built basic6.mug
// (so the file holds every object the steps name, with the roles the steps give them).
#include "app/CMainFrame.h"
#include "app/FrameRouteView.h"
#include "base/ByteOrder.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/MapSceneFixture.h"
#include "modules/CModules.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugScene.h"
#include "nav/CNavi.h"
#include "support/IsolatedRuntime.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Scene = MapSceneOnStage;

FrameRouteView g_route;
FrameRouteView TestRoute() { return g_route; }

// The state of one object (o >= 0) or group (o = -1) after the step.
enum class What { Visible, Enabled, Checked, Selected, Frame, Text };
struct Expect {
    int g, o;
    What what;
    int value;
    std::u16string text;
};

std::vector<Expect> Range(int g, int a, int b, What what, int value)
{
    std::vector<Expect> out;
    for (int o = a; o <= b; ++o)
        out.push_back({g, o, what, value, {}});
    return out;
}
std::vector<Expect> V(int g, int a, int b, int on) { return Range(g, a, b, What::Visible, on); }
std::vector<Expect> V(int g, int o, int on) { return V(g, o, o, on); }
std::vector<Expect> G(int g, int on) { return {{g, -1, What::Visible, on, {}}}; }
std::vector<Expect> E(int g, int a, int b, int on) { return Range(g, a, b, What::Enabled, on); }
std::vector<Expect> E(int g, int o, int on) { return E(g, o, o, on); }
std::vector<Expect> C(int g, int a, int b, int on) { return Range(g, a, b, What::Checked, on); }
std::vector<Expect> S(int g, int o, int on) { return Range(g, o, o, What::Selected, on); }
std::vector<Expect> F(int g, int o, int frame) { return Range(g, o, o, What::Frame, frame); }
std::vector<Expect> T(int g, int o, const char16_t* text) { return {{g, o, What::Text, 0, text}}; }

std::vector<Expect> operator+(std::vector<Expect> a, const std::vector<Expect>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Direct scene changes a row makes before the step (so that "left alone" can be seen).
void Show(int g, int o, bool on) { g_MugStage.SetObjectVisible(u"MapMenu", g, o, on); }
void ShowGroup(int g, bool on) { g_MugStage.SetGroupVisible(u"MapMenu", g, on); }

struct Row {
    const char* what;
    int step;
    std::function<void(CMainFrame&, FakeEngineSet&)> given;
    std::vector<Expect> expect;
    std::function<void(CMainFrame&)> check = nullptr;
};

BYTE& Screen(DWORD offset) { return g_Profile.Byte(PS_SCREEN, offset); }

void WithRoute(int count, int selected = 0, int waypoints = 0)
{
    g_route.routeCount = count;
    g_route.selectedRoute = static_cast<BYTE>(selected);
    g_route.activeRoute = static_cast<BYTE>(selected);
    g_route.waypointCount = waypoints;
}

// A current guidance snapshot with the remaining distance (m) and time (min).
void WithSnapshot(DWORD metres, WORD minutes, DWORD routeLink = 0)
{
    BYTE record[CRGData::kRecordSize] = {};
    std::memcpy(record + 1, "RG DATA", 7);
    record[23] = 2;
    BYTE* p = record + 24;
    *p++ = 1, *p++ = 2, *p++ = 1;
    *p++ = 4, *p++ = 9;
    PutLE32(p, 100);
    CRGData& data = g_Navi.PublishRGData(record);
    data.Write(CRGData::RG_REMAIN_DISTANCE, &metres, sizeof metres);
    data.Write(CRGData::RG_REMAIN_MINUTES, &minutes, sizeof minutes);
    data.Write(CRGData::RG_ROUTE_LINK, &routeLink, sizeof routeLink);
}

const std::vector<Row>& Rows()
{
    using Fr = CMainFrame;
    using Fk = FakeEngineSet;
    static const std::vector<Row> rows = {
        {"0: no main scene", 0, nullptr, {},
         [](Fr&) { EXPECT_EQ(g_MugStage.GetMainScene(), nullptr); }},
        {"1: with a route in remaining-time mode, traffic mode 0, quick buttons", 1,
         [](Fr& f, Fk&) {
             WithRoute(1);
             Screen(60) = 0;
             f.m_nTrafficMode = 0;
             f.m_bQuickButtons = 1;
             f.m_bViewPopup = 1;
             Show(4, 20, true);
             Show(4, 10, true);
         },
         G(9, 1) + G(4, 1) + V(4, 17, 22, 0) + V(4, 26, 28, 0) + V(4, 13, 15, 0) + V(9, 0, 0) + V(9, 11, 1) +
             F(9, 12, 1) + V(9, 12, 1) + V(9, 13, 0) + V(9, 8, 0) + V(9, 9, 1) + V(4, 9, 10, 0) + V(4, 16, 0) +
             V(4, 43, 0) + V(4, 29, 37, 0) + V(4, 39, 40, 1),
         [](Fr& f) {
             EXPECT_EQ(f.m_bViewPopup, 0u);
             EXPECT_NE(g_MugStage.GetMainScene(), nullptr);
         }},
        {"1: back on the map with a route taken under the menus, arrival-time mode", 1,
         [](Fr& f, Fk&) {
             WithRoute(1);
             WithSnapshot(3300, 4);
             Screen(60) = 1;
             f.m_nTrafficMode = 99;
             Show(9, 8, false);
             Show(9, 9, true);
         },
         V(9, 11, 1) + F(9, 12, 0) + V(9, 12, 1) + V(9, 13, 1) + V(9, 8, 1) + V(9, 9, 0)},
        {"1: without a route, traffic mode 1, quick buttons", 1,
         [](Fr& f, Fk&) {
             f.m_nTrafficMode = 1;
             f.m_bQuickButtons = 1;
         },
         F(9, 12, 2) + V(9, 12, 1) + V(9, 8, 0) + V(9, 9, 1) + V(9, 11, 0) + V(9, 13, 0) + V(4, 35, 36, 1) +
             V(4, 37, 0)},
        {"2: buttons collapse; quick buttons off shows their handle", 2,
         [](Fr& f, Fk&) {
             f.m_nTrafficMode = 0;
             f.m_bQuickButtons = 0;
             f.m_bInTpegSum = 1;
             f.m_bTpegSumClosed = 1;
             f.m_bSimulationStart = 1;
             Show(4, 41, true);
         },
         V(4, 0, 9, 0) + V(4, 15, 1) + V(4, 14, 0) + V(4, 13, 1) + V(4, 38, 1) + V(4, 42, 1) + V(4, 41, 0)},
        {"2: traffic mode 99 skips the tail", 2,
         [](Fr& f, Fk&) {
             f.m_nTrafficMode = 99;
             Show(4, 38, false);
         },
         V(4, 0, 9, 0) + V(4, 13, 1) + V(4, 38, 0)},
        {"3: buttons expand, car followed, level 5", 3,
         [](Fr& f, Fk& e) {
             f.m_bCarSync = 1;
             e.disp.level = f.m_nMapLevel = 5;
             f.m_nTrafficMode = 99;
             Show(4, 9, false);
         },
         V(4, 0, 1, 1) + V(4, 2, 0) + V(4, 3, 0) + V(4, 4, 1) + V(4, 9, 0) + V(4, 5, 8, 1) + V(4, 13, 15, 0)},
        {"3: free map, level 8 with 3D buildings and the compass", 3,
         [](Fr& f, Fk& e) {
             f.m_bCarSync = 0;
             e.disp.level = f.m_nMapLevel = 8;
             f.m_nTrafficMode = 99;
             e.disp.Script("IsOptionOn", 1);
             e.disp.drawOptions[8] = 1;
             Show(4, 4, false);
         },
         V(4, 2, 1) + V(4, 3, 1) + V(4, 9, 1) + V(4, 4, 0)},
        {"4: zoom buttons away", 4, [](Fr&, Fk&) { Show(4, 5, true); }, V(4, 5, 6, 0)},
        {"5: free map with buttons", 5, [](Fr& f, Fk&) { f.m_bMapButtons = 1; }, V(4, 4, 0) + V(4, 9, 1)},
        {"5: free map without buttons leaves them", 5,
         [](Fr& f, Fk&) {
             f.m_bMapButtons = 0;
             Show(4, 4, true);
             Show(4, 9, false);
         },
         V(4, 4, 1) + V(4, 9, 0)},
        {"6: car followed with buttons", 6,
         [](Fr& f, Fk&) {
             f.m_bMapButtons = 1;
             Show(4, 9, true);
         },
         V(4, 4, 1) + V(4, 9, 0)},
        {"7: highway route in arrival-time mode, small mini-map", 7,
         [](Fr& f, Fk&) {
             WithRoute(1);
             g_route.selectedType = 2;
             Screen(60) = 1;
             Screen(57) = 1;
             f.m_nMiniMapState = 1;
             g_MugStage.SetObjectEnable(u"MapMenu", 16, 4, 0);
             Show(9, 8, false);
             Show(9, 9, true);
         },
         V(4, 10, 1) + T(4, 10, u"고속") + V(9, 11, 1) + F(9, 12, 0) + V(9, 12, 1) + E(16, 4, 1) + V(9, 8, 1) +
             V(9, 9, 0)},
        {"7: route type 8 keeps the label's text", 7,
         [](Fr&, Fk&) {
             WithRoute(1);
             g_route.selectedType = 8;
             g_MugStage.SetObjectText(u"MapMenu", 4, 10, u"이전");
         },
         T(4, 10, u"이전") + V(4, 10, 1)},
        {"8: route dropped", 8,
         [](Fr&, Fk&) {
             Show(4, 10, true);
             Show(4, 11, true);
         },
         V(4, 10, 11, 0) + F(9, 12, 2) + V(9, 12, 1) + V(9, 8, 0) + V(9, 9, 1)},
        {"9: while simulating nothing changes", 9,
         [](Fr& f, Fk&) {
             f.m_bSimulationStart = 1;
             ShowGroup(9, false);
         },
         G(9, 0)},
        {"9: bottom bar back, arrival time with time left", 9,
         [](Fr&, Fk&) {
             WithRoute(1);
             WithSnapshot(5300, 12);
             Screen(60) = 1;
             ShowGroup(9, false);
             Show(9, 1, false);
         },
         G(9, 1) + V(9, 1, 1) + F(9, 12, 0) + V(9, 13, 1) + V(9, 8, 1) + V(9, 9, 0)},
        {"10: bottom bar away", 10, [](Fr&, Fk&) { ShowGroup(9, true); }, G(9, 0)},
        {"11: point popup opens", 11, [](Fr&, Fk&) { Show(0, 8, true); }, G(9, 0) + G(5, 1) + V(0, 8, 0)},
        {"12: point popup closes", 12,
         [](Fr& f, Fk&) {
             f.m_nFunctionButtonMode = 3;
             Screen(55) = 1;
             ShowGroup(5, true);
         },
         G(5, 0) + V(4, 12, 1) + V(0, 8, 1)},
        {"13: covered, kind 0, traffic mode 99, three types ticked", 13,
         [](Fr& f, Fk&) {
             f.m_nTrafficMode = 99;
             f.m_nCoverKind = 0;
             const int shown[7] = {1, 1, 1, 0, 0, 0, 0};
             std::memcpy(f.m_anRouteTypeShown, shown, sizeof shown);
             g_MugStage.SetObjectRangeEnable(u"MapMenu", 6, 0, 30, 1);
         },
         G(9, 0) + G(4, 0) + G(6, 1) + V(6, 2, 5, 0) + V(6, 0, 0) + V(6, 1, 1) + V(6, 13, 20, 1) +
             V(6, 28, 30, 0) + C(6, 21, 23, 1) + C(6, 24, 27, 0) + E(6, 6, 8, 1) + E(6, 9, 12, 0) +
             E(6, 21, 23, 1) + E(6, 24, 27, 0) + V(0, 8, 0)},
        {"13: covered, kind 1, traffic mode 0, two types ticked with entry 0", 13,
         [](Fr& f, Fk&) {
             f.m_nTrafficMode = 0;
             f.m_nCoverKind = 1;
             const int shown[7] = {1, 0, 1, 0, 0, 0, 0};
             std::memcpy(f.m_anRouteTypeShown, shown, sizeof shown);
             g_MugStage.SetObjectRangeEnable(u"MapMenu", 6, 0, 30, 1);
         },
         V(6, 0, 1, 0) + V(6, 13, 20, 0) + V(6, 28, 30, 1) + V(6, 2, 3, 1) + V(6, 4, 5, 0) + C(6, 21, 21, 1) +
             C(6, 22, 22, 0) + C(6, 23, 23, 1) + E(6, 6, 12, 1) + E(6, 21, 27, 1)},
        {"13: two types ticked without entry 0", 13,
         [](Fr& f, Fk&) {
             const int shown[7] = {0, 1, 1, 0, 0, 0, 0};
             std::memcpy(f.m_anRouteTypeShown, shown, sizeof shown);
             g_MugStage.SetObjectRangeEnable(u"MapMenu", 6, 0, 30, 1);
         },
         E(6, 11, 0) + E(6, 26, 0) + E(6, 6, 10, 1) + E(6, 12, 1) + E(6, 21, 25, 1) + E(6, 27, 1)},
        {"14: uncovered", 14,
         [](Fr&, Fk&) {
             Screen(55) = 1;
             ShowGroup(6, true);
             Show(6, 3, true);
         },
         G(6, 0) + G(9, 1) + G(4, 1) + V(6, 2, 5, 0) + V(0, 8, 1)},
        {"15: whole route with one alternative", 15, [](Fr&, Fk&) { WithRoute(1); },
         G(9, 0) + G(4, 0) + G(7, 1) + V(7, 1, 4, 1) + V(7, 7, 11, 1) + F(7, 2, 0) + E(7, 7, 0) + E(7, 12, 1) +
             E(7, 17, 1) + V(7, 22, 29, 1) + E(7, 23, 25, 1) + V(7, 5, 6, 1) + E(7, 5, 0),
         [](Fr& f) { EXPECT_EQ(f.m_bRouteChoicePending, 1u); }},
        {"16: back from the route panels", 16,
         [](Fr& f, Fk&) {
             f.m_bRouteChoicePending = 1;
             ShowGroup(7, true);
             ShowGroup(6, true);
             Show(7, 33, true);
         },
         G(9, 1) + V(9, 1, 1) + G(4, 1) + G(7, 0) + G(6, 0) + V(7, 32, 34, 0),
         [](Fr& f) { EXPECT_EQ(f.m_bRouteChoicePending, 0u); }},
        {"17: function button back in mode 1", 17, [](Fr& f, Fk&) { f.m_nFunctionButtonMode = 1; }, V(4, 12, 1)},
        {"17: mode 3 leaves the button", 17,
         [](Fr& f, Fk&) {
             f.m_nFunctionButtonMode = 3;
             Show(4, 12, false);
         },
         V(4, 12, 0)},
        {"18: route summary back", 18, [](Fr&, Fk&) { Show(7, 0, true); },
         V(7, 5, 6, 1) + V(7, 29, 1) + V(7, 0, 0) + V(7, 12, 16, 1) + E(7, 7, 0) + V(7, 1, 4, 1) + V(7, 22, 28, 1)},
        {"19: 999 m without a snapshot", 19,
         [](Fr&, Fk&) {
             WithRoute(1);
             g_route.selectedLength = 999;
             g_route.selectedTime = 65;
         },
         T(7, 36, u"999m / 01:05") + E(7, 36, 1) + E(7, 39, 1) + E(7, 37, 0) + E(7, 40, 0) + E(7, 38, 0) +
             E(7, 41, 0) + V(7, 35, 41, 1) + V(7, 29, 34, 1) + V(7, 1, 1)},
        {"19: 1000 m in kilometres", 19,
         [](Fr&, Fk&) {
             WithRoute(1);
             g_route.selectedLength = 1000;
             g_route.selectedTime = 5;
         },
         T(7, 36, u"1.00km / 00:05")},
        {"19: next waypoint and the goal from the engine and the snapshot", 19,
         [](Fr&, Fk& e) {
             WithRoute(1, 0, 1);
             g_route.selectedLength = 12340;
             g_route.selectedTime = 75;
             g_Navi.m_nNextWaypoint = 0;
             WithSnapshot(5300, 42);
             e.rg.nextTurn.dwWord[0] = 2500;
             e.rg.remaining.dwMinutes = 30;
         },
         T(7, 36, u"12.34km / 01:15") + T(7, 37, u"2.50km / 00:30") + T(7, 38, u"5.30km / 00:42") +
             E(7, 37, 41, 1)},
        {"19: no waypoint: the waypoint range off, then the goal range on", 19,
         [](Fr&, Fk&) {
             WithRoute(1);
             WithSnapshot(800, 3);
         },
         E(7, 37, 0) + E(7, 38, 41, 1) + T(7, 38, u"800m / 00:03")},
        {"19: no route left (link -1): both ranges off though metres are left", 19,
         [](Fr&, Fk&) {
             WithRoute(1, 0, 1);
             g_Navi.m_nNextWaypoint = 0;
             WithSnapshot(5300, 42, 0xFFFFFFFFu);
         },
         E(7, 37, 41, 0) + E(7, 36, 1)},
        {"19: at the goal (0 m) still on the route: the goal range on", 19,
         [](Fr&, Fk&) {
             WithRoute(1);
             WithSnapshot(0, 0);
         },
         E(7, 38, 41, 1) + T(7, 38, u"0m / 00:00")},
        {"20: route information base hides the ticker", 20,
         [](Fr& f, Fk&) {
             f.m_nTickerSource = 1;
             g_Modules.m_nRtmState = 1;
             ShowGroup(24, true);
             Show(7, 0, true);
             Show(7, 12, true);
         },
         G(24, 0) + G(9, 0) + G(4, 0) + G(7, 1) + V(7, 0, 0) + V(7, 12, 0) + V(7, 1, 4, 1) + V(7, 29, 1) +
             V(7, 7, 11, 1) + F(7, 2, 0) + E(7, 7, 0) + E(7, 12, 1) + E(7, 17, 1)},
        {"20: the route panels close the quick-start panel that took every press", 20,
         [](Fr& f, Fk&) {
             f.m_nQuickStartCount = 7;
             ShowGroup(20, true);
             g_MugStage.SetGroupExclusive(u"MapMenu", 20, TRUE);
         },
         G(20, 0) + G(7, 1),
         [](Fr& f) {
             EXPECT_EQ(f.m_nQuickStartCount, -1);
             EXPECT_EQ(g_MugStage.HasExclusiveGroup(u"MapMenu"), 0) << "the panel no longer takes every press";
         }},
        {"21: simulation starts with two waypoints ahead", 21,
         [](Fr& f, Fk& e) {
             WithRoute(1, 0, 2);
             f.m_abWaypointMark[0] = f.m_abWaypointMark[1] = 1;
             f.m_anWaypointPercent[0] = 50;
             f.m_anWaypointPercent[1] = 25;
             f.m_rcSimKnob = RECT{100, 400, 120, 420};
             e.rg.Script("IsGuiding", 0);
         },
         G(9, 0) + V(4, 10, 0) + G(10, 1) + F(10, 3, 3) + V(10, 9, 10, 1) + V(10, 11, 13, 0),
         [](Fr& f) {
             EXPECT_EQ(f.m_nSimBarPos, -1);
             const RECT knob = Scene::Rect(10, 14);
             EXPECT_EQ(knob.left, 100);
             EXPECT_EQ(knob.top, 400);
             const RECT bar = Scene::Rect(10, 18), mark = Scene::Rect(10, 9);
             EXPECT_NEAR((mark.left + mark.right) / 2, bar.left + (bar.right - bar.left) * 50 / 100, 1);
         }},
        {"21: passed waypoints get no mark", 21,
         [](Fr& f, Fk& e) {
             WithRoute(1, 0, 2);
             f.m_abWaypointMark[0] = f.m_abWaypointMark[1] = 1;
             e.rg.Script("IsGuiding", 1);
         },
         V(10, 9, 13, 0)},
        {"22: simulation ends with a route in remaining-time mode", 22,
         [](Fr&, Fk&) {
             WithRoute(1);
             Screen(60) = 0;
             ShowGroup(10, true);
             ShowGroup(9, false);
         },
         G(9, 1) + V(9, 0, 0) + V(9, 13, 0) + V(9, 8, 9, 1) + E(9, 3, 1) + F(9, 12, 1) + V(4, 10, 1) + G(10, 0)},
        {"23: simulation panel collapsed", 23, [](Fr&, Fk&) { Screen(60) = 0; },
         V(10, 0, 5, 0) + V(10, 6, 1) + V(10, 7, 15, 0) + G(9, 1) + V(9, 8, 0) + V(9, 9, 1) + V(9, 1, 2, 0) +
             V(9, 4, 0) + E(9, 3, 0)},
        {"24: simulation panel expanded, normal speed, repeat on", 24,
         [](Fr& f, Fk&) {
             f.m_nSimulationType = 0;
             g_Profile.Byte(PS_FUNCTION, 5) = 1;
             g_MugStage.SetObjectEnable(u"MapMenu", 10, 4, 0);
         },
         V(10, 0, 5, 1) + E(10, 4, 1) + V(10, 6, 0) + V(10, 7, 8, 1) + V(10, 9, 13, 0) + V(10, 14, 15, 1) +
             F(10, 7, 0) + G(9, 0)},
        {"25: summary of three alternatives after a search", 25,
         [](Fr& f, Fk&) {
             WithRoute(3);
             f.m_nRouteRequest = 104;
         },
         V(7, 5, 6, 1) + V(7, 32, 34, 1) + E(7, 5, 1) + V(7, 12, 21, 1)},
        {"25: one alternative", 25, [](Fr&, Fk&) { WithRoute(1); }, E(7, 5, 0) + V(7, 12, 0) + V(7, 17, 0)},
        {"26: shortcut panel set-up", 26, [](Fr&, Fk&) { Show(14, 20, true); }, V(14, 12, 33, 0)},
        {"27: shortcut panel opens in the normal guide mode with the turn list", 27,
         [](Fr& f, Fk&) {
             WithRoute(1);
             f.m_bActivePanelByCommand = 0;
             g_Profile.Byte(PS_GUIDE, 520) = 1;
             g_Profile.Byte(PS_GUIDE, 173) = 1;
             Screen(55) = 1;
             Show(0, 8, true);
             Show(0, 25, true);
             Show(4, 10, true);
             ShowGroup(18, true);
             Show(17, 3, true);
         },
         G(9, 0) + V(17, 0, 11, 0) + G(18, 0) + G(14, 1) + V(0, 25, 0) + V(14, 34, 40, 1) + F(14, 39, 3) +
             F(14, 40, 6) + V(0, 8, 0) + V(4, 10, 0)},
        {"27: opened by a command in the brief guide mode", 27,
         [](Fr& f, Fk&) {
             f.m_bActivePanelByCommand = 1;
             Show(14, 34, false);
         },
         V(14, 34, 0) + F(14, 39, 0) + F(14, 40, 9)},
        {"28: shortcut panel closes", 28,
         [](Fr& f, Fk&) {
             WithRoute(1);
             Screen(55) = 1;
             f.m_nThemeMenuParam = 7;
             ShowGroup(14, true);
             Show(14, 13, true);
         },
         V(0, 8, 1) + G(14, 0) + V(14, 12, 33, 0) + V(4, 10, 1),
         [](Fr& f) { EXPECT_EQ(f.m_nThemeMenuParam, 0); }},
        {"29: route options for a new request, traffic mode 0, three wanted", 29,
         [](Fr& f, Fk&) {
             f.m_nTrafficMode = 0;
             const int wanted[7] = {0, 1, 0, 1, 1, 0, 0};
             std::memcpy(f.m_anRouteTypeWanted, wanted, sizeof wanted);
             g_MugStage.SetObjectRangeEnable(u"MapMenu", 6, 0, 30, 1);
         },
         V(7, 32, 34, 0) + G(6, 1) + V(6, 2, 5, 0) + V(6, 0, 1) + V(6, 1, 0) + V(6, 28, 30, 1) + V(6, 13, 20, 0) +
             V(7, 29, 0) + V(7, 1, 0) + V(7, 0, 1) + C(6, 22, 22, 1) + C(6, 24, 25, 1) + C(6, 21, 21, 0) +
             E(6, 6, 0) + E(6, 7, 1) + E(6, 8, 0) + E(6, 22, 1) + E(6, 23, 0) + E(6, 11, 0)},
        {"30: route options away", 30, [](Fr&, Fk&) { ShowGroup(6, true); }, V(7, 32, 34, 0) + G(6, 0)},
        {"31: route options reset", 31,
         [](Fr&, Fk&) {
             g_MugStage.SetObjectRangeEnable(u"MapMenu", 6, 0, 30, 0);
             g_MugStage.SetObjectRangeCheck(u"MapMenu", 6, 21, 27, 1);
         },
         E(6, 6, 10, 1) + E(6, 11, 0) + E(6, 12, 1) + E(6, 21, 25, 1) + E(6, 26, 0) + E(6, 27, 1) +
             C(6, 21, 27, 0)},
        {"32: theme results at level 6", 32,
         [](Fr& f, Fk& e) {
             f.m_nSearchKind = 4;
             e.disp.level = f.m_nMapLevel = 6;
         },
         V(18, 0, 7, 1) + E(18, 5, 0) + E(18, 4, 1) + E(18, 6, 7, 1) + V(18, 8, 46, 0) + G(18, 1) + V(0, 25, 1)},
        {"32: level 4 hides the popup whatever the kind", 32,
         [](Fr& f, Fk& e) {
             f.m_nSearchKind = 4;
             e.disp.level = f.m_nMapLevel = 4;
             ShowGroup(18, true);
         },
         G(18, 0) + V(0, 25, 0)},
        {"32: traffic mode 1 shows the plain row", 32,
         [](Fr& f, Fk& e) {
             f.m_nTrafficMode = 1;
             f.m_nSearchKind = 2;
             e.disp.level = f.m_nMapLevel = 5;
         },
         V(18, 8, 1) + V(18, 19, 20, 1) + V(18, 40, 41, 1) + V(18, 0, 7, 0) + V(18, 21, 0)},
        {"32: fuel row with three prices", 32,
         [](Fr& f, Fk& e) {
             f.m_nTrafficMode = 0;
             f.m_nSearchKind = 0;
             e.disp.level = f.m_nMapLevel = 7;
             const WORD prices[5] = {0, 1500, 1400, 0, 900};
             std::memcpy(f.m_SelectedOil.price, prices, sizeof prices);
             f.m_SelectedOil.brands = 0x5;
         },
         F(18, 25, 1) + F(18, 28, 2) + F(18, 31, 4) + F(18, 21, 0) + F(18, 22, 3) + F(18, 23, 4) + F(18, 24, 7) +
             V(18, 11, 1) + V(18, 8, 0) + V(18, 21, 33, 1) + V(18, 34, 39, 0) + V(18, 19, 20, 1) + V(18, 40, 41, 1),
         [](Fr& f) {
             EXPECT_EQ(f.m_SelectedOil.count, 3);
             EXPECT_EQ(f.m_SelectedOil.order[0], 1);
             EXPECT_EQ(f.m_SelectedOil.order[2], 4);
             EXPECT_EQ(f.m_SelectedOil.order[3], 255);
         }},
        {"33: traffic message from the map", 33, [](Fr& f, Fk&) { f.m_nCurSearchDetailByRtm = 2; },
         G(19, 1) + V(19, 0, 5, 1) + V(19, 6, 0) + E(19, 1, 0) + V(0, 25, 1)},
        {"33: traffic message from the list", 33,
         [](Fr& f, Fk&) {
             f.m_nCurSearchDetailByRtm = 1;
             g_MugStage.SetObjectEnable(u"MapMenu", 19, 1, 0);
         },
         E(19, 1, 1)},
        {"38: guidance image shown", 38,
         [](Fr& f, Fk&) {
             f.m_nTickerSource = 2;
             g_Modules.m_nNwsState = 1;
             ShowGroup(24, true);
         },
         G(24, 0) + G(22, 1) + V(22, 0, 1, 1)},
        {"39: guidance image hidden", 39, [](Fr&, Fk&) { ShowGroup(22, true); }, G(22, 0) + V(22, 0, 1, 0)},
        {"40: remaining time away", 40,
         [](Fr&, Fk&) {
             for (int o : {8, 11, 13})
                 Show(9, o, true);
         },
         V(9, 11, 0) + V(9, 13, 0) + V(9, 8, 0)},
        {"42: re-entered with buttons, car followed", 42,
         [](Fr& f, Fk&) {
             Screen(53) = 1;
             f.m_bCarSync = 1;
             f.m_bMapButtons = 0;
             Show(4, 20, true);
         },
         // The view settings applied on the way leave the 3D buttons (4:2, 4:3) as the display's
         // state has them: no 3D buildings shown, no 3D option.
         G(4, 1) + V(4, 0, 1, 1) + V(4, 2, 3, 0) + V(4, 4, 1) + V(4, 5, 8, 1) + V(4, 9, 28, 0) + G(9, 0) + G(5, 0) + V(5, 0, 0) +
             V(5, 1, 1) + V(5, 2, 17, 0),
         [](Fr& f) {
             EXPECT_EQ(f.m_bMapButtons, 1u);
             EXPECT_NE(g_MugStage.GetMainScene(), nullptr);
         }},
        {"42: free map shows the popup group", 42, [](Fr& f, Fk&) { f.m_bCarSync = 0; },
         G(5, 1) + V(4, 4, 0) + V(4, 9, 1)},
        {"43: re-entered with buttons and a selected route", 43,
         [](Fr& f, Fk&) {
             WithRoute(1);
             f.m_bMapButtons = 1;
             f.m_nTrafficMode = 99;
             ShowGroup(5, true);
         },
         V(4, 0, 1, 1) + V(4, 5, 8, 1) + V(4, 10, 1) + G(5, 0) + V(5, 0, 17, 1)},
        {"43: buttons hidden collapse", 43,
         [](Fr& f, Fk&) {
             f.m_bMapButtons = 0;
             f.m_nTrafficMode = 99;
         },
         V(4, 0, 9, 0) + V(4, 13, 1) + V(4, 15, 1)},
        {"48: mini-map enlarged", 48, [](Fr&, Fk&) { Show(16, 5, true); }, V(16, 0, 1, 0) + V(16, 2, 1) + V(16, 3, 9, 0),
         [](Fr& f) { EXPECT_EQ(f.m_nMiniMapState, 2); }},
        {"49: mini-map small with a selected route", 49,
         [](Fr&, Fk&) {
             WithRoute(1);
             Show(16, 0, true);
         },
         V(16, 0, 0) + V(16, 1, 9, 1) + E(16, 4, 1), [](Fr& f) { EXPECT_EQ(f.m_nMiniMapState, 1); }},
        {"49: without a route the route button is off", 49, nullptr, E(16, 4, 0)},
        {"50: mini-map folded", 50, [](Fr&, Fk&) { Show(16, 3, true); },
         V(16, 0, 1) + V(16, 1, 4, 0) + V(16, 5, 1) + V(16, 6, 9, 0), [](Fr& f) { EXPECT_EQ(f.m_nMiniMapState, 0); }},
        {"51: route choice of two, the second highlighted", 51,
         [](Fr&, Fk&) {
             WithRoute(2, 1);
             ShowGroup(7, true);
             ShowGroup(6, true);
         },
         G(7, 0) + G(8, 1) + G(6, 0) + V(8, 0, 1) + V(8, 1, 0) + V(8, 7, 0) + V(8, 2, 6, 1) + E(8, 6, 0) +
             F(8, 2, 1) + V(8, 8, 29, 1) + V(8, 30, 61, 0) + S(8, 20, 1) + S(8, 10, 0)},
        {"51: three alternatives after a search", 51,
         [](Fr& f, Fk&) {
             WithRoute(3, 2);
             f.m_nRouteRequest = 104;
         },
         V(8, 0, 0) + V(8, 7, 1) + V(8, 1, 1) + V(8, 30, 61, 1) + S(8, 52, 1)},
        {"52: choice closes back to the route options", 52,
         [](Fr& f, Fk&) {
             ShowGroup(8, true);
             f.m_bRouteChoicePending = 0;
             f.m_nRouteRequest = 100;
         },
         G(7, 1) + G(6, 1) + G(8, 0), [](Fr& f) { EXPECT_EQ(f.m_bOverView, 2); }},
        {"52: choice of a search closes to the map", 52,
         [](Fr& f, Fk&) {
             ShowGroup(8, true);
             f.m_nRouteRequest = 104;
             f.m_bMapCovered = 1;
         },
         V(7, 32, 34, 1) + G(8, 0), [](Fr& f) { EXPECT_EQ(f.m_bMapCovered, 0u); }},
        {"53: category page with two user categories, no route", 53,
         [](Fr&, Fk& e) {
             const std::int32_t codes[6] = {50301, -1, 50310, -1, -1, -1};
             for (int i = 0; i < 6; ++i)
                 g_Profile.SetU32(PS_SEARCHAROUND, 4 * i, static_cast<DWORD>(codes[i]));
             e.ms.categoryName = std::u16string(40, u'가'); // a name that fills the whole buffer
         },
         G(15, 1) + V(15, 0, 16, 1) + V(15, 17, 0) + V(15, 18, 1) + V(15, 19, 21, 0) + V(15, 22, 59, 0) +
             T(15, 11, u"주유소") + T(15, 15, u"테마") + T(15, 16, u"가가가") + T(15, 18, u"가가가") +
             E(15, 11, 16, 1) + E(15, 17, 0) + E(15, 18, 1) + E(15, 2, 8, 0) + S(15, 11, 0)},
        {"53: a user category the search engine has no name for", 53,
         [](Fr&, Fk&) {
             const std::int32_t codes[6] = {50102, -1, -1, -1, -1, -1};
             for (int i = 0; i < 6; ++i)
                 g_Profile.SetU32(PS_SEARCHAROUND, 4 * i, static_cast<DWORD>(codes[i]));
         },
         V(15, 16, 1) + E(15, 16, 1) + T(15, 16, u"") + V(15, 17, 21, 0)},
        {"53: a selected route with two waypoints", 53,
         [](Fr&, Fk&) {
             WithRoute(1, 0, 2);
             g_MugStage.SetObjectRangeEnable(u"MapMenu", 15, 0, 10, 0);
         },
         E(15, 2, 4, 1) + E(15, 5, 7, 0) + E(15, 8, 1)},
        {"54: quick panel away", 54, [](Fr&, Fk&) { ShowGroup(15, true); }, G(15, 0)},
        {"55: traffic mode 1", 55, nullptr,
         V(4, 33, 36, 1) + V(4, 31, 1) + V(4, 32, 0) + V(4, 37, 40, 0),
         nullptr},
        {"55: traffic mode 0 with fuel prices on the map", 55,
         [](Fr& f, Fk&) {
             f.m_nTrafficMode = 0;
             f.m_bFuelPriceService = 1;
             f.m_bOilOnMap = 1;
         },
         V(4, 33, 34, 1) + V(4, 35, 36, 0) + V(4, 39, 40, 1) + V(4, 32, 0) + V(4, 31, 1) + V(4, 30, 0) +
             V(4, 37, 1) + V(4, 38, 0),
         [](Fr&) {
             const RECT a = Scene::Rect(4, 36), b = Scene::Rect(4, 37);
             EXPECT_EQ(a.left, b.left);
             EXPECT_EQ(a.top, b.top);
         }},
        {"55: traffic mode 2 without fuel prices", 55, [](Fr& f, Fk&) { f.m_nTrafficMode = 2; },
         V(4, 35, 0) + V(4, 36, 1) + V(4, 39, 40, 1) + V(4, 32, 0) + V(4, 31, 1) + V(4, 37, 38, 0)},
        {"55: traffic mode 99", 55,
         [](Fr& f, Fk&) {
             f.m_nTrafficMode = 99;
             Show(4, 38, true);
         },
         V(4, 32, 0) + V(4, 29, 1) + V(4, 33, 34, 1) + V(4, 35, 38, 0) + V(4, 39, 40, 0)},
        {"56: quick buttons hidden", 56, [](Fr&, Fk&) { Show(4, 30, true); },
         V(4, 29, 37, 0) + V(4, 39, 40, 0) + V(4, 38, 1)},
        {"57: map-level page", 57, [](Fr&, Fk&) { Show(15, 5, true); },
         G(15, 1) + V(15, 0, 21, 0) + V(15, 22, 33, 1) + V(15, 34, 43, 0) + V(15, 44, 1)},
        {"58: brightness page of the mono colours", 58,
         [](Fr&, Fk&) {
             Screen(41) = 1;
             g_Profile.SetU32(PS_SCREEN, 12, 3);
             g_Profile.SetU32(PS_SCREEN, 28, static_cast<DWORD>(-2));
         },
         G(15, 1) + V(15, 22, 1) + V(15, 23, 33, 0) + V(15, 34, 44, 1) + T(15, 36, u"채도-2") + T(15, 39, u"명도 3")},
        {"58: the night colours whatever the setting", 58,
         [](Fr& f, Fk&) {
             Screen(41) = 1;
             f.m_bThemeNight = 1;
             g_Profile.SetU32(PS_SCREEN, 20, 5);
             g_Profile.SetU32(PS_SCREEN, 36, static_cast<DWORD>(-5));
         },
         T(15, 36, u"채도-5") + T(15, 39, u"명도 5")},
        {"59: favourite-category page", 59,
         [](Fr&, Fk& k) {
             k.ms.categoryName = u"주유소";
             g_Profile.SetU32(PS_SEARCHAROUND, 36, 50301);
             g_Profile.SetU32(PS_SEARCHAROUND, 40, static_cast<DWORD>(-1));
             g_Profile.SetU32(PS_SEARCHAROUND, 44, 50310);
         },
         G(15, 1) + V(15, 0, 44, 0) + V(15, 45, 48, 1) + V(15, 49, 0) + V(15, 50, 57, 1) + V(15, 58, 59, 0) +
             S(15, 49, 0) + S(15, 50, 0),
         // The page opens on the first favourite: its along-route search marks button 0.
         [](Fr& f) { EXPECT_EQ(f.m_nSearchButton, 0); }},
        {"59: a favourite the search engine has no name for", 59,
         [](Fr&, Fk&) {
             g_Profile.SetU32(PS_SEARCHAROUND, 36, 0);
             g_Profile.SetU32(PS_SEARCHAROUND, 40, 50102);
             g_Profile.SetU32(PS_SEARCHAROUND, 44, static_cast<DWORD>(-1));
         },
         V(15, 48, 49, 1) + V(15, 50, 0) + T(15, 49, u"") + S(15, 49, 0)},
    };
    return rows;
}

class MapMenuSteps : public testing::TestWithParam<MapSceneSource> {
protected:
    MapMenuSteps() : m_scope(m_dir.path() / "App"), m_fakes(g_Modules)
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_RG | MODULE_MS | MODULE_MGDI);
        SetFrameRouteReader(TestRoute);
    }
    ~MapMenuSteps() override
    {
        SetFrameRouteReader(nullptr);
        g_Navi.m_nCurRGData = -1;
        g_Navi.m_nNextWaypoint = -1;
        g_Modules.m_nRtmState = g_Modules.m_nNwsState = 0;
        MugStage::SetDrawInterface(nullptr); // the set-up's, taken from the engines unloaded here
        g_Modules.UnloadModules(MODULE_ALL);
    }
    // The scene after the map screen's set-up, loaded and set up once per test and put back before
    // every row; a new frame and the default settings for each row.
    void Prepare(std::unique_ptr<CMainFrame>& frame)
    {
        g_route = FrameRouteView{};
        g_Navi.m_nCurRGData = -1;
        g_Navi.m_nNextWaypoint = -1;
        g_Modules.m_nRtmState = g_Modules.m_nNwsState = 0;
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        if (!m_scene) {
            m_scene = std::make_unique<Scene>(GetParam());
            ASSERT_TRUE(m_scene->Loaded());
            CMainFrame setup;
            setup.m_nTrafficMode = 1;
            setup.InitMapMenu();
            m_scene->Capture();
        }
        m_scene->Restore();
        frame = std::make_unique<CMainFrame>();
        frame->m_nTrafficMode = 1;
        frame->m_rcSimKnob = Scene::Rect(10, 14);
    }

    std::unique_ptr<Scene> m_scene;
    IsolatedRuntime m_runtime;
    TempDir m_dir;
    ProgramFolderScope m_scope;
    FakeEngineSet m_fakes;
};

std::string Describe(const Expect& e)
{
    static const char* kWhat[] = {"visible", "enabled", "checked", "selected", "frame", "text"};
    return std::to_string(e.g) + ":" + (e.o < 0 ? std::string("group") : std::to_string(e.o)) + " " +
           kWhat[static_cast<int>(e.what)];
}

void CheckExpect(const Expect& e)
{
    SCOPED_TRACE(Describe(e));
    if (e.o >= 0) {
        ASSERT_NE(Scene::Object(e.g, e.o), nullptr) << "the scene has no such object";
    }
    switch (e.what) {
    case What::Visible:
        EXPECT_EQ(e.o < 0 ? Scene::GroupVisible(e.g) : Scene::Visible(e.g, e.o), e.value != 0);
        break;
    case What::Enabled: EXPECT_EQ(!Scene::Flag(e.g, e.o, MUG_FLAG_DISABLED), e.value != 0); break;
    case What::Checked: EXPECT_EQ(Scene::Flag(e.g, e.o, MUG_FLAG_CHECKED), e.value != 0); break;
    case What::Selected: EXPECT_EQ(Scene::Flag(e.g, e.o, MUG_FLAG_SELECTED), e.value != 0); break;
    case What::Frame: EXPECT_EQ(Scene::Object(e.g, e.o)->GetImageIndex(), e.value); break;
    case What::Text: EXPECT_EQ(Utf16ToUtf8(Scene::Text(e.g, e.o).c_str()), Utf16ToUtf8(e.text.c_str())); break;
    }
}

TEST_P(MapMenuSteps, EachStepSetsWhatItNames)
{
    for (const Row& row : Rows()) {
        SCOPED_TRACE(std::string("step ") + row.what);
        std::unique_ptr<CMainFrame> frame;
        Prepare(frame);
        if (HasFatalFailure())
            return;
        m_fakes.disp.Script("IsOptionOn", 0);
        m_fakes.disp.level = 8;
        m_fakes.disp.drawOptions.clear();
        m_fakes.ms.categoryName.clear();
        m_fakes.rg.nextTurn = NextTurnRecord{};
        m_fakes.rg.remaining = RemainingRecord{};
        m_fakes.rg.Script("IsGuiding", 0);
        if (row.given)
            row.given(*frame, m_fakes);
        frame->UpdateMapMenu(row.step);
        for (const Expect& e : row.expect)
            CheckExpect(e);
        if (row.check)
            row.check(*frame);
    }
}

TEST_P(MapMenuSteps, EmptyStepsLeaveTheSceneAlone)
{
    for (int step : {34, 35, 36, 37, 41, 44, 45, 60, 99, -1}) {
        SCOPED_TRACE(step);
        std::unique_ptr<CMainFrame> frame;
        Prepare(frame);
        if (HasFatalFailure())
            return;
        const std::string before = Scene::Snapshot();
        MugScene* main = g_MugStage.GetMainScene();
        frame->UpdateMapMenu(step);
        EXPECT_EQ(Scene::Snapshot(), before);
        EXPECT_EQ(g_MugStage.GetMainScene(), main);
    }
}

// Folded, the simulation panel leaves its last objects (16-18) shown over the bottom bar: in the
// built file none of them draws a picture there (the seek track lies in the panel's ground), so no
// line crosses the bar's texts; only the unfold button (6) is drawn.
TEST_P(MapMenuSteps, TheFoldedSimulationPanelDrawsNothingOverTheBottomBarButItsUnfoldButton)
{
    if (GetParam() != MapSceneSource::Basic6)
        GTEST_SKIP() << "the pictures are the built file's";
    std::unique_ptr<CMainFrame> frame;
    Prepare(frame);
    if (HasFatalFailure())
        return;
    frame->UpdateMapMenu(21);
    frame->UpdateMapMenu(23);
    ASSERT_TRUE(Scene::GroupVisible(10));
    ASSERT_TRUE(Scene::GroupVisible(9));
    MugGroup* group = g_MugStage.FindLoadedScene(u"MapMenu")->GetGroup(10);
    ASSERT_NE(group, nullptr);
    int shown = 0;
    for (int o = 0; o < group->m_nObjectCount; ++o) {
        if (o == 6 || !Scene::Visible(10, o))
            continue;
        ++shown;
        auto* image = dynamic_cast<MugImageObject*>(Scene::Object(10, o));
        ASSERT_NE(image, nullptr) << o;
        EXPECT_EQ(image->GetDataSize(), 0u) << "10:" << o << " draws a picture over the bottom bar";
        EXPECT_EQ(image->GetBitmap(), nullptr) << "10:" << o;
    }
    EXPECT_GT(shown, 0) << "the objects the fold leaves shown";
    EXPECT_TRUE(Scene::Visible(10, 6)) << "the unfold button";
}

INSTANTIATE_TEST_SUITE_P(Scenes, MapMenuSteps, testing::Values(MapSceneSource::Uniform, MapSceneSource::Basic6),
                         [](const testing::TestParamInfo<MapSceneSource>& info) {
                             return std::string(MapSceneName(info.param));
                         });

} // namespace
