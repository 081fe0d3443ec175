// UpdateMapMenu: the sixty numbered arrangements of the scene "MapMenu". Every map-screen
// handler puts the scene into a known state through one of these steps; a step shows, hides,
// enables, ticks, selects, re-frames or re-labels the objects it names (group:object of
// "MapMenu"), sometimes after testing the frame's state, the profile or the route, and never draws.
// Steps 34-37, 41, 44, 45 and every number of 60 or more do nothing.
//
// The steps are one table of functions indexed by the step number (kSteps below); a step that
// runs another calls it by its number.
#include "app/CMainFrame.h"
#include "app/Broadcast.h"
#include "app/FrameRouteView.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "guidance/RGDataViewer.h"
#include "mapscreen/ActiveMenu.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "platform/Text.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

constexpr const char16_t* kMapMenuScene = u"MapMenu";

void Show(int g, int o, bool on = true) { g_MugStage.SetObjectVisible(kMapMenuScene, g, o, on); }
void Hide(int g, int o) { Show(g, o, false); }
void ShowRange(int g, int a, int b, bool on = true) { g_MugStage.SetObjectRangeVisible(kMapMenuScene, g, a, b, on); }
void HideRange(int g, int a, int b) { ShowRange(g, a, b, false); }
void Group(int g, bool on) { g_MugStage.SetGroupVisible(kMapMenuScene, g, on); }
void GroupAll(int g, bool on) { g_MugStage.SetGroupAllVisible(kMapMenuScene, g, on); }
void Enable(int g, int o, bool on = true) { g_MugStage.SetObjectEnable(kMapMenuScene, g, o, on); }
void EnableRange(int g, int a, int b, bool on = true) { g_MugStage.SetObjectRangeEnable(kMapMenuScene, g, a, b, on); }
void Tick(int g, int o, bool on) { g_MugStage.SetObjectCheck(kMapMenuScene, g, o, on); }
void Select(int g, int o, bool on) { g_MugStage.SetObjectSelect(kMapMenuScene, g, o, on); }
void SelectRange(int g, int a, int b, bool on) { g_MugStage.SetObjectRangeSelect(kMapMenuScene, g, a, b, on); }
void Frame(int g, int o, int frame) { g_MugStage.SetObjectImageIndex(kMapMenuScene, g, o, static_cast<BYTE>(frame)); }
void MapMenuText(int g, int o, const char16_t* text) { g_MugStage.SetObjectText(kMapMenuScene, g, o, text); }

BYTE ScreenByte(DWORD offset) { return g_Profile.Byte(PS_SCREEN, offset); }
int MapMenuGuideMode() { return g_Profile.Byte(PS_GUIDE, 520) ? 1 : 0; }


bool RtmOrNewsAvailable() { return g_Modules.m_nRtmState != 0 || g_Modules.m_nNwsState != 0; }

bool MapMenuHasRoute() { return RouteView().routeCount > 0; }
bool MapMenuRouteSelected() { return RouteView().selectedRoute != 255; }

// The current guidance snapshot, copied out under its lock; false without one.
bool CopyMapMenuSnapshot(BYTE (&block)[CRGData::kBlockSize])
{
    const int index = g_Navi.CurRGIndex();
    if (index < 0 || index >= static_cast<int>(std::size(g_Navi.m_RGData)))
        return false;
    return g_Navi.RGData(index).CopyOut(block) == 1;
}

DWORD ReadU32(const BYTE* p) { DWORD v; std::memcpy(&v, p, sizeof v); return v; }
WORD ReadU16(const BYTE* p) { WORD v; std::memcpy(&v, p, sizeof v); return v; }

// "%.2fkm / %02d:%02d" from 1000 m on, else "%dm / %02d:%02d" (minutes as hours and minutes).
void FormatDistanceTime(char16_t* out, std::size_t units, DWORD metres, DWORD minutes)
{
    char text[48];
    if (metres >= 1000)
        std::snprintf(text, sizeof text, "%.2fkm / %02u:%02u", metres / 1000.0, minutes / 60, minutes % 60);
    else
        std::snprintf(text, sizeof text, "%um / %02u:%02u", metres, minutes / 60, minutes % 60);
    const std::u16string wide = Utf8ToUtf16(text);
    u16cpy(out, units, wide.c_str());
}

void TickerHide(CMainFrame& f)
{
    if (f.m_nTickerSource != 0 && RtmOrNewsAvailable())
        Group(24, false);
}

void TickerRestore(CMainFrame& f)
{
    if (ScreenByte(65) && f.m_nTickerSource != 0)
        f.ShowTicker(1);
}

void CloseViewPopup(CMainFrame& f)
{
    f.m_bViewPopup = 0;
    HideRange(4, 17, 22);
    HideRange(4, 26, 28);
}

