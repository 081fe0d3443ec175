// Dragging the map: the pointer-move handler of the main window. While the map is dragged the
// display engine follows the finger and the shifted map is drawn through the drawing engine's drag
// image with only the drag group of the stage over it; the full composition comes back when the
// finger lifts. Moving a start, goal or waypoint flag shows a focus rectangle instead.
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"

#include <cstdlib>

POINT g_ptLastPointer{}; // the last pointer position

namespace {

constexpr int kLongPressTimer = 12;
constexpr int kDragThreshold = 50;          // pixels from the press before the map is dragged
constexpr int kRoutePointThreshold = 20;    // pixels before a flag drag shows its rectangle
constexpr int kFocusSize = 40;
constexpr int kPoliceMoveThreshold = 25;
constexpr int kMarkerKeepX = 42, kMarkerKeepY = 50; // the search marker stays while this near

} // namespace

// The first move beyond the threshold starts the drag: the map alone (drawn again from the display
// engine's kept picture) becomes the drag image, so the stage's objects do not move with it.
static void BeginDragImage(CMainFrame& frame)
{
    IMapDisplay* display = g_Modules.Display();
    IGraphics* g = g_Modules.Graphics();
    if (!display || !g || !frame.m_pDibBits)
        return;
    display->DrawMap(0, frame.m_pDibBits);
    if (HDC surface = g->GetSurfaceDC()) {
        frame.CopyBackBufferTo(surface);
        g->ReleaseSurfaceDC(nullptr, surface);
    }
    g->SetDrawMode(1);
}

LRESULT CMainFrame::OnMouseMove(WPARAM, LPARAM lParam)
{
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    g_ptLastPointer = POINT{x, y};
    if (m_nStartupPhase != 2)
        return DefWindowProc(WM_MOUSEMOVE, 0, lParam);

    if (m_bRoutePointDrag) {
        if (m_bOverView != 0 || m_bRoutePointDragLock || IsMsgBoxVisible() || IsWaitPopupVisible())
            return 0;
        if (std::abs(x - m_ptDragStart.x) <= kRoutePointThreshold && std::abs(y - m_ptDragStart.y) <= kRoutePointThreshold) {
            ++m_nRoutePointDragMoves;
            return 0;
        }
        HDC dc = GetDC(m_hWnd);
        if (m_bDragFocusShown)
            DrawFocusRect(dc, &m_rcDragFocus);
        m_rcDragFocus = RECT{x - kFocusSize / 2, y - kFocusSize / 2, x + kFocusSize / 2, y + kFocusSize / 2};
        DrawFocusRect(dc, &m_rcDragFocus);
        ReleaseDC(m_hWnd, dc);
        m_bDragFocusShown = 1;
        m_bMapPress = 0;
        return 0;
    }

    if (m_nSelPoliceMarker != -1 &&
        (std::abs(x - m_ptDragStart.x) >= kPoliceMoveThreshold || std::abs(y - m_ptDragStart.y) >= kPoliceMoveThreshold))
        m_bMapPress = 0;

    if (m_bMapPress && !m_bMapDragged) {
        if (m_bSearchOnMap) {
            POINT marker{};
            IMapDisplay* display = g_Modules.Display();
            if (display && display->MapToScreen(0, &m_ptSearchMarker, &marker) &&
                (std::abs(marker.x - x) > kMarkerKeepX || std::abs(marker.y - y) > kMarkerKeepY))
                ClearSearchMarkers();
        }
        if (std::abs(x - m_ptDragStart.x) > kDragThreshold || std::abs(y - m_ptDragStart.y) > kDragThreshold) {
            KillTimer(m_hWnd, kLongPressTimer);
            // A menu's live map is scrolled once at the release: no drag picture of the main map.
            if (!m_bMenuMapView) {
                m_bMapDragged = 1;
                BeginDragImage(*this);
            }
        }
    }

    g_MugStage.OnMouseMove(x, y);

    IMapDisplay* display = g_Modules.Display();
    IGraphics* g = g_Modules.Graphics();
    if (!m_bMenuMapView && !m_bFullScreenOverlay && m_nScreenState != 1 && m_bMapDragged && display && g) {
        int dx = x - m_ptDragStart.x;
        int dy = y - m_ptDragStart.y;
        display->GetDragState(0, &dx, &dy);
        RECT view{0, 0, 800, 480};
        display->GetViewRect(0, &view);
        HDC surface = g->GetSurfaceDC();
        g->SetClipRect(&view);
        g->SetColor(0.9f, 0.9f, 0.9f, 1.0f);
        g->DrawDragImage(x - m_ptDragStart.x, y - m_ptDragStart.y);
        g->SetClipRect(nullptr);
        if (surface) {
            // The stage's drag group over the shifted map, then the surface to the window.
            DrawMapOverlays(surface, 1);
            HDC window = GetDC(m_hWnd);
            g->StretchImage(window, 0, 0, 800, 480, SRCCOPY);
            ReleaseDC(m_hWnd, window);
        } else {
            g->ReleaseSurfaceDC(nullptr, surface);
        }
    }
    return DefWindowProc(WM_MOUSEMOVE, 0, lParam);
}
