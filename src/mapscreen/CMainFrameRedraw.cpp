// The living map's redraw outside WM_PAINT, the car follow, the tap on the turn panel and the
// automatic map level.
//
// RedrawMap draws the map into the back buffer and copies all of it to the window at once; it is
// refused while the map cannot be seen (splash, start notice, a full-screen menu, a menu showing
// the map) and, unless forced, while a press on the bare map or a route search is pending. The
// speedometer turns red and back only on a change (command 187 is edge-triggered); while the
// over-speed warning holds, the whole screen flashes inverted every other second.
//
// The automatic level keeps a band around the speed (or the distance to the next guidance point)
// that chose the level; the level changes only after 11 (4) consecutive ticks outside it.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/FrameRouteView.h"
#include "base/ByteOrder.h"
#include "base/DrawHelpers.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "base/RegConfig.h"
#include "mapscreen/LivingMapConst.h"
#include "mapscreen/CTrailRing.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"

#include <cstring>

namespace {

struct Band {
    int from, to;           // the value range (inclusive) that picks the row
    std::uint16_t low, high; // the band kept
    int level;
};

// Speed in km/h -> level; the last row takes every speed below 10.
constexpr Band kSpeedBands[] = {
    {200, 1 << 30, 200, 300, 5}, {150, 199, 150, 199, 5}, {110, 149, 110, 149, 6},
    {70, 109, 70, 109, 7},       {40, 69, 40, 69, 8},     {10, 39, 10, 39, 9},
    {-(1 << 30), 9, 0, 9, 9},
};

// Distance in metres to the next guidance point -> level; 150 and more (outside 300..399) keeps
// the 150..299 row.
constexpr Band kDistanceBands[] = {
    {300, 399, 300, 399, 7}, {150, 1 << 30, 150, 299, 8}, {80, 149, 80, 149, 9}, {-(1 << 30), 79, 0, 79, 10},
};

int PickBand(const Band* rows, std::size_t n, int value, std::uint16_t* low, std::uint16_t* high)
{
    for (std::size_t i = 0; i < n; ++i)
        if (value >= rows[i].from && value <= rows[i].to) {
            if (low)
                *low = rows[i].low;
            if (high)
                *high = rows[i].high;
            return rows[i].level;
        }
    return rows[n - 1].level;
}

} // namespace

int CMainFrame::SpeedBandLevel(int kmh, std::uint16_t* low, std::uint16_t* high)
{
    return PickBand(kSpeedBands, std::size(kSpeedBands), kmh, low, high);
}

int CMainFrame::DistanceBandLevel(int metres, std::uint16_t* low, std::uint16_t* high)
{
    return PickBand(kDistanceBands, std::size(kDistanceBands), metres, low, high);
}

bool CMainFrame::SnapshotFlag(std::size_t offset)
{
    BYTE block[CRGData::kBlockSize];
    const int index = g_Navi.CurRGIndex();
    if (index < 0 || index >= kRGDataRing || g_Navi.RGData(index).CopyOut(block) != 1)
        return false;
    return block[offset] != 0;
}

// Returns whether the screen is to flash inverted now (flag A under the option, phase above 0).
bool CMainFrame::UpdateSpeedAlert()
{
    const bool option = g_Profile.Byte(PS_SCREEN, kScreenSpeedWarning) != 0;
    const bool flagA = option && !m_bSimulationStart && SnapshotFlag(kRgOverSpeed);
    const bool flagB = SnapshotFlag(kRgSecondWarning);
    if (flagA || flagB) {
        if (!m_bSpeedAlertPosted) {
            m_bSpeedAlertPosted = 1;
            PostCommand(CMD_MAP_LAYOUT_46_47, 1);
        }
    } else if (m_bSpeedAlertPosted) {
        m_bSpeedAlertPosted = 0;
        PostCommand(CMD_MAP_LAYOUT_46_47, 0);
    }
    return flagA && m_nFlashPhase > 0;
}

