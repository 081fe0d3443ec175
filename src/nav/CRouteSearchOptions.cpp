// What the route planner takes for one search: the two option words of a route type, the planner
// points (start, waypoints, goal with the drive course, or the deviation points of a learned
// route), the car's state and the departure time for traffic prediction.
#include "nav/CRouteSearch.h"

#include "base/DebugLog.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/IRouteHost.h"
#include "platform/Text.h"

#include <cstdlib>
#include <cstring>

namespace {

BYTE RouteOpt(DWORD offset)
{
    return g_Profile.Byte(PS_ROUTEOPT, offset);
}

// Word 2 bits 3-11 by route type.
struct TypeKind {
    DWORD type;
    DWORD bits3to11;
};
constexpr TypeKind kTypeKinds[] = {
    {ROUTE_TYPE_RECOMMENDED, 0x108}, {ROUTE_TYPE_HIGHWAY, 0x008}, {ROUTE_TYPE_FREE, 0x148},
    {ROUTE_TYPE_SHORTEST, 0x100},    {ROUTE_TYPE_MY, 0x118},      {ROUTE_TYPE_TRAFFIC, 0x110},
};

// The eight 3-bit preferences of a MY route, from bit 0 upwards: highway, city highway, national
// road, local road, straight on, left turn, right turn, U-turn.
constexpr DWORD kPreferenceBytes[8] = {14, 15, 16, 17, 20, 18, 19, 21};

int TrafficMode()
{
    return g_Modules.TrafficMode();
}

} // namespace

void CRouteSearch::FillRouteOption(DWORD type, RouteOption* io)
{
    if (!io)
        return;
    bool known = false;
    for (const TypeKind& k : kTypeKinds)
        if (k.type == type) {
            io->dwWord2 = (io->dwWord2 & ~0xFF8u) | k.bits3to11;
            known = true;
        }
    if (type == ROUTE_TYPE_MY) {
        DWORD prefs = 0;
        for (int i = 0; i < 8; ++i)
            prefs |= (RouteOpt(kPreferenceBytes[i]) & 7u) << (3 * i);
        io->dwWord1 = (io->dwWord1 & ~0xFFFFFFu) | prefs;
    } else if (type == ROUTE_TYPE_REROUTE) {
        *io = m_CurOption;
        // The recommended pattern: kind 1, road 1, toll 0, bits 10-11 zero.
        if ((io->dwWord2 & 0xFF8u) == 0x108) {
            if (RouteOpt(ROUTEOPT_LEAVE_BY_CHOICE))
                io->dwWord2 = (io->dwWord2 & ~0x3000u) | 0x1000u;
            if (RouteOpt(ROUTEOPT_VEHICLE_HEADING))
                io->dwWord2 |= 0x2000u;
        }
    }
    (void)known;
    io->dwWord1 = (io->dwWord1 & ~(7u << 24)) | ((RouteOpt(ROUTEOPT_TRAFFIC_WEIGHT) & 7u) << 24);
    io->dwWord1 = (io->dwWord1 & ~(1u << 27)) | ((RouteOpt(ROUTEOPT_TIMED_RESTRICTIONS) & 1u) << 27);
    io->dwWord1 = (io->dwWord1 & ~(1u << 28)) | ((RouteOpt(ROUTEOPT_INCIDENTS) & 1u) << 28);
    io->dwWord2 = (io->dwWord2 & ~(1u << 14)) | ((RouteOpt(ROUTEOPT_AVOID_MOTORWAYS) & 1u) << 14);
    io->dwWord2 = (io->dwWord2 & ~(1u << 15)) | ((RouteOpt(ROUTEOPT_AVOID_TOLLGATES) & 1u) << 15);
    const bool reorder = RouteHost::Get().ReorderWaypoints() == 1 && m_nWaypointCount >= 2;
    io->dwWord2 = (io->dwWord2 & ~2u) | (reorder ? 2u : 0u);
}

DWORD CRouteSearch::GetOptionRouteType(const RouteOption& option)
{
    const DWORD w = option.dwWord2;
    const DWORD kind = (w >> 3) & 7, toll = (w >> 6) & 3, road = (w >> 8) & 3, f10 = (w >> 10) & 3;
    if (kind == 1 && f10 == 0) {
        if (road == 1 && toll == 0)
            return ROUTE_TYPE_RECOMMENDED;
        if (road == 0 && toll == 0)
            return ROUTE_TYPE_HIGHWAY;
        if (road == 1 && toll == 1)
            return ROUTE_TYPE_FREE;
    }
    if (kind == 0 && f10 == 0 && road == 1 && toll == 0)
        return ROUTE_TYPE_SHORTEST;
    if (kind == 3)
        return ROUTE_TYPE_MY;
    if (kind == 2)
        return ROUTE_TYPE_TRAFFIC;
    return ROUTE_TYPE_RECOMMENDED;
}

