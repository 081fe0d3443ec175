// One search on the RP thread: the planner call the request asks for (two routes, traffic,
// local, re-route) or a detour around the route ahead, then the registration of each route with
// the route manager and the display, the guidance preparation and the route's summary values.
#include "nav/CRouteSearch.h"

#include "nav/NavMessages.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "nav/CNavi.h"
#include "nav/IRouteHost.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <memory>
#include <vector>

namespace {

constexpr int kSoundCueRouteFound = 224;

// The traffic pair and flag of a search: the pair and 2 when word 1 bit 28 (incidents) is set.
void TrafficOf(const RouteOption& o, bool always, RouteSearchCall& call)
{
    if (always || (o.dwWord1 & (1u << 28))) {
        call.pTraffic = g_Modules.Pair(MID_TPEG);
        call.dwTrafficFlag = 2;
    }
}

RouteSearchTarget TargetOf(RouteRecord& r, RoutePointTable& table)
{
    return {&r, r.linkData, &r.dwLinkCount, &table, &r.dwValue8440};
}

// A route slot as the planner fills it: a copy of the route-search thread's own, taken under the
// points' lock and put back whole under it once the search found a route. Other threads read the
// slots under that lock (the routes' types, lengths and counts); the planner writes its results
// while it searches, so written in place they would be read half written.
class PlannerSlot {
public:
    PlannerSlot(CRouteSearch& rp, int slot) : m_rp(rp), m_slot(slot), m_copy(std::make_unique<Copy>())
    {
        CRouteSearch::PointGuard guard(m_rp);
        m_copy->record = m_rp.m_RouteRecord[slot];
        m_copy->table = m_rp.m_PointTable[slot];
    }
    RouteSearchTarget Target() { return TargetOf(m_copy->record, m_copy->table); }
    void Publish()
    {
        CRouteSearch::PointGuard guard(m_rp);
        m_rp.m_RouteRecord[m_slot] = m_copy->record;
        m_rp.m_PointTable[m_slot] = m_copy->table;
    }

private:
    struct Copy {
        RouteRecord record;
        RoutePointTable table;
    };
    CRouteSearch& m_rp;
    int m_slot;
    std::unique_ptr<Copy> m_copy;
};

void ClearCache()
{
    if (IMapData* dal = g_Modules.MapData())
        dal->ClearCacheAll(1);
}

} // namespace

BYTE CRouteSearch::FindFreeRouteId()
{
    for (BYTE id = 0; id < 3; ++id) {
        bool used = false;
        for (const RouteRecord& r : m_RouteRecord)
            if (r.wRouteId == id)
                used = true;
        if (!used)
            return id;
    }
    return kNoRoute;
}

// The projections of route m take the values the planner wrote into its point table: start, each
// waypoint, goal.
void CRouteSearch::ProjectionsFromTable(int m, int)
{
    const RoutePointTable& t = m_PointTable[m];
    m_StartProj[m].dwValue = t.dwValue[0];
    for (int j = 0; j < m_nWaypointCount && j < kMaxWaypoints; ++j)
        m_WaypointProj[m][j].dwValue = t.dwValue[1 + j];
    m_GoalProj[m].dwValue = t.dwValue[m_nWaypointCount + 1];
}

void CRouteSearch::ReselectGoal(RoutePlanPoint* goal)
{
    if (goal->byCourseCount == 0)
        return;
    if (goal->selected[0] == 0 || goal->selected[1] == 0) {
        DebugLog(u"SelectLon or Lat is null!%d\n", goal->byCourseCount);
        return;
    }
    const LonLat p{goal->selected[0], goal->selected[1]};
    SetGoalPos(&p, 1, 0);
    goal->lon = p.lon;
    goal->lat = p.lat;
}

void CRouteSearch::TraceDeviation(const RoutePlanPoint& start, int deviationKind)
{
    if (m_nLearnedCount == 0 || deviationKind == 2)
        return;
    LearnedRouteRecord& L = m_LearnedRoute[m_nLearnedCount - 1];
    const int n = L.PointCount();
    if (((start.option.dwWord2 >> 12) & 3) == 1 && n < 20)
        L.point[n].dwFlags |= (start.option.dwWord2 >> 12) & 1;
    if (n < 20) {
        L.point[n].lon = start.lon;
        L.point[n].lat = start.lat;
        L.SetPointCount(n + 1);
    }
    DebugLog(u"----------------------------------------------------\n");
    DebugLog(u"이탈 경위도 좌표 개수 [%2d ]\n", L.PointCount());
    for (int i = 0; i < L.PointCount(); ++i)
        DebugLog(u"[%2d %8d %8d]\n", i + 1, L.point[i].lon, L.point[i].lat);
    DebugLog(u"----------------------------------------------------\n");
}

