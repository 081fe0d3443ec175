// The map screen's composition into the 800x480 back buffer, in a fixed order:
//   1. the map image of the display engine (IMapDisplay::DrawMap into the back buffer),
//   2. the overlays the frame draws itself (trail, user points, search markers, incident icons,
//      the selected point),
//   3. the stage's objects (the mini-map first giving way to the panels over its place),
//   4. the drawing engine's surface handed back into the back buffer,
// and the result copied to the window once.
//
// The drawing engine's surface is the canvas of steps 2 and 3: its device context takes GDI and the
// engine's own drawing on the same pixels (the stage draws some texts through the engine). So the
// map is laid onto the surface first and the surface is handed back into the back buffer at the
// end (ReleaseSurfaceDC with the back buffer). An engine without a surface device context (a test
// double) leaves the canvas to the back buffer's own DC.
#include "app/CMainFrame.h"
#include "app/FrameRouteView.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/RegConfig.h"
#include "base/TextUtil.h"
#include "modules/CModules.h"
#include "modules/TextFit.h"
#include "mug/MugStage.h"

#include <algorithm>
#include <cstring>
#include <vector>

DWORD g_bMapDrawing = 0; // the map screen is being composed

namespace {

constexpr const char16_t* kMapDrawScene = u"MapMenu";
constexpr const char16_t* kCommonScene = u"MENU_COMMON_CONTROL";
constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr DWORD kScreenUserPoints = 47;   // "등록지표시"
constexpr DWORD kMapDrawScreenTrail = 50; // "궤적표시"
constexpr int kUserPointLevel = 5;
constexpr int kBackgroundObject = 0;    // group 0's background object
constexpr int kEventFirst = 19;         // the traffic event's read-out: kind, distance, unit, name
constexpr int kEventLast = 22;
// The face of the design's map cells, the plate of texts over the map: #1A2230 by day, #10151D
// while the stage shows the night pictures.
constexpr COLORREF kMapCellDay = RGB(0x1A, 0x22, 0x30);
constexpr COLORREF kMapCellNight = RGB(0x10, 0x15, 0x1D);

} // namespace

void CMainFrame::DrawMapScreen(int force)
{
    if (!force && (m_bMapPress || RouteView().searching))
        return;
    if (m_bSplash || m_bDisclaimer || !m_dcDBuf || !m_pDibBits)
        return;
    g_bMapDrawing = 1;
    IGraphics* g = g_Modules.Graphics();
    IMapDisplay* display = g_Modules.Display();
    if (m_bMenuMapView && display) {
        RECT view{};
        display->GetViewRect(2, &view);
        if (view.left == 0 && view.top == 0 && view.right == kWidth && view.bottom == kHeight) {
            RECT pane{};
            if (g_MugStage.GetObjectRect(kCommonScene, 3, 4, &pane))
                display->SetViewRect(2, pane.right, pane.top, kWidth - pane.right, kHeight - pane.top);
        }
        // The map of the preview goes into the back buffer as it is: the drawing engine's surface
        // is not laid over it. Between two frames that surface holds the last screen composed (a
        // hub's buttons, the keypad, a message box), not marks for the map, and its keyed copy put
        // those pixels back over the map.
        display->DrawMap(1, m_pDibBits);
    }
    // The pin and the stage over what the back buffer holds.
    HDC surface = g ? g->GetSurfaceDC() : nullptr;
    HDC canvas = surface ? surface : m_dcDBuf;
    if (surface)
        CopyBackBufferTo(surface);
    HDC memdc = CreateCompatibleDC(canvas);
    DrawMenuMapPin();
    g_MugStage.Draw(canvas, memdc);
    DeleteDC(memdc);
    if (g)
        g->ReleaseSurfaceDC(surface ? m_pDibBits : nullptr, surface);
    // One copy to the window.
    HDC window = GetDC(m_hWnd);
    BlitBackBuffer(window, kWidth, SRCCOPY);
    ReleaseDC(m_hWnd, window);
    EndPaintPending();
    g_bMapDrawing = 0;
}

void CMainFrame::EndPaintPending()
{
    if (m_bPaintPending && m_nScreenState == 1 && m_pCurMenu)
        DebugLog(u"{Menu} drawn %d\n", m_pCurMenu->GetMenuId());
    m_bPaintPending = 0;
}

void CMainFrame::CopyBackBufferTo(HDC dc) const
{
    BITMAPINFO info{};
    info.bmiHeader = m_bmiDBuf;
    SetDIBitsToDevice(dc, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, m_pDibBits, &info, DIB_RGB_COLORS);
}

