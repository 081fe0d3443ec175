// What the map screen draws over the map in place: the alert and event panels, the speed read-out,
// the scale bar, the map keys, the bottom bar, the simulation panel, the turn panel, the shortcut
// bar, the mini-map, the clock and the ticker. Before each map drawing the rectangles of those shown
// now go to the map display, which lays the map's names clear of them (a road's name moves along
// its road). Popups, markers and the panes that narrow the map's view are not among them: a popup
// comes and goes with a tap, and a marker stands on the map itself. The scale bar and the user
// points' names, which the frame draws on the map, keep clear of both kinds (PanelsOverMap).
#include "app/CMainFrame.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CRouteSearch.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct CoveringObjects {
    int group;
    int first;
    int last; // -1: to the group's last object
};

constexpr CoveringObjects kCovering[] = {
    {0, 8, 22},  // the speed read-out, the safety-alert panel, the traffic event's label
    {0, 29, 33}, // the scale bar
    // The map keys, the traffic keys, the lane strip. 4:23 stays shown on the map screen but lays
    // nothing over the map there: the names under it are read.
    {4, 0, 22},
    {4, 24, -1},
    {9, 0, -1},  // the bottom bar
    {10, 0, -1}, // the simulated-driving panel
    {11, 0, -1}, // the turn panel
    {12, 0, -1}, // the shortcut bar
    {16, 0, 5},  // the mini-map
    {17, 0, -1}, // the clock
    {24, 0, -1}, // the ticker
};

// Besides those, the panels and popups of the map screen's views: they are not told to the map (a
// popup comes and goes with a tap; a pane narrows the view), but what the frame draws on the map
// itself, the scale bar and the user points' names, keeps clear of them.
constexpr CoveringObjects kPanels[] = {
    {0, 34, 36}, // the cursor distance
    {1, 0, -1},  // the highway pane
    {2, 0, -1},  // the guidance pane
    {3, 0, -1},  // the turn list
    {5, 0, -1},  // the point popup
    {6, 0, -1},  // the route menu
    {7, 0, -1},  // the route information: title, rows, keys, distances
    {8, 0, -1},  // the route choice
    {14, 0, -1}, // the shortcut bar's panel
    {15, 0, -1}, // the quick panel
    {19, 0, -1}, // the traffic message's popup
    {21, 0, -1}, // the traffic calendar
    {26, 0, -1}, // the traffic summary
    {28, 0, -1}, // the nearby places
    {30, 0, -1}, // the favourite categories
};

constexpr CoveringObjects kScaleBar{0, 29, 33};

// The air kept round the traffic event's card: a name beside it does not touch it.
constexpr int kCardAir = 4;

void AddShown(const CoveringObjects& c, std::vector<RECT>* out)
{
    if (!g_MugStage.IsGroupVisible(kMapMenu, c.group))
        return;
    const int last = c.last >= 0 ? c.last : g_MugStage.GetObjectCount(kMapMenu, c.group) - 1;
    for (int object = c.first; object <= last; ++object) {
        RECT r{};
        // Placeholders of a pixel or two hold no picture.
        if (g_MugStage.IsObjectVisible(kMapMenu, c.group, object) &&
            g_MugStage.GetObjectRect(kMapMenu, c.group, object, &r) && r.right - r.left > 2 && r.bottom - r.top > 2)
            out->push_back(r);
    }
}

} // namespace

std::vector<RECT> CMainFrame::PanelsOverMap(bool withScaleBar) const
{
    std::vector<RECT> panels;
    if (m_nScreenState == 1 || m_bMenuMapView)
        return panels;
    for (const CoveringObjects& c : kCovering) {
        if (c.group == kScaleBar.group && c.first == kScaleBar.first && !withScaleBar)
            continue;
        AddShown(c, &panels);
    }
    for (const CoveringObjects& c : kPanels)
        AddShown(c, &panels);
    // The read-out's parts leave gaps the card's plate covers: the whole card, with air round it.
    RECT card{};
    if (TrafficEventCard(&card))
        panels.push_back(RECT{card.left - kCardAir, card.top - kCardAir, card.right + kCardAir, card.bottom + kCardAir});
    return panels;
}

void CMainFrame::TellCoveredAreas()
{
    IMapDisplay* display = g_Modules.Display();
    if (!display)
        return;
    // The scale bar is laid out for the view's level and side before the map is drawn, so that
    // the map knows where it will stand (the overlays' drawing lays it out again, the same).
    UpdateScaleBar();
    std::vector<RECT> covered;
    // A menu over the map, or one showing the map in its own rectangle, hides the map screen's
    // objects: nothing of theirs covers the map then.
    const bool mapScreen = m_nScreenState != 1 && !m_bMenuMapView;
    if (mapScreen) {
        for (const CoveringObjects& c : kCovering)
            AddShown(c, &covered);
        // The traffic event's card as its plate is drawn, gaps between its parts included.
        RECT card{};
        if (TrafficEventCard(&card))
            covered.push_back(
                RECT{card.left - kCardAir, card.top - kCardAir, card.right + kCardAir, card.bottom + kCardAir});
    }
    display->SetCoveredAreas(0, covered.data(), static_cast<int>(covered.size()));
}