void CMainFrame::RedrawMap(int forced)
{
    if (!forced && (m_bMapPress || RouteView().searching))
        return;
    if (m_bSplash || m_bDisclaimer || m_nScreenState == 1 || m_bMenuMapView)
        return;
    IMapDisplay* display = g_Modules.Display();
    if (!display || !m_dcDBuf || !m_pDibBits)
        return;
    const bool flash = UpdateSpeedAlert();
    TellCoveredAreas();
    const int mode = display->NeedRedraw(0);
    const int overlays = display->DrawMap(mode, m_pDibBits);
    m_bMapDrawn = 1;
    if (!m_bAutoScrolling) {
        if (m_nTrafficMode == 0 || m_nTrafficMode == 2 || m_nTrafficMode == 3)
            DrawRtmIcons(m_dcDBuf);
    }
    UpdateCompass();
    if (overlays) {
        IGraphics* g = g_Modules.Graphics();
        HDC surface = g ? g->GetSurfaceDC() : nullptr;
        if (surface)
            CopyBackBufferTo(surface);
        // The external markers are stage pictures and labels of the drawing engine: they go onto
        // its surface once the map is there.
        if (!m_bAutoScrolling)
            DrawPoliceMarkers(surface ? surface : m_dcDBuf);
        DrawMapOverlays(surface ? surface : m_dcDBuf, 0);
    }
    const DWORD rop = flash ? NOTSRCCOPY : SRCCOPY;
    PresentBackBuffer(kScreenW, rop);
    EndPaintPending();
}

// The map strip of the split-screen layouts: the map and the few objects that lie on it are drawn
// straight into the back buffer, and only the strip goes to the window.
void CMainFrame::RedrawMapPane()
{
    if (m_bMapPress || RouteView().searching)
        return;
    if (m_bSplash || m_bDisclaimer || m_nScreenState == 1 || m_bMenuMapView)
        return;
    IMapDisplay* display = g_Modules.Display();
    if (!display || !m_dcDBuf || !m_pDibBits)
        return;
    const bool flash = UpdateSpeedAlert();
    display->SetDrawOption(0, 11, 0);
    TellCoveredAreas();
    const int mode = display->NeedRedraw(0);
    const int redrawn = display->DrawMap(mode, m_pDibBits);
    if (!m_bAutoScrolling) {
        if (m_nTrafficMode == 0 || m_nTrafficMode == 2 || m_nTrafficMode == 3)
            DrawRtmIcons(m_dcDBuf);
        DrawPoliceMarkers(m_dcDBuf);
    }
    if (redrawn) {
        HDC memdc = CreateCompatibleDC(m_dcDBuf);
        g_MugStage.DrawObjectRange(m_dcDBuf, memdc, kMapMenu, 11, 1, 5);
        g_MugStage.DrawObject(m_dcDBuf, memdc, kMapMenu, 11, 15);
        g_MugStage.DrawObjectRange(m_dcDBuf, memdc, kMapMenu, 11, 18, 21);
        g_MugStage.DrawObjectRange(m_dcDBuf, memdc, kMapMenu, 11, 23, 24);
        g_MugStage.DrawObjectRange(m_dcDBuf, memdc, kCommonControl, 4, 1, 6);
        g_MugStage.DrawObjectRange(m_dcDBuf, memdc, kMapMenu, 0, 8, 18);
        RECT clock{};
        RECT view{};
        display->GetViewRect(0, &view);
        if (g_MugStage.GetObjectRect(kMapMenu, 17, 0, &clock) && clock.bottom >= view.top && clock.bottom <= view.bottom)
            g_MugStage.DrawObjectRange(m_dcDBuf, memdc, kMapMenu, 17, 0, 11);
        DeleteDC(memdc);
        if (IGraphics* g = g_Modules.Graphics()) {
            HDC surface = g->GetSurfaceDC();
            g->ReleaseSurfaceDC(m_pDibBits, surface);
        }
    }
    const int width = m_nScreenState == 3 ? 400 : 200;
    const DWORD rop = flash ? NOTSRCCOPY : SRCCOPY;
    PresentBackBuffer(width, rop);
}

