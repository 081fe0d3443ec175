// The map screen's operations on the main window that the lower subsystems call: returning to the
// map, the preparation for another program's command, the list-preview flag and the clearing of the
// turn panel and the lane strip.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "app/IMenuScreen.h"
#include "app/MenuTable.h"
#include "mapscreen/ActiveMenu.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CRouteSearch.h"

#include <cstdlib>
#include <cstring>
#include <vector>

// Back to the map from whatever covers it: simulated driving and the whole-route view end, the menus
// close without a redraw of their own, and the point popup closes.
void CMainFrame::ReturnToMap()
{
    StopSimulation();
    ExitOverview();
    SendCommand(CMD_MENU_EXIT, MAPACT_NO_REDRAW);
    if (m_bPointPopup)
        ClosePointPopup(0);
}

// Another program's command may run: no message box or wait popup, and no route search started
// from the whole-route view pending. Simulated driving ends first.
int CMainFrame::PrepareExternalCommand()
{
    if (IsMsgBoxVisible() || IsWaitPopupVisible() || m_bOverViewSearch)
        return 0;
    StopSimulation();
    return 1;
}

// The list-preview flag; clearing it also resets the list state of the around, theme and unified
// searches when one of them is current.
void CMainFrame::SetMenuPreviewFlag(int on)
{
    m_bListPreview = on ? 1 : 0;
    if (on || !m_pCurMenu)
        return;
    switch (m_pCurMenu->GetMenuId()) {
    case MENUID_SEARCH_AROUND:
    case MENUID_SEARCH_THEME:
    case MENUID_SEARCH_UNITY: m_pCurMenu->ClearListPreview(); break;
    default: break;
    }
}

// Every text of the turn panel (MapMenu group 11) is emptied.
void CMainFrame::ClearTurnPanel()
{
    const int count = g_MugStage.GetObjectCount(kMapMenu, 11);
    for (int object = 0; object < count; ++object)
        g_MugStage.SetObjectText(kMapMenu, 11, object, u"");
}

// The lane strip goes: both lane flags, the lane mark on the map and MapMenu 4:24.
void CMainFrame::ClearLaneInfo()
{
    m_bLanePresent = 0;
    m_bLaneDrawn = 0;
    if (IMapDisplay* display = g_Modules.Display())
        display->ClearMark(0, 2, 0, 0);
    g_MugStage.SetObjectVisible(kMapMenu, 4, 24, FALSE);
}

int CMainFrame::IsActiveMenuOpen()
{
    return m_pActiveMenu && m_pActiveMenu->m_bActiveMenuOpen ? 1 : 0;
}

int CMainFrame::GetRouteRequestKind()
{
    switch (m_nRouteReqWord & 0xFFFF) {
    case 6: return 1;
    case 8: return 2;
    default: return 0;
    }
}

