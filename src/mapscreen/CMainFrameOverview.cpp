// The whole-route view: every route alternative at once, north up, flat, fitted to the union of
// the routes' boxes within the part of the map no panel, key or label of the view covers.
// Entering keeps the view mode, the follow state and the level of the first entry; leaving
// restores them (or the level the Function settings ask for after a search).
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "mapscreen/RouteSelectLog.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CRouteSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr DWORD kScreenClockShown = 56;
constexpr int kDrawOptionOverview = 11;
constexpr int kOverviewMargin = 8;
// ui/MapMenu.ui 0:34-36: the distance from the car to the map's centre, shown once the view has
// freed the map from the car.
constexpr int kCursorDistanceFirst = 34, kCursorDistanceLast = 36;
// ui/MapMenu.ui 0:29-33: the scale bar.
constexpr int kScaleBarFirst = 29, kScaleBarLast = 33;

bool TrafficMode123(int mode) { return mode >= 1 && mode <= 3; }

bool Meets(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The free rectangle of the view in which the routes' box, of pw x ph pixels at the level it was
// fitted at, is drawn largest: every rectangle between the edges of the view and of what covers
// it that meets nothing that covers it. Empty when there is none.
RECT LargestFreeFor(const RECT& view, const std::vector<RECT>& covered, double pw, double ph)
{
    std::vector<LONG> xs{view.left, view.right}, ys{view.top, view.bottom};
    for (const RECT& r : covered) {
        for (LONG x : {r.left, r.right})
            if (x > view.left && x < view.right)
                xs.push_back(x);
        for (LONG y : {r.top, r.bottom})
            if (y > view.top && y < view.bottom)
                ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    RECT best{};
    double bestScale = 0;
    const auto meetsAny = [&](const RECT& c) {
        return std::any_of(covered.begin(), covered.end(), [&](const RECT& o) { return Meets(c, o); });
    };
    // From each top-left corner, wider and then taller: a rectangle that meets something stays so
    // as it grows.
    for (std::size_t l = 0; l < xs.size(); ++l)
        for (std::size_t t = 0; t < ys.size(); ++t)
            for (std::size_t r = l + 1; r < xs.size(); ++r) {
                bool anyFree = false;
                for (std::size_t b = t + 1; b < ys.size(); ++b) {
                    const RECT c{xs[l], ys[t], xs[r], ys[b]};
                    if (meetsAny(c))
                        break;
                    anyFree = true;
                    const double w = c.right - c.left - 2 * kOverviewMargin, h = c.bottom - c.top - 2 * kOverviewMargin;
                    const double scale = std::min(w / std::max(pw, 1.0), h / std::max(ph, 1.0));
                    if (w > 0 && h > 0 && scale > bestScale) {
                        bestScale = scale;
                        best = c;
                    }
                }
                if (!anyFree)
                    break;
            }
    return best;
}

} // namespace

bool CMainFrame::FitRoutesInFreeMap()
{
    LONG bounds[4] = {};
    return g_RP.GetRoutesBounds(bounds) && FitInFreeMap(RECT{bounds[0], bounds[1], bounds[2], bounds[3]});
}

// Fits the box into the part of the map that no panel, key or label of the view covers (the title
// strip with the rows of the alternatives, the route menu or the distances, the keys and labels in
// the map's middle row, the scale bar, the distance to the map's centre), centred there: of the
// free rectangles the one that shows the box largest. False without a display.
bool CMainFrame::FitInFreeMap(const RECT& box)
{
    IMapDisplay* disp = g_Modules.Display();
    if (!disp)
        return false;
    RECT view{0, 0, kScreenW, kScreenH};
    disp->GetViewRect(0, &view);
    // The box's proportions on the screen, whatever its size there now.
    POINT corner[2]{};
    const LonLat lowLeft{box.left, box.top}, highRight{box.right, box.bottom};
    disp->MapToScreen(0, &lowLeft, &corner[0]);
    disp->MapToScreen(0, &highRight, &corner[1]);
    const double pw = std::abs(corner[1].x - corner[0].x), ph = std::abs(corner[1].y - corner[0].y);
    const auto fit = [&] {
        // A panel that hides most of the map (the route comparison) is no key over it: the map is
        // fitted for when it has gone.
        std::vector<RECT> covered = PanelsOverMap(true);
        const long viewArea = static_cast<long>(view.right - view.left) * (view.bottom - view.top);
        std::erase_if(covered, [&](const RECT& r) {
            return 2L * (r.right - r.left) * (r.bottom - r.top) > viewArea;
        });
        for (int object = kCursorDistanceFirst; object <= kCursorDistanceLast; ++object) {
            RECT r{};
            if (g_MugStage.GetObjectRect(kMapMenu, 0, object, &r) && r.right - r.left > 2 && r.bottom - r.top > 2)
                covered.push_back(r);
        }
        RECT free = LargestFreeFor(view, covered, pw, ph);
        if (free.right <= free.left)
            free = view;
        disp->FitArea(0, 1, &box, 1, free.right - free.left - 2 * kOverviewMargin,
                      free.bottom - free.top - 2 * kOverviewMargin);
        const LonLat middle{static_cast<LONG>((static_cast<std::int64_t>(box.left) + box.right) / 2),
                            static_cast<LONG>((static_cast<std::int64_t>(box.top) + box.bottom) / 2)};
        POINT at{};
        disp->MapToScreen(0, &middle, &at);
        disp->ScrollBy(0, (free.left + free.right) / 2 - at.x, (free.top + free.bottom) / 2 - at.y, 0);
        m_nMapLevel = static_cast<std::int16_t>(disp->GetLevel(0, nullptr));
        UpdateScaleBar();
        return free;
    };
    // The scale bar first takes its place for the view's panels, and the box keeps clear of it;
    // the bar's length follows the level, so where the fitted level moved it onto the box, once
    // more.
    const auto scaleBar = [] {
        RECT bar{};
        for (int object = kScaleBarFirst; object <= kScaleBarLast; ++object) {
            RECT r{};
            if (g_MugStage.IsObjectVisible(kMapMenu, 0, object) == 1 && g_MugStage.GetObjectRect(kMapMenu, 0, object, &r))
                UnionRect(&bar, &bar, &r);
        }
        return bar;
    };
    UpdateScaleBar();
    const RECT before = scaleBar();
    const RECT free = fit();
    const RECT after = scaleBar();
    if (!EqualRect(&before, &after) && Meets(after, free))
        fit();
    return true;
}

void CMainFrame::FitToAllRoutes()
{
    IMapDisplay* disp = g_Modules.Display();
    LONG bounds[4] = {};
    if (!disp || !g_RP.GetRoutesBounds(bounds))
        return;
    m_bRotateMap = 0;
    disp->SetRotation(0, 0, 0);
    disp->SetCarOffset(0, 0);
    Apply3DView(0);
    // A route planned while the whole-route view is open (a re-route on the way, a ticked type)
    // is fitted as the view fits it on entry, not under the panels.
    FitRoutesInFreeMap();
}

void CMainFrame::SetMapStateOverView(int on, int fromSearch)
{
    IMapDisplay* disp = g_Modules.Display();
    const bool traffic = TrafficMode123(g_Modules.TrafficMode());
    if (on && fromSearch && traffic)
        SetTrafficLayer(0, 1);
    // The clock hides in the view and shows again after it once the GPS time is known.
    if (g_Profile.Byte(PS_SCREEN, kScreenClockShown) == 1)
        g_MugStage.SetObjectRangeVisible(kMapMenu, 17, 0, 11, !on && IsGpsClockKnown() ? TRUE : FALSE);
    DebugLog(u"SetMapStateOverView bState: %d\t bSearchRet %d\r\n", on, fromSearch);
    if (on) {
        const bool first = m_bOverView == 0;
        if (first)
            m_nOverViewSavedMode = g_Profile.Byte(PS_SCREEN, kScreenViewMode);
        m_bRotateMap = 0;
        if (disp)
            disp->SetRotation(0, 0, 0);
        if (m_bCarSync)
            ApplyCarOffset(0);
        Apply3DView(0);
        SelectCategoryIcon();
        if (first) {
            m_bOverViewSavedSync = disp ? disp->IsOverview(0) : static_cast<int>(m_bCarSync.load());
            m_nOverViewSavedLevel = static_cast<std::int16_t>(disp ? disp->GetLevel(0, nullptr) : m_nMapLevel);
        }
        SetMapViewLayout(0);
        FitRoutesInFreeMap();
        m_bOverViewSearch = fromSearch;
        m_bOverView = 1;
        PostBroadcast(BM_NOTIFY_OVERVIEW_1057, 0);
        SetCarSync(0);
        if (disp)
            m_nMapLevel = static_cast<std::int16_t>(disp->GetLevel(0, nullptr));
        UpdateZoomControls();
        if (fromSearch && traffic) {
            g_MugStage.SetGroupVisible(kMapMenu, 21, FALSE);
            m_bTrafficButton = 0;
        }
        if (disp)
            disp->SetDrawOption(0, kDrawOptionOverview, 0);
        m_bDrawOptionOverview = 0;
        return;
    }

    const int keptLevel = m_nOverViewSavedLevel;
    const int keptMode = m_nOverViewSavedMode;
    if (keptLevel < 4) {
        m_bRotateMap = 0;
        if (disp)
            disp->SetRotation(0, 0, 0);
        if (m_bCarSync)
            ApplyCarOffset(0);
        Apply3DView(0);
        SelectCategoryIcon();
    } else if (keptLevel <= 6) {
        if (keptMode == 2) {
            m_bRotateMap = 0;
            if (disp)
                disp->SetRotation(0, 0, 0);
        } else {
            m_bRotateMap = 1;
            if (disp)
                disp->SetRotation(0, 1, 0);
        }
        if (m_bCarSync)
            ApplyCarOffset(static_cast<int>(m_bRotateMap));
        Apply3DView(0);
        SelectCategoryIcon();
    } else {
        SetMapViewMode(keptMode, 0, 1);
    }
    const int byLevel = g_Profile.Byte(PS_FUNCTION, FUNCTION_ROUTE_LEVEL);
    int level = keptLevel;
    if (byLevel != 0 && m_bOverViewSearch && !(keptMode == 3 && keptLevel == 10))
        level = byLevel;
    SetMapLevel(level, 1);
    if (fromSearch == 0) {
        SetMapLevel(keptLevel, 0);
        SetCarSync(static_cast<int>(m_bOverViewSavedSync));
    }
    m_bOverView = 0;
    m_nOverViewSavedMode = 0;
    m_bOverViewAlt = 0;
    m_bOverViewSavedSync = 0;
    m_bOverViewSearch = 0;
    m_nOverViewSavedLevel = 0;
    PostBroadcast(BM_NOTIFY_OVERVIEW_1058, 0);
    if (disp)
        disp->SetDrawOption(0, kDrawOptionOverview, 1);
    m_bDrawOptionOverview = 1;
}

void CMainFrame::ExitOverview()
{
    if (m_bOverView == 0)
        return;
    UpdateMapMenu(16);
    if (!m_bOverViewSearch) {
        SetMapStateOverView(0, 1);
        m_nRouteAutoSelectCount = -1;
    } else {
        m_nRouteAutoSelectCount = -1;
        m_bCustomRouteTypes = 0;
        if (g_Profile.Byte(PS_ROUTEOPT, kRouteOptAutoSelect) == 0)
            return;
        m_nRouteSetFlags &= 0xFFFF0000u;
        g_RP.SetActiveRoute(0);
        if (g_RP.RouteSelect(1, 1))
            LogSelectedRoute();
        UpdateMapMenu(16);
        SetMapStateOverView(0, 1);
        SetCarSync(1);
        RedrawScreen(TRUE);
    }
    SetCarSync(1);
    const int level = g_Profile.Byte(PS_FUNCTION, FUNCTION_ROUTE_LEVEL);
    if (level)
        SetMapLevel(level, 0);
}