// The remaining-time label 9:12 and its companions. partOf89: false leaves 9:8/9:9 alone.
void RemainingTimeLabel(bool partOf89 = true)
{
    if (!MapMenuHasRoute()) {
        Frame(9, 12, 2);
        Show(9, 12);
        if (partOf89) {
            Hide(9, 8);
            Show(9, 9);
        }
        return;
    }
    if (ScreenByte(60) == 0) {
        Frame(9, 12, 1);
        Hide(9, 13);
        if (partOf89) {
            Hide(9, 8);
            Show(9, 9);
        }
    } else {
        Frame(9, 12, 0);
        BYTE block[CRGData::kBlockSize];
        if (CopyMapMenuSnapshot(block) && ReadU16(block + CRGData::RG_REMAIN_MINUTES) != 0)
            Show(9, 13);
        if (partOf89) {
            Show(9, 8);
            Hide(9, 9);
        }
    }
    Show(9, 12);
}

// The route-type ticks of group 6 over one of the frame's seven-entry tables. With three ticked,
// only the ticked entries stay enabled; returns true when that happened.
bool RouteTypeTicks(const int (&types)[7])
{
    int ticked = 0;
    for (int i = 0; i < 7; ++i) {
        Tick(6, 21 + i, types[i] != 0);
        ticked += types[i] != 0;
    }
    Enable(6, 11, types[0] != 0);
    Enable(6, 26, types[0] != 0);
    if (ticked != 3)
        return false;
    for (int i = 0; i < 7; ++i) {
        Enable(6, 6 + i, types[i] != 0);
        Enable(6, 21 + i, types[i] != 0);
    }
    return true;
}

void Run(CMainFrame& f, int step) { f.UpdateMapMenu(step); }

// Slides a group in on the window (key bytes 255); without a window the group is only shown.
void SlideIn(CMainFrame& f, int mode, int group, const RECT& from, const RECT& to)
{
    if (!f.m_hWnd) {
        Group(group, true);
        return;
    }
    HDC dc = GetDC(f.m_hWnd);
    g_MugStage.AnimateGroup(dc, mode, kMapMenuScene, group, from, to, 255, 255, 255, 255, 0);
    ReleaseDC(f.m_hWnd, dc);
}

// The tail of steps 2 and 3: the mode widgets, the traffic-summary button, the camera button.
void MapButtonsTail(CMainFrame& f)
{
    if (f.m_nTrafficMode == kTrafficModeNone)
        return;
    f.RefreshModeWidgets();
    if (f.m_bInTpegSum && f.m_bTpegSumClosed)
        Show(4, 42);
    if (f.m_bSimulationStart)
        Hide(4, 41);
}

void Step0(CMainFrame&) { g_MugStage.ClearMainScene(); }

void Step1(CMainFrame& f)
{
    g_MugStage.ShowScene(kMapMenuScene);
    g_MugStage.SetOverlayScene(u"MENU_COMMON_CONTROL");
    g_MugStage.SetSceneVisible(u"MENU_COMMON_CONTROL", 1);
    Group(9, true);
    Group(4, true);
    CloseViewPopup(f);
    if (ScreenByte(45) != f.m_nKeptBirdViewAngle) {
        DebugLog(u"{Con} 버드뷰 각도 저장\n");
        f.m_nKeptBirdViewAngle = ScreenByte(45);
        f.ApplyViewSettings(1, ScreenByte(46), ScreenByte(44));
    }
    Hide(4, 15);
    Hide(4, 13);
    Hide(4, 14);
    Hide(9, 0);
    const bool route = MapMenuHasRoute();
    Show(9, 11, route);
    // The arrival clock (9:8) or the time left (9:9), by the setting: a route chosen while the
    // menus covered the map finds the label of the time without one otherwise.
    RemainingTimeLabel();
    if (!route)
        Hide(9, 13);
    for (int o : {9, 10, 16, 43})
        Hide(4, o);
    HideRange(4, 29, 37);
    switch (f.m_nTrafficMode) {
    case 0:
        ShowRange(4, 39, 40, f.m_bQuickButtons != 0);
        f.UpdateTrafficClock(0);
        break;
    case 1:
        Show(4, 36, f.m_bQuickButtons != 0);
        Show(4, 35, f.m_bQuickButtons != 0);
        Hide(4, 37);
        break;
    case 2:
    case 3:
        ShowRange(4, 39, 40, f.m_bQuickButtons != 0);
        f.UpdateTrafficClock(0);
        Show(4, 36, f.m_bQuickButtons != 0);
        break;
    default: break;
    }
}

void Step2(CMainFrame& f)
{
    HideRange(4, 0, 9);
    CloseViewPopup(f);
    f.SaveBirdViewAngle();
    Show(4, 15);
    Hide(4, 14);
    Show(4, 13);
    MapButtonsTail(f);
}

