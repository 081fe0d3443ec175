#include "RoutePlannerEngine.h"

#include "DemoTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <queue>

NAV_ENGINE_EXPORTS(IRoutePlanner, RoutePlannerEngine)

namespace {

// A point farther than this from every road is off the network (millimetres).
constexpr DWORD kSnapRadius = 300000;
// Factor on a link the options ask to avoid: kept only when no other way exists.
constexpr double kAvoidFactor = 1000.0;
// Factors on the links of a route to avoid (detour) and of the first route (second alternative).
constexpr double kDetourFactor = 20.0;
constexpr double kAlternativeFactor = 1.6;
constexpr std::size_t kMaxSteps = kRouteLinkDataSize / sizeof(MapLinkKey);

bool IsTolled(const RoutePlannerEngine::Link& l)
{
    return l.roadClass == ROAD_HIGHWAY || l.facility == FACILITY_TOLLGATE;
}

bool IsMotorway(const RoutePlannerEngine::Link& l)
{
    return l.roadClass == ROAD_HIGHWAY || l.roadClass == ROAD_CITY_HIGHWAY;
}

} // namespace

// Opens the road network Korea.gnw; the map-data engine must be given: it reports each link's
// length, road class, facility and direction rules.
DWORD RoutePlannerEngine::Open(const char16_t* path, ModuleIfPair* mapData, DWORD reserved1, DWORD reserved2,
                               DWORD reserved3)
{
    if (!mapData || !mapData->pIf)
        return 0;
    DemoFile file;
    if (EngineLoad(file, path, "GNW1") != DEMO_OK)
        return 0;
    std::vector<DemoArc> arcs = DemoTable<DemoArc>(file, "ARC_");
    std::vector<DemoNode> nodes = DemoTable<DemoNode>(file, "NODE");
    if (arcs.empty())
        return 0;
    for (const DemoArc& a : arcs)
        if (a.from >= nodes.size() || a.to >= nodes.size())
            return 0;
    auto* dal = static_cast<IMapData*>(mapData->pIf);
    std::uint32_t linkCount = 0;
    for (const DemoArc& a : arcs)
        linkCount = std::max(linkCount, a.link + 1);
    std::vector<Link> links(linkCount);
    std::vector<bool> known(linkCount, false);
    for (const DemoArc& a : arcs) {
        Link& l = links[a.link];
        if (!known[a.link]) {
            MapLinkAttributes attr{};
            attr.key = {0, a.link, 0};
            if (dal->GetLinkAttributes(&attr) != 1)
                return 0;
            l.from = a.from;
            l.to = a.to;
            l.length = attr.dwLength;
            l.roadClass = attr.byRoadClass;
            l.facility = attr.byFacility;
            l.seconds = a.seconds;
            known[a.link] = true;
        }
        if (a.from == l.from && a.to == l.to)
            l.forward = true;
        else if (a.from == l.to && a.to == l.from)
            l.backward = true;
        else
            return 0;
    }
    std::vector<std::vector<Step>> out(nodes.size());
    for (std::uint32_t i = 0; i < linkCount; ++i) {
        if (!known[i])
            continue;
        if (links[i].forward)
            out[links[i].from].push_back({i, false});
        if (links[i].backward)
            out[links[i].to].push_back({i, true});
    }
    m_pMapData = dal;
    m_nodes = std::move(nodes);
    m_links = std::move(links);
    m_out = std::move(out);
    m_dwDataVersion = file.DataVersion();
    m_bOpen = true;
    return 1;
}

void RoutePlannerEngine::Close()
{
    m_bOpen = false;
    m_pMapData = nullptr;
    m_nodes.clear();
    m_links.clear();
    m_out.clear();
}

DWORD RoutePlannerEngine::GetDataVersion()
{
    // Like the map data's: yymmdd and a two-digit release (26120100); the files carry the whole date.
    return m_dwDataVersion % 1000000u * 100u;
}

