// The menu table and the menu stack: CreateMenus, ShowMenu and the menu commands (101..105, 146,
// 194, 195). Menu screens never call each other; they send these commands, and the frame leaves,
// enters and re-activates them in a fixed order.
//
// The stack holds menu ids; entry 0 is the root and m_nMenuDepth the index of the top. Requests
// for an id without a screen, and pushes beyond the 60th entry, are refused with a log line
// before anything changes, so no command ever calls into a missing screen.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/FrameRouteView.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Clock.h"

#include <iterator>

namespace {

constexpr const char16_t* kMenusScene = u"MapMenu";
constexpr int kNorthUp = 2;
// Screen-section bytes read here, by file offset.
constexpr DWORD kScreenViewModeFileOffset = 80;   // "화면시점": 2 is north-up
constexpr DWORD kScreenResetSearchFileOffset = 104; // reset the map's search state on a root entry

} // namespace

IMenuScreen* CMainFrame::GetMenu(int menuId) const
{
    return menuId >= 0 && menuId < MENU_TABLE_SIZE ? m_pMenuTable[menuId] : nullptr;
}

int CMainFrame::CreateMenus(MenuScreenFactory factory)
{
    int made = 0;
    for (int i = 0; i < kMenuTableRowCount; ++i) {
        const int id = kMenuTableRows[i].id;
        if (!factory || !MenuExistsInTrafficMode(id, m_nTrafficMode) || m_pMenuTable[id])
            continue;
        if ((m_pMenuTable[id] = factory(id)) != nullptr)
            ++made;
    }
    for (int id = 0; id < MENU_TABLE_SIZE; ++id)
        if (m_pMenuTable[id])
            m_pMenuTable[id]->SetOwner(m_hWnd);
    return made;
}

bool CMainFrame::RefuseMenu(const char16_t* command, int menuId, bool push)
{
    if (!GetMenu(menuId)) {
        DebugLog(u"%s: no menu screen %d\n", command, menuId);
        return true;
    }
    if (push && m_nMenuDepth + 1 >= MENU_TABLE_SIZE) {
        DebugLog(u"%s: menu stack full (%d)\n", command, m_nMenuDepth);
        return true;
    }
    return false;
}

// The map display's parcels and the map data's caches are dropped while a menu is shown.
void CMainFrame::ClearDisplayCaches(const char16_t* parcelLog, const char16_t* cacheLog)
{
    DebugLog(parcelLog);
    if (IMapDisplay* display = g_Modules.Display())
        display->ClearDispParcel(0);
    DebugLog(cacheLog);
    if (IMapData* data = g_Modules.MapData())
        data->ClearCacheAll(1);
}

void CMainFrame::DestroyInstant()
{
    if (IMapDisplay* display = g_Modules.Display())
        display->DestroyInstant();
    DebugLog(u"{Disp} After DestroyInstant\n");
}

namespace {

void LogMenuCall(const char16_t* call, IMenuScreen* menu)
{
    const int id = menu->GetMenuId();
    const MenuTableRow* row = FindMenuTableRow(id);
    const char* name = row ? row->name : "-";
    char16_t text[48] = {};
    for (std::size_t i = 0; name[i] && i + 1 < std::size(text); ++i)
        text[i] = static_cast<char16_t>(name[i]);
    DebugLog(u"{Menu} %s %d %s\n", call, id, text);
}

} // namespace

void CMainFrame::EnterCurrentMenu(LPARAM param)
{
    LogMenuCall(u"enter", m_pCurMenu);
    m_pCurMenu->Enter(param);
}

void CMainFrame::ReturnToCurrentMenu(LPARAM result)
{
    LogMenuCall(u"return", m_pCurMenu);
    m_pCurMenu->OnReturn(result);
}

void CMainFrame::LeaveCurrentMenu()
{
    LogMenuCall(u"leave", m_pCurMenu);
    m_pCurMenu->Leave();
}

void CMainFrame::ShowMenu(int menuId, LPARAM param, int push)
{
    if (RefuseMenu(u"ShowMenu", menuId, push != 0))
        return;
    m_dwMenuTick = GetTickCount();
    if (m_bMapCovered)
        SetMapCovered(0, 0);
    if (m_bPointPopup)
        ClosePointPopup(0);
    if (m_bMapBrowse) {
        m_bMapBrowse = 0;
        ResetSearchState();
        UpdateMapMenu(54);
        m_nMapBrowseSub = -1;
    }
    ClearDisplayCaches(u"@@ ClearDispParcel MainFrame::Show\n", u"@@ ClearCacheAll::ShowMenu\n");
    g_MugStage.ClearAllCache();
    if (m_nScreenState != 1)
        DestroyInstant();
    g_MugStage.SetMainSceneVisible(0);
    if (push)
        m_nMenuStack[++m_nMenuDepth] = menuId;
    else
        m_nMenuStack[m_nMenuDepth = 0] = menuId;
    m_pCurMenu = m_pMenuTable[m_nMenuStack[m_nMenuDepth]];
    m_nScreenState = 1;
    if (m_nMenuDepth == 0) {
        if (param != 5) {
            if (IsActiveMenuOpen())
                CloseActiveMenu(1, 1);
            else
                ResetSearchState();
        }
        if (m_nTrafficMode != kTrafficModeNone && m_bFuelMarkerShown) {
            ClearSearchResultList();
            ResetSearchState();
        }
        PostBroadcast(BM_NOTIFY_MENU_SHOW, 0);
    }
    EnterCurrentMenu(param);
}

