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

void CMainFrame::ClosePointPopup(int)
{
}

void CMainFrame::ShowPointPopup(int)
{
}

void CMainFrame::OnPointPopupCommand(int)
{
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

// The end of guidance as route control needs it: simulated driving stops, the routes and the route
// points go (the goal stays and the learning step runs when the goal was reached), and the others
// hear that guidance stopped. The arrival panel and the panes are not drawn yet.
void CMainFrame::StopGuidance(int, int endOfRoute)
{
    if (m_bSimulationStart)
        SimulationStop(0);
    g_RP.ClearRoutes(1);
    g_RP.ClearAll(endOfRoute ? 1 : 0);
    m_nTrafficResearchCount = -1;
    m_bRgPaneMode = 0;
    m_bHighwayPaneMode = 0;
    PostBroadcast(BM_NOTIFY_1019, 0);
    m_bDriveInfoPanel = 0;
    if (IRouteGuide* rg = g_Modules.RouteGuide())
        rg->SetViewMode(1);
}

void CMainFrame::CloseGuidePanes()
{
}

void CMainFrame::UpdateGuidePaneLayout(int, int)
{
}

void CMainFrame::ApplyGuidePanelLayout()
{
}

void CMainFrame::RedrawJunctionView()
{
}

void CMainFrame::ClearTurnPanel()
{
}

void CMainFrame::ClearLaneInfo()
{
}

int CMainFrame::LoadMyPoint()
{
    return 0;
}

void CMainFrame::ClearMyPoint()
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

void CMainFrame::SaveLastPosition()
{
}

void CMainFrame::OnMapButton(int object, int, int)
{
    if (object == 36)
        OnTrafficTimeMachineButton();
}

void CMainFrame::OnRouteButton(int)
{
}

void CMainFrame::FreeRouteLinkList()
{
    std::free(m_pRouteLinks);
    m_pRouteLinks = nullptr;
}

void CMainFrame::ResetRouteLinkList()
{
    FreeRouteLinkList();
    m_nRouteLinkCount = 0;
}

void CMainFrame::FreeRouteIdList()
{
    std::free(m_pRouteIds);
    m_pRouteIds = nullptr;
}

void CMainFrame::FreeRouteLinkList2()
{
    std::free(m_pRouteLinks2);
    m_pRouteLinks2 = nullptr;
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