RoutePlannerEngine::Costs RoutePlannerEngine::CostsOf(const RouteOption& option)
{
    Costs c;
    const DWORD w2 = option.dwWord2;
    const DWORD kind = (w2 >> 3) & 7, toll = (w2 >> 6) & 3, road = (w2 >> 8) & 3;
    c.byDistance = kind == 0;
    c.myRoute = kind == 3;
    c.preferHighway = kind == 1 && road == 0;
    c.avoidToll = toll == 1 || (w2 & (1u << 15)) != 0;
    c.avoidMotorway = (w2 & (1u << 14)) != 0;
    c.preferences = option.dwWord1 & 0xFFFFFF;
    return c;
}

double RoutePlannerEngine::ArcCost(std::uint32_t link, const Costs& c, const std::vector<std::uint8_t>& avoid,
                                   double avoidFactor) const
{
    const Link& l = m_links[link];
    double cost = c.byDistance ? l.length : l.seconds;
    if (c.preferHighway && IsMotorway(l))
        cost *= 0.7;
    if (c.myRoute) {
        // Preferences 0..7 of highway, city highway, national road and local road (4 neutral).
        const int slot = l.roadClass <= ROAD_NATIONAL ? l.roadClass : 3;
        const DWORD pref = (c.preferences >> (3 * slot)) & 7;
        cost *= (12.0 - pref) / 8.0;
    }
    if (c.avoidToll && IsTolled(l))
        cost *= kAvoidFactor;
    if (c.avoidMotorway && IsMotorway(l))
        cost *= kAvoidFactor;
    if (!c.keptOff.empty() && c.keptOff[link])
        cost *= kAvoidFactor;
    if (!avoid.empty() && avoid[link])
        cost *= avoidFactor;
    return cost;
}

