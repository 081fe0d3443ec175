// The map buttons (MapMenu group 4), the route menu that covers the map (group 6), the bottom bar
// (group 9) and the repeat of a held zoom button (WM_MUG_REPEAT). Every button that touches the
// map gives the buttons another 20 seconds before they hide.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/FrameRouteView.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "guidance/RGDataViewer.h"
#include "guidance/RGPaneViewer.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"
#include "nav/CRouteSearch.h"
#include "platform/Clock.h"
#include "platform/Window.h"

namespace {

constexpr const char16_t* kMapButtonsScene = u"MapMenu";
constexpr int kButtons = 4, kRouteMenu = 6, kRoutePanel = 7, kHeldIgnored = 12;
constexpr int kButtonSeconds = 20;
constexpr int kBirdSaveSeconds = 10;
constexpr int kMaxAngle = 4;
constexpr int kMinLevel = 1, kMaxLevel = 10;
constexpr int kBirdLevel = 7;
constexpr int kCalendarGroup = 21, kMapButtonsTrafficSumGroup = 26;
constexpr DWORD kScreenResetSearch = 68;
constexpr WPARAM kRouteSearchNew = 100, kRouteSearchAgain = 101;
constexpr int kNoRouteType = 0xFFFF;

constexpr const char16_t* kNotInSimulation = u"모의주행 중에는\n지원되지 않는 기능입니다.";
constexpr const char16_t* kNoRouteText = u"경로가 존재하지 않습니다.";
constexpr const char16_t* kAskCamUpdate = u"카메라 데이터를\n업데이트 하시겠습니까?\n(30초~1분 가량 소요)";
constexpr const char16_t* kAskStopSimulation = u"모의 주행을 종료하시겠습니까?";

// View choices of objects 18..22: (3D, mode).
constexpr int kViewChoice[5][2] = {{0, 2}, {0, 0}, {1, 0}, {0, 1}, {1, 1}};

bool MapButtonsTrafficOff(int mode)
{
    return mode == 99 || mode == 90 || mode == 91;
}

bool SplitScreen(int state)
{
    return state == 3 || state == 4;
}

bool RouteSelected()
{
    return g_RP.m_nActiveRoute != kNoRoute;
}

void ShowAngleButtons(bool on)
{
    g_MugStage.SetObjectRangeVisible(kMapButtonsScene, kButtons, 26, 28, on ? TRUE : FALSE);
    if (!on)
        return;
    const int angle = g_Profile.Byte(PS_SCREEN, kScreenViewAngle);
    g_MugStage.SetObjectEnable(kMapButtonsScene, kButtons, 27, angle != kMaxAngle);
    g_MugStage.SetObjectEnable(kMapButtonsScene, kButtons, 28, angle != 0);
}

// The level the held buttons test: the display's, or the frame's for the route panel.
int HeldLevel(CMainFrame& f, int group)
{
    if (group == kRoutePanel)
        return f.GetMapLevel();
    IMapDisplay* display = g_Modules.Display();
    return display ? display->GetLevel(0, nullptr) : f.GetMapLevel();
}

} // namespace

// Search results on the map go with the route menu, the highway view and the turn list.
static void DropMapSearchResults(CMainFrame& f)
{
    if (!f.m_bSearchOnMap)
        return;
    f.m_bSearchOnMap = 0;
    f.ResetSearchState();
    f.UpdateMapMenu(54);
    f.m_nQuickPanelPage = -1;
}

// The highway view opened by the map button (or with the pane mode) is closed with the pane.
static void CloseHighwayView(CMainFrame& f)
{
    if ((f.m_bRgPaneMode && f.m_bHighwayView) || f.m_bHighwayByUser) {
        f.LeaveHighwayView();
        if (f.m_bRgPane)
            f.HideRgPane(0);
    }
}

void CMainFrame::SetTrafficTimeMachine(int on)
{
    m_bTrafficButton = on ? 1 : 0;
    g_MugStage.SetGroupVisible(kMapButtonsScene, kCalendarGroup, on ? TRUE : FALSE);
    if (on) {
        g_MugStage.SetObjectVisible(kMapButtonsScene, kButtons, 10, FALSE);
        m_WCalendar.Revert();
        SetTrafficLayer(1, 1);
    } else {
        SetTrafficLayer(0, 1);
        if (RouteSelected())
            g_MugStage.SetObjectVisible(kMapButtonsScene, kButtons, 10, TRUE);
    }
}