LRESULT CMainFrame::OnWindowPosChanged(WPARAM, LPARAM)
{
    if (RouteView().searching) {
        DebugLog(u"_____________Force Draw Map\n");
        RedrawMap(1);
    } else if (m_bSplash) {
        RedrawScreen(FALSE);
    }
    return 0;
}

// The driving-information panel opened by a tap on the car is drawn over the map screen now.
bool CMainFrame::DriveInfoPanelDrawn()
{
    return m_nScreenState == 0 && m_bDriveInfoPanel && !m_bRgPane && !IsActiveMenuOpen() && !IsMsgBoxVisible() &&
           !IsWaitPopupVisible() && !m_bOverView;
}

// The driving-information panel (group 27) is drawn into the back buffer once and hidden again,
// so that the stage never draws it by itself.
void CMainFrame::DrawDriveInfoPanel()
{
    if (!DriveInfoPanelDrawn() || !m_dcDBuf)
        return;
    UpdateDriveInfoPanel(1, 1, 0);
    g_MugStage.SetGroupVisible(kMapMenu, 27, TRUE);
    HDC memdc = CreateCompatibleDC(m_dcDBuf);
    g_MugStage.DrawObjectRange(m_dcDBuf, memdc, kMapMenu, 27, 0, 26);
    DeleteDC(memdc);
    g_MugStage.SetGroupVisible(kMapMenu, 27, FALSE);
}

void CMainFrame::SetCarSync(int on)
{
    if (m_bMenuMapView)
        return;
    IMapDisplay* display = g_Modules.Display();
    if (display)
        display->SetCarSync(0, on == 1 ? 1 : 0);
    if (on) {
        UpdateMapMenu(6);
        if (display) {
            LonLat car{};
            display->GetCarPosition(0, &car);
            m_ptMapCursor = POINT{car.lon, car.lat};
        }
        if (m_bFitMapToRoute)
            FitMapLevelToRoute();
        else if (m_bRotateMap)
            ApplyCarOffset(1);
        else if (display)
            display->SetCarOffset(0, 0);
        if (m_nSearchMarkerSel != -1 || m_nSelPoliceMarker != -1)
            ClearSearchMarkers();
        g_MugStage.SetObjectVisible(kMapMenu, 0, 0, FALSE);
        g_MugStage.SetObjectVisible(kMapMenu, 0, 6, FALSE);
        g_MugStage.SetObjectVisible(kMapMenu, 0, 7, FALSE);
    } else {
        if (!m_bMapCovered) {
            if (m_nScreenState != 3 && m_bMapButtons != 1) {
                m_bMapButtons = 1;
                UpdateMapMenu(3);
                PostBroadcast(BM_NOTIFY_MAP_BUTTONS, 1);
            }
            if (!m_bOverView)
                UpdateMapMenu(5);
        }
        if (display)
            display->SetCarOffset(0, 0);
        m_nMapButtonsCount = 20;
        g_MugStage.SetObjectVisible(kMapMenu, 0, 0, TRUE);
        if ((m_nTrafficMode == 0 || m_nTrafficMode == 2 || m_nTrafficMode == 3) && m_bInTpegSum && m_bNowDrawTpegSum) {
            DebugLog(u"**SetCarSync:m_bInTpegSum(%d),m_bNowDrawTpegSum(%d)\n", m_bInTpegSum, m_bNowDrawTpegSum);
            m_bNowDrawTpegSum = 0;
            g_MugStage.SetGroupVisible(kMapMenu, 26, FALSE);
            g_MugStage.SetObjectVisible(kMapMenu, 4, 42, TRUE);
        }
    }
    if (!m_bHighwayView)
        g_Navi.m_bPaneRecheck = 1;
    m_bCarSync = on ? 1 : 0;
}