bool RoutePlannerEngine::SnapPoint(const LonLat& p, Snap* out) const
{
    if (!m_pMapData)
        return false;
    MapLink found{};
    if (m_pMapData->FindNearestLink(7, &p, kSnapRadius, &found, 0x8001) != 1)
        return false;
    const std::uint32_t link = found.key.dwLink;
    if (link >= m_links.size() || (!m_links[link].forward && !m_links[link].backward))
        return false;
    const DemoNode& a = m_nodes[m_links[link].from];
    const DemoNode& b = m_nodes[m_links[link].to];
    const double dx = static_cast<double>(b.lon) - a.lon, dy = static_cast<double>(b.lat) - a.lat;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((found.nearest.lon - a.lon) * dx + (found.nearest.lat - a.lat) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    *out = {link, t, found.nearest};
    return true;
}

bool RoutePlannerEngine::Leg(const Snap& a, const Snap& b, const Costs& c, const std::vector<std::uint8_t>& avoid,
                             double avoidFactor, std::vector<Step>* steps, double* metres, double* seconds) const
{
    const Link& la = m_links[a.link];
    const Link& lb = m_links[b.link];
    double best = std::numeric_limits<double>::infinity();
    std::vector<Step> bestSteps;
    double bestMetres = 0, bestSeconds = 0;

    // Along one link, in a direction it may be driven.
    if (a.link == b.link) {
        const double d = b.t - a.t;
        if ((d >= 0 && la.forward) || (d <= 0 && la.backward)) {
            best = std::abs(d) * ArcCost(a.link, c, avoid, avoidFactor);
            bestSteps = {{a.link, d < 0}};
            bestMetres = std::abs(d) * la.length;
            bestSeconds = std::abs(d) * la.seconds;
        }
    }

    // Across the network: from the start link's ends to the goal link's ends.
    const std::size_t n = m_nodes.size();
    std::vector<double> dist(n, std::numeric_limits<double>::infinity());
    std::vector<std::int64_t> via(n, -1); // index into arcs taken: link * 2 + reverse
    std::vector<std::int64_t> prevNode(n, -1);
    using Item = std::pair<double, std::uint32_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    const double ca = ArcCost(a.link, c, avoid, avoidFactor);
    if (la.forward) {
        dist[la.to] = (1 - a.t) * ca;
        queue.push({dist[la.to], la.to});
    }
    if (la.backward && a.t * ca < dist[la.from]) {
        dist[la.from] = a.t * ca;
        queue.push({dist[la.from], la.from});
    }
    while (!queue.empty()) {
        const auto [d, u] = queue.top();
        queue.pop();
        if (d > dist[u])
            continue;
        for (const Step& s : m_out[u]) {
            const Link& l = m_links[s.link];
            const std::uint32_t v = s.reverse ? l.from : l.to;
            const double nd = d + ArcCost(s.link, c, avoid, avoidFactor);
            if (nd < dist[v]) {
                dist[v] = nd;
                via[v] = static_cast<std::int64_t>(s.link) * 2 + (s.reverse ? 1 : 0);
                prevNode[v] = u;
                queue.push({nd, v});
            }
        }
    }
    const double cb = ArcCost(b.link, c, avoid, avoidFactor);
    std::int64_t endNode = -1;
    bool endReverse = false;
    double endCost = std::numeric_limits<double>::infinity();
    if (lb.forward && dist[lb.from] + b.t * cb < endCost) {
        endCost = dist[lb.from] + b.t * cb;
        endNode = lb.from;
        endReverse = false;
    }
    if (lb.backward && dist[lb.to] + (1 - b.t) * cb < endCost) {
        endCost = dist[lb.to] + (1 - b.t) * cb;
        endNode = lb.to;
        endReverse = true;
    }
    if (endNode >= 0 && endCost < best) {
        // Walk back to the node the start link reached.
        std::vector<Step> middle;
        std::int64_t u = endNode;
        while (via[u] >= 0) {
            middle.push_back({static_cast<std::uint32_t>(via[u] / 2), (via[u] & 1) != 0});
            u = prevNode[u];
        }
        std::reverse(middle.begin(), middle.end());
        // The walk ends at the end of the start link it left by: its start means driven backwards.
        const bool startReverse = static_cast<std::uint32_t>(u) != la.to;
        // A point on a junction lies on every link that meets there: a start or goal link of
        // which nothing is driven is left out.
        constexpr double kNothing = 1e-9;
        const double fs = startReverse ? a.t : 1 - a.t;
        const double fe = endReverse ? 1 - b.t : b.t;
        std::vector<Step> path;
        if (fs > kNothing)
            path.push_back({a.link, startReverse});
        double m = fs * la.length;
        double s = fs * la.seconds;
        for (const Step& st : middle) {
            path.push_back(st);
            m += m_links[st.link].length;
            s += m_links[st.link].seconds;
        }
        if (fe > kNothing || path.empty())
            path.push_back({b.link, endReverse});
        m += fe * lb.length;
        s += fe * lb.seconds;
        best = endCost;
        bestSteps = std::move(path);
        bestMetres = m;
        bestSeconds = s;
    }
    if (!std::isfinite(best))
        return false;
    *steps = std::move(bestSteps);
    *metres = bestMetres;
    *seconds = bestSeconds;
    return true;
}

int RoutePlannerEngine::Fill(const RouteSearchTarget& target, const std::vector<Step>& steps, double metres,
                             double seconds, const std::vector<std::uint32_t>& pointSteps, DWORD legs) const
{
    if (steps.size() > kMaxSteps)
        return ROUTE_RESULT_TOO_LONG;
    if (target.pRecord) {
        target.pRecord->dwHead[0] = static_cast<DWORD>(std::lround(metres));
        target.pRecord->dwHead[1] = static_cast<DWORD>(std::lround(seconds));
        target.pRecord->dwFlags &= ~ROUTE_FLAG_GOAL_RESTRICTED;
    }
    if (target.pLinkData) {
        auto* out = static_cast<BYTE*>(target.pLinkData);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const MapLinkKey key{0, steps[i].link, steps[i].reverse ? 1u : 0u};
            std::memcpy(out + i * sizeof key, &key, sizeof key);
        }
    }
    if (target.pLinkCount)
        *target.pLinkCount = static_cast<DWORD>(steps.size());
    if (target.pPointTable) {
        auto* table = static_cast<RoutePointTable*>(target.pPointTable);
        *table = {};
        for (std::size_t i = 0; i < pointSteps.size() && i < 22; ++i)
            table->dwValue[i] = pointSteps[i];
    }
    if (target.pValue8440)
        *target.pValue8440 = legs;
    return 1;
}