namespace {

void SetBits(DWORD& word, DWORD mask, DWORD value)
{
    word = (word & ~mask) | (value & mask);
}

// The plan record of a route point: from its link key when it has one, else at its mark position.
void PlanPointOf(RoutePlanPoint& rec, const RoutePoint& p)
{
    if (p.HasLinkKey())
        rec.InitFromLink(p.dwLinkKey[0], p.dwLinkKey[1], p.dwLinkKey[2], p.bySide, p.markLon, p.markLat);
    else
        rec.InitAt(p.markLon, p.markLat);
}

} // namespace

int CRouteSearch::BuildRoutePoints(RoutePlanPoint* points, DWORD word1, DWORD word2, int kind)
{
    PointGuard guard(*this);
    const RouteOption options{word1, word2};
    const int type = kind;
    if (kind == 99)
        m_bLearnedInUse = m_nPrevRoute < 3 && (m_RouteRecord[m_nPrevRoute].dwFlags & ROUTE_FLAG_LEARNED) ? 1 : 0;
    else
        m_bLearnedInUse = 0;

    PlanPointOf(points[0], m_ptStart);
    points[0].option = options;

    const int reqKind = RouteHost::Get().RouteRequestKind();
    if (kind == ROUTE_TYPE_REROUTE)
        m_nLearnMarker = 1;
    else if (reqKind == ROUTE_REQ_DETOUR && kind != 99)
        m_nLearnMarker = 2;
    else if (reqKind == ROUTE_REQ_AVOID_SECTIONS && kind != 99)
        m_nLearnMarker = 3;

    // A learned route of the same trip.
    int learnedUsed = -1;
    if (RouteOpt(ROUTEOPT_USE_LEARNED) && m_nLearnMarker == 0 && type != ROUTE_TYPE_TRAFFIC) {
        bool look = false;
        if (kind == ROUTE_TYPE_REROUTE)
            look = false;
        else if (kind == 99)
            look = m_bLearnedInUse != 0;
        else
            look = m_nWaypointCount == 0 && kind != ROUTE_TYPE_RECOMMENDED2;
        if (look) {
            DWORD w = 0;
            const int g = GetDepartureTimeWord(&w);
            const int c = g == 1 ? GetTimeClass(w) : 0;
            int firstQualifying = -1;
            for (int i = static_cast<int>(m_nLearnedCount) - 1; i >= 0; --i) {
                const LearnedRouteRecord& r = m_LearnedRoute[i];
                if (!(r.bySaved & 1) || r.PointCount() <= 2)
                    continue;
                if (std::llabs(std::int64_t{r.point[0].lon} - m_ptStart.markLon) >= 1000 ||
                    std::llabs(std::int64_t{r.point[0].lat} - m_ptStart.markLat) >= 1000)
                    continue;
                if (std::llabs(std::int64_t{r.point[1].lon} - m_ptGoal.markLon) >= 200 || std::llabs(std::int64_t{r.point[1].lat} - m_ptGoal.markLat) >= 200)
                    continue;
                if (!IsSameRouteKind(r.option.dwWord2, word2))
                    continue;
                if (firstQualifying < 0)
                    firstQualifying = i;
                if (r.TimeClass() == 0 || g == 0) {
                    DebugLog(u"[%d:%d:%d]학습경로로 탐색됩니다.\n", i + 1, r.TimeClass(), r.PointCount());
                    learnedUsed = i;
                    break;
                }
                if (r.TimeClass() == c) {
                    DebugLog(u"[%d:%d]학습경로로 탐색됩니다.\n", i + 1, r.TimeClass());
                    learnedUsed = i;
                    break;
                }
            }
            if (learnedUsed < 0 && firstQualifying >= 0) {
                learnedUsed = firstQualifying;
                DebugLog(u"[%d:%d]학습경로로 탐색됩니다.\n", 0, m_LearnedRoute[learnedUsed].TimeClass());
            }
        }
    }

    int written = 0; // learned waypoint records
    if (learnedUsed >= 0) {
        m_bLearnedInUse = 1;
        if (m_nRouteCount < 3)
            m_RouteRecord[m_nRouteCount].dwFlags |= ROUTE_FLAG_LEARNED;
        m_nLearnedInUse = static_cast<BYTE>(learnedUsed);
        const LearnedRouteRecord& r = m_LearnedRoute[learnedUsed];
        if (r.PointCount() > 2) {
            m_nWaypointCount = 0;
            const int deviations = r.PointCount() - 2;
            for (int j = 0; j < deviations && j < kMaxWaypoints && 1 + j < kPlanPoints - 1; ++j) {
                const LearnedRoutePoint& lp = r.point[2 + j];
                RoutePlanPoint& rec = points[1 + j];
                rec.InitAt(lp.lon, lp.lat);
                rec.option = options;
                if (lp.dwFlags & 1)
                    SetBits(rec.option.dwWord2, 0x3000, 0x1000);
                rec.dwFlags &= ~((1u << 19) | (1u << 21));
                rec.dwFlags |= (1u << 13) | (1u << 18) | (1u << 20);
                const LonLat pos{lp.lon, lp.lat};
                AddWaypointPos(&pos, 0, 0, 1);
                if (m_ptWaypoint[j].byHighway == 0)
                    rec.dwFlags &= ~0xC00000u;
                ++written;
            }
        }
    } else if (kind == 99) {
        if (m_nWaypointCount == 0 && m_nLearnMarker == 0) {
            LearnedRouteRecord& r = StartLearnedRecord();
            r.point[0] = {m_ptStart.markLon, m_ptStart.markLat, 0};
            r.point[1] = {m_ptGoal.markLon, m_ptGoal.markLat, 0};
            r.SetPointCount(2);
            r.SetTimeClass(0);
            r.option = options;
            GetDepartureTimeWord(&r.dwTime);
        }
    }
    if (kind == 99)
        m_nLearnMarker = 0;

    // The user's waypoints.
    const int n = written;
    if (learnedUsed < 0 && n < kMaxWaypoints && m_ptWaypoint[n].byAutomatic)
        m_nWaypointCount = 0;
    if (n < kMaxWaypoints && !m_ptWaypoint[n].byAutomatic) {
        for (int i = n; i < m_nWaypointCount && i < kMaxWaypoints; ++i) {
            const RoutePoint& w = m_ptWaypoint[i];
            RoutePlanPoint& rec = points[1 + i];
            rec.InitAt(w.markLon, w.markLat);
            rec.option = options;
            SetBits(rec.dwFlags, 1u << 13, w.byAutomatic ? (1u << 13) : 0);
            if (w.byHighway == 0)
                rec.dwFlags &= ~0xC00000u;
            written = i + 1;
        }
    }

    // The goal.
    RoutePlanPoint& goal = points[1 + written];
    if (m_ptGoal.HasLinkKey()) {
        goal.InitFromLink(m_ptGoal.dwLinkKey[0], m_ptGoal.dwLinkKey[1], m_ptGoal.dwLinkKey[2], m_ptGoal.bySide,
                          m_ptGoal.markLon, m_ptGoal.markLat);
        goal.dwFlags |= (1u << 20) | (1u << 22) | (1u << 23);
    } else {
        goal.InitAt(m_ptGoal.markLon, m_ptGoal.markLat);
    }
    goal.option = options;
    if (m_nCourseCount > 0) {
        const int c = m_nCourseCount > kMaxCoursePoints ? kMaxCoursePoints : m_nCourseCount;
        goal.byCourseCount = static_cast<BYTE>(c);
        for (int i = 0; i < c; ++i) {
            goal.course[i][0] = m_ptCourse[i][0];
            goal.course[i][1] = m_ptCourse[i][1];
        }
        if (kind == 99) {
            for (auto& cp : m_ptCourse)
                cp[0] = cp[1] = 0;
            m_nCourseCount = 0;
        }
    }
    if (m_bDirectToGoal == 0) {
        DebugLog(u"++++ SetD2D False+++\n");
        SetBits(goal.dwFlags, 0xF << 18, 1u << 18);
    }
    if (m_ptGoal.byHighway == 0)
        goal.dwFlags &= ~0xC00000u;
    return static_cast<BYTE>(written + 2);
}