void Step3(CMainFrame& f)
{
    ShowRange(4, 0, 1);
    IMapDisplay* display = g_Modules.Display();
    int building = 0;
    if (display)
        display->GetDrawOption(0, 8, &building);
    Show(4, 2, f.GetMapLevel() >= 8 && building != 0);
    Show(4, 3, display && display->IsOptionOn(0) != 0);
    if (f.m_bCarSync)
        Show(4, 4);
    else
        Show(4, 9);
    ShowRange(4, 5, 8);
    Hide(4, 15);
    Hide(4, 14);
    Hide(4, 13);
    MapButtonsTail(f);
}

void Step4(CMainFrame&)
{
    Hide(4, 5);
    Hide(4, 6);
}

void Step5(CMainFrame& f)
{
    if (f.m_bMapButtons) {
        Hide(4, 4);
        Show(4, 9);
    }
}

void Step6(CMainFrame& f)
{
    if (f.m_bMapButtons) {
        Show(4, 4);
        Hide(4, 9);
    }
}

void Step7(CMainFrame& f)
{
    if (!f.IsActiveMenuOpen())
        Show(4, 10);
    static constexpr const char16_t* kTypeText[] = {u"추천", u"고속", u"무료", u"최단", u"MY", u"추천2", u"교통"};
    const int type = RouteView().selectedType;
    // A detour taken from the route choice is named as the detour, not by the type it inherited.
    if (const char16_t* detour = f.GuidedDetourLabel(false))
        MapMenuText(4, 10, detour);
    else if (type >= 1 && type <= 7)
        MapMenuText(4, 10, kTypeText[type - 1]);
    Show(9, 11);
    RemainingTimeLabel();
    if (ScreenByte(57) && f.m_nMiniMapState == 1)
        Enable(16, 4);
}

void Step8(CMainFrame& f)
{
    Hide(4, 10);
    Hide(4, 11);
    RemainingTimeLabel();
    if (ScreenByte(57) && f.m_bOverView != 2 && !f.IsActiveMenuOpen())
        f.ShowMiniMap(1, 0);
}

void Step9(CMainFrame& f)
{
    if (f.m_bSimulationStart)
        return;
    Group(9, true);
    Hide(9, 13);
    Show(9, 1);
    RemainingTimeLabel();
}

void Step10(CMainFrame&) { Group(9, false); }

void Step11(CMainFrame& f)
{
    Group(9, false);
    Group(5, true);
    const RECT& from = f.m_rcPointPopupFrom;
    SlideIn(f, 0, 5, from, RECT{});
    DebugLog(u"DrawShowUp %d %d %d %d\n", from.left, from.top, from.right, from.bottom);
    Hide(0, 8);
    TickerHide(f);
}

void Step12(CMainFrame& f)
{
    Group(5, false);
    const bool panelOpen = f.IsActiveMenuOpen() != 0;
    if (!panelOpen && (f.m_nFunctionButtonMode == 1 || f.m_nFunctionButtonMode == 3))
        Show(4, 12);
    if (ScreenByte(55))
        Show(0, 8);
    if (f.m_nTrafficMode != kTrafficModeNone && !panelOpen && !f.m_bMapCovered)
        TickerRestore(f);
}

void Step13(CMainFrame& f)
{
    Group(9, false);
    Group(4, false);
    Group(6, true);
    const bool noTraffic = f.m_nTrafficMode == kTrafficModeNone;
    if (f.m_nCoverKind != 0) {
        HideRange(6, 0, 1);
        HideRange(6, 13, 20);
        ShowRange(6, 28, 30);
        ShowRange(6, 2, 3, !noTraffic);
        ShowRange(6, 4, 5, noTraffic);
    } else {
        HideRange(6, 2, 5);
        Show(6, 0, !noTraffic);
        Show(6, 1, noTraffic);
        ShowRange(6, 13, 20);
        HideRange(6, 28, 30);
    }
    RouteTypeTicks(f.m_anRouteTypeShown);
    Hide(0, 8);
    TickerHide(f);
}

void Step14(CMainFrame& f)
{
    Group(6, false);
    Group(9, true);
    Group(4, true);
    HideRange(6, 2, 5);
    if (ScreenByte(55))
        Show(0, 8);
    TickerRestore(f);
}

void Step15(CMainFrame& f)
{
    Run(f, 20);
    ShowRange(7, 22, 29);
    EnableRange(7, 23, 25);
    ShowRange(7, 5, 6);
    if (RouteView().routeCount < 2)
        Enable(7, 5, false);
    f.m_bRouteChoicePending = 1;
}

void Step16(CMainFrame& f)
{
    TickerRestore(f);
    Group(9, true);
    Show(9, 1);
    Group(4, true);
    Group(7, false);
    Run(f, 30);
    RemainingTimeLabel();
    f.m_bRouteChoicePending = 0;
    if (ScreenByte(57))
        f.ShowMiniMap(1, 0);
}