int RoutePlannerEngine::Search(const RouteSearchCall* call, int routes)
{
    if (!m_bOpen)
        return kNotOpen;
    if (!call || !call->pPoints || call->dwPointCount < 2 || call->dwPointCount > 24)
        return kPointOffNetwork;
    // The points belong to the caller, who lets the planner reorder the waypoints and write the
    // chosen course point into the goal record.
    auto* P = const_cast<RoutePlanPoint*>(call->pPoints);
    const int count = static_cast<int>(call->dwPointCount);
    RoutePlanPoint& goal = P[count - 1];
    Costs costs = CostsOf(P[0].option);
    KeepOff(call->firstList, &costs);

    // The start: the start record's position, else the car's.
    LonLat start{P[0].lon, P[0].lat};
    if ((start.lon == 0 || start.lat == 0) && call->pStart)
        start = {call->pStart->lon, call->pStart->lat};
    // A drive course: the course point nearest to the start becomes the destination.
    if (goal.byCourseCount > 0) {
        const int k = std::min<int>(goal.byCourseCount, 15);
        double bestD = std::numeric_limits<double>::infinity();
        for (int i = 0; i < k; ++i) {
            const double dx = static_cast<double>(goal.course[i][0]) - start.lon;
            const double dy = static_cast<double>(goal.course[i][1]) - start.lat;
            if (dx * dx + dy * dy < bestD && goal.course[i][0] && goal.course[i][1]) {
                bestD = dx * dx + dy * dy;
                goal.selected[0] = goal.course[i][0];
                goal.selected[1] = goal.course[i][1];
            }
        }
        if (goal.selected[0] && goal.selected[1]) {
            goal.lon = goal.selected[0];
            goal.lat = goal.selected[1];
        }
    }
    // Waypoints in the nearest-next order when the caller allows reordering.
    if ((P[0].option.dwWord2 & 2u) && count > 3) {
        LonLat at = start;
        for (int i = 1; i < count - 1; ++i) {
            int pick = i;
            double bestD = std::numeric_limits<double>::infinity();
            for (int j = i; j < count - 1; ++j) {
                const double dx = static_cast<double>(P[j].lon) - at.lon, dy = static_cast<double>(P[j].lat) - at.lat;
                if (dx * dx + dy * dy < bestD) {
                    bestD = dx * dx + dy * dy;
                    pick = j;
                }
            }
            std::swap(P[i], P[pick]);
            at = {P[i].lon, P[i].lat};
        }
    }

    // The straight chain in millimetres, measured as the navigator measures distances.
    double chain = 0;
    LonLat from = start;
    for (int i = 1; i < count; ++i) {
        const double dLat = static_cast<double>(P[i].lat) - from.lat, dLon = static_cast<double>(P[i].lon) - from.lon;
        chain += 100.0 * std::sqrt(9.0 * dLat * dLat + 6.0 * dLon * dLon);
        from = {P[i].lon, P[i].lat};
    }
    if (chain > kLongestChainMm)
        return kTooLong;

    std::vector<Snap> snaps(static_cast<std::size_t>(count));
    if (!SnapPoint(start, &snaps[0]))
        return kStartOffNetwork;
    for (int i = 1; i < count; ++i)
        if (!SnapPoint({P[i].lon, P[i].lat}, &snaps[i]))
            return kPointOffNetwork;

    std::vector<std::uint8_t> avoid;
    if (call->pAvoidLinks && call->dwAvoidCount)
        avoid = DetourAvoided(*call, P[0].option.DetourKind(), snaps.front().link);

    int found = 0;
    for (int r = 0; r < routes; ++r) {
        const RouteSearchTarget& target = call->route[r];
        if (r > 0 && !target.pRecord)
            break;
        const double factor = r == 0 ? kDetourFactor : kAlternativeFactor;
        std::vector<Step> steps;
        std::vector<std::uint32_t> pointSteps{0};
        double metres = 0, seconds = 0;
        for (int i = 0; i + 1 < count; ++i) {
            std::vector<Step> leg;
            double m = 0, s = 0;
            if (!Leg(snaps[i], snaps[i + 1], costs, avoid, factor, &leg, &m, &s))
                return kNoWay;
            // A leg that begins on the link the last one ended on continues it.
            if (!steps.empty() && steps.back().link == leg.front().link && steps.back().reverse == leg.front().reverse)
                leg.erase(leg.begin());
            steps.insert(steps.end(), leg.begin(), leg.end());
            pointSteps.push_back(steps.empty() ? 0 : static_cast<std::uint32_t>(steps.size() - 1));
            metres += m;
            seconds += s;
        }
        // A detour that leaves none of the roads it was to keep off is the route itself: no detour.
        if (r == 0 && !avoid.empty() && !LeavesAnyOf(steps, avoid, snaps.front().link, snaps.back().link))
            return kNoWay;
        const int filled = Fill(target, steps, metres, seconds, pointSteps, static_cast<DWORD>(count - 1));
        if (filled != 1)
            return filled;
        ++found;
        // The second alternative keeps away from the first where it can.
        if (r == 0 && routes > 1) {
            avoid.assign(m_links.size(), 0);
            for (const Step& s : steps)
                avoid[s.link] = 1;
        }
    }
    return found;
}