int RPExecSync(CRouteSearch* rp, DWORD w)
{
    IRouteHost& host = RouteHost::Get();
    IMapData* dal = g_Modules.MapData();
    IRoutePlanner* planner = g_Modules.RoutePlanner();
    const DWORD t = w & 0xFFFF;
    const DWORD high = w >> 16;
    auto unlockMap = [&] {
        if (dal)
            dal->SetSearchLock(0);
    };

    if (dal)
        dal->SetSearchLock(1);
    DebugLog(u"RPExecSync\n");
    rp->m_bDirectToGoal = g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_DIRECT_TO_GOAL);
    PostMessage(host.MainWindow(), WM_USER_MAP_REFRESH, 0, 1);
    rp->m_bSearching = 1;
    host.SetRouteSearchBusy(1);

    RouteOption opt{kRouteOptionWord1, kRouteOptionWord2};
    rp->FillRouteOption(t, &opt);
    if (g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_HIPASS) == 1)
        opt.dwWord2 |= 1u << 16;
    else
        opt.dwWord2 &= ~(1u << 16);

    RoutePlanPoint P[kPlanPoints];
    for (RoutePlanPoint& p : P)
        p.InitAt(0, 0);
    const int n = rp->BuildRoutePoints(P, opt.dwWord1, opt.dwWord2, static_cast<int>(t));
    RoutePosRecord pos{0, 0, 0xFFFF, 0, 0, 0};
    rp->FillPositionRecord(&pos, P[0].lon, P[0].lat);
    DebugLog(u"RP- Search\n");

    rp->m_nTrafficLink = 0;
    const int mode = g_Modules.TrafficMode();
    DWORD f = 1;
    if (mode != 0 || t == ROUTE_TYPE_TRAFFIC) {
        std::unique_ptr<MapLink[]> links(new (std::nothrow) MapLink[1000]);
        if (!links) {
            rp->m_bSearching = 0;
            host.SetRouteSearchBusy(0);
            unlockMap();
            return 0;
        }
        if (dal) {
            const LonLat start{P[0].lon, P[0].lat};
            const int k = dal->FindNearLinks(7, &start, 100000, links.get(), 10, 0, 6, 1);
            DebugLog(u"{Container} 차량 주변 %d개의 링크 \n", k);
            for (int i = 0; i < k && i < 1000; ++i) {
                MapLinkAttributes attr{};
                attr.key = links[i].key;
                dal->GetLinkAttributes(&attr);
                DWORD id = dal->GetLinkInfo(&links[i].key, 1);
                if (id == 0)
                    id = dal->GetLinkInfo(&links[i].key, 0);
                if (id) {
                    rp->m_nTrafficLink = id;
                    break;
                }
            }
        }
        links.reset();
        ClearCache();
        f = mode == 3 ? 0 : 1;
    }
    SetTrafficTime(rp, f);

    auto after = [&](RoutePlanPoint* goal) {
        rp->ReselectGoal(goal);
        if (planner)
            planner->SetState(2);
        ClearCache();
    };
    auto fail = [&](const char16_t* message, int result) {
        DebugLog(message, result);
        rp->m_bSearching = 0;
        host.SetRouteSearchBusy(0);
        unlockMap();
        return result;
    };

    int r = 0;
    RouteSearchCall call{};
    call.pPoints = P;
    call.dwPointCount = static_cast<DWORD>(n);
    call.pStart = &pos;
    const RouteLinkList first = host.FirstLinkList();
    RoutePlanPoint* goal = &P[n - 1];
    ClearCache();
    if (high == ROUTE_REQ_TWO_ROUTES) {
        TrafficOf(opt, false, call);
        PlannerSlot slot0(*rp, 0), slot1(*rp, 1);
        call.route[0] = slot0.Target();
        call.route[1] = slot1.Target();
        call.firstList = first;
        r = planner ? planner->SearchRoute(&call) : 0;
        after(goal);
        if (r > 0) {
            slot0.Publish();
            slot1.Publish();
            RouteRecord* r0 = &rp->m_RouteRecord[0];
            RouteRecord* r1 = &rp->m_RouteRecord[1];
            {
                CRouteSearch::PointGuard guard(*rp);
                r1->dwHead[0] = r0->dwHead[0];
                r1->dwHead[1] = r0->dwHead[1];
                r0->option = r1->option = P[0].option;
                r0->startPos[0] = r1->startPos[0] = P[0].lon;
                r0->startPos[1] = r1->startPos[1] = P[0].lat;
                r0->dwType = t;
                rp->ProjectionsFromTable(0, n);
                r0->wRouteId = 0;
            }
            int g = rp->RegisterRoute(r0, 0, P);
            if (g != 1)
                return fail(u"local RegisterRoute Failed-1 [%d]\n", g);
            ClearCache();
            if (r1->dwLinkCount != 0) {
                {
                    CRouteSearch::PointGuard guard(*rp);
                    r1->dwType = ROUTE_TYPE_RECOMMENDED2;
                    rp->ProjectionsFromTable(1, n);
                    r1->wRouteId = 1;
                }
                g = rp->RegisterRoute(r1, 1, P);
                if (g != 1)
                    return fail(u"local RegisterRoute Failed-2 [%d]\n", g);
                ClearCache();
            }
        }
    } else {
        const int m = std::min<int>(rp->m_nRouteCount, 2);
        RouteRecord* rec = &rp->m_RouteRecord[m];
        PlannerSlot slot(*rp, m);
        call.route[0] = slot.Target();
        call.firstList = first;
        DWORD type = t;
        const char16_t* failure = u"로컬 경로 RegisterRoute Failed-5 [%d]\n";
        if (t == ROUTE_TYPE_TRAFFIC) {
            TrafficOf(opt, true, call);
            r = planner ? planner->SearchReroute(&call) : 0;
            failure = u"local RegisterRoute Failed-3 [%d]\n";
        } else if (t != ROUTE_TYPE_REROUTE) {
            TrafficOf(opt, false, call);
            r = planner ? planner->SearchLocalRoute(&call) : 0;
        } else {
            BYTE rg[CRGData::kBlockSize];
            const int d = g_Navi.CopyCurRGData(rg) ? rg[2393] : 0;
            if (d == 1)
                DebugLog(u"::일반 이탈\n");
            else if (d == 2) {
                DebugLog(u"::비고의이탈\n");
                if (first.dwCount != 0) {
                    host.ResetRouteLinkList();
                    call.firstList = host.FirstLinkList();
                }
            } else if (d == 3)
                DebugLog(u"::고의이탈\n");
            {
                CRouteSearch::PointGuard guard(*rp);
                rp->TraceDeviation(P[0], d);
            }
            call.secondList = host.SecondLinkList();
            call.dwRequestKind = static_cast<DWORD>(host.GetRouteRequestKind());
            if (rp->m_bTrafficRoute) {
                TrafficOf(opt, true, call);
                r = planner ? planner->SearchReroute(&call) : 0;
            } else {
                TrafficOf(opt, false, call);
                r = planner ? planner->SearchLocalRoute(&call) : 0;
            }
            if (rp->m_bTrafficRoute)
                type = ROUTE_TYPE_TRAFFIC;
            else if (host.RouteRequestWord() == ROUTE_TYPE_RECOMMENDED2)
                type = ROUTE_TYPE_RECOMMENDED2;
            else
                type = CRouteSearch::GetOptionRouteType(rp->m_CurOption);
            failure = u"local RegisterRoute Failed-4 [%d]\n";
        }
        after(goal);
        if (r > 0) {
            slot.Publish();
            {
                CRouteSearch::PointGuard guard(*rp);
                if (rec->dwFlags & ROUTE_FLAG_GOAL_RESTRICTED)
                    rp->m_bGoalRestricted = 1;
                rec->option = P[0].option;
                rec->startPos[0] = P[0].lon;
                rec->startPos[1] = P[0].lat;
                rec->dwType = type;
                rp->ProjectionsFromTable(m, n);
                rec->wRouteId = rp->FindFreeRouteId();
            }
            const int g = rp->RegisterRoute(rec, m, P);
            if (g != 1)
                return fail(failure, g);
            ClearCache();
        }
    }

    SetTrafficTime(rp, 0);
    host.EndSearchLists();
    rp->m_bDetourRunning = kNoRoute;
    if (r > 0)
        host.PlaySoundCueDirect(kSoundCueRouteFound);
    rp->m_bSearching = 0;
    unlockMap();
    return r;
}