void Step17(CMainFrame& f)
{
    if (f.m_nFunctionButtonMode == 1)
        Show(4, 12);
}

void Step18(CMainFrame&)
{
    ShowRange(7, 5, 6);
    Show(7, 29);
    Hide(7, 0);
    ShowRange(7, 12, 16);
    Enable(7, 7, false);
    ShowRange(7, 1, 4);
    ShowRange(7, 22, 28);
}

void Step19(CMainFrame& f)
{
    Run(f, 20);
    Show(7, 1);
    ShowRange(7, 32, 34);
    ShowRange(7, 29, 31);
    ShowRange(7, 35, 41);
    EnableRange(7, 37, 41);
    Enable(7, 36);
    Enable(7, 39);
    const FrameRouteView route = RouteView();
    char16_t text[40];
    FormatDistanceTime(text, std::size(text), route.selectedLength, route.selectedTime);
    MapMenuText(7, 36, text);
    BYTE block[CRGData::kBlockSize];
    if (!CopyMapMenuSnapshot(block)) {
        for (int o : {37, 40, 38, 41})
            Enable(7, o, false);
    } else if (ReadU32(block + CRGData::RG_ROUTE_LINK) == 0xFFFFFFFFu) {
        EnableRange(7, 37, 40, false);
        EnableRange(7, 38, 41, false);
    } else {
        if (route.waypointCount == 0 || g_Navi.m_nNextWaypoint == -1) {
            EnableRange(7, 37, 40, false);
        } else {
            EnableRange(7, 37, 40);
            NextTurnRecord next{};
            RemainingRecord remain{};
            if (IRouteGuide* rg = g_Modules.RouteGuide()) {
                rg->GetNextTurn(&next);
                rg->GetRemaining(&remain);
            }
            FormatDistanceTime(text, std::size(text), next.dwWord[0], remain.dwMinutes);
            MapMenuText(7, 37, text);
        }
        EnableRange(7, 38, 41);
        FormatDistanceTime(text, std::size(text), ReadU32(block + CRGData::RG_REMAIN_DISTANCE),
                           ReadU16(block + CRGData::RG_REMAIN_MINUTES));
        MapMenuText(7, 38, text);
    }
    f.FillRouteChoiceTexts();
}

void Step20(CMainFrame& f)
{
    TickerHide(f);
    Group(9, false);
    Group(4, false);
    // The quick-start panel takes every press while it is up: the route panels close it, else the
    // route just asked for could be neither chosen nor started until its count-down ends.
    if (f.m_nQuickStartCount != -1) {
        f.m_nQuickStartCount = -1;
        f.ShowQuickPlaces(0);
    }
    // The turn panel goes with its figures (group 11 and the alert objects hidden, its state
    // reset): emptying its texts left its arrow, the "m" and its bands over the view's fields.
    // Guidance does not refresh it while the view is up; the first step after the view draws it.
    if (f.m_pRGDataViewer)
        f.m_pRGDataViewer->ClearPanel();
    GroupAll(7, false);
    Group(7, false);
    Group(7, true);
    ShowRange(7, 1, 4);
    Show(7, 29);
    ShowRange(7, 7, 11);
    Frame(7, 2, 0);
    f.ShowRouteChoiceLabel(0, 0);
    f.SetRouteInfoTitle(0);
    f.ShowMiniMap(0, 0);
    Enable(7, 7, false);
    Enable(7, 12);
    Enable(7, 17);
}

// The waypoint marks of the simulation panel on the progress bar 10:18.
void SimulationWaypointMarks(CMainFrame& f)
{
    HideRange(10, 9, 13);
    RECT bar{};
    g_MugStage.GetObjectRect(kMapMenuScene, 10, 18, &bar);
    const int count = RouteView().waypointCount;
    for (int i = 0; i < count && i < 5; ++i) {
        if (!f.m_abWaypointMark[i])
            continue;
        IRouteGuide* rg = g_Modules.RouteGuide();
        if (rg && rg->IsGuiding(i) != 0)
            continue; // passed
        RECT mark{};
        g_MugStage.GetObjectRect(kMapMenuScene, 10, 9 + i, &mark);
        const int x = bar.left + (bar.right - bar.left) * f.m_anWaypointPercent[i] / 100;
        g_MugStage.SetObjectCenter(kMapMenuScene, 10, 9 + i, x, (mark.top + mark.bottom) / 2);
        Show(10, 9 + i);
    }
}

void Step21(CMainFrame& f)
{
    Group(9, false);
    Hide(4, 10);
    Group(10, true);
    const RECT& k = f.m_rcSimKnob;
    g_MugStage.SetObjectRect(kMapMenuScene, 10, 14, k.left, k.top, k.right, k.bottom);
    f.m_nSimBarPos = -1;
    Frame(10, 3, 3);
    SimulationWaypointMarks(f);
}