void CMainFrame::OnTurnPanelButton(int object)
{
    if (object < 18 || object > 20)
        return;
    PlaySoundCueDirect(0);
    IVoiceGuide* voice = g_Modules.Voice();
    IRouteGuide* guide = g_Modules.RouteGuide();
    // The guidance is said again only while no prompt plays (an effect sound does not stop it).
    if (voice && guide && !voice->IsPromptPlaying()) {
        BYTE codes[256] = {};
        BYTE parameters[256] = {};
        const int count = guide->GetGuideVoice(codes, parameters);
        if (count > 0)
            voice->PlayGuideSequence(codes, count, parameters, 0);
    }
    // The next guidance point of a copy of the current snapshot.
    BYTE block[CRGData::kBlockSize];
    const int index = g_Navi.CurRGIndex();
    if (index < 0 || index >= kRGDataRing || g_Navi.RGData(index).CopyOut(block) != 1)
        return;
    const LonLat next{static_cast<std::int32_t>(GetLE32(block + kRgNextPointPos)),
                      static_cast<std::int32_t>(GetLE32(block + kRgNextPointPos + 4))};
    m_ptMapCursor = POINT{next.lon, next.lat};
    IMapDisplay* display = g_Modules.Display();
    if (!display || display->SetCenter(0, next.lon, next.lat, 0) != 1)
        return;
    SetCarSync(0);
    StartMapReturnCountdown();
    if (m_bRgPane)
        HideRgPane(0);
    if (m_bTbtList) {
        g_MugStage.SetGroupVisible(kMapMenu, 11, TRUE);
        m_nTbtListState = 0;
        g_MugStage.SetGroupVisible(kMapMenu, 3, FALSE);
        g_MugStage.SetObjectVisible(kMapMenu, 4, 43, FALSE);
        if (m_nScreenState != 3 && m_nScreenState != 4) {
            if (!m_bRgPane)
                SetMapViewLayout(0);
            m_bTbtList = 0;
        }
    }
    RedrawScreen(FALSE);
}

int CMainFrame::AutoZoom()
{
    if (IsWaitPopupVisible() || m_bFitMapToRoute || m_bOverView || !m_bCarSync || m_bMenuMapView || m_bButtonRepeat)
        return 0;
    switch (g_Profile.Byte(PS_FUNCTION, kFunctionAutoLevel)) {
    case 1: return AutoZoomBySpeed();
    case 2: return AutoZoomNearTurn();
    default: return 0;
    }
}

int CMainFrame::MapLevelForSpeed()
{
    const int level = SpeedBandLevel(static_cast<int>(m_nCarSpeed), &m_nSpeedBandLow, &m_nSpeedBandHigh);
    SetMapLevel(level, 0);
    return level;
}

int CMainFrame::AutoZoomByDistance(int metres)
{
    const int level = DistanceBandLevel(metres, &m_nTurnBandLow, &m_nTurnBandHigh);
    SetMapLevel(level, 0);
    return level;
}

void CMainFrame::DrawTrail(HDC, const RECT* viewArea)
{
    if (m_pTrailRing)
        m_pTrailRing->Draw(viewArea);
}

void CMainFrame::AddTrailPoint(std::int32_t lon, std::int32_t lat)
{
    CTrailRing::AddPointThunk(m_pTrailRing, lon, lat);
}

// Copies the left width pixels of the back buffer to the window with rop, whether or not the menu
// animation type is set (BlitBackBuffer).
void CMainFrame::PresentBackBuffer(int width, DWORD rop)
{
    HDC window = GetDC(m_hWnd);
    BlitBackBuffer(window, width, rop);
    ReleaseDC(m_hWnd, window);
}

// An outline grows from one rectangle to the other in ten steps, stepMs apart, drawn over the
// screen and wiped again at each step.
void CMainFrame::ZoomRectAnimation(const RECT& from, const RECT& to, DWORD stepMs)
{
    ::ZoomRectAnimation(m_hWnd, &from, &to, stepMs);
}
