// Placement and dragging of the map screen's overlay widgets (the clock, group 17; the ticker,
// group 24, in three styles; the overview mini-map, group 16) and the mini-map's drawing. A drop
// keeps a widget on the screen, above the info bar (9:14) and off the highway view of the guidance
// pane (2:29) while that view is shown; the positions live in the profile (clock: Screen 0 and 4;
// ticker: Traffic 0, 4 and its style at 8; mini-map: Misc 48 and 52, its kind at Misc 64).
#include "app/CMainFrame.h"
#include "app/FrameRouteView.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "guidance/RGPaneViewer.h"
#include "mapscreen/ActiveMenu.h"
#include "mapscreen/MapWidgets.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"

namespace {

constexpr const char16_t* kOverlaysScene = u"MapMenu";
constexpr int kOverlaysScreenWidth = 800;
constexpr DWORD kMiscMiniMapX = 48, kMiscMiniMapY = 52, kMiscMiniMapKind = 64;
constexpr DWORD kTrafficTickerX = 0, kTrafficTickerY = 4, kTrafficTickerStyle = 8;
constexpr DWORD kOverlaysScreenMiniMap = 57, kScreenRouteColour = 43;

// Snapshot bytes the mini-map reads: the route progress (tag 6), the left tick (tag 33, second
// byte) and the turn point and second point (tag 36).
constexpr std::size_t kSnapProgress = 30;
constexpr std::size_t kSnapLeftTick = 1301;
constexpr std::size_t kSnapTurnPoint = 1592;

RECT OverlayRect(int group, int object)
{
    RECT r{};
    g_MugStage.GetObjectRect(kOverlaysScene, group, object, &r);
    return r;
}

RECT Offset(RECT r, int dx, int dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

bool Overlaps(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Horizontal and vertical clamping into the screen above the info bar; sizes never change.
bool ClampHorizontal(RECT& r)
{
    if (r.left < 0) {
        r = Offset(r, -r.left, 0);
        return true;
    }
    if (r.right > kOverlaysScreenWidth) {
        r = Offset(r, kOverlaysScreenWidth - r.right, 0);
        return true;
    }
    return false;
}

bool ClampVertical(RECT& r, int limit)
{
    if (r.top < 0) {
        r = Offset(r, 0, -r.top);
        return true;
    }
    if (r.bottom > limit) {
        r = Offset(r, 0, limit - r.bottom);
        return true;
    }
    return false;
}

bool CopySnapshot(BYTE* block)
{
    const int index = g_Navi.CurRGIndex();
    return index >= 0 && index < kRGDataRing && g_Navi.RGData(index).CopyOut(block) == 1;
}

// Guidance runs on the route: a valid snapshot on a route link, not off the route, the map on the
// car and a route selected.
bool GuidanceOnRoute(const BYTE* block, bool snapshot, DWORD carSync)
{
    return snapshot && GetLE32(block + CRGData::RG_MARK_VALUE) != 0xFFFFFFFFu && carSync &&
           block[CRGData::RG_EVENT_KIND] != 11 && RouteView().selectedRoute != 255;
}

} // namespace

// The lowest bottom edge a widget may have: the top of the info bar.
int CMainFrame::OverlayBottomLimit()
{
    return OverlayRect(9, 14).top;
}

// The highway view of the guidance pane, while it is shown; not while the pane's highway list is
// open, which the widgets may cover.
bool CMainFrame::ProtectedOverlayArea(RECT* out, bool paneModeOnly)
{
    const bool shown = m_bHighwayView && (paneModeOnly ? m_bHighwayPaneMode != 0 : (m_bHighwayPaneMode || m_bHighwayByUser));
    if (!shown || (m_pRGPaneViewer && m_pRGPaneViewer->m_bHighwayListOpen))
        return false;
    *out = OverlayRect(2, 29);
    return true;
}

int CMainFrame::ClampClockRect(RECT* rect)
{
    RECT area{};
    if (ProtectedOverlayArea(&area, false) && Overlaps(*rect, area))
        return 0;
    ClampHorizontal(*rect);
    ClampVertical(*rect, OverlayBottomLimit());
    g_Profile.SetU32(PS_SCREEN, SCREEN_CLOCK_X, static_cast<std::uint32_t>(rect->left));
    g_Profile.SetU32(PS_SCREEN, SCREEN_CLOCK_Y, static_cast<std::uint32_t>(rect->top));
    return 1;
}

int CMainFrame::ClampMiniMapRect(RECT* rect)
{
    ClampHorizontal(*rect);
    ClampVertical(*rect, OverlayBottomLimit());
    RECT area{};
    return ProtectedOverlayArea(&area, false) && Overlaps(*rect, area) ? 0 : 1;
}

int CMainFrame::ClampTickerRect(RECT* rect)
{
    RECT area{};
    if (ProtectedOverlayArea(&area, false) && Overlaps(*rect, area))
        return 2;
    const RECT before = *rect;
    if (ClampHorizontal(*rect) && rect->right == kOverlaysScreenWidth && ProtectedOverlayArea(&area, true) &&
        Overlaps(*rect, area))
        return 2;
    ClampVertical(*rect, OverlayBottomLimit());
    return rect->left != before.left || rect->top != before.top ? 1 : 0;
}

int CMainFrame::TickerReferenceObject(int style)
{
    return style == 1 ? 0 : style == 2 ? 3 : 7;
}

void CMainFrame::GetTickerRect(RECT* out)
{
    const int style = g_Profile.GetI32(PS_TRAFFIC, kTrafficTickerStyle);
    const RECT seven = OverlayRect(24, 7);
    if (style == 1 || style == 2) {
        RECT r = OverlayRect(24, TickerReferenceObject(style));
        r.right += seven.right - seven.left;
        *out = r;
    } else {
        *out = seven;
    }
}

void CMainFrame::MoveTicker(int x, int y)
{
    RECT r{};
    GetTickerRect(&r);
    g_MugStage.MoveObjectPosEx2(kOverlaysScene, 24, 0, 9, x - r.left, y - r.top);
    g_Profile.SetU32(PS_TRAFFIC, kTrafficTickerX, static_cast<std::uint32_t>(x));
    g_Profile.SetU32(PS_TRAFFIC, kTrafficTickerY, static_cast<std::uint32_t>(y));
}

void CMainFrame::SetTickerStyle()
{
    SetTickerStyle(g_Profile.GetI32(PS_TRAFFIC, kTrafficTickerStyle));
}

void CMainFrame::SetTickerStyle(int style)
{
    MugStage& s = g_MugStage;
    if (style != 1 && style != 2)
        style = 3;
    g_Profile.SetU32(PS_TRAFFIC, kTrafficTickerStyle, static_cast<std::uint32_t>(style));
    if (style == 1) {
        s.SetObjectDraggable(kOverlaysScene, 24, 7, 0);
        s.SetObjectRangeVisible(kOverlaysScene, 24, 0, 9, 1);
        for (int o : {3, 4, 5, 9})
            s.SetObjectVisible(kOverlaysScene, 24, o, 0);
        s.SetObjectImageIndex(kOverlaysScene, 24, 7, 4);
    } else if (style == 2) {
        s.SetObjectDraggable(kOverlaysScene, 24, 7, 0);
        s.SetObjectRangeVisible(kOverlaysScene, 24, 0, 7, 1);
        s.SetObjectRangeVisible(kOverlaysScene, 24, 0, 2, 0);
        s.SetObjectVisible(kOverlaysScene, 24, 9, 0);
        s.SetObjectImageIndex(kOverlaysScene, 24, 7, 2);
    } else {
        s.SetObjectDraggable(kOverlaysScene, 24, 7, 1);
        s.SetObjectRangeVisible(kOverlaysScene, 24, 0, 9, 0);
        s.SetObjectVisible(kOverlaysScene, 24, 7, 1);
        s.SetObjectImageIndex(kOverlaysScene, 24, 7, 0);
    }
    const int reference = TickerReferenceObject(style);
    const int x = g_Profile.GetI32(PS_TRAFFIC, kTrafficTickerX);
    const int y = g_Profile.GetI32(PS_TRAFFIC, kTrafficTickerY);
    const RECT ref = OverlayRect(24, reference);
    s.MoveObjectPosEx2(kOverlaysScene, 24, 0, 9, x - ref.left, y - ref.top);
    const RECT seven = OverlayRect(24, 7);
    const int w7 = seven.right - seven.left, h7 = seven.bottom - seven.top;
    if (style != 3) {
        const RECT r = OverlayRect(24, reference);
        s.SetObjectRect(kOverlaysScene, 24, 7, r.right, r.top, r.right + w7, r.top + h7);
        const RECT eight = OverlayRect(24, 8);
        const int w8 = eight.right - eight.left, h8 = eight.bottom - eight.top;
        const int top8 = r.top + (r.bottom - r.top - h8) / 2;
        s.SetObjectRect(kOverlaysScene, 24, 8, r.right - 5 - w8, top8, r.right - 5, top8 + h8);
        s.SetObjectRect(kOverlaysScene, 24, reference, x, y, x + (r.right - r.left), y + (r.bottom - r.top));
    } else {
        s.SetObjectRect(kOverlaysScene, 24, 7, x, y, x + w7, y + h7);
    }
    RECT drag{};
    GetTickerRect(&drag);
    RECT clamped = drag;
    if (ClampTickerRect(&clamped) == 1) {
        s.MoveObjectPosEx2(kOverlaysScene, 24, 0, 9, clamped.left - drag.left, clamped.top - drag.top);
        g_Profile.SetU32(PS_TRAFFIC, kTrafficTickerX, static_cast<std::uint32_t>(x + clamped.left - drag.left));
        g_Profile.SetU32(PS_TRAFFIC, kTrafficTickerY, static_cast<std::uint32_t>(y + clamped.top - drag.top));
    }
}

void CMainFrame::MoveMiniMap(int x, int y)
{
    const int kind = g_Profile.GetI32(PS_MISC, kMiscMiniMapKind);
    const RECT ref = OverlayRect(16, kind >= 0 && kind <= 2 ? kind : 0);
    const int dx = x - ref.left, dy = y - ref.top;
    const RECT body = Offset(OverlayRect(16, 5), dx, dy);
    if (m_pKoreaMap) {
        m_pKoreaMap->SetRect(body.left, body.top, body.right, body.bottom);
        m_pKoreaMap->MoveBy(dx, dy);
    }
    g_RP.SetViewArea(body.left, body.top, body.right, body.bottom);
    g_MugStage.MoveObjectPosEx2(kOverlaysScene, 16, 0, 9, dx, dy);
    g_Profile.SetU32(PS_MISC, kMiscMiniMapX, static_cast<std::uint32_t>(x));
    g_Profile.SetU32(PS_MISC, kMiscMiniMapY, static_cast<std::uint32_t>(y));
}

void CMainFrame::ShowMiniMap(int show, int relayout)
{
    if (relayout) {
        g_MugStage.SetObjectDraggable(kOverlaysScene, 16, 5, 1);
        const int x = g_Profile.GetI32(PS_MISC, kMiscMiniMapX);
        if (x != -1) {
            MoveMiniMap(x, g_Profile.GetI32(PS_MISC, kMiscMiniMapY));
        } else if (m_pKoreaMap) {
            // Never moved: the widget takes the body's place as the scene has it.
            const RECT body = OverlayRect(16, 5);
            const RECT old = m_pKoreaMap->Rect();
            m_pKoreaMap->SetRect(body.left, body.top, body.right, body.bottom);
            m_pKoreaMap->MoveBy(body.left - old.left, body.top - old.top);
            g_RP.SetViewArea(body.left, body.top, body.right, body.bottom);
        }
    }
    if (!show) {
        g_MugStage.SetObjectRangeVisible(kOverlaysScene, 16, 0, 9, 0);
        return;
    }
    const int kind = g_Profile.GetI32(PS_MISC, kMiscMiniMapKind);
    UpdateMapMenu(kind == 2 ? 48 : kind == 1 ? 49 : 50);
}

void CMainFrame::OnMugDragEnd(int group, int object, int left, int top, int right, int bottom)
{
    RECT dropped{left, top, right, bottom};
    switch (group) {
    case 14:
        if (!m_pActiveMenu)
            return;
        if (object >= 3 && object <= 11)
            m_pActiveMenu->OnBarButtonDrop(object - 3, dropped);
        else if (object >= 19 && object <= 33)
            m_pActiveMenu->OnPanelButtonDrop(object - 19, dropped);
        return;
    case 17: {
        if (!ClampClockRect(&dropped))
            return;
        const RECT first = OverlayRect(17, 0);
        g_MugStage.MoveObjectPosEx2(kOverlaysScene, 17, 0, 11, dropped.left - first.left, dropped.top - first.top);
        return;
    }
    case 24: {
        RECT r{};
        if (object == 2 || object == 5) {
            const RECT own = OverlayRect(24, object);
            GetTickerRect(&r);
            r = Offset(r, left - own.left, top - own.top);
        } else if (object == 7) {
            r = dropped;
        } else {
            return;
        }
        if (ClampTickerRect(&r) != 2)
            MoveTicker(r.left, r.top);
        return;
    }
    case 16: {
        RECT r{};
        if (object == 5) {
            const int kind = g_Profile.GetI32(PS_MISC, kMiscMiniMapKind);
            const RECT body = OverlayRect(16, 5);
            r = Offset(OverlayRect(16, kind >= 0 && kind <= 2 ? kind : 0), left - body.left, top - body.top);
        } else if (object == 2) {
            r = dropped;
        } else {
            return;
        }
        if (ClampMiniMapRect(&r))
            MoveMiniMap(r.left, r.top);
        return;
    }
    default:
        return;
    }
}

// The mini-map body (16:5) from the owner draw: the car, the route and its progress.
void CMainFrame::DrawKoreaMap(const RECT&)
{
    IGraphics* g = g_Modules.Graphics();
    if (!m_pKoreaMap || !g)
        return;
    KoreaMapDrawInput in;
    in.kind = g_Profile.GetI32(PS_MISC, kMiscMiniMapKind);
    in.routeColour = g_Profile.Byte(PS_SCREEN, kScreenRouteColour);
    LonLat car{};
    if (IMapDisplay* display = g_Modules.Display())
        display->GetCarPosition(0, &car);
    const bool routes = RouteView().routeCount > 0;
    BYTE block[CRGData::kBlockSize];
    const bool snapshot = CopySnapshot(block);
    if (snapshot && routes) {
        in.progress = block[kSnapProgress];
        in.leftTick = block[kSnapLeftTick];
    }
    IRouteGuide* guide = g_Modules.RouteGuide();
    if (routes) {
        for (int i = 0; i < CKoreaMapWidget::kSegments; ++i) {
            const RoutePoint* w = g_RP.GetWaypoint(i);
            if (w && w->byValid && !(guide && guide->IsGuiding(i)))
                in.waypoints[in.waypointCount++] = LonLat{w->markLon, w->markLat};
        }
        const RoutePoint* goal = g_RP.GetGoal();
        in.hasGoal = goal->byValid != 0;
        in.goal = LonLat{goal->markLon, goal->markLat};
        in.shape = g_RP.m_pRouteShape;
        in.shapeCount = g_RP.m_nRouteShapeCount;
    }
    if (g_Profile.Byte(PS_SCREEN, kOverlaysScreenMiniMap) == 1 && routes && GuidanceOnRoute(block, snapshot, m_bCarSync)) {
        const RECT rc = m_pKoreaMap->Rect();
        in.routeView = [&, rc, snapshot](IGraphics* gr) {
            g_RP.ProjectPointsToView(&rc, 8);
            auto mark = [&](LONG lon, LONG lat) {
                POINT p{};
                if (g_RP.ProjectPointToView(lon, lat, &p) && p.x >= rc.left + 4 && p.x <= rc.right - 4 &&
                    p.y >= rc.top + 4 && p.y <= rc.bottom - 4)
                    gr->FillRect(p.x - 2, p.y - 2, p.x + 2, p.y + 2, 1);
            };
            if (snapshot) {
                gr->SetColor(1.0f, 1.0f, 0.1f, 0.8f);
                mark(static_cast<LONG>(GetLE32(block + kSnapTurnPoint)), static_cast<LONG>(GetLE32(block + kSnapTurnPoint + 4)));
                // The second point lies split over the block (bytes 1600-1601 and 1604-1609).
                const BYTE second[8] = {block[1600], block[1601], block[1604], block[1605],
                                        block[1606], block[1607], block[1608], block[1609]};
                mark(static_cast<LONG>(GetLE32(second)), static_cast<LONG>(GetLE32(second + 4)));
            }
            gr->SetColor(0.02f, 0.01f, 0.98f, 1.0f);
            for (int i = 0; i < in.waypointCount; ++i)
                mark(in.waypoints[i].lon, in.waypoints[i].lat);
            if (in.hasGoal)
                mark(in.goal.lon, in.goal.lat);
        };
    }
    m_pKoreaMap->Draw(g, car, in);
}