void Step22(CMainFrame& f)
{
    GroupAll(9, true);
    Group(9, true);
    Hide(9, 13);
    Hide(9, 0);
    if (f.m_nGuideSide) {
        f.SetInfoPanelLayout(f.m_nGuideSide, 1);
        Show(9, 1);
    }
    Enable(9, 3);
    if (MapMenuHasRoute()) {
        RemainingTimeLabel(false);
        Show(9, 13, ScreenByte(60) == 1 && [] {
            BYTE block[CRGData::kBlockSize];
            return CopyMapMenuSnapshot(block) && ReadU16(block + CRGData::RG_REMAIN_MINUTES) != 0;
        }());
    } else {
        RemainingTimeLabel();
    }
    Show(4, 10);
    Group(10, false);
}

void Step23(CMainFrame& f)
{
    HideRange(10, 0, 15);
    GroupAll(9, true);
    Group(9, true);
    Hide(9, ScreenByte(60) == 0 ? 8 : 9);
    for (int o : {1, 2, 4})
        Hide(9, o);
    Hide(10, 7);
    if (f.m_nGuideSide)
        f.SetInfoPanelLayout(0, 1);
    Enable(9, 3, false);
    RemainingTimeLabel();
    if (!(MapMenuHasRoute() && ScreenByte(60) == 1))
        Hide(9, 13);
    Hide(10, 5);
    Show(10, 6);
}

void Step24(CMainFrame& f)
{
    ShowRange(10, 0, 4);
    if (f.m_nSimulationType == 0)
        Enable(10, 4);
    ShowRange(10, 8, 15);
    Frame(10, 7, g_Profile.Byte(PS_FUNCTION, 5) ? 0 : 2);
    Show(10, 7);
    Show(10, 5);
    Hide(10, 6);
    Group(9, false);
    SimulationWaypointMarks(f);
}

void Step25(CMainFrame& f)
{
    Run(f, 20);
    ShowRange(7, 5, 6);
    if (f.m_nRouteRequest == 104)
        ShowRange(7, 32, 34);
    const int count = RouteView().routeCount;
    Enable(7, 5, count > 1);
    if (count >= 2)
        ShowRange(7, 12, 16);
    if (count >= 3)
        ShowRange(7, 17, 21);
    f.FillRouteChoiceTexts();
}

void Step26(CMainFrame& f)
{
    HideRange(14, 12, 33);
    f.ShowNearbyPoiPanel(0);
}

void Step27(CMainFrame& f)
{
    Run(f, 10);
    HideRange(17, 0, 11);
    CloseViewPopup(f);
    f.SaveBirdViewAngle();
    Group(18, false);
    Group(14, true);
    Hide(0, 25);
    ShowRange(14, 34, 40, !f.m_bActivePanelByCommand);
    if (f.m_pActiveMenu)
        f.m_pActiveMenu->SetPanelOpen(1);
    Frame(14, 39, MapMenuGuideMode() == 1 ? 3 : 0);
    Frame(14, 40, g_Profile.Byte(PS_GUIDE, 73 + 100 * MapMenuGuideMode()) ? 6 : 9);
    SlideIn(f, 5, 14, f.m_rcActivePanelFrom, f.m_rcActivePanelTo);
    if (ScreenByte(57))
        f.ShowMiniMap(0, 0);
    if (ScreenByte(55))
        Hide(0, 8);
    if (MapMenuHasRoute())
        Hide(4, 10);
    TickerHide(f);
}

void Step28(CMainFrame& f)
{
    if (ScreenByte(55))
        Show(0, 8);
    Group(14, false);
    g_MugStage.SetGroupExclusive(kMapMenuScene, 14, 0);
    HideRange(14, 12, 33);
    f.ShowNearbyPoiPanel(0);
    if (ScreenByte(56) && CMainFrame::IsGpsClockKnown())
        ShowRange(17, 0, 11);
    f.m_nThemeMenuParam = 0;
    if (f.m_pActiveMenu)
        f.m_pActiveMenu->SetPanelOpen(0);
    if (ScreenByte(57))
        f.ShowMiniMap(1, 0);
    if (MapMenuHasRoute())
        Show(4, 10);
    if (ScreenByte(65) && f.m_nTickerSource != 0)
        f.ShowTicker(1);
}

void Step29(CMainFrame& f)
{
    HideRange(7, 32, 34);
    Group(6, true);
    HideRange(6, 2, 5);
    const bool noTraffic = f.m_nTrafficMode == kTrafficModeNone;
    Show(6, 0, !noTraffic);
    Show(6, 1, noTraffic);
    ShowRange(6, 28, 30);
    HideRange(6, 13, 20);
    Hide(7, 29);
    Hide(7, 1);
    Show(7, 0);
    RouteTypeTicks(f.m_anRouteTypeWanted);
}