int CRouteSearch::SearchDetour()
{
    IRouteHost& host = RouteHost::Get();
    IMapData* dal = g_Modules.MapData();
    IRoutePlanner* planner = g_Modules.RoutePlanner();
    if (dal)
        dal->SetSearchLock(1);
    PostMessage(host.MainWindow(), WM_USER_MAP_REFRESH, 0, 1);
    m_bSearching = 1;
    host.SetRouteSearchBusy(1);

    RouteOption opt;
    {
        PointGuard guard(*this);
        opt = m_nPrevRoute < 3 ? m_RouteRecord[m_nPrevRoute].option : m_CurOption;
    }
    RoutePlanPoint P[kPlanPoints];
    for (RoutePlanPoint& p : P)
        p.InitAt(0, 0);
    const int n = BuildRoutePoints(P, opt.dwWord1, opt.dwWord2, -1);
    RoutePosRecord pos{0, 0, 0xFFFF, 0, 0, 0};
    FillPositionRecord(&pos, P[0].lon, P[0].lat);

    BYTE rg[CRGData::kBlockSize];
    if (g_Navi.CopyCurRGData(rg) && rg[2] < 6) {
        const NaviPosRecord cur = g_Navi.GetCurrentPosition(); // the navigation thread writes m_CurPos
        DWORD key[3];
        std::memcpy(key, &cur.linkId, sizeof key);
        if ((key[0] & 0xFFFF) != 0) {
            P[0].dwLinkKey[0] = key[0];
            P[0].dwLinkKey[1] = key[1];
            if (key[2] != 0)
                P[0].dwLinkKey[2] = key[2];
        }
        P[0].lon = pos.lon;
        P[0].lat = pos.lat;
    }
    {
        PointGuard guard(*this);
        m_ptSavedStart = m_ptStart;
    }
    const LonLat start{P[0].lon, P[0].lat};
    SetStartPos(&start, 1);
    m_bDetourRunning = 1;
    ClearCache();
    const int mode = g_Modules.TrafficMode();
    SetTrafficTime(this, mode == 3 ? 0 : 1);

    RouteSearchCall call{};
    call.pPoints = P;
    call.dwPointCount = static_cast<DWORD>(n);
    call.pStart = &pos;
    TrafficOf(opt, false, call);
    PlannerSlot slot(*this, 1);
    call.route[0] = slot.Target();
    {
        PointGuard guard(*this);
        call.pAvoidLinks = m_RouteRecord[0].linkData;
        call.dwAvoidCount = m_RouteRecord[0].dwLinkCount;
    }
    int r = planner ? planner->SearchRoute(&call) : 0;
    ReselectGoal(&P[n - 1]);
    if (planner)
        planner->SetState(2);
    ClearCache();

    if (r < 1) {
        m_bDetourRunning = kNoRoute;
    } else {
        slot.Publish();
        {
            PointGuard guard(*this);
            RouteRecord& r1 = m_RouteRecord[1];
            r1.dwType = m_RouteRecord[0].dwType;
            r1.option = P[0].option;
            r1.startPos[0] = P[0].lon;
            r1.startPos[1] = P[0].lat;
            ProjectionsFromTable(1, n);
            r1.wRouteId = FindFreeRouteId();
        }
        const int g = RegisterRoute(&m_RouteRecord[1], 1, P);
        if (g != 1) {
            DebugLog(u"우회경로 RegisterRoute Failed [%d]\n", g);
            m_bSearching = 0;
            host.SetRouteSearchBusy(0);
            if (dal)
                dal->SetSearchLock(0);
            return g;
        }
        ClearCache();
        host.PlaySoundCueDirect(kSoundCueRouteFound);
    }
    SetTrafficTime(this, 0);
    m_bSearching = 0;
    host.SetRouteSearchBusy(0);
    if (dal)
        dal->SetSearchLock(0);
    return r;
}

