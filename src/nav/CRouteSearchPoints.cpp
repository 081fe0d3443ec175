// Route points: the start, the goal, the waypoints and the drive-course points, with their flags
// on the map (mark 0 start, 1 goal, 2 + n waypoint n) and the broadcasts that tell other programs
// that the start or the goal changed. Every operation holds the point lock.
#include "nav/CRouteSearch.h"

#include "base/DebugLog.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "nav/IRouteHost.h"
#include "platform/Text.h"

#include <algorithm>
#include <vector>

namespace {

void ClearPoint(RoutePoint& p)
{
    p = RoutePoint{};
}

void SetPositions(RoutePoint& p, LONG lon, LONG lat)
{
    p.markLon = p.searchLon = lon;
    p.markLat = p.searchLat = lat;
}

void FromPlace(RoutePoint& p, const PlaceRecord& place)
{
    SetPositions(p, place.lon, place.lat);
    u16ncpy(p.szName, 50, place.szName, PlaceRecord::NAME_UNITS);
    u16ncpy(p.szAddr, 50, place.szAddr, PlaceRecord::ADDR_UNITS);
    p.dwCategory = place.dwCategory;
    p.dwFlags = place.dwFlags;
    p.dwAddrCode = place.dwAddrCode;
}

constexpr const char16_t* kWaypointTitle = u"경유지설정";
constexpr const char16_t* kWaypointQuestion = u"경유지를 (도시)고속도로로\n하시겠습니까?";

} // namespace

void CRouteSearch::Mark(int index, LONG lon, LONG lat)
{
    if (IMapDisplay* disp = g_Modules.Display())
        disp->SetRoutePointMark(index, lon, lat, 0, 0);
}

void CRouteSearch::Cursor(LONG lon, LONG lat)
{
    if (IMapDisplay* disp = g_Modules.Display())
        disp->SetCursorPos(lon, lat);
}

// The administrative address text of the point's mark position with the short province name
// ("서울 용산구 한강로동"); "행정계" when the position lies in no district.
void CRouteSearch::AddressOf(RoutePoint& p)
{
    g_Modules.GetAddressOfPos(LonLat{p.markLon, p.markLat}, p.szAddr, std::size(p.szAddr));
}

// The question is asked without the point lock: the message box runs a message loop, and the
// route-search thread may be waiting for the lock meanwhile. 1 the highway, 0 not (or the point
// is not near one), -1 nobody answered: the question could not be asked now (another box is up)
// or the program whose request asked it stopped waiting for the answer.
int CRouteSearch::AskHighway(LONG lon, LONG lat, const char16_t* title, const char16_t* text)
{
    if (!g_Modules.IsNearHighway(LonLat{lon, lat}))
        return 0;
    const int answer = RouteHost::Get().MessageBox(text, title, 1, 2, 0);
    if (answer == IRouteHost::kNotAsked)
        return -1;
    return answer == 1 ? 1 : 0;
}

void CRouteSearch::AskGoalHighway()
{
    LockPoints();
    const LONG lon = m_ptGoal.markLon, lat = m_ptGoal.markLat;
    UnlockPoints();
    const int a = AskHighway(lon, lat, u"목적지설정", u"목적지를 (도시)고속도로로\n하시겠습니까?");
    PointGuard guard(*this);
    if (a < 0) {
        DebugLog(u"{RouteSearch} the goal's highway question was not answered: the goal keeps its answer\n");
        return;
    }
    if (m_ptGoal.byValid && m_ptGoal.markLon == lon && m_ptGoal.markLat == lat)
        m_ptGoal.byHighway = static_cast<BYTE>(a);
}

// ---- Start ----

void CRouteSearch::SetStartPos(const LonLat* p, BYTE origin)
{
    if (!p)
        return;
    {
        PointGuard guard(*this);
        ClearPoint(m_ptStart);
        SetPositions(m_ptStart, p->lon, p->lat);
        m_ptStart.byValid = 1;
        m_ptStart.byOrigin = origin;
        AddressOf(m_ptStart);
        Mark(0, p->lon, p->lat);
    }
    Broadcast(kNotifyStartSet, 0);
}

void CRouteSearch::SetStartFromPlace(const PlaceRecord* place, BYTE origin)
{
    if (!place)
        return;
    {
        PointGuard guard(*this);
        ClearPoint(m_ptStart);
        FromPlace(m_ptStart, *place);
        m_ptStart.byValid = 1;
        m_ptStart.byOrigin = origin;
        Mark(0, m_ptStart.markLon, m_ptStart.markLat);
    }
    Broadcast(kNotifyStartSet, 0);
}