void CMainFrame::OnCmdMenuEnter(WORD arg, LPARAM lParam)
{
    const int id = arg;
    const bool replaceRoot = lParam == MENU_PARAM_NEW_ROOT && m_nMenuStack[0] != MENUID_MAIN;
    if (RefuseMenu(u"CMD_MENU_ENTER", id, !replaceRoot))
        return;
    m_dwMenuTick = GetTickCount();
    if (m_bMapCovered)
        SetMapCovered(0, 0);
    ClearDisplayCaches(u"@@ ClearDispParcel CMD_MENU_ENTER\n", u"@@ ClearCacheAll::Menu Enter\n");
    if (m_nScreenState == 3 || m_nScreenState == 4)
        SendCommand(CMD_PIP_MODE, 2); // back to the full map first
    if (m_nScreenState != 1) {
        DestroyInstant();
        PostBroadcast(BM_NOTIFY_MENU_SHOW, 0);
    }
    // The bottom entry keeps the last root even after the menus closed: with root 0 a new-root
    // entry pushes.
    if (replaceRoot) {
        g_MugStage.SetMainSceneVisible(0);
        m_nMenuStack[m_nMenuDepth = 0] = id;
    } else {
        m_nMenuStack[++m_nMenuDepth] = id;
    }
    m_pCurMenu = m_pMenuTable[m_nMenuStack[m_nMenuDepth]];
    if (m_nMenuDepth == 0 && g_Profile.FileByte(kScreenResetSearchFileOffset) != 0)
        ResetSearchState();
    EnterCurrentMenu(lParam); // the menu sets the screen state (1 or 5)
}

void CMainFrame::OnCmdMenuEnterEx(WORD arg, LPARAM lParam)
{
    const int id = arg;
    if (RefuseMenu(u"CMD_MENU_ENTER_EX", id, false))
        return;
    m_dwMenuTick = GetTickCount();
    if (m_bMapCovered)
        SetMapCovered(0, 0);
    ClearDisplayCaches(u"@@ ClearDispParcel CMD_MENU_ENTER_EX\n", u"@@ ClearCacheAll::Menu Enter Ex\n");
    if (m_nScreenState == 3 || m_nScreenState == 4)
        SendCommand(CMD_PIP_MODE, 2);
    if (m_nScreenState != 1) {
        DestroyInstant();
        PostBroadcast(BM_NOTIFY_MENU_SHOW, 0);
    }
    g_MugStage.SetMainSceneVisible(0);
    m_nMenuStack[m_nMenuDepth] = id; // in place of the top: no push
    m_pCurMenu = m_pMenuTable[id];
    // 290..294 choose a page of a multi-page menu from the shortcut bar.
    EnterCurrentMenu(lParam >= 290 && lParam <= 294 ? lParam % 10 : lParam);
}

bool CMainFrame::LeaveTopMenu()
{
    if (m_nMenuDepth <= 0)
        return false;
    IMenuScreen* top = m_pMenuTable[m_nMenuStack[m_nMenuDepth]];
    // A menu below made current by CMD_MENU_GOTO_LEVEL stays current; only the top leaves.
    const bool topIsCurrent = m_pCurMenu == top;
    if (m_pCurMenu && top) {
        LogMenuCall(u"leave", top);
        top->Leave();
    }
    --m_nMenuDepth;
    if (topIsCurrent)
        m_pCurMenu = m_pMenuTable[m_nMenuStack[m_nMenuDepth]];
    return true;
}

