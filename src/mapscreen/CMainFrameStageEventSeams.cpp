// What the press, the release and the click routing call of screens that come with their own
// work: each keeps the frame consistent and does the least those screens' callers rely on.
#include "app/CMainFrame.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"

#include <algorithm>
#include <cstring>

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

// Guidance runs on the route: a valid snapshot on a route link, the map on the car, the guidance
// not in its re-route state (11) and a route selected.
int CMainFrame::IsGuidanceOnRoute()
{
    BYTE block[CRGData::kBlockSize];
    const int index = g_Navi.CurRGIndex();
    if (index < 0 || index >= kRGDataRing || g_Navi.RGData(index).CopyOut(block) != 1)
        return 0;
    std::int32_t link = 0;
    std::memcpy(&link, block + CRGData::RG_MARK_VALUE, sizeof link);
    return link != -1 && m_bCarSync && block[CRGData::RG_EVENT_KIND] != 11 && g_RP.m_nActiveRoute != kNoRoute ? 1 : 0;
}