void CRouteSearch::SetStartFromPoint(const RoutePoint* src, BYTE origin)
{
    if (!src)
        return;
    {
        PointGuard guard(*this);
        if (!src->byValid) {
            ClearPoint(m_ptStart);
            return;
        }
        m_ptStart = *src;
        m_ptStart.byOrigin = origin;
        AddressOf(m_ptStart);
        Mark(0, m_ptStart.markLon, m_ptStart.markLat);
    }
    Broadcast(kNotifyStartSet, 0);
}

void CRouteSearch::RestoreStart()
{
    PointGuard guard(*this);
    m_ptStart = m_ptSavedStart;
    Mark(0, m_ptStart.markLon, m_ptStart.markLat);
}

void CRouteSearch::ClearStart()
{
    PointGuard guard(*this);
    if (!m_ptStart.byValid)
        return;
    ClearPoint(m_ptStart);
    Mark(0, 0, 0);
}

int CRouteSearch::GetStartPos(LonLat* out)
{
    PointGuard guard(*this);
    if (!m_ptStart.byValid)
        return 0;
    if (out)
        *out = {m_ptStart.searchLon, m_ptStart.searchLat};
    return 1;
}

// ---- Goal ----

void CRouteSearch::SetGoalPos(const LonLat* p, DWORD ask, BYTE answer)
{
    if (!p)
        return;
    {
        PointGuard guard(*this);
        ClearPoint(m_ptGoal);
        SetPositions(m_ptGoal, p->lon, p->lat);
        m_ptGoal.byValid = 1;
        AddressOf(m_ptGoal);
        Mark(1, p->lon, p->lat);
        m_bHighwayGoal = 0;
        m_ptGoal.byHighway = answer;
        if (m_nWaypointCount == 0)
            Cursor(p->lon, p->lat);
        m_bDirectToGoal = g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_DIRECT_TO_GOAL);
    }
    if (ask)
        AskGoalHighway();
    Broadcast(kNotifyGoalSet, 0);
}

void CRouteSearch::SetGoalFromPlace(const PlaceRecord* place, DWORD ask, BYTE answer)
{
    if (!place)
        return;
    {
        PointGuard guard(*this);
        ClearPoint(m_ptGoal);
        FromPlace(m_ptGoal, *place);
        m_ptGoal.byValid = 1;
        Mark(1, place->lon, place->lat);
        m_bHighwayGoal = place->dwCategory == PlaceRecord::CATEGORY_HIGHWAY_POINT ? 1 : 0;
        m_ptGoal.byHighway = answer;
        if (m_nWaypointCount == 0)
            Cursor(place->lon, place->lat);
        m_bDirectToGoal = g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_DIRECT_TO_GOAL);
    }
    if (ask)
        AskGoalHighway();
    Broadcast(kNotifyGoalSet, 0);
}

void CRouteSearch::RPSetGoalFromStruct(const RoutePoint* src)
{
    if (!src) {
        DebugLog(u"{RouteSearch} RPSetGoalFromStruct pPoint is NULL\n");
        return;
    }
    PointGuard guard(*this);
    if (!src->byValid) {
        ClearPoint(m_ptGoal);
        return;
    }
    m_ptGoal = *src;
    m_ptGoal.byValid = 1;
    m_ptGoal.byOrigin = 1;
    AddressOf(m_ptGoal);
    Mark(1, m_ptGoal.markLon, m_ptGoal.markLat);
}

int CRouteSearch::SetGoalName(const char16_t* name)
{
    PointGuard guard(*this);
    u16ncpy(m_ptGoal.szName, 50, name ? name : u"", 49);
    return 1;
}

void CRouteSearch::ClearGoal()
{
    PointGuard guard(*this);
    if (!m_ptGoal.byValid)
        return;
    ClearPoint(m_ptGoal);
    Mark(1, 0, 0);
    if (!m_ptWaypoint[0].byValid)
        Cursor(0, 0);
}

int CRouteSearch::GetGoalPos(LonLat* out)
{
    PointGuard guard(*this);
    if (!m_ptGoal.byValid)
        return 0;
    if (out)
        *out = {m_ptGoal.searchLon, m_ptGoal.searchLat};
    return 1;
}

// ---- Waypoints ----

// The sixth user waypoint is refused with a message, shown once the point lock is let go: the box
// runs a message loop, which may dispatch a route search that waits for the guidance lock while
// the navigation thread, holding that one, waits for the point lock.
int CRouteSearch::RefuseWaypoint()
{
    RouteHost::Get().MessageBox(u"경유지는 5개까지\n지정하실 수 있습니다.", kWaypointTitle, 3, 0, 0);
    return 0;
}