// Whatever the display type, straight from the back buffer's DC: the blit converts its 24-bit
// pixels to the target's as it copies them. A screen-sized picture of the target's kind in between
// (filled from the DIB bits, then copied) gave the same pixels at the cost of a 1.5 MB picture made,
// mapped, faulted in and dropped on every present: many times the rest of a map frame.
void CMainFrame::BlitBackBuffer(HDC target, int width, DWORD rop) const
{
    BitBlt(target, 0, 0, width, kHeight, m_dcDBuf, 0, 0, rop);
}

void CMainFrame::ComposeMapFrame(int partial)
{
    IMapDisplay* display = g_Modules.Display();
    IGraphics* g = g_Modules.Graphics();
    if (!display || !m_dcDBuf || !m_pDibBits)
        return;
    g_bMapDrawing = 1;
    TellCoveredAreas();
    display->DrawMap(0, m_pDibBits);
    m_bMapDrawn = 1;
    HDC surface = g ? g->GetSurfaceDC() : nullptr;
    if (surface)
        CopyBackBufferTo(surface);
    DrawMapOverlays(surface ? surface : m_dcDBuf, partial);
    g_bMapDrawing = 0;
}

// hdc: the canvas (the drawing engine's surface, or the back buffer's DC).
void CMainFrame::DrawMapOverlays(HDC hdc, int partial)
{
    IMapDisplay* display = g_Modules.Display();
    IGraphics* g = g_Modules.Graphics();
    // 1. The cursor distance, while the map is free.
    if (m_bCarSync || !m_bMapDrawn) {
        for (int object = 34; object <= 36; ++object)
            g_MugStage.SetObjectVisible(kMapDrawScene, 0, object, FALSE);
    } else {
        for (int object = 34; object <= 36; ++object) {
            g_MugStage.SetObjectVisible(kMapDrawScene, 0, object, TRUE);
            g_MugStage.SetObjectEnable(kMapDrawScene, 0, object, FALSE);
        }
        UpdateCursorDistance();
    }
    // 2. The scale bar of the level.
    UpdateScaleBar();
    HDC memdc = CreateCompatibleDC(hdc);
    if (m_bMapDragged) {
        // 3. While dragged only the background and the drag group follow the finger.
        g_MugStage.DrawObject(hdc, memdc, kMapDrawScene, 0, kBackgroundObject);
        g_MugStage.DrawMainSceneGroup(hdc, memdc, 0, 13);
    } else if (m_bMapMoving) {
        g_MugStage.DrawObject(hdc, memdc, kMapDrawScene, 0, kBackgroundObject);
        g_MugStage.DrawObjectRange(hdc, memdc, kMapDrawScene, 4, 0, 9);
        g_MugStage.DrawObjectRange(hdc, memdc, kMapDrawScene, 6, 28, 30);
        g_MugStage.DrawObjectRange(hdc, memdc, kMapDrawScene, 7, 32, 34);
        g_MugStage.DrawObjectRange(hdc, memdc, kMapDrawScene, 7, 26, 28);
    } else {
        // 4. The frame's overlays over the map, then the selected point and the whole stage.
        if (!partial) {
            RECT area{};
            if (display)
                display->GetMapArea(0, &area);
            if (g_Profile.Byte(PS_SCREEN, kMapDrawScreenTrail))
                DrawTrail(hdc, &area);
            DrawUserPoints(hdc, memdc, area);
            if (m_bSearchOnMap)
                DrawSearchResultMarkers();
            if (g_MugStage.IsGroupVisible(kMapDrawScene, 15) == 1)
                UpdateSearchCountText();
            if ((m_nTrafficMode == 0 || m_nTrafficMode == 2 || m_nTrafficMode == 3) && !m_bMapDragged && !m_bMapMoving)
                DrawRtmIcons(hdc);
        }
        DrawSelectedPointMark();
        GiveWayOverTheMap();
        DrawTrafficEventPlate();
        g_MugStage.Draw(hdc, memdc);
    }
    DeleteDC(memdc);
    // 5. The driving-information panel on the map screen.
    if (m_nScreenState == 0 && m_bDriveInfoPanel)
        DrawDriveInfoPanel();
    // 6. The surface back into the back buffer.
    if (g)
        g->ReleaseSurfaceDC(hdc != m_dcDBuf ? m_pDibBits : nullptr, hdc);
}

// The read-out's parts (the kind's plate over the distance and its unit, or over the name at the
// event) leave gaps between and beside them: a user point's name or a road's under them would show
// through letter by letter. One plate over their bounding box makes them a card the map goes under,
// as it goes under the turn panel.
bool CMainFrame::TrafficEventCard(RECT* card) const
{
    if (!card || m_nScreenState == 1 || g_MugStage.IsGroupVisible(kMapDrawScene, 0) != 1 ||
        g_MugStage.IsObjectVisible(kMapDrawScene, 0, kEventFirst) != 1)
        return false;
    *card = RECT{};
    for (int object = kEventFirst; object <= kEventLast; ++object) {
        RECT r{};
        if (g_MugStage.IsObjectVisible(kMapDrawScene, 0, object) != 1 ||
            !g_MugStage.GetObjectRect(kMapDrawScene, 0, object, &r))
            continue;
        UnionRect(card, card, &r);
    }
    return !IsRectEmpty(card);
}

