// Small services of the map screen that other screens call: key release and characters handed to
// the current menu, the return-to-car count-down, the menu timer of the keyword entry, the
// highway-panel timer, the last map position, the route view's lists, the point mark, the place
// audio flag and the overview widget's guidance test.
#include "app/CMainFrame.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "guidance/RGPaneViewer.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"
#include "platform/Window.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr UINT_PTR kMenuTimer = 11;
constexpr UINT kMenuTimerPeriod = 200;
constexpr int kKeywordMenu = 13;
constexpr int kTrafficSumGroup = 22;
// The Map section of the profile as the last position keeps it.
constexpr DWORD kMapLon = 0, kMapLat = 4, kMapLevel = 8, kMapTotalKm = 16, kMapViewExtra = 20;
constexpr std::size_t kSnapshotTripDistance = 24;
constexpr std::size_t kSnapshotGuideState = 2;
constexpr BYTE kGuideStateOffRoute = 11;

// The current guidance snapshot copied out; false when there is none.
bool CopyCurrentSnapshot(BYTE (&snapshot)[CRGData::kBlockSize])
{
    const int current = g_Navi.CurRGIndex();
    return current >= 0 && current < kRGDataRing && g_Navi.RGData(current).CopyOut(snapshot);
}

void MenuTimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    if (id != kMenuTimer || !g_pFrame)
        return;
    if (IMenuScreen* menu = g_pFrame->GetMenu(kKeywordMenu))
        menu->OnInputTimer();
}

} // namespace

// ---- Input handed to the current menu ----

LRESULT CMainFrame::OnKeyUp(WPARAM wParam, LPARAM lParam)
{
    if (m_nStartupPhase != 2 || m_bDestroy || IsMsgBoxVisible() || IsWaitPopupVisible())
        return 0;
    if (m_nScreenState != 1)
        return DefWindowProc(WM_KEYUP, wParam, lParam);
    if (m_pCurMenu && m_pCurMenu->OnKeyUp(static_cast<int>(static_cast<LONG_PTR>(wParam))) != -1)
        RedrawScreen(FALSE);
    return 0;
}

LRESULT CMainFrame::OnChar(WPARAM wParam, LPARAM lParam)
{
    WPARAM ch = wParam;
    if (m_pCurMenu && m_pCurMenu->OnChar(static_cast<int>(wParam)) != -1) {
        if (!(m_nScreenState == 1 && !m_bMenuMapView)) {
            InvalidateRect(m_hWnd, nullptr, FALSE);
            UpdateWindow(m_hWnd);
        }
        ch = 0;
    }
    return DefWindowProc(WM_CHAR, ch, lParam);
}

// ---- Count-downs and timers ----

// The free map goes back to the car after the Function setting's tens of seconds, once the car's
// place is known (a fix, or simulated driving on a route); never while a menu shows the map.
void CMainFrame::StartMapReturnCountdown()
{
    if (m_bMenuMapView)
        return;
    const bool carKnown = (m_nGpsLevel >= 0 && m_nGpsLevel <= 4) || (m_bSimulationStart && g_RP.m_nActiveRoute != kNoRoute);
    if (!carKnown)
        return;
    const BYTE setting = g_Profile.Byte(PS_FUNCTION, kFunctionMapReturn);
    if (setting)
        m_nMapReturnCount = setting * 10;
}

void CMainFrame::StartMenuTimer(int id)
{
    if (id == static_cast<int>(kMenuTimer))
        SetTimer(m_hWnd, kMenuTimer, kMenuTimerPeriod, MenuTimerProc);
}

void CMainFrame::KillMenuTimer(int id)
{
    KillTimer(m_hWnd, static_cast<UINT_PTR>(id));
}

// Timer 4 of the guidance pane: the highway panel's strip moves while nothing covers the pane.
void CMainFrame::HighwayPanelTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    CMainFrame* f = g_pFrame;
    if (!f || !f->m_bRgPane || f->m_nScreenState != 0 || f->m_bOverView || f->IsWaitPopupVisible() ||
        f->IsMsgBoxVisible() || f->m_bNowDrawTpegSum || f->IsActiveMenuOpen() ||
        g_MugStage.IsGroupVisible(u"MapMenu", kTrafficSumGroup) == 1)
        return;
    if (f->m_pRGPaneViewer)
        f->m_pRGPaneViewer->RefreshHighwayPanel();
}

// ---- Last position ----

void CMainFrame::SaveLastPosition()
{
    BYTE* map = g_Profile.Section(PS_MAP);
    if (IMapDisplay* display = g_Modules.Display()) {
        LonLat cursor{};
        DWORD extra = 0;
        if (display->GetCursorPos(0, &cursor, &extra)) {
            PutLE32(map + kMapLon, static_cast<std::uint32_t>(cursor.lon));
            PutLE32(map + kMapLat, static_cast<std::uint32_t>(cursor.lat));
            PutLE32(map + kMapViewExtra, extra);
        }
    }
    PutLE32(map + kMapLevel, static_cast<std::uint32_t>(GetMapLevel()));
    BYTE snapshot[CRGData::kBlockSize];
    if (CopyCurrentSnapshot(snapshot))
        PutLE32(map + kMapTotalKm, g_Profile.OdometerBase() + GetLE32(snapshot + kSnapshotTripDistance) / 1000);
    g_Profile.SaveLastPos();
}

// ---- Route view lists ----

void CMainFrame::AllocRouteIdList(int n)
{
    std::free(m_pRouteIds);
    m_pRouteIds = n > 0 ? std::calloc(static_cast<std::size_t>(n), sizeof(std::uint32_t)) : nullptr;
    m_nRouteIdCount = m_pRouteIds ? n : 0;
}

// The counts go with their arrays: a count beside a null array would be read as rows.
void CMainFrame::FreeRouteLinkList()
{
    std::free(m_pRouteLinks);
    m_pRouteLinks = nullptr;
    m_nRouteLinkCount = 0;
}

void CMainFrame::ResetRouteLinkList()
{
    FreeRouteLinkList();
}

void CMainFrame::FreeRouteIdList()
{
    std::free(m_pRouteIds);
    m_pRouteIds = nullptr;
    m_nRouteIdCount = 0;
}

void CMainFrame::FreeRouteLinkList2()
{
    std::free(m_pRouteLinks2);
    m_pRouteLinks2 = nullptr;
    m_nRouteLinkCount2 = 0;
}

void CMainFrame::ClearPointMark()
{
    m_ptPointMark = POINT{};
    if (IMapDisplay* display = g_Modules.Display())
        display->ClearMark(0, 2, 0, 0);
    g_MugStage.SetObjectVisible(u"MapMenu", 4, 24, FALSE);
}

// ---- Place audio ----

void CMainFrame::SetPoiAudioPlaying(int value)
{
    if (value == 1) {
        m_bPoiAudioPlaying = 1;
        return;
    }
    m_bPoiAudioPlaying = 0;
    if (!m_pCurMenu)
        return;
    const int id = m_pCurMenu->GetMenuId();
    if (id == 4 || id == 12 || id == 14)
        m_pCurMenu->OnPoiAudioStopped();
}

// ---- Overview widget ----

int CMainFrame::IsGuidanceOnRoute()
{
    BYTE snapshot[CRGData::kBlockSize];
    if (!CopyCurrentSnapshot(snapshot))
        return 0;
    return GetLE32(snapshot + CRGData::RG_MARK_VALUE) != 0xFFFFFFFFu && m_bCarSync &&
                   snapshot[kSnapshotGuideState] != kGuideStateOffRoute && g_RP.m_nActiveRoute != kNoRoute
               ? 1
               : 0;
}
