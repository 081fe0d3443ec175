// What the copy-data protocol asks of route control, simulated driving and the point-registration
// menu, with the least behaviour until those subsystems are wired to the frame: no route is held,
// so the queries answer "none" and the route commands change nothing yet.
#include "app/CMainFrame.h"

#include <cstring>

int CMainFrame::GetRoutePointText(int, char16_t* text)
{
    std::memset(text, 0, kNameReplySize);
    return 0;
}

int CMainFrame::GetRouteCount()
{
    return 0;
}

int CMainFrame::HasRouteType()
{
    return 0;
}

int CMainFrame::GetRouteDistTime(DWORD* metres, DWORD* time)
{
    *metres = 0;
    *time = 0;
    return 0;
}

void CMainFrame::ClearTrafficRoute()
{
}

void CMainFrame::AddWaypointAt(const POINT&)
{
}

void CMainFrame::SetRoutePointFromPlace(int, const PlaceRecord&)
{
}

void CMainFrame::SetRoutePointAt(int, const POINT&)
{
}

void CMainFrame::StopSimulation()
{
}