namespace {

// Half a route line's width on the screen with its white casing, and a little air.
constexpr int kRouteLineReach = 10;

// Whether a segment passes through a rectangle grown by reach on every side (clipped against it).
bool LineMeetsRect(const CMainFrame::ScreenLine& line, const RECT& r, int reach)
{
    const double left = r.left - reach, right = r.right + reach, top = r.top - reach, bottom = r.bottom + reach;
    const double x0 = line.from.x, y0 = line.from.y, dx = line.to.x - x0, dy = line.to.y - y0;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

} // namespace

bool CMainFrame::CarMarkOnScreen(RECT* car)
{
    IMapDisplay* display = g_Modules.Display();
    RECT mark{}; // left, lower edge, right, upper edge
    if (!car || !display || !display->HitTest(0, &mark, 0) || mark.right <= mark.left)
        return false;
    *car = RECT{mark.left, std::min(mark.top, mark.bottom), mark.right, std::max(mark.top, mark.bottom)};
    return true;
}

std::vector<CMainFrame::ScreenLine> CMainFrame::RouteLinesOnScreen() const
{
    std::vector<ScreenLine> lines;
    IMapDisplay* display = g_Modules.Display();
    IRouteManager* routes = g_Modules.RouteManager();
    if (!display || !routes || g_RP.m_bSearching)
        return lines;
    RECT view{0, 0, 800, 480};
    display->GetViewRect(0, &view);
    // The routes' ids are copied under the points' lock: a search that starts now writes them
    // under it.
    WORD ids[3] = {};
    int count = 0;
    {
        CRouteSearch::PointGuard guard(g_RP);
        count = std::min<int>(g_RP.m_nRouteCount, 3);
        for (int k = 0; k < count; ++k)
            ids[k] = g_RP.m_RouteRecord[k].wRouteId;
    }
    for (int k = 0; k < count; ++k) {
        const BYTE* frame = static_cast<const BYTE*>(routes->GetShapeFrame(ids[k]));
        if (!frame)
            continue;
        // The route store's shape frame: the u32 point count at byte 6, the address of its
        // (lon, lat) pairs at byte 48.
        DWORD n = 0;
        const LONG* points = nullptr;
        std::memcpy(&n, frame + 6, sizeof n);
        std::memcpy(&points, frame + 48, sizeof points);
        if (!points || n < 2)
            continue;
        constexpr DWORD kMaxPoints = 100000;
        POINT last{};
        for (DWORD i = 0; i < std::min(n, kMaxPoints); ++i) {
            const LonLat position{points[2 * i], points[2 * i + 1]};
            POINT pt{};
            display->MapToScreen(0, &position, &pt);
            // Only the lines that come near the view are kept.
            if (i > 0 && std::max(last.x, pt.x) >= view.left - kRouteLineReach &&
                std::min(last.x, pt.x) <= view.right + kRouteLineReach &&
                std::max(last.y, pt.y) >= view.top - kRouteLineReach &&
                std::min(last.y, pt.y) <= view.bottom + kRouteLineReach)
                lines.push_back(ScreenLine{last, pt});
            last = pt;
        }
    }
    return lines;
}

bool CMainFrame::PlaceNoteBeside(const RECT& mark, int width, int height, const RECT& within,
                                 const std::vector<RECT>& taken, RECT* note, const std::vector<ScreenLine>& lines)
{
    const int cx = (mark.left + mark.right) / 2;
    const RECT places[] = {
        {mark.right, mark.top, mark.right + width, mark.top + height},
        {mark.left - width, mark.top, mark.left, mark.top + height},
        {cx - width / 2, mark.top - height, cx - width / 2 + width, mark.top},
        {cx - width / 2, mark.bottom, cx - width / 2 + width, mark.bottom + height},
    };
    const RECT* onLine = nullptr;
    for (const RECT& place : places) {
        if (place.left < within.left || place.top < within.top || place.right > within.right ||
            place.bottom > within.bottom)
            continue;
        bool free = true;
        RECT both{};
        for (const RECT& other : taken)
            if (IntersectRect(&both, &place, &other)) {
                free = false;
                break;
            }
        if (!free)
            continue;
        if (std::any_of(lines.begin(), lines.end(),
                        [&](const ScreenLine& line) { return LineMeetsRect(line, place, kRouteLineReach); })) {
            if (!onLine)
                onLine = &place;
            continue;
        }
        *note = place;
        return true;
    }
    if (onLine)
        *note = *onLine;
    return onLine != nullptr;
}
