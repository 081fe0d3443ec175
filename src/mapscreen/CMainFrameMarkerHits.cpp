// Markers under a press on the map: the search-result markers and the markers another program
// placed (the traffic-message icons are CMainFrameTicker.cpp's). The press records what it touched; the release acts on it
// (CMainFrameMapClicks.cpp). A map icon is hit within 22 px across and 26 px up and down of its
// picture, which stands 25 px above its map point.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/CopyDataRecords.h"
#include "base/Profile.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "modules/TrafficRecords.h"
#include "mug/MugStage.h"

#include <cstdlib>

namespace {

constexpr int kMarkerLevel = 5;             // markers are drawn and touched from this level on
constexpr DWORD kScreenSearchKeep = 68;     // Screen byte: search results stay on the map

bool IconHit(IMapDisplay* display, LONG lon, LONG lat, int x, int y)
{
    const LonLat position{lon, lat};
    POINT pt{};
    return display->MapToScreen(0, &position, &pt) == 1 && std::abs(x - pt.x) < 22 && std::abs(y + 25 - pt.y) < 26;
}

} // namespace

int CMainFrame::IsSearchMarkerHit(int row, int x, int y)
{
    IMapDisplay* display = g_Modules.Display();
    if (display && m_pSearchResults && row >= 0 && row < m_nSearchCount &&
        IconHit(display, m_pSearchResults[row].lon, m_pSearchResults[row].lat, x, y))
        return 1;
    ClearSearchMarkers();
    return 0;
}

int CMainFrame::HitSearchMarker(int x, int y)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display || m_bMenuMapView)
        return 0;
    // Without the result bar the only markers on the map are the fuel prices.
    if (!g_MugStage.IsGroupVisible(kMapMenu, 15) && !g_Profile.Byte(PS_SCREEN, kScreenSearchKeep)) {
        const bool trafficFeatures = m_nTrafficMode == 0 || m_nTrafficMode == 2 || m_nTrafficMode == 3;
        if (!trafficFeatures || !m_bOilOnMap)
            return 0;
    }
    ClearSearchMarkers();
    if (m_bSearchOnMap ? display->GetLevel(0, nullptr) < kMarkerLevel : !m_bSearchMarkersAnyLevel)
        return 0;
    if (!m_pSearchResults)
        return 0;
    for (int row = 0; row < m_nSearchCount; ++row)
        if (IconHit(display, m_pSearchResults[row].lon, m_pSearchResults[row].lat, x, y)) {
            m_nSearchMarkerSel = row;
            if (m_nSearchMode == 1)
                m_nSearchListSel = row;
            return 1;
        }
    return 0;
}

int CMainFrame::OnPoliceMarkerTap(int x, int y)
{
    if (!IsPoliceMarkerHit(x, y))
        return 0;
    PlaySoundCue(0);
    PostBroadcast(BM_NOTIFY_1055, static_cast<LPARAM>(m_pPoliceMarkers[m_nSelPoliceMarker].id));
    m_bMapPress = 0;
    m_nSelPoliceMarker = -1;
    return 1;
}
