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

void CMainFrame::DrawMenuMapPin()
{
}

void CMainFrame::DrawSelectedPointMark()
{
}

void CMainFrame::DrawSearchResultMarkers()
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

void CMainFrame::ResetSearchState()
{
}

void CMainFrame::ClearSearchMarkers()
{
}

void CMainFrame::ClearSearchResultList()
{
}

void CMainFrame::UpdateSearchCountText()
{
}

void CMainFrame::SetPoiDisplayMode(int, int)
{
}

void CMainFrame::ComposeSearchPointName()
{
}

void CMainFrame::LookupPlaceInfo(int)
{
}

void CMainFrame::ShowCarPlaceInfo()
{
}

void CMainFrame::FindNearestFacilities()
{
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

// The user-point names to the program that asked for them: u32 32 (units per name), u32 n, then
// n names of 32 UTF-16 units, zero-padded (copy-data code 2026).
void CMainFrame::SendMyPointNames(HWND receiver)
{
    m_hTextTableWnd = receiver;
    std::vector<char16_t> names(m_lstUserPoint.size() * kNameUnits, u'\0');
    std::size_t row = 0;
    for (const UserPointItem* item : m_lstUserPoint) {
        std::memcpy(&names[row * kNameUnits], item->name, sizeof item->name);
        names[row * kNameUnits + kNameUnits - 1] = 0;
        ++row;
    }
    SendTextTable(WM_USER_MYPOINT_NAMES, kNameUnits, static_cast<DWORD>(row), names.empty() ? nullptr : names.data());
}

void CMainFrame::RegisterUserCamera(int)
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

