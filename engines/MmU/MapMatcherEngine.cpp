#include "MapMatcherEngine.h"

#include "modules/GpsTypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

NAV_ENGINE_EXPORTS(IMapMatcher, MapMatcherEngine)

namespace {

constexpr double kPi = 3.14159265358979323846;
// Metres per 1/360000 degree of latitude.
constexpr double kMetresPerUnit = 6371000.0 * kPi / 180.0 / 360000.0;
constexpr DWORD kRadiusMm = 40000;
constexpr int kMaxCandidates = 16;

// Bearing in degrees (north 0, clockwise) from a to b.
double Bearing(const LonLat& a, const LonLat& b)
{
    double c = std::cos((a.lat + b.lat) / 2.0 / 360000.0 * kPi / 180.0);
    double d = std::atan2((b.lon - a.lon) * c, static_cast<double>(b.lat - a.lat)) * 180.0 / kPi;
    return d < 0 ? d + 360.0 : d;
}

// Metres between two positions.
double Metres(const LonLat& a, const LonLat& b)
{
    const double c = std::cos((a.lat + b.lat) / 2.0 / 360000.0 * kPi / 180.0);
    return std::hypot((b.lon - a.lon) * c, static_cast<double>(b.lat - a.lat)) * kMetresPerUnit;
}

double AngleBetween(double a, double b)
{
    double d = std::fabs(std::fmod(a - b, 360.0));
    return d > 180.0 ? 360.0 - d : d;
}

constexpr double kRouteBonus = 5.0;        // metres a link of the route weighs less
constexpr std::size_t kRouteEntryBytes = 112; // the route manager's link entries

bool SameKey(const MapLinkKey& a, const MapLinkKey& b)
{
    return a.dwParcel == b.dwParcel && a.dwLink == b.dwLink;
}

// Fixes further apart than this say nothing of how the car went between them.
constexpr int kProgressMaxMs = 5000;

// Whether the fix went on from the one before along its own course by about its speed for the
// time between them: a driving car's track. Between fixes of a source whose time stands a second
// is taken, the usual rate.
bool WentOnAlongItsCourse(const GpsFix& from, const GpsFix& to)
{
    int ms = FixTimeStepMs(from.time, to.time);
    if (ms <= 0)
        ms = 1000;
    if (ms > kProgressMaxMs)
        return false;
    const double expected = to.speed / 36.0 * (ms / 1000.0); // tenths of km/h -> metres
    const double c = std::cos((from.lat + to.lat) / 2.0 / 360000.0 * kPi / 180.0);
    const double east = (to.lon - from.lon) * c * kMetresPerUnit;
    const double north = static_cast<double>(to.lat - from.lat) * kMetresPerUnit;
    const double h = to.heading / 10.0 * kPi / 180.0;
    const double along = east * std::sin(h) + north * std::cos(h);
    const double across = std::fabs(east * std::cos(h) - north * std::sin(h));
    return along >= 0.5 * expected && along <= 2 * expected + 2 && across <= 0.5 * expected + 2;
}

} // namespace

// Matching works on the map-data engine's links; without it there is nothing to match on.
DWORD MapMatcherEngine::Open(ModuleIfPair* mapData, ModuleIfPair* routeManager, DWORD gpsDataType, DWORD reserved)
{
    m_bOpen = mapData && mapData->pIf;
    m_pMapData = m_bOpen ? static_cast<IMapData*>(mapData->pIf) : nullptr;
    m_bHaveLast = false;
    m_bHavePrev = false;
    m_bStanding = false;
    return m_bOpen ? 1 : 0;
}

void MapMatcherEngine::Close()
{
    m_bOpen = false;
    m_pMapData = nullptr;
    m_bHaveLast = false;
    m_bHavePrev = false;
    m_bStanding = false;
}

void MapMatcherEngine::SetRoute(DWORD linkCount, const void* links, int)
{
    std::lock_guard lock(m_routeLock);
    m_route.clear();
    const auto* entry = static_cast<const BYTE*>(links);
    for (DWORD i = 0; entry && i < linkCount; ++i, entry += kRouteEntryBytes) {
        MapLinkKey key{};
        DWORD length = 0;
        std::memcpy(&key, entry, sizeof key);
        std::memcpy(&length, entry + 24, sizeof length);
        if (length != 0)
            m_route.insert({key.dwParcel, key.dwLink});
    }
}