void CMainFrame::OnCmdMenuCloseAll(WORD, LPARAM)
{
    while (m_nMenuDepth > 0) {
        if (m_pCurMenu)
            LeaveCurrentMenu();
        --m_nMenuDepth;
        m_pCurMenu = m_pMenuTable[m_nMenuStack[m_nMenuDepth]];
    }
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CMainFrame::OnCmdMenuBack(WORD arg, LPARAM lParam)
{
    const int mode = arg;
    g_MugStage.SetMainSceneVisible(0);
    if (m_nMenuDepth > 0) {
        if (mode != 1) {
            if (m_pCurMenu)
                LeaveCurrentMenu();
            --m_nMenuDepth;
            m_pCurMenu = m_pMenuTable[m_nMenuStack[m_nMenuDepth]];
        }
        if (mode == 2) {
            // The map is shown while the lower menus stay stacked.
            g_MugStage.ShowScene(kMenusScene);
            m_nScreenState = 0;
            InvalidateRect(m_hWnd, nullptr, FALSE);
            return;
        }
        if (m_pCurMenu)
            ReturnToCurrentMenu(lParam);
        return;
    }
    if ((m_nScreenState == 1 || m_nScreenState == 5) && mode == 1) {
        if (m_pCurMenu)
            ReturnToCurrentMenu(lParam);
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    }
    // Back at the root: close the menu screen.
    g_MugStage.ShowScene(kMenusScene);
    PostBroadcast(BM_NOTIFY_MENU_HIDE, 0);
    OnCmdMenuCloseAll(0, 0);
    if (!m_pCurMenu)
        return;
    if (g_Profile.FileByte(kScreenViewModeFileOffset) != kNorthUp) {
        SetMapViewMode(GetViewModeForLevel(-1), 0, 1);
        UpdateZoomControls();
    }
    m_bPaintPending = 1;
    LeaveCurrentMenu();
    m_pCurMenu = nullptr;
    m_nScreenState = 0;
    if (lParam == 2) {
        if (!m_bMapBrowse) {
            if (m_bRgPane)
                HideRgPane(0);
            m_bMapBrowse = 1;
            m_nMapBrowseSub = 0;
            UpdateMapMenu(10);
            UpdateMapMenu(53);
        }
    } else if (lParam != 6) {
        if (!IsActiveMenuOpen() && !m_bMapBrowse)
            UpdateMapMenu(9);
    }
    if (m_nTrafficMode != kTrafficModeNone && IsRtmSelected())
        CloseRtmPopup();
    ClosePointPopup(1);
    SetMapCovered(0, 0);
    if (m_bSimulationStart)
        UpdateMapMenu(8);
    RestoreGuidePanels();
    PrepareJunctionPane();
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CMainFrame::OnCmdMenuExit(WORD, LPARAM lParam)
{
    m_dwMenuTick = GetTickCount();
    g_MugStage.ReleaseCapture();
    SetMapViewMode(GetViewModeForLevel(-1), 0, 1);
    UpdateZoomControls();
    m_bSuppress3DBuilding = 0;
    m_bPointShown = 0;
    g_MugStage.ClearAllCache();
    // The glyph images of the screens left behind go with their pictures.
    if (IGraphics* graphics = g_Modules.Graphics())
        graphics->DropUnusedFonts();
    g_MugStage.ShowScene(kMenusScene);
    PostBroadcast(BM_NOTIFY_MENU_HIDE, 0);
    // The map action runs after this command.
    PostMessage(m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_MAP_ACTION), lParam);
    OnCmdMenuCloseAll(0, 0);
    if (!m_pCurMenu)
        return;
    m_bPaintPending = 1;
    LeaveCurrentMenu();
    m_pCurMenu = nullptr;
    m_nScreenState = 0;
    if (!m_bKeepMapOnce)
        SetCarSync(1);
    m_bKeepMapOnce = 0;
    const bool mapButtons = !IsActiveMenuOpen() && !m_bMapBrowse;
    if (mapButtons)
        UpdateMapMenu(9);
    if (m_bPointPopup)
        ClosePointPopup(1);
    if (m_bSimulationStart)
        UpdateMapMenu(8);
    if (m_nTrafficMode != kTrafficModeNone && IsRtmSelected())
        CloseRtmPopup();
    if (!IsActiveMenuOpen() && !m_bMapBrowse)
        UpdateMapMenu(9);
    RestoreGuidePanels();
    if (m_bBirdViewAdjust)
        OnMapButton(1);
    if (lParam != MAPACT_NO_REDRAW)
        RedrawScreen(FALSE);
}

void CMainFrame::OnCmdMenuGotoLevel(WORD arg, LPARAM lParam)
{
    const int level = arg;
    if (m_nMenuDepth <= 0 || level > m_nMenuDepth)
        return;
    IMenuScreen* menu = m_pMenuTable[m_nMenuStack[level]];
    if (!menu)
        return;
    m_nMenuJumpLevel = level;
    m_pCurMenu = menu; // the stack is not popped
    ReturnToCurrentMenu(lParam);
}

void CMainFrame::OnCmdMenuReturnToLevel(WORD arg, LPARAM lParam)
{
    g_MugStage.SetMainSceneVisible(0);
    if (m_nMenuDepth <= 0)
        return;
    if (arg != 1) {
        if (m_pCurMenu)
            LeaveCurrentMenu();
        --m_nMenuDepth;
        // A jump level above what is left of the stack names no screen: the top is taken instead.
        const int level = m_nMenuJumpLevel <= m_nMenuDepth ? m_nMenuJumpLevel : m_nMenuDepth;
        m_pCurMenu = m_pMenuTable[m_nMenuStack[level]];
    }
    if (m_pCurMenu)
        ReturnToCurrentMenu(lParam);
}

void CMainFrame::OnCmdShowWaitPopup(WORD, LPARAM lParam)
{
    const int kind = static_cast<int>(lParam);
    if ((m_nScreenState == 3 || m_nScreenState == 4) && kind != 0)
        return;
    // The traffic-time line is added while route control plans for a time the user chose.
    ShowWaitPopup(kind, RouteView().userTrafficTime ? 1 : 0);
}