void CMainFrame::OnMapButton(int object)
{
    const auto buttonsShown = [this] {
        m_bMapButtons = 1;
        UpdateMapMenu(3);
        PostBroadcast(BM_NOTIFY_MAP_BUTTONS, 1);
    };
    switch (object) {
    case 1: {
        m_nMapButtonsCount = kButtonSeconds;
        m_bViewPopup = m_bViewPopup ? 0 : 1;
        g_MugStage.SetObjectRangeVisible(kMapButtonsScene, kButtons, 17, 22, m_bViewPopup ? TRUE : FALSE);
        if (m_bViewPopup && !SplitScreen(m_nScreenState) && m_bQuickButtons) {
            m_bQuickButtons = 0;
            UpdateMapMenu(56);
            PostBroadcast(BM_NOTIFY_MAP_BUTTONS, 0);
        }
        ShowAngleButtons(m_bViewPopup && g_Profile.Byte(PS_SCREEN, kScreenViewMode) == 1 && GetMapLevel() >= kBirdLevel);
        if (!m_bViewPopup && g_Profile.Byte(PS_SCREEN, kScreenViewAngle) != m_nKeptBirdViewAngle) {
            DebugLog(u"{Con} 버드뷰 각도 저장\n");
            m_nKeptBirdViewAngle = g_Profile.Byte(PS_SCREEN, kScreenViewAngle);
            ApplyViewSettings(1, g_Profile.Byte(PS_SCREEN, kScreenBuildings3D), g_Profile.Byte(PS_SCREEN, kScreenViewMode));
        }
        RedrawScreen(FALSE);
        break;
    }
    case 4:
        if (m_bSimulationStart) {
            AskMsgBox(kNotInSimulation, MSGBOX_BTN_CONFIRM, 0);
            InvalidateRect(m_hWnd, nullptr, FALSE);
            break;
        }
        SetMapCovered(0, 0);
        ShowMenu(MENUID_OPTION_GPS, 0, 0);
        break;
    case 5:
    case 6:
        m_nMapButtonsCount = kButtonSeconds;
        ZoomStep(object == 5 ? 1 : -1, 0);
        ArmRouteAutoSelect();
        break;
    case 8:
        if (!SplitScreen(m_nScreenState) && m_bMapButtons) {
            m_bMapButtons = 0;
            UpdateMapMenu(2);
            PostBroadcast(BM_NOTIFY_MAP_BUTTONS, 0);
        }
        RedrawScreen(FALSE);
        break;
    case 9:
        if (m_nTrafficMode != kTrafficModeNone) {
            m_bTpegSumClosed = 1;
            CloseRtmPopup();
        }
        m_nMapButtonsCount = kButtonSeconds;
        ReturnToCarPosition();
        if (m_nScreenState != 3 && !m_bMapButtons)
            buttonsShown();
        break;
    case 10:
        m_ptSelected = PlaceRecord{};
        SetMapCovered(1, 0);
        UpdateMapMenu(10);
        if (m_bRgPane)
            HideRgPane(0);
        if (m_bTbtList)
            HideTbtList(0);
        m_bActiveCloseBusy = 1;
        CloseActiveMenu(0, 1);
        DropMapSearchResults(*this);
        RedrawScreen(FALSE);
        m_bActiveCloseBusy = 0;
        break;
    case 11:
        StopGuidance(1, 0);
        g_RP.ClearRerouteWord();
        break;
    case 12:
        m_nMapButtonsCount = kButtonSeconds;
        if (m_nFunctionButtonMode == 1)
            SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 800, 480, SWP_NOACTIVATE);
        g_bLongPress = 0;
        PostBroadcast(BM_NOTIFY_1008, 0);
        break;
    case 15:
        if (m_nScreenState != 3 && !m_bMapButtons)
            buttonsShown();
        m_nMapButtonsCount = kButtonSeconds;
        RedrawScreen(FALSE);
        break;
    case 16: {
        if (!m_bRgPaneMode)
            g_Navi.ResetPaneCursors();
        m_bHighwayByUser = 1;
        m_bRgPaneMode = 0;
        m_bHighwayPaneMode = 0;
        if (m_bRgPane)
            HideRgPane(0);
        ClosePointPopup(0);
        DropMapSearchResults(*this);
        SetCarSync(1);
        if (m_pRGPaneViewer)
            m_pRGPaneViewer->Reset();
        m_bHighwayView = 1;
        const int current = g_Navi.CurRGIndex();
        if (current >= 0 && current < kRGDataRing)
            PrepareRGPane(m_pRGPaneViewer, &g_Navi.RGData(current));
        g_MugStage.SetObjectVisible(kMapButtonsScene, kButtons, 16, FALSE);
        CloseActiveMenu(1, 1);
        break;
    }
    case 18:
    case 19:
    case 20:
    case 21:
    case 22: {
        m_bViewPopup = 0;
        g_MugStage.SetObjectRangeVisible(kMapButtonsScene, kButtons, 17, 22, FALSE);
        ShowAngleButtons(false);
        const int* choice = kViewChoice[object - 18];
        ApplyViewSettings(1, choice[0], choice[1]);
        m_nMapButtonsCount = kButtonSeconds;
        RedrawScreen(FALSE);
        break;
    }
    case 25:
        g_MugStage.SetObjectVisible(kMapButtonsScene, kButtons, 25, FALSE);
        UpdateMapMenu(38);
        break;
    case 27:
    case 28: {
        m_nMapButtonsCount = kButtonSeconds;
        BYTE& angle = g_Profile.Byte(PS_SCREEN, kScreenViewAngle);
        const int next = angle + (object == 27 ? 1 : -1);
        if (next >= 0 && next <= kMaxAngle) {
            angle = static_cast<BYTE>(next);
            if (IMapDisplay* display = g_Modules.Display())
                display->SetPoiLevel(0, next);
            g_MugStage.SetObjectEnable(kMapButtonsScene, kButtons, 27, next != kMaxAngle);
            g_MugStage.SetObjectEnable(kMapButtonsScene, kButtons, 28, next != 0);
            m_nBirdViewSaveCount = kBirdSaveSeconds;
        }
        RedrawScreen(FALSE);
        break;
    }
    case 33:
        if (!SplitScreen(m_nScreenState) && m_bQuickButtons) {
            m_bQuickButtons = 0;
            UpdateMapMenu(56);
            PostBroadcast(BM_NOTIFY_MAP_BUTTONS, 0);
        }
        m_nMapButtonsCount = kButtonSeconds;
        RedrawScreen(FALSE);
        break;
    case 34:
        if (m_bSimulationStart) {
            AskMsgBox(kNotInSimulation, MSGBOX_BTN_CONFIRM, 0);
            break;
        }
        if (m_pCurMenu)
            OnUserCommand(MakeCommand(CMD_MENU_EXIT), 0);
        ClosePointPopup(0);
        PostMessage(m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER_EX, MENUID_SEARCH_THEME), 6);
        break;
    case 35:
    case 39:
        if (m_bSimulationStart) {
            AskMsgBox(kNotInSimulation, MSGBOX_BTN_CONFIRM, 0);
            break;
        }
        if (MapButtonsTrafficOff(m_nTrafficMode) || m_nTrafficMode == 4)
            break;
        PostBroadcast(BM_NOTIFY_1012, 0);
        if (m_pCurMenu)
            OnUserCommand(MakeCommand(CMD_MENU_EXIT), 0);
        ShowMenu(MENUID_TRAFFIC_MAIN, 0, 0);
        break;
    case 36:
        OnTrafficTimeMachineButton();
        break;
    case 37:
        if (m_bSimulationStart) {
            AskMsgBox(kNotInSimulation, MSGBOX_BTN_CONFIRM, 0);
            break;
        }
        if (m_pCurMenu)
            OnUserCommand(MakeCommand(CMD_MENU_EXIT), 0);
        ShowMenu(MENUID_TPEG_OIL, 0, 0);
        break;
    case 38:
        if (m_bViewPopup) {
            m_bViewPopup = 0;
            g_MugStage.SetObjectRangeVisible(kMapButtonsScene, kButtons, 17, 22, FALSE);
            ShowAngleButtons(false);
        }
        if (m_nScreenState != 3 && !m_bQuickButtons) {
            m_bQuickButtons = 1;
            UpdateMapMenu(55);
            PostBroadcast(BM_NOTIFY_MAP_BUTTONS, 1);
        }
        m_nMapButtonsCount = kButtonSeconds;
        RedrawScreen(FALSE);
        break;
    case 41:
        if (m_nTrafficMode == 0 || m_nTrafficMode == 2 || m_nTrafficMode == 3 || m_nTrafficMode == 91)
            if (AskMsgBox(kAskCamUpdate, MSGBOX_BTN_YES, MSGBOX_BTN_NO) == MSGBOX_YES)
                StartCamDataUpdate();
        RedrawScreen(FALSE);
        break;
    case 42:
        if (MapButtonsTrafficOff(m_nTrafficMode))
            break;
        g_MugStage.SetGroupVisible(kMapButtonsScene, kMapButtonsTrafficSumGroup, TRUE);
        g_MugStage.SetObjectVisible(kMapButtonsScene, kButtons, 42, FALSE);
        m_bTpegSumClosed = 0;
        m_bNowDrawTpegSum = 1;
        InvalidateRect(m_hWnd, nullptr, TRUE);
        break;
    case 43:
        if (m_pCurMenu)
            OnUserCommand(MakeCommand(CMD_MENU_EXIT), 0);
        g_MugStage.SetObjectVisible(kMapButtonsScene, kButtons, 43, FALSE);
        if (g_MugStage.IsGroupVisible(kMapButtonsScene, 11) == 1)
            g_MugStage.SetGroupVisible(kMapButtonsScene, 11, FALSE);
        if (g_MugStage.IsGroupVisible(kMapButtonsScene, 1) == 1)
            g_MugStage.SetGroupVisible(kMapButtonsScene, 1, FALSE);
        SetCarSync(1);
        ShowTbtList();
        CloseActiveMenu(1, 1);
        ClosePointPopup(0);
        m_bTbtListPinned = 1;
        m_bTbtListAuto = 0;
        if (m_pRGDataViewer) {
            m_pRGDataViewer->SetUpdatePending(0);
            m_pRGDataViewer->UpdateTbtList();
        }
        DropMapSearchResults(*this);
        if (!IsActiveMenuOpen() && !m_bSearchOnMap)
            UpdateMapMenu(9);
        RedrawScreen(FALSE);
        break;
    default: // 0, 2, 3, 7, 13, 14, 17, 23, 24, 26, 29..32, 40: no action
        break;
    }
}

