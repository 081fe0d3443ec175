// Route, destination and program commands: a chosen place becomes the goal and the route search
// starts, routes are cleared or opened from a file, the program ends or restarts.
// Each handler runs behind the dispatcher's entry rules (CommandTable.cpp).
//
// Decisions:
// - A route file name comes from another window (lParam): it is refused, with a log line, when it
//   holds a path separator or "..", and the built path is bounded to MAX_PATH units, so a name can
//   never leave the user's route folder nor overrun the path.
// - The direct-search request is the frame's own member (the copy-data protocol fills it), so
//   "freeing" it after a search only forgets it.
#include "app/CMainFrame.h"
#include "app/CopyDataRecords.h"
#include "app/FrameRouteHost.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/KstTime.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/CRouteSearch.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

namespace {

// The area a direct search may target, in 1/360000 degree (both ends included).
constexpr std::int32_t kDirectLonMin = 44640000, kDirectLonMax = 47520000;
constexpr std::int32_t kDirectLatMin = 11880000, kDirectLatMax = 15720000;
constexpr WPARAM kRequestNewGoal = 102;
constexpr const char16_t* kRouteCommandsScene = u"MapMenu";

void ShowTimedNotice(HWND owner, const char16_t* text, const char16_t* title, DWORD ms)
{
    MsgBoxDoModal(g_pMsgBox, text, title, 3, 0, ms);
    InvalidateRect(owner, nullptr, FALSE);
}

} // namespace

bool CMainFrame::IsDirectSearchAreaPos(const POINT& p)
{
    return p.x >= kDirectLonMin && p.x <= kDirectLonMax && p.y >= kDirectLatMin && p.y <= kDirectLatMax;
}

bool CMainFrame::IsSafeRouteFileName(const char16_t* name)
{
    if (!name || !*name)
        return false;
    for (const char16_t* c = name; *c; ++c)
        if (*c == u'\\' || *c == u'/' || *c == u':')
            return false;
    // Only a separator or the names "." and ".." lead out of the Route folder: "A..B.rp" is a file.
    return u16cmp(name, u".") != 0 && u16cmp(name, u"..") != 0;
}

void CMainFrame::OnCmdRouteClear(WORD, LPARAM)
{
    if (GetNaviState() == 2)
        return;
    // The guidance step posts this for every step at the goal: two fixes there before the first
    // post is handled post it twice. The route ended with the first; the second has nothing to end
    // (and would open the arrival panel and play its partner notice again).
    if (GetRouteCount() == 0) {
        DebugLog(u"CMD_ROUTE_CLEAR : no route to end\n");
        return;
    }
    StopGuidance(1, 1);
    g_RP.m_bTrafficRoute = 0;
    ExitOverview();
    SaveLastPosition();
}

void CMainFrame::OnCmdOpenRouteFile(WORD, LPARAM lParam)
{
    const auto* name = reinterpret_cast<const char16_t*>(lParam);
    if (name) {
        if (!IsSafeRouteFileName(name)) {
            DebugLog(u"CMD_OPEN_ROUTE_FILE : refused name\n");
        } else {
            char16_t path[MAX_PATH];
            const int n = u16snprintf(path, MAX_PATH, u"%s\\Route\\%s", g_Profile.UserDataFolder(), name);
            if (n < 0 || n >= MAX_PATH) {
                DebugLog(u"CMD_OPEN_ROUTE_FILE : path too long\n");
            } else if (!g_RP.CheckRouteFile(path)) {
                // The route being guided stays: only a file that reads is put in its place.
                DebugLog(u"CMD_OPEN_ROUTE_FILE : damaged %s\n", path);
                ShowRouteFileFailure();
                RedrawScreen(FALSE);
            } else {
                if (m_bSimulationStart)
                    SimulationStop(0);
                SendCommand(CMD_SHOW_WAIT_POPUP, 1);
                g_RP.ClearRoutes(1);
                g_RP.ClearAll(0);
                HideRgPane(0);
                if (m_bTbtList)
                    HideTbtList(0);
                DebugLog(u"CMD_OPEN_ROUTE_FILE : %s\n", path);
                g_RP.LoadRouteFileAsync(path);
                SetCarSync(0);
                if (m_bRgPane)
                    HideRgPane(0);
                ClearGuideViewers();
            }
        }
    }
    if (m_bBusy)
        EndBusy();
}

// The storage card holding the program was pulled out: the program restarts (and so waits for it).
void CMainFrame::OnCmdDeviceRemoval(WORD, LPARAM)
{
    char16_t path[MAX_PATH];
    u16cpy(path, MAX_PATH, g_Profile.ProgramFolder());
    char16_t* folder = const_cast<char16_t*>(u16str(path, u"\\Quorvanel_PeLu"));
    if (!folder) {
        DebugLog(u"[CMD_DEVICEREMOVAL]__Not Find Device Folder!!!\n");
        return;
    }
    *folder = 0;
    DebugLog(u"[CMD_DEVICEREMOVAL]__Device Path [%s]\n", path);
    if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
        DestroyFrame(200);
}

void CMainFrame::OnCmdEasyRoute(WORD, LPARAM lParam)
{
    StartRouteSearch(static_cast<DWORD>(lParam));
}