int CRouteSearch::RegisterRoute(RouteRecord* R, int i, RoutePlanPoint* P)
{
    if (m_bExiting) {
        DebugLog(u"rp abort 0\n");
        return ROUTE_RESULT_ABORTED;
    }
    IRouteManager* rman = g_Modules.RouteManager();
    IMapDisplay* disp = g_Modules.Display();
    std::vector<RouteMgrPoint> entries;
    {
        PointGuard guard(*this);
        // The planner may have reordered the waypoints: the table follows its order.
        const int wc = std::min<int>(m_nWaypointCount, kMaxWaypoints);
        RoutePoint reordered[kMaxWaypoints]{};
        for (int j = 0; j < wc; ++j)
            for (int k = 0; k < wc; ++k)
                if (m_ptWaypoint[k].markLon == P[1 + j].lon && m_ptWaypoint[k].markLat == P[1 + j].lat) {
                    reordered[j] = m_ptWaypoint[k];
                    break;
                }
        for (int j = 0; j < wc; ++j)
            m_ptWaypoint[j] = reordered[j];

        const RoutePointTable& table = m_PointTable[i];
        entries.resize(static_cast<std::size_t>(wc) + 2);
        entries[0] = {m_ptStart.markLon, m_ptStart.markLat, table.dwValue[0], 0, 0, 0};
        for (int j = 0; j < wc; ++j)
            entries[1 + j] = {m_ptWaypoint[j].markLon, m_ptWaypoint[j].markLat, table.dwValue[1 + j], 0, 0, 0};
        entries[wc + 1] = {m_ptGoal.markLon, m_ptGoal.markLat, table.dwValue[wc + 1], 0, 0, 0};
        R->wLinkBufferSize = static_cast<WORD>(kRouteLinkDataSize);
    }

    void* linkList = R->LinkList();
    DWORD bufferSize = R->wLinkBufferSize;
    BYTE hipass = 0;
    LONG bounds[4];
    std::memcpy(bounds, R->bounds, sizeof bounds);
    const int ok = rman ? rman->RegisterRoute(R->wRouteId, entries.data(), static_cast<int>(entries.size()), R,
                                              R->linkData, static_cast<WORD>(R->dwLinkCount), &linkList, &bufferSize,
                                              bounds, &hipass)
                        : 0;
    if (!ok) {
        DebugLog(u"disp set route failed.[%d]\n", i);
        return ROUTE_RESULT_REGISTER_FAILED;
    }
    {
        PointGuard guard(*this);
        R->SetLinkList(linkList);
        R->wLinkBufferSize = static_cast<WORD>(bufferSize);
        std::memcpy(R->bounds, bounds, sizeof bounds);
        R->dwHipass = (R->dwHipass & ~0xFFu) | hipass;
    }
    if (!disp || disp->SetRoute(R->wRouteId) == 0) {
        DebugLog(u"Fail %d SetRouteOnline\n", R->wRouteId);
        return ROUTE_RESULT_REGISTER_FAILED;
    }
    SetActiveRoute(static_cast<DWORD>(i));
    {
        PointGuard guard(*this);
        ++m_nRouteCount;
        const int wc = static_cast<int>(entries.size()) - 2;
        m_StartProj[i].lon = entries[0].projLon;
        m_StartProj[i].lat = entries[0].projLat;
        m_StartProj[i].dwShapeIndex = entries[0].wShapeIndex;
        for (int j = 0; j < wc; ++j) {
            m_WaypointProj[i][j].lon = entries[1 + j].projLon;
            m_WaypointProj[i][j].lat = entries[1 + j].projLat;
            m_WaypointProj[i][j].dwValue = entries[1 + j].dwValue;
            m_WaypointProj[i][j].dwShapeIndex = entries[1 + j].wShapeIndex;
        }
        m_GoalProj[i].lon = entries[wc + 1].projLon;
        m_GoalProj[i].lat = entries[wc + 1].projLat;
        m_GoalProj[i].dwShapeIndex = entries[wc + 1].wShapeIndex;
    }
    if (m_bExiting) {
        DebugLog(u"rp abort 3\n");
        return ROUTE_RESULT_ABORTED;
    }
    const int g = g_Navi.RGPrepare(0, 0);
    if (g != 1) {
        DebugLog(u"rg prepare failed.[%d] [%d]\n", i, g);
        return g;
    }
    if (IRouteGuide* rg = g_Modules.RouteGuide()) {
        // The engine writes its summary texts into 64-unit buffers; the record keeps 40 units.
        char16_t text1[64] = {}, text2[64] = {};
        const DWORD length = rg->GetRouteDistance();
        const DWORD time = rg->GetRouteTime();
        const DWORD toll = rg->GetRouteToll();
        const DWORD entry = rg->GetRouteCountA();
        const DWORD exit = rg->GetRouteCountB();
        rg->GetRouteEndNames(text1, text2);
        const DWORD length2 = rg->GetRouteValue();
        PointGuard guard(*this);
        R->dwLength = length;
        R->dwTime = time;
        R->dwToll = toll;
        R->wEntryIc = static_cast<WORD>(entry);
        R->wExitIc = static_cast<WORD>(exit);
        text1[63] = text2[63] = 0;
        u16ncpy(R->szSummary1, 40, text1, 39);
        u16ncpy(R->szSummary2, 40, text2, 39);
        R->dwLength2 = length2;
    }
    PointGuard guard(*this);
    R->startPos[0] = m_ptStart.markLon;
    R->startPos[1] = m_ptStart.markLat;
    return 1;
}