void CMainFrame::OnRouteButton(int object, int arg)
{
    if (object >= 14 && object <= 20) {
        if (object <= 19 && !RouteSelected()) {
            AskMsgBox(kNoRouteText, MSGBOX_BTN_CONFIRM, 0);
            RedrawScreen(FALSE);
            return;
        }
        if (m_bRgPane)
            HideRgPane(0);
        if (m_bTbtList)
            HideTbtList(0);
        SetMapCovered(0, 0);
        const bool resetSearch = g_Profile.Byte(PS_SCREEN, kScreenResetSearch) != 0;
        switch (object) {
        case 14:
            ShowMenu(MENUID_ROUTE_SUMMARY, 0, 0);
            return;
        case 15:
            ShowMenu(MENUID_ROUTE_EDIT, 0, 0);
            return;
        case 16:
            UpdateMapMenu(15);
            SetMapStateOverView(1, 0);
            if (resetSearch)
                ResetSearchState();
            OnRoutePanelButton(23, 0);
            RedrawScreen(FALSE);
            return;
        case 17: {
            UpdateMapMenu(19);
            SetMapStateOverView(1, 0);
            char16_t label[16] = {};
            GetScaleLabel(GetMapLevel(), label);
            g_MugStage.SetObjectText(kMapButtonsScene, kRoutePanel, 34, label);
            if (resetSearch)
                ResetSearchState();
            RedrawScreen(FALSE);
            return;
        }
        case 18:
            if (!MapButtonsTrafficOff(m_nTrafficMode) && m_bTrafficButton)
                SetTrafficLayer(0, 1);
            SimulationStart(0);
            return;
        case 19:
            if (m_bSimulationStart)
                SimulationStop(0);
            StopGuidance(1, 0);
            g_RP.ClearRerouteWord();
            RedrawScreen(FALSE);
            return;
        default:
            RedrawScreen(FALSE);
            break;
        }
    } else if (object >= 6 && object <= 12) {
        if (m_bOverView == 2) {
            m_nRouteAutoSelectCount = -1;
            m_bCustomRouteTypes = 1;
            const int type = object - 6;
            if (!m_anRouteTypeWanted[type] && m_nRouteTypeCount < 3) {
                m_anRouteTypeWanted[type] = 1;
                ++m_nRouteTypeCount;
            }
            SendMessage(m_hWnd, WM_USER_ROUTE_SEARCH, kRouteSearchAgain, arg);
        } else {
            SetMapCovered(0, 0);
            if (arg != kNoRouteType) {
                m_bCustomRouteTypes = 1;
                for (int i = 0; i < 7; ++i)
                    m_anRouteTypeWanted[i] = m_anRouteTypeShown[i];
                // The button's value is the route option (1 to 7); the tick sets count from 0.
                if (arg >= 1 && arg <= 7 && !m_anRouteTypeShown[arg - 1]) {
                    m_bRouteTypeNew = 1;
                    m_anRouteTypeWanted[arg - 1] = 1;
                } else {
                    m_bRouteTypeNew = 0;
                }
            }
            SendMessage(m_hWnd, WM_USER_ROUTE_SEARCH, GetNaviState() == -1 ? kRouteSearchNew : kRouteSearchAgain, arg);
        }
    } else if (object >= 21 && object <= 27) {
        // Outside the route choice a tick only marks the type: the next search of a route type
        // plans the marked ones beside it.
        const bool choice = m_bOverView == 2;
        ToggleRouteTypeCheck(static_cast<BYTE>(object), choice ? 1 : 0);
        if (choice)
            ArmRouteAutoSelect();
    } else if (object == 28 || object == 29) {
        OnMapButton(object == 28 ? 5 : 6);
    } else if (object == 3 || object == 5) {
        SetMapCovered(0, 0);
    }
    // The bottom bar comes back unless the route menu stays open over it (its commands, and a
    // route type's tick, which changes the menu only).
    if ((object < 14 || object > 27) && !IsActiveMenuOpen() && !m_bSearchOnMap)
        UpdateMapMenu(9);
    if (!(m_nScreenState == 1 && !m_bMenuMapView)) {
        InvalidateRect(m_hWnd, nullptr, FALSE);
        UpdateWindow(m_hWnd);
    }
}

