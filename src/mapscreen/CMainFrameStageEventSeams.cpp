// What the press, the release and the click routing call of screens that come with their own
// work: each keeps the frame consistent and does the least those screens' callers rely on.
#include "app/CMainFrame.h"
#include "mug/MugStage.h"

void CMainFrame::OnHighwayPaneButton(int) {}
void CMainFrame::OnRgPaneButton(int) {}
void CMainFrame::OnBottomBarButton(int) {}
void CMainFrame::OnMiniMapButton(int) {}
void CMainFrame::OnMapPreviewCommand(int, int, int) {}
void CMainFrame::GetSelectedResultOilPrice() {}
void CMainFrame::GetOilPricesOnRoute() {}
void CMainFrame::SelectSearchCategory(int) {}
void CMainFrame::ZoomRectAnimation(const RECT&, const RECT&, DWORD) {}

// No re-route from the car's position is sent yet.

// The menus do not show the map yet: no menu map area.
int CMainFrame::IsMenuMapHit(int, int)
{
    return 0;
}

// Over a full-screen menu the stage's objects take the press.
int CMainFrame::StagePressInMenu(int x, int y)
{
    return m_nScreenState == 1 && g_MugStage.OnLButtonDown(x, y) != -1 ? 1 : 0;
}

// In the split layouts every release goes back to the full map; over a menu the stage takes it.
int CMainFrame::StageReleaseInMenu(int x, int y)
{
    if (m_nScreenState == 3 || m_nScreenState == 4) {
        PostCommand(CMD_PIP_MODE, 2);
        return 1;
    }
    return m_nScreenState == 1 && g_MugStage.OnLButtonUp(x, y) != -1 ? 1 : 0;
}

int CMainFrame::HitRtmIcon(int, int)
{
    return 0;
}

int CMainFrame::HitSearchMarker(int, int)
{
    return 0;
}

int CMainFrame::OnPoliceMarkerTap(int, int)
{
    return 0;
}