// The route's roads a detour keeps off: with a detour kind of 1, 3 or 5 (우회1, 우회2, 우회3) the
// roads of that many kilometres ahead, from the link the detour starts on; otherwise every road
// of the route.
std::vector<std::uint8_t> RoutePlannerEngine::DetourAvoided(const RouteSearchCall& call, DWORD kind,
                                                            std::uint32_t startLink) const
{
    std::vector<MapLinkKey> keys;
    const auto* bytes = static_cast<const BYTE*>(call.pAvoidLinks);
    for (DWORD i = 0; i < call.dwAvoidCount && i < kMaxSteps; ++i) {
        MapLinkKey key;
        std::memcpy(&key, bytes + i * sizeof key, sizeof key);
        if (key.dwLink < m_links.size())
            keys.push_back(key);
    }
    std::size_t first = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].dwLink == startLink) {
            first = i;
            break;
        }
    const bool ranged = kind == 1 || kind == 3 || kind == 5;
    const double range = ranged ? kind * 1000.0 : std::numeric_limits<double>::infinity();
    std::vector<std::uint8_t> avoid(m_links.size(), 0);
    double ahead = 0;
    for (std::size_t i = ranged ? first : 0; i < keys.size() && ahead < range; ++i) {
        avoid[keys[i].dwLink] = 1;
        if (keys[i].dwLink != startLink)
            ahead += m_links[keys[i].dwLink].length;
    }
    return avoid;
}

// Whether a route keeps off at least one of the roads marked to avoid that it could keep off (any
// but the links its start and goal lie on); false too when there is no such road at all.
bool RoutePlannerEngine::LeavesAnyOf(const std::vector<Step>& steps, const std::vector<std::uint8_t>& avoid,
                                     std::uint32_t startLink, std::uint32_t goalLink)
{
    std::vector<std::uint8_t> driven(avoid.size(), 0);
    for (const Step& s : steps)
        if (s.link < driven.size())
            driven[s.link] = 1;
    for (std::size_t link = 0; link < avoid.size(); ++link)
        if (avoid[link] && !driven[link] && link != startLink && link != goalLink)
            return true;
    return false;
}

// The sections the user avoided (and the links a re-route keeps off) cost like a road the options
// avoid: taken only where no other way exists.
void RoutePlannerEngine::KeepOff(const RouteLinkList& list, Costs* costs) const
{
    if (!list.pLinks || list.dwCount == 0)
        return;
    costs->keptOff.assign(m_links.size(), 0);
    const auto* entries = static_cast<const BYTE*>(list.pLinks);
    for (DWORD i = 0; i < list.dwCount && i < kMaxSteps; ++i) {
        RouteAvoidLink e;
        std::memcpy(&e, entries + i * sizeof e, sizeof e);
        if (e.key.dwLink < costs->keptOff.size())
            costs->keptOff[e.key.dwLink] = 1;
    }
}

int RoutePlannerEngine::SearchRoute(const RouteSearchCall* call)
{
    return Search(call, call && call->route[1].pRecord ? 2 : 1);
}

int RoutePlannerEngine::SearchLocalRoute(const RouteSearchCall* call)
{
    return Search(call, 1);
}

// Traffic is not known to the stand-in: a search with traffic is the ordinary one.
int RoutePlannerEngine::SearchReroute(const RouteSearchCall* call)
{
    return Search(call, 1);
}