bool MapMatcherEngine::OnRoute(const MapLinkKey& key)
{
    std::lock_guard lock(m_routeLock);
    return m_route.count({key.dwParcel, key.dwLink}) != 0;
}

void MapMatcherEngine::SetOption(int id, int value)
{
    m_options[id] = value;
}

int MapMatcherEngine::MatchPosition(NaviPosRecord* current, void* fix, DWORD elapsedMs)
{
    if (!current || !fix || (current->lon == 0 && current->lat == 0))
        return 0;
    GpsFix* out = static_cast<GpsFix*>(fix);
    m_estimatedMs = elapsedMs > kEstimateMs ? kEstimateMs + 1 : m_estimatedMs + elapsedMs;
    // No faster than a car can go, whatever speed the record was left with; a standing car is not
    // driven on at the speed its last wandering fix reported.
    const int speed = m_bStanding ? 0 : std::clamp(static_cast<int>(current->speed), 0, kCarTopSpeed);
    double metres = speed / 36.0 * (elapsedMs / 1000.0); // tenths of km/h -> m/s
    m_estimatedMetres += metres;
    if (m_estimatedMs > kEstimateMs || m_estimatedMetres > kEstimateMetres) {
        // Nobody measured this far: the car stays where the estimate left it.
        out->lon = current->lon;
        out->lat = current->lat;
        out->heading = current->heading;
        out->speed = 0;
        return 0;
    }
    double h = current->heading / 10.0 * kPi / 180.0;
    double c = std::cos(current->lat / 360000.0 * kPi / 180.0);
    current->lon += static_cast<std::int32_t>(std::lround(metres * std::sin(h) / (kMetresPerUnit * (c > 0.01 ? c : 0.01))));
    current->lat += static_cast<std::int32_t>(std::lround(metres * std::cos(h) / kMetresPerUnit));
    out->lon = current->lon;
    out->lat = current->lat;
    out->heading = current->heading;
    out->speed = static_cast<std::int16_t>(speed);
    return 1;
}

bool MapMatcherEngine::Standing(const GpsFix& fix)
{
    const LonLat pos{fix.lon, fix.lat};
    const bool slow = fix.speed < kSlow;
    const bool wentOn = fix.valid && m_bHavePrev && !slow && WentOnAlongItsCourse(m_prevFix, fix);
    m_nProgress = wentOn ? m_nProgress + 1 : 0;
    m_prevFix = fix;
    m_bHavePrev = fix.valid != 0;
    if (!m_bHaveLast) {
        m_bStanding = false;
        m_nMoving = 0;
        return slow;
    }
    // No fix (the estimate while the fix is lost): a standing car stands on where it stood, and
    // where it stopped and how far its fixes wandered are kept for the fixes to come.
    if (!fix.valid) {
        m_nMoving = 0;
        return m_bStanding || slow;
    }
    if (!m_bStanding) {
        if (!slow)
            return false;
        // The car stops here: where it stands and how far its fixes wander are measured from here.
        m_bStanding = true;
        m_nAnchor = 1;
        m_anchorLon = fix.lon;
        m_anchorLat = fix.lat;
        m_spread = 0;
        m_nMoving = 0;
        m_nProgress = 0;
        return true;
    }
    // Fixes that go on along their course, each by about its speed: the car drives off, whichever
    // way it turns.
    if (m_nProgress >= kMoveOffFixes) {
        m_bStanding = false;
        m_nMoving = 0;
        return false;
    }
    const LonLat anchor{static_cast<std::int32_t>(std::lround(m_anchorLon)),
                        static_cast<std::int32_t>(std::lround(m_anchorLat))};
    const double away = Metres(anchor, pos);
    // Moving: a speed no standing receiver reports, or a speed beyond the slow one farther from
    // where the car stopped than its fixes wander.
    const bool beyond = m_nAnchor >= kAnchorFixes && away > std::max(kSpreadMetres, 2 * m_spread);
    const bool moving = !slow && (fix.speed >= kCreep || beyond);
    if (!moving) {
        m_nMoving = 0;
        if (slow && m_nAnchor < kAnchorFixes) {
            ++m_nAnchor;
            m_anchorLon += (fix.lon - m_anchorLon) / m_nAnchor;
            m_anchorLat += (fix.lat - m_anchorLat) / m_nAnchor;
        } else if (slow) {
            m_spread = std::max(m_spread, away);
        }
        return true;
    }
    // A lone reading says little: one whose course runs along the way the car faces moves it
    // on at once; one that would turn it has to be followed by another.
    const bool along = AngleBetween(fix.heading / 10.0, m_lastBearing) <= 45.0;
    if (!along && ++m_nMoving < 2)
        return true;
    m_bStanding = false;
    m_nMoving = 0;
    return false;
}