int CRouteSearch::FillPositionRecord(RoutePosRecord* out, LONG defLon, LONG defLat)
{
    if (!out)
        return 1;
    SYSTEMTIME st{};
    g_Gps.GetLocalTime(&st);
    static constexpr DWORD kWeekday[7] = {0x800, 0x20000, 0x10000, 0x8000, 0x4000, 0x2000, 0x1000};
    out->dwWeekday &= ~0x3FC00u;
    if (st.wYear != 0 && st.wDayOfWeek < 7)
        out->dwWeekday |= kWeekday[st.wDayOfWeek];
    DWORD t = out->dwTime & 3u;
    const DWORD year = st.wYear < 2001 ? 0 : st.wYear - 2000u;
    t |= (st.wMinute & 0x3Fu) << 2;
    t |= (st.wHour & 0x1Fu) << 8;
    t |= (st.wDay & 0x1Fu) << 13;
    t |= (st.wMonth & 0xFu) << 18;
    t |= (year & 0x3FFu) << 22;
    out->dwTime = t;
    const NaviPosRecord cur = g_Navi.GetCurrentPosition(); // the navigation thread writes m_CurPos
    out->wHeading = static_cast<WORD>(cur.heading / 10);
    out->lon = cur.lon ? cur.lon : defLon;
    out->lat = cur.lat ? cur.lat : defLat;
    out->wSpeed = cur.speed ? static_cast<WORD>(cur.speed) : 100;
    return 1;
}

