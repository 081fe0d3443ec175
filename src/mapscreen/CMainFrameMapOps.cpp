// The map screen's operations on the main window. What the lower subsystems call of the map
// screen is here with the least behaviour they rely on now: each keeps the frame's state
// consistent and draws nothing.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "mapscreen/ActiveMenu.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CRouteSearch.h"

#include <cstdlib>
#include <cstring>
#include <vector>

void CMainFrame::ReturnToMap()
{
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

void CMainFrame::SetMenuPreviewFlag(int)
{
}

void CMainFrame::ClearTurnPanel()
{
}

void CMainFrame::ClearLaneInfo()
{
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