int CRouteSearch::AddWaypointPos(const LonLat* p, DWORD ask, BYTE answer, BYTE automatic)
{
    if (!p)
        return 1;
    LockPoints();
    // A user's waypoint replaces those of a learned route (before the limit is checked: a full
    // learned route must not refuse it). They come back should its question go unanswered.
    std::vector<RoutePoint> replaced;
    const bool replacesLearned = m_bLearnedInUse && !automatic;
    if (replacesLearned) {
        replaced.assign(m_ptWaypoint, m_ptWaypoint + std::min<int>(m_nWaypointCount, kMaxWaypoints));
        ClearWaypoints();
        m_bLearnedInUse = 0;
    }
    if (m_bLearnedInUse) {
        if (m_nWaypointCount >= kMaxWaypoints) {
            UnlockPoints();
            return 0;
        }
    } else if (m_nWaypointCount >= kMaxUserWaypoints) {
        UnlockPoints();
        return RefuseWaypoint();
    }
    const int n = m_nWaypointCount;
    RoutePoint& w = m_ptWaypoint[n];
    ClearPoint(w);
    SetPositions(w, p->lon, p->lat);
    w.byValid = 1;
    w.byAutomatic = automatic;
    AddressOf(w);
    if (!automatic)
        Mark(n + 2, p->lon, p->lat);
    w.byHighway = answer;
    if (n == 0 && !automatic)
        Cursor(p->lon, p->lat);
    ++m_nWaypointCount;
    UnlockPoints();
    if (ask) {
        const int a = AskHighway(p->lon, p->lat, kWaypointTitle, kWaypointQuestion);
        if (a < 0)
            return TakeBackWaypoint(n, p->lon, p->lat, replacesLearned ? &replaced : nullptr);
        PointGuard guard(*this);
        if (m_nWaypointCount > n && m_ptWaypoint[n].markLon == p->lon && m_ptWaypoint[n].markLat == p->lat)
            m_ptWaypoint[n].byHighway = static_cast<BYTE>(a);
    }
    return 1;
}

int CRouteSearch::AddWaypointFromPlace(const PlaceRecord* place)
{
    if (!place)
        return 1;
    LockPoints();
    std::vector<RoutePoint> replaced;
    const bool replacesLearned = m_bLearnedInUse != 0;
    if (replacesLearned) {
        replaced.assign(m_ptWaypoint, m_ptWaypoint + std::min<int>(m_nWaypointCount, kMaxWaypoints));
        ClearWaypoints();
        m_bLearnedInUse = 0;
    }
    if (m_nWaypointCount >= kMaxUserWaypoints) {
        UnlockPoints();
        return RefuseWaypoint();
    }
    const int n = m_nWaypointCount;
    RoutePoint& w = m_ptWaypoint[n];
    ClearPoint(w);
    FromPlace(w, *place);
    w.byValid = 1;
    Mark(n + 2, w.markLon, w.markLat);
    if (n == 0)
        Cursor(w.markLon, w.markLat);
    ++m_nWaypointCount;
    UnlockPoints();
    const int a = AskHighway(place->lon, place->lat, kWaypointTitle, kWaypointQuestion);
    if (a < 0)
        return TakeBackWaypoint(n, place->lon, place->lat, replacesLearned ? &replaced : nullptr);
    PointGuard guard(*this);
    if (m_nWaypointCount > n && m_ptWaypoint[n].markLon == place->lon && m_ptWaypoint[n].markLat == place->lat)
        m_ptWaypoint[n].byHighway = static_cast<BYTE>(a);
    return 1;
}

// A waypoint whose highway question nobody answered (another box was up, or the program that
// asked for it stopped waiting) is refused: the one added as n is taken back, unless something
// took it meanwhile, and the learned route's waypoints it replaced come back when nothing else
// was added since. 0, the refusal.
int CRouteSearch::TakeBackWaypoint(int n, LONG lon, LONG lat, const std::vector<RoutePoint>* replaced)
{
    DebugLog(u"{RouteSearch} waypoint refused: nobody answered its highway question\n");
    PointGuard guard(*this);
    if (n >= m_nWaypointCount || !m_ptWaypoint[n].byValid || m_ptWaypoint[n].markLon != lon ||
        m_ptWaypoint[n].markLat != lat)
        return 0;
    DeleteWaypoint(n);
    if (replaced && m_nWaypointCount == 0 && !m_bLearnedInUse) {
        for (std::size_t k = 0; k < replaced->size(); ++k) {
            m_ptWaypoint[k] = (*replaced)[k];
            if (!m_ptWaypoint[k].byAutomatic)
                Mark(static_cast<int>(k) + 2, m_ptWaypoint[k].markLon, m_ptWaypoint[k].markLat);
        }
        m_nWaypointCount = static_cast<WORD>(replaced->size());
        m_bLearnedInUse = 1;
    }
    return 0;
}