DWORD MapMatcherEngine::GetRoadInfo(const void* fixRecord, int, NaviPosRecord* current, NaviPosRecord* previous)
{
    if (!fixRecord || !current)
        return 0;
    GpsFix fix;
    std::memcpy(&fix, fixRecord, sizeof fix);
    if (fix.valid) {
        m_estimatedMs = 0;
        m_estimatedMetres = 0;
    }
    if (previous)
        *previous = *current;
    current->lon = fix.lon;
    current->lat = fix.lat;
    current->heading = fix.heading;
    current->speed = fix.speed;
    current->onLink = 0;
    current->roadKind = 0;
    // A position matched from a fix is the receiver's: what the last simulated position left in the
    // record (its marker above all, which keeps the guidance step from taking the record) goes.
    current->simDist1 = current->simDist2 = 0;
    current->simValue32 = current->simValue34 = 0;
    current->simMark = 0;
    if (!m_pMapData)
        return 0;

    LonLat pos{fix.lon, fix.lat};
    MapLink links[kMaxCandidates];
    int n = m_pMapData->FindNearLinks(7, &pos, kRadiusMm, links, kMaxCandidates, 0, 0, 0);
    const bool standing = Standing(fix);
    const bool useHeading = fix.speed >= kSlow && !standing;
    // The way the car faces: the fix's course while it moves, else the direction matched before.
    const double facing = useHeading || !m_bHaveLast ? fix.heading / 10.0 : m_lastBearing;
    int best = -1, last = -1;
    double bestCost = 0, lastCost = 0, bestBearing = 0, lastBearing = 0;
    MapLinkAttributes bestAttr{}, lastAttr{};
    for (int i = 0; i < n; ++i) {
        MapLinkAttributes attr{};
        attr.key = links[i].key;
        if (m_pMapData->GetLinkAttributes(&attr) != 1)
            continue;
        double forward = Bearing(attr.start, attr.end);
        double bearing = forward;
        double angle = AngleBetween(facing, forward);
        if (!(attr.byFlags & 1) && AngleBetween(facing, forward + 180.0) < angle) {
            bearing = std::fmod(forward + 180.0, 360.0);
            angle = AngleBetween(facing, bearing);
        }
        double cost = links[i].dwDistance + (useHeading ? angle * 0.5 : 0.0);
        if (OnRoute(links[i].key))
            cost -= kRouteBonus;
        if (best < 0 || cost < bestCost) {
            best = i;
            bestCost = cost;
            bestBearing = bearing;
            bestAttr = attr;
        }
        if (m_bHaveLast && SameKey(links[i].key, m_lastKey)) {
            last = i;
            lastCost = cost;
            lastBearing = bearing;
            lastAttr = attr;
        }
    }
    if (best < 0) {
        m_bHaveLast = false;
        return 0;
    }
    // A standing car keeps the link it stands on, however its fixes wander around it.
    if (last >= 0 && (standing || lastCost <= bestCost + 5.0)) {
        best = last;
        bestBearing = lastBearing;
        bestAttr = lastAttr;
    }
    m_lastKey = links[best].key;
    m_bHaveLast = true;
    m_lastBearing = bestBearing;
    current->lon = links[best].nearest.lon;
    current->lat = links[best].nearest.lat;
    current->heading = static_cast<std::int16_t>(std::lround(bestBearing * 10) % 3600);
    std::memcpy(reinterpret_cast<BYTE*>(current) + 16, &links[best].key, sizeof(MapLinkKey));
    current->onLink = 1;
    // Kind 1: a road the car may be kept on while the fix is lost (every demo road).
    current->roadKind = 1;
    return 0;
}