void CMainFrame::OnBottomBarButton(int object)
{
    switch (object) {
    case 2:
        ShowMenu(MENUID_MAIN, 0, 0);
        m_dwMenuShowTick = GetTickCount();
        m_nPointPopupCount = -1;
        if (m_bPointPopup)
            ClosePointPopup(0);
        SetMapCovered(0, 0);
        if (m_bSimulationStart && AskMsgBox(kAskStopSimulation, MSGBOX_BTN_YES, MSGBOX_BTN_NO) == MSGBOX_YES)
            SimulationStop(0);
        break;
    case 3:
        if (m_bTbtList) {
            m_bTbtListAuto = 0;
            HideTbtList(0);
        }
        CloseHighwayView(*this);
        UpdateMapMenu(10);
        if (m_bPointPopup)
            ClosePointPopup(0);
        else
            ShowPointPopup(1);
        InvalidateRect(m_hWnd, nullptr, FALSE);
        UpdateWindow(m_hWnd);
        break;
    case 4:
    case 14:
        if (m_bSimulationStart)
            break;
        CloseGuidePanes();
        CloseHighwayView(*this);
        if (m_bTbtList)
            HideTbtList(0);
        if (g_Profile.Byte(PS_SCREEN, kScreenResetSearch))
            ResetSearchState();
        if (m_nTrafficMode != kTrafficModeNone) {
            if (m_bTrafficButton)
                SetTrafficTimeMachine(0);
            CloseRtmPopup();
        }
        RedrawScreen(FALSE);
        break;
    default:
        break;
    }
}