void Step30(CMainFrame&)
{
    HideRange(7, 32, 34);
    Group(6, false);
}

void Step31(CMainFrame&)
{
    EnableRange(6, 6, 12);
    Enable(6, 11, false);
    EnableRange(6, 21, 27);
    g_MugStage.SetObjectRangeCheck(kMapMenuScene, 6, 21, 27, 0);
    Enable(6, 26, false);
}

// The fuel row of the search-result popup from the selected station's prices and brands.
void FuelRow(CMainFrame& f)
{
    SelectedOilState& oil = f.m_SelectedOil;
    oil.count = 0;
    std::memset(oil.order, 255, sizeof oil.order);
    std::memset(oil.spare, 255, sizeof oil.spare);
    for (int j = 0; j < 5; ++j)
        if (oil.price[j] != 0) {
            Frame(18, 25 + 3 * oil.count, j);
            oil.order[oil.count] = static_cast<BYTE>(j);
            ++oil.count;
        }
    for (int j = 0; j < 4; ++j)
        Frame(18, 21 + j, (oil.brands >> j) & 1 ? 2 * j : 2 * j + 1);
    Show(18, 8 + oil.count);
    if (oil.count != 0)
        ShowRange(18, 21, 3 * (oil.count + 8));
    else
        HideRange(18, 21, 3 * (oil.count + 8));
    ShowRange(18, 19, 20);
    ShowRange(18, 40, 41);
    if (f.m_nSearchMarkerSel >= 0 && oil.count != 0 && (f.m_nOilSearchMode == 0 || f.m_nOilSearchMode == 1)) {
        f.SelectOilMarker(f.m_nSearchMarkerSel);
        MapMenuText(5, 8, oil.name);
    }
}

void Step32(CMainFrame& f)
{
    HideRange(18, 0, 46);
    EnableRange(18, 4, 7);
    SelectRange(18, 42, 46, false);
    const auto plain = [] {
        Show(18, 8);
        ShowRange(18, 19, 20);
        ShowRange(18, 40, 41);
    };
    if (f.m_nSearchKind == 4) {
        ShowRange(18, 0, 7);
        Enable(18, 5, false);
    } else if (f.m_nTrafficMode != 0 && f.m_nTrafficMode != 2 && f.m_nTrafficMode != 3) {
        plain();
    } else if (f.m_SelectedOil.name[0] != 0 || f.m_bOilKeepOpen ||
               (f.m_bOilShown && (f.m_nAlongRouteCategory == 0 || f.m_nAlongRouteCategory == 1)) ||
               f.m_nSearchKind == 0 || f.m_nSearchKind == 1) {
        FuelRow(f);
    } else {
        plain();
    }
    const bool shown = f.GetMapLevel() >= 5;
    Group(18, shown);
    Show(0, 25, shown);
}

void Step33(CMainFrame& f)
{
    Group(19, true);
    ShowRange(19, 0, 6);
    if (f.m_nCurSearchDetailByRtm == 2)
        Enable(19, 1, false);
    else if (f.m_nCurSearchDetailByRtm == 1)
        Enable(19, 1);
    Hide(19, 6);
    Show(0, 25);
}

void Nothing(CMainFrame&) {}

void Step38(CMainFrame& f)
{
    TickerHide(f);
    Group(22, true);
    ShowRange(22, 0, 1);
}

void Step39(CMainFrame& f)
{
    TickerRestore(f);
    Group(22, false);
    HideRange(22, 0, 1);
}

void Step40(CMainFrame&)
{
    Hide(9, 11);
    Hide(9, 13);
    Hide(9, 8);
}

void Step42(CMainFrame& f)
{
    if (ScreenByte(53) == 0)
        f.ApplyGuidePanelLayout();
    else
        f.SetCarAnchor(0);
    g_MugStage.ShowScene(kMapMenuScene);
    Group(4, true);
    HideRange(4, 0, 28);
    ShowRange(4, 0, 8);
    Hide(4, 14);
    f.m_bMapButtons = 1;
    CloseViewPopup(f);
    f.ApplyViewSettings(1, ScreenByte(46), ScreenByte(44));
    Run(f, f.m_bCarSync ? 6 : 5);
    Run(f, 10);
    Group(5, !f.m_bCarSync);
    HideRange(5, 0, 17);
    Show(5, 1);
    if (ScreenByte(57))
        f.ShowMiniMap(0, 0);
    TickerHide(f);
}

void Step43(CMainFrame& f)
{
    if (ScreenByte(53) == 0) {
        f.ApplyGuidePanelLayout();
        f.SetCarAnchor(f.m_nGuideSide);
    }
    Run(f, f.m_bMapButtons ? 3 : 2);
    if (MapMenuRouteSelected())
        Show(4, 10);
    Group(5, false);
    ShowRange(5, 0, 17);
    if (ScreenByte(57))
        f.ShowMiniMap(1, 0);
    TickerRestore(f);
}