// The slot must lie inside the table: an index of 20 or more is refused like a missing point.
int CRouteSearch::SetWaypointFromPoint(int n, const RoutePoint* src)
{
    if (!src || n < 0 || n >= kMaxWaypoints)
        return 0;
    PointGuard guard(*this);
    m_ptWaypoint[n] = *src;
    Mark(n + 2, src->markLon, src->markLat);
    Cursor(m_ptWaypoint[0].markLon, m_ptWaypoint[0].markLat);
    return 1;
}

int CRouteSearch::DeleteWaypoint(int n)
{
    PointGuard guard(*this);
    if (n < 0 || n >= m_nWaypointCount || !m_ptWaypoint[n].byValid)
        return 0;
    ClearPoint(m_ptWaypoint[n]);
    Mark(n + 2, 0, 0);
    --m_nWaypointCount;
    for (int k = n; k < m_nWaypointCount; ++k) {
        m_ptWaypoint[k] = m_ptWaypoint[k + 1];
        ClearPoint(m_ptWaypoint[k + 1]);
        Mark(k + 3, 0, 0);
        Mark(k + 2, m_ptWaypoint[k].markLon, m_ptWaypoint[k].markLat);
    }
    if (m_nWaypointCount > 0)
        Cursor(m_ptWaypoint[0].markLon, m_ptWaypoint[0].markLat);
    else if (m_ptGoal.byValid)
        Cursor(m_ptGoal.searchLon, m_ptGoal.searchLat);
    else
        Cursor(0, 0);
    return 1;
}

void CRouteSearch::ClearWaypoints()
{
    PointGuard guard(*this);
    for (int k = 0; k < m_nWaypointCount && k < kMaxWaypoints; ++k) {
        ClearPoint(m_ptWaypoint[k]);
        Mark(k + 2, 0, 0);
    }
    m_nWaypointCount = 0;
    if (m_ptGoal.byValid)
        Cursor(m_ptGoal.searchLon, m_ptGoal.searchLat);
    else
        Cursor(0, 0);
}

int CRouteSearch::GetWaypointPos(int n, LonLat* out)
{
    PointGuard guard(*this);
    if (n < 0 || n >= kMaxWaypoints || !m_ptWaypoint[n].byValid)
        return 0;
    if (out)
        *out = {m_ptWaypoint[n].searchLon, m_ptWaypoint[n].searchLat};
    return 1;
}

// ---- Everything ----

void CRouteSearch::ClearAll(DWORD learn)
{
    AskLearnRoute(learn); // asks the driver: not under the route-point lock
    PointGuard guard(*this);
    if (!learn)
        ClearGoal();
    ClearWaypoints();
    if (m_ptStart.byValid) {
        ClearPoint(m_ptStart);
        Mark(0, 0, 0);
    }
}

// ---- Projections ----

const RoutePointProj* CRouteSearch::GetStartProj()
{
    return m_nActiveRoute < 3 ? &m_StartProj[m_nActiveRoute] : nullptr;
}

const RoutePointProj* CRouteSearch::GetWaypointProj(int n)
{
    if (n < 0 || n >= m_nWaypointCount || m_nActiveRoute >= 3)
        return nullptr;
    return &m_WaypointProj[m_nActiveRoute][n];
}

const RoutePointProj* CRouteSearch::GetGoalProj()
{
    return m_nActiveRoute < 3 ? &m_GoalProj[m_nActiveRoute] : nullptr;
}

// ---- Drive course ----

void CRouteSearch::SetCoursePoints(const PlaceRecord* places, int count)
{
    {
        PointGuard guard(*this);
        for (auto& c : m_ptCourse)
            c[0] = c[1] = 0;
        const int n = count < 0 ? 0 : (count > kMaxCoursePoints ? kMaxCoursePoints : count);
        // Without places no course is kept: a count without points would send (0, 0) points
        // to the planner.
        if (!places && count != 0) {
            m_nCourseCount = 0;
            DebugLog(u"pRecord is Null\n");
            return;
        }
        m_nCourseCount = static_cast<WORD>(n);
        for (int i = 0; i < n; ++i) {
            m_ptCourse[i][0] = places[i].lon;
            m_ptCourse[i][1] = places[i].lat;
        }
    }
    if (IVoiceGuide* voice = g_Modules.Voice()) {
        voice->PlayPrompt(u"CT00006");
        voice->PlayPrompt(u"CT00092");
    }
}
