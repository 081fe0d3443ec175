// Operations the map-menu steps call whose own screens (route panels, quick panel, fuel prices,
// information-panel layout) fill them in: until then each does nothing.
#include "app/CMainFrame.h"

void CMainFrame::SetInfoPanelLayout(int, int)
{
}

void CMainFrame::OnQuickPanelButton(int)
{
}

void CMainFrame::SelectOilMarker(int)
{
}