void CMainFrame::DrawTrafficEventPlate()
{
    IGraphics* g = g_Modules.Graphics();
    RECT card{};
    if (!g || !TrafficEventCard(&card))
        return;
    const bool night = m_pNightMugFile && g_MugStage.GetPictureFile() == m_pNightMugFile;
    const COLORREF plate = night ? kMapCellNight : kMapCellDay;
    g->SetColor(GetRValue(plate) / 255.0f, GetGValue(plate) / 255.0f, GetBValue(plate) / 255.0f, 1.0f);
    g->FillRect(card.left, card.top, card.right, card.bottom, 1);
}

// Object 3 of group 0 is the stamp of a user point: centred on the point with the item's icon
// (19 for icons 30 and above), drawn, with the name in a note box beside it. Every stamp stays at
// its point; a name goes right of its stamp, else left, above or below, wherever it lies clear of
// the car, of the panels over the map, of the stamps and of the names placed before it, and is
// left out where no such place is; of those places, the first off the route lines the map draws.
void CMainFrame::DrawUserPoints(HDC hdc, HDC memdc, const RECT& viewArea)
{
    IMapDisplay* display = g_Modules.Display();
    IGraphics* g = g_Modules.Graphics();
    if (!display || m_bMenuMapView || !g_Profile.Byte(PS_SCREEN, kScreenUserPoints) || m_lstUserPoint.empty() ||
        display->GetLevel(0, nullptr) < kUserPointLevel)
        return;
    RECT stamp{};
    g_MugStage.GetObjectRect(kMapDrawScene, 0, 3, &stamp);
    const int w = stamp.right - stamp.left;
    const int h = stamp.bottom - stamp.top;
    struct Shown {
        const UserPointItem* item;
        RECT stamp;
    };
    std::vector<Shown> shown;
    std::vector<RECT> taken = PanelsOverMap(true);
    RECT car{};
    if (display->HitTest(0, &car, 0)) // left, lower edge, right, upper edge
        taken.push_back(RECT{car.left, std::min(car.top, car.bottom), car.right, std::max(car.top, car.bottom)});
    for (const UserPointItem* item : m_lstUserPoint) {
        if (!item || !PtInRect(&viewArea, POINT{item->lon, item->lat}))
            continue;
        const LonLat position{item->lon, item->lat};
        POINT pt{};
        if (!display->MapToScreen(0, &position, &pt))
            continue;
        const int left = pt.x - w / 2;
        const int top = pt.y - h / 2;
        const RECT at{left, top, left + w, top + h};
        g_MugStage.SetObjectVisible(kMapDrawScene, 0, 3, TRUE);
        g_MugStage.SetObjectImageIndex(kMapDrawScene, 0, 3, static_cast<BYTE>(item->icon >= 30 ? 19 : item->icon));
        g_MugStage.SetObjectRect(kMapDrawScene, 0, 3, at.left, at.top, at.right, at.bottom);
        g_MugStage.DrawObject(hdc, memdc, kMapDrawScene, 0, 3);
        g_MugStage.SetObjectVisible(kMapDrawScene, 0, 3, FALSE);
        shown.push_back(Shown{item, at});
        taken.push_back(at);
    }
    if (!g)
        return;
    RECT within{0, 0, kWidth, kHeight};
    display->GetViewRect(0, &within);
    const std::vector<ScreenLine> routeLines = RouteLinesOnScreen();
    for (const Shown& s : shown) {
        if (!s.item->name[0])
            continue;
        char16_t name[33] = {};
        JamoToCompat(s.item->name, name, 33);
        const int size = GetFontSizeForHeight(s.stamp.right, s.stamp.top, s.stamp.right, s.stamp.bottom);
        g->SetFont(1);
        g->SetFontSize(size);
        RECT note{};
        if (!PlaceNoteBeside(s.stamp, g->GetTextWidth(name) + 4, h, within, taken, &note, routeLines))
            continue;
        taken.push_back(note);
        DrawNoteBox(g, &note);
        g->SetTextColor(RGB(0, 0, 0));
        g->SetTextOutlineColor(RGB(0, 0, 0));
        g->DrawTextAt(name, note.left + 2, note.top + (h - g->GetTextHeight()) / 2);
    }
}