void Step46(CMainFrame&) { g_MugStage.SetObjectResBitmap(kMapMenuScene, 0, 8, u"icon_number_yellow"); }
void Step47(CMainFrame&) { g_MugStage.SetObjectResBitmap(kMapMenuScene, 0, 8, u"icon_number_red"); }

void Step48(CMainFrame& f)
{
    f.m_nMiniMapState = 2;
    HideRange(16, 0, 9);
    Show(16, 2);
    g_MugStage.SetObjectResBitmapIndex(kMapMenuScene, 16, 2, u"btn_racing_mini", 2);
    g_MugStage.SetObjectDraggable(kMapMenuScene, 16, 2, 1);
}

void Step49(CMainFrame& f)
{
    f.m_nMiniMapState = 1;
    Enable(16, 4, MapMenuRouteSelected());
    Hide(16, 0);
    ShowRange(16, 1, 9);
    g_MugStage.SetObjectResBitmapIndex(kMapMenuScene, 16, 2, u"btn_racing_mini", 0);
    g_MugStage.SetObjectDraggable(kMapMenuScene, 16, 2, 0);
}

void Step50(CMainFrame& f)
{
    f.m_nMiniMapState = 0;
    Show(16, 0);
    HideRange(16, 1, 9);
    Show(16, 5);
    g_MugStage.SetObjectDraggable(kMapMenuScene, 16, 2, 0);
}

void Step51(CMainFrame& f)
{
    Group(7, false);
    Group(8, true);
    g_MugStage.SetGroupExclusive(kMapMenuScene, 8, 1);
    Run(f, 30);
    for (int o : {10, 20, 32, 42, 52, 31, 41, 51, 9, 19})
        Select(8, o, false);
    HideRange(8, 1, 61);
    Enable(8, 6, false);
    ShowRange(8, 1, 6);
    const FrameRouteView route = RouteView();
    const int highlighted = route.activeRoute == 255 ? 0 : route.activeRoute;
    Frame(8, 2, highlighted);
    f.ShowRouteChoiceLabel(highlighted, 0);
    if (!f.m_bRouteChoicePending && f.m_nRouteRequest != 104) {
        Hide(8, 1);
        Hide(8, 7);
        Show(8, 0);
    } else {
        Hide(8, 0);
        Show(8, 7);
        Show(8, 1);
    }
    if (route.routeCount <= 2) {
        ShowRange(8, 8, 29);
        Select(8, 10 * highlighted + 10, true);
    } else {
        ShowRange(8, 30, 61);
        Select(8, 10 * highlighted + 32, true);
    }
    f.FillRouteChoiceTexts();
}

void Step52(CMainFrame& f)
{
    Group(7, true);
    if (!f.m_bRouteChoicePending && f.m_nRouteRequest != 104) {
        f.m_bOverView = 2;
        Run(f, 29);
    } else {
        f.SetMapCovered(0, 0);
        if (f.m_nRouteRequest == 104)
            ShowRange(7, 32, 34);
    }
    Group(8, false);
    g_MugStage.SetGroupExclusive(kMapMenuScene, 8, 0);
}

// The quick panel's category page.
void Step53(CMainFrame& f)
{
    Group(15, true);
    HideRange(15, 0, 59);
    ShowRange(15, 11, 21);
    EnableRange(15, 11, 21, false);
    ShowRange(15, 0, 10);
    EnableRange(15, 11, 15);
    static constexpr const char16_t* kFixed[] = {u"주유소", u"충전소", u"주차장", u"병원", u"테마"};
    for (int i = 0; i < 5; ++i)
        MapMenuText(15, 11 + i, kFixed[i]);
    ISearch* search = g_Modules.Search();
    for (int i = 0; i < 6; ++i) {
        const std::int32_t code = g_Profile.GetI32(PS_SEARCHAROUND, 4 * i);
        if (code == -1) {
            Hide(15, 16 + i);
            continue;
        }
        // The name goes into a record of 38 units; it is terminated whatever the engine wrote,
        // then cut to its first three characters.
        PoiCategoryRecord record{};
        if (search)
            search->PoiGetCategoryName(g_Modules.m_hPoiDb, &record, kPoiCategoryNameUnits, static_cast<DWORD>(code));
        record.szName[std::size(record.szName) - 1] = 0;
        if (u16len(record.szName) > 3)
            record.szName[3] = 0;
        MapMenuText(15, 16 + i, record.szName);
        Enable(15, 16 + i);
    }
    SelectRange(15, 11, 21, false);
    const FrameRouteView route = RouteView();
    if (route.selectedRoute == 255) {
        EnableRange(15, 2, 8, false);
    } else {
        Enable(15, 2);
        Enable(15, 8);
        for (int i = 0; i < 5; ++i)
            Enable(15, 3 + i, i < route.waypointCount);
    }
    f.OnQuickPanelButton(11);
}