void CMainFrame::OnCmdGotoHomeFavorite(WORD, LPARAM lParam)
{
    if (lParam >= 0 && lParam <= 2)
        RouteToRegisteredPlace(static_cast<int>(lParam), 0);
}

void CMainFrame::OnCmdSetDestination(WORD, LPARAM lParam)
{
    if (!m_pCurMenu || !lParam)
        return;
    g_bLongPress = 0;
    m_ptSelected = *reinterpret_cast<const PlaceRecord*>(lParam);
    // The place goes to the recent list, unless it was chosen from that list.
    if (m_pCurMenu->GetMenuId() != MENUID_SEARCH_RECENT)
        if (ISearch* search = g_Modules.Search(); search && g_Modules.m_hRecentDb) {
            SYSTEMTIME clock{};
            g_Gps.GetLocalTime(&clock);
            search->RecentAdd(g_Modules.m_hRecentDb, m_ptSelected.szTel, m_ptSelected.lon, m_ptSelected.lat,
                              m_ptSelected.dwCategory, m_ptSelected.dwAddrCode, m_ptSelected.byRecentEntryKind,
                              m_ptSelected.szName, static_cast<DWORD>(SystemTimeToSeconds(clock)),
                              m_ptSelected.dwFlags);
        }
    ComposeSearchPointName();
    g_RP.SetGoalFromPlace(&m_ptSelected, 1, 0);
    DebugLog(u"CMD_SET_DESTINATION : goal set\n");
    RequestRouteSearch(kRequestNewGoal, false);
    // The search may have asked about the waypoints: the box's loop dispatches what was queued
    // meanwhile, which may have left the menus. Only a menu still current is closed here.
    m_bMenuMapView = 0;
    if (!m_pCurMenu) {
        DebugLog(u"CMD_SET_DESTINATION : the menu was left while the route search asked\n");
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    }
    m_pCurMenu->HidePreview();
    SendCommand(CMD_MENU_EXIT, 0);
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CMainFrame::OnCmdDirectRouteSearch(WORD, LPARAM lParam)
{
    const auto* request = reinterpret_cast<const DirectSearchRequest*>(lParam);
    if (!request)
        return;
    if (request->code == WM_USER_DIRECT_SEARCH_CURSOR) {
        if (!m_bCarSync) {
            CloseActiveMenu(1, 1);
            OnPointPopupCommand(1);
        } else {
            if (m_pCurMenu)
                SendCommand(CMD_MENU_EXIT, 0);
            ShowTimedNotice(m_hWnd, u"목적지가 현위치인 경우 바로탐색을 할 수 없습니다.", u"바로탐색", 3000);
        }
        return;
    }
    if (request->code != WM_USER_DIRECT_SEARCH_POS || !request->position)
        return;
    const POINT pos = *request->position;
    if (!IsDirectSearchAreaPos(pos)) {
        DebugLog(u"CMD_DIRECT_ROUTE_SEARCH : (%d, %d) refused\n", static_cast<int>(pos.x), static_cast<int>(pos.y));
        ShowTimedNotice(m_hWnd, u"해당 경위도 좌표는 탐색을 할 수 없습니다.", u"알림", 3000);
        return;
    }
    const LonLat goal{pos.x, pos.y};
    g_RP.SetGoalPos(&goal, 1, 0);
    DebugLog(u"CMD_DIRECT_ROUTE_SEARCH : goal (%d, %d)\n", static_cast<int>(pos.x), static_cast<int>(pos.y));
    if (!m_bDisclaimer) {
        if (m_pCurMenu && m_nScreenState == 1)
            PostCommand(CMD_MENU_EXIT, 0);
        RequestRouteSearch(kRequestNewGoal, true);
    } else {
        m_bPendingDirectSearch = 1;
    }
    m_DirectSearch = DirectSearchRequest{};
}

// lParam 0 asks first; 101 ends once a running route search is over; every other value is the
// shutdown code (301 exit, 200 restart).
void CMainFrame::OnCmdExitProgram(WORD, LPARAM lParam)
{
    if (lParam == 0) {
        if (m_nScreenState == 0 && g_MugStage.IsGroupVisible(kRouteCommandsScene, 20)) {
            g_MugStage.SetGroupExclusive(kRouteCommandsScene, 20, FALSE);
            g_MugStage.SetGroupVisible(kRouteCommandsScene, 20, FALSE);
        }
        if (m_nScreenState == 3 || m_nScreenState == 4)
            PostCommand(CMD_PIP_MODE, 2);
        if (MsgBoxDoModal(g_pMsgBox, u"프로그램을 종료하시겠습니까?", u"Quorvanel PeLu", MSGBOX_BTN_YES, MSGBOX_BTN_NO) == MSGBOX_YES)
            DestroyFrame(0);
        else
            InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    }
    if (lParam == 101) {
        if (g_RP.m_bBusy) {
            // The search's result ends the program (OnRouteSearchResult).
            m_bExitAfterSearch = 1;
            g_RP.SetExiting(1);
            DebugLog(u"CMD_EXIT_PROGRAM : the program ends once the route search is over\n");
            return;
        }
        DestroyFrame(0);
        return;
    }
    DestroyFrame(static_cast<int>(lParam));
}