LRESULT CMainFrame::OnMugRepeat(WPARAM wParam, LPARAM)
{
    const int object = static_cast<int>(wParam & 0xFFFF);
    const int group = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (group == kHeldIgnored)
        return 0;
    int direction = 0; // +1 closer, -1 wider
    if ((group == kButtons && (object == 5 || object == 6)) || (group == kRouteMenu && (object == 28 || object == 29)))
        direction = object == 5 || object == 28 ? 1 : -1;
    else if (group == kRoutePanel && (object == 26 || object == 32))
        direction = 1;
    else if (group == kRoutePanel && (object == 27 || object == 33))
        direction = -1;
    if (direction == 0)
        return 0;
    const int level = HeldLevel(*this, group);
    if ((direction > 0 && level >= kMaxLevel) || (direction < 0 && level <= kMinLevel))
        return 0;
    m_bButtonRepeat = 1;
    MSG pending;
    while (PeekMessage(&pending, m_hWnd, WM_USER_MAP_REFRESH, WM_USER_MAP_REFRESH, PM_REMOVE)) {
    }
    if (m_bRgPane) {
        HideRgPane(0);
        CloseHighwayView(*this);
    }
    if (m_bTbtList)
        HideTbtList(0);
    if (group == kButtons)
        OnMapButton(object);
    else if (group == kRouteMenu)
        OnMapButton(object == 28 ? 5 : 6);
    else
        OnRoutePanelButton(object, 0);
    return 0;
}