void Step54(CMainFrame&) { Group(15, false); }

void Step55(CMainFrame& f)
{
    ShowRange(4, 33, 37);
    const bool fuel = f.m_bFuelPriceService && f.m_bOilOnMap;
    switch (f.m_nTrafficMode) {
    case 1:
        HideRange(4, 39, 40);
        Hide(4, 32);
        Show(4, 31);
        Hide(4, 37);
        Hide(4, 38);
        break;
    case 0:
        HideRange(4, 35, 36);
        ShowRange(4, 39, 40);
        Hide(4, 32);
        if (fuel) {
            Show(4, 31);
            Hide(4, 30);
            RECT r{};
            g_MugStage.GetObjectRect(kMapMenuScene, 4, 36, &r);
            g_MugStage.SetObjectRect(kMapMenuScene, 4, 37, r.left, r.top, r.right, r.bottom);
            Show(4, 37);
            Hide(4, 38);
        } else {
            Show(4, 30);
            Hide(4, 37);
            Hide(4, 38);
        }
        break;
    case 2:
    case 3:
        Hide(4, 35);
        ShowRange(4, 39, 40);
        Hide(4, 32);
        if (fuel) {
            Show(4, 32);
            Hide(4, 31);
            Show(4, 37);
            Hide(4, 38);
        } else {
            Show(4, 31);
            Hide(4, 37);
            Hide(4, 38);
        }
        break;
    case 99:
    case 4:
    case 90:
    case 91:
        Hide(4, 32);
        Show(4, 29);
        HideRange(4, 35, 37);
        HideRange(4, 39, 40);
        Hide(4, 38);
        break;
    default: Hide(4, 38); break;
    }
}

void Step56(CMainFrame&)
{
    HideRange(4, 29, 37);
    HideRange(4, 39, 40);
    Show(4, 38);
}

void Step57(CMainFrame& f)
{
    Group(15, true);
    HideRange(15, 0, 59);
    ShowRange(15, 22, 33);
    Show(15, 44);
    f.ShowStatusIcon(f.m_nQuickPanelPage);
}

void Step58(CMainFrame& f)
{
    Group(15, true);
    HideRange(15, 0, 59);
    Show(15, 22);
    ShowRange(15, 40, 44);
    ShowRange(15, 34, 39);
    const int p = f.m_bThemeNight != 0 ? 3 : ScreenByte(41) % 4;
    char text[32];
    std::snprintf(text, sizeof text, "채도%2d", g_Profile.GetI32(PS_SCREEN, 24 + 4 * p));
    MapMenuText(15, 36, Utf8ToUtf16(text).c_str());
    std::snprintf(text, sizeof text, "명도%2d", g_Profile.GetI32(PS_SCREEN, 8 + 4 * p));
    MapMenuText(15, 39, Utf8ToUtf16(text).c_str());
    f.ShowStatusIcon(f.m_nQuickPanelPage);
}

void Step59(CMainFrame& f)
{
    Group(15, true);
    HideRange(15, 0, 59);
    ShowRange(15, 45, 57);
    f.m_nSearchButton = -1;
    // Each favourite is a key (48-50) that carries its category's name; an unset one is hidden.
    for (int i = 0; i < 3; ++i) {
        const std::int32_t code = g_Profile.GetI32(PS_SEARCHAROUND, 36 + 4 * i);
        const int key = 48 + i;
        if (code == -1) {
            Hide(15, key);
        } else {
            char16_t name[32] = {};
            g_Modules.GetPoiKindName(name, code, std::size(name));
            name[std::size(name) - 1] = 0;
            Show(15, key);
            MapMenuText(15, key, name);
        }
        Select(15, key, false);
    }
    f.OnQuickPanelButton(48);
}

using Step = void (*)(CMainFrame&);
constexpr Step kSteps[60] = {
    Step0,  Step1,  Step2,  Step3,  Step4,  Step5,   Step6,   Step7,   Step8,   Step9,   Step10, Step11,
    Step12, Step13, Step14, Step15, Step16, Step17,  Step18,  Step19,  Step20,  Step21,  Step22, Step23,
    Step24, Step25, Step26, Step27, Step28, Step29,  Step30,  Step31,  Step32,  Step33,  Nothing, Nothing,
    Nothing, Nothing, Step38, Step39, Step40, Nothing, Step42, Step43, Nothing, Nothing, Step46, Step47,
    Step48, Step49, Step50, Step51, Step52, Step53, Step54, Step55, Step56, Step57, Step58, Step59,
};

} // namespace

void CMainFrame::UpdateMapMenu(int nCase)
{
    if (nCase < 0 || nCase >= static_cast<int>(std::size(kSteps)))
        return;
    kSteps[nCase](*this);
}