void CRouteSearch::PrepareTrafficTime(DWORD request)
{
    if ((request >> 16) == ROUTE_REQ_USER_TIME)
        return;
    m_szTrafficTime[0] = 0;
    const int mode = TrafficMode();
    if (mode == 0 || mode == kTrafficModeNone)
        return;
    IRouteHost& host = RouteHost::Get();
    if (host.TrafficNow()) {
        m_bUserTrafficTime = 0;
        g_Gps.GetLocalTime(&m_TrafficTime);
        if (mode == 2 || mode == 3)
            return;
        if (m_TrafficTime.wYear == 0) {
            m_TrafficTime.wYear = 2007;
            m_TrafficTime.wMonth = 7;
            m_TrafficTime.wDay = 4;
            m_TrafficTime.wHour = 0;
            m_TrafficTime.wMinute = 0;
        }
        u16snprintf(m_szTrafficTime, 13, u"%04d%02d%02d%02d%02d", m_TrafficTime.wYear, m_TrafficTime.wMonth,
                    m_TrafficTime.wDay, m_TrafficTime.wHour, m_TrafficTime.wMinute);
        return;
    }
    m_bUserTrafficTime = 1;
    char16_t text[13] = {};
    host.TrafficCalendarText(text);
    text[12] = 0;
    u16cpy(m_szTrafficTime, 13, text);
    auto part = [&](int from, int n) {
        char16_t buf[5] = {};
        for (int i = 0; i < n && text[from + i]; ++i)
            buf[i] = text[from + i];
        return static_cast<WORD>(u16toi(buf));
    };
    if (u16len(text) >= 12) {
        m_TrafficTime.wYear = part(0, 4);
        m_TrafficTime.wMonth = part(4, 2);
        m_TrafficTime.wDay = part(6, 2);
        m_TrafficTime.wHour = part(8, 2);
        m_TrafficTime.wMinute = part(10, 2);
    }
}

void SetTrafficTime(CRouteSearch* rp, DWORD modeFlag)
{
    const int mode = g_Modules.TrafficMode();
    if (mode == 0 || mode == kTrafficModeNone)
        return;
    char text[13] = {};
    Utf16ToUtf8(text, sizeof text, rp->m_szTrafficTime);
    text[12] = 0;
    ITpeg* tpeg = g_Modules.Tpeg();
    if (text[0] && tpeg) {
        IRouteHost& host = RouteHost::Get();
        const POINT map = host.MapPosition();
        LonLat start{};
        const bool haveStart = rp->GetStartPos(&start) != 0;
        const bool now = (mode == 2 || mode == 3) && host.TrafficNow();
        DebugLog(now ? u"SetTrafficTime(현재)%d, %s)\n" : u"SetTrafficTime(적용)%d, %s)\n", rp->m_nTrafficLink.load(),
                 rp->m_szTrafficTime);
        if (rp->m_nTrafficLink == 0)
            tpeg->SetTrafficTime(0, text, map.x, map.y);
        else if (haveStart)
            tpeg->GetTrafficTime(rp->m_nTrafficLink, text, now ? (modeFlag ? 2 : 0) : 1, start.lon, start.lat);
    }
    DebugLog(u"SetTrafficTime End\n");
}
