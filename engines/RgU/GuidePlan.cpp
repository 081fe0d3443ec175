#include "GuidePlan.h"

#include <algorithm>
#include <cmath>
#include <map>

double PlanMetres(const LonLat& a, const LonLat& b)
{
    return std::max(0, UtilGetDistance(&a, &b)) / 1000.0;
}

std::u16string GuideMap::RoadName(std::uint32_t link) const
{
    if (link >= links.size() || links[link].name >= names.size())
        return {};
    const DemoName& n = names[links[link].name];
    std::size_t len = 0;
    while (len < 24 && n.text[len])
        ++len;
    return std::u16string(n.text, len);
}

namespace {

std::u16string SignOf(const GuideMap& map, std::uint32_t link)
{
    for (const DemoSign& s : map.signs) {
        if (s.link != link)
            continue;
        std::size_t len = 0;
        while (len < 16 && s.text[len])
            ++len;
        return std::u16string(s.text, len);
    }
    return {};
}

// Turn code of the way from one link to the next by the angle between them (degrees, right
// positive) and the road classes.
std::uint8_t TurnCode(const DemoLink& in, const DemoLink& out, double angle)
{
    const bool inHighway = in.roadClass == ROAD_HIGHWAY, outHighway = out.roadClass == ROAD_HIGHWAY;
    if (outHighway && !inHighway)
        return TURN_HIGHWAY_ENTRY;
    if (inHighway && in.facility != FACILITY_INTERCHANGE && out.facility == FACILITY_INTERCHANGE)
        return TURN_HIGHWAY_EXIT;
    if (inHighway && outHighway)
        return TURN_NONE; // merging onto or running along the highway
    const double a = std::fabs(angle);
    if (a < 20)
        return TURN_NONE;
    if (a >= 170)
        return TURN_UTURN;
    if (angle > 0)
        return a < 60 ? TURN_SLIGHT_RIGHT : a < 135 ? TURN_RIGHT : TURN_SHARP_RIGHT;
    return a < 60 ? TURN_SLIGHT_LEFT : a < 135 ? TURN_LEFT : TURN_SHARP_LEFT;
}

double Bearing(const LonLat& a, const LonLat& b) { return UtilGetBearing(&a, &b) / 10.0; }

} // namespace

void GuidePlan::AddPoint(const LonLat& p)
{
    if (!m_points.empty()) {
        const LonLat& last = m_points.back();
        if (last.lon == p.lon && last.lat == p.lat)
            return;
        m_cum.push_back(m_cum.back() + PlanMetres(last, p));
    } else {
        m_cum.push_back(0);
    }
    m_points.push_back(p);
}

double GuidePlan::Along(std::size_t segment, const LonLat& nearest) const
{
    return m_cum[segment] + PlanMetres(m_points[segment], nearest);
}

bool GuidePlan::Build(const GuideMap& map, const std::vector<std::pair<std::uint32_t, bool>>& links,
                      const LonLat& start, const LonLat& goal, const std::vector<LonLat>& waypoints, bool passPoints)
{
    *this = GuidePlan{};
    if (links.empty())
        return false;
    std::map<std::uint32_t, const DemoShape*> shapeOf;
    for (const DemoShape& s : map.shapes)
        shapeOf[s.link] = &s;

    // The whole links as one polyline.
    std::vector<double> linkStart;
    std::vector<std::size_t> linkFirstPoint;
    for (const auto& [link, forward] : links) {
        if (link >= map.links.size())
            return false;
        std::vector<LonLat> pts;
        auto it = shapeOf.find(link);
        if (it != shapeOf.end() && it->second->first + it->second->count <= map.points.size()) {
            for (std::uint32_t i = 0; i < it->second->count; ++i) {
                const DemoNode& n = map.points[it->second->first + i];
                pts.push_back({n.lon, n.lat});
            }
        } else {
            const DemoLink& l = map.links[link];
            pts.push_back({map.nodes[l.from].lon, map.nodes[l.from].lat});
            pts.push_back({map.nodes[l.to].lon, map.nodes[l.to].lat});
        }
        if (!forward)
            std::reverse(pts.begin(), pts.end());
        linkStart.push_back(m_cum.empty() ? 0 : m_cum.back());
        linkFirstPoint.push_back(m_points.empty() ? 0 : m_points.size() - 1);
        for (const LonLat& p : pts)
            AddPoint(p);
    }
    if (m_points.size() < 2)
        return false;
    const double whole = m_cum.back();

    // Cut at the projections: distances are counted from the start projection.
    double off = 0;
    m_length = whole; // Project works on the whole line until the base is known
    const double s0 = Project(start, 0, &off);
    const double s1 = std::max(s0, Project(goal, whole, &off));
    for (double& c : m_cum)
        c -= s0;
    m_length = s1 - s0;

    // Links with their times.
    double seconds = 0;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const DemoLink& l = map.links[links[i].first];
        const double begin = std::max(0.0, linkStart[i] - s0);
        const double end = std::min(m_length, (i + 1 < links.size() ? linkStart[i + 1] : whole) - s0);
        const double length = std::max(0.0, end - begin);
        m_links.push_back({links[i].first, links[i].second, begin, length, seconds});
        seconds += length / std::max(1.0, l.speedLimit / 3.6);
    }
    m_seconds = seconds;

    // Manoeuvres at the junctions inside the route.
    for (std::size_t i = 1; i < links.size(); ++i) {
        const std::size_t j = linkFirstPoint[i];
        if (j == 0 || j + 1 >= m_points.size())
            continue;
        const double at = m_cum[j];
        if (at <= 0 || at >= m_length)
            continue;
        const DemoLink& in = map.links[links[i - 1].first];
        const DemoLink& out = map.links[links[i].first];
        double angle = Bearing(m_points[j], m_points[j + 1]) - Bearing(m_points[j - 1], m_points[j]);
        while (angle > 180)
            angle -= 360;
        while (angle <= -180)
            angle += 360;
        // The same link driven back is a U-turn whatever the shape says.
        if (links[i].first == links[i - 1].first)
            angle = 180;
        const std::uint8_t code = TurnCode(in, out, angle);
        if (code == TURN_NONE)
            continue;
        PlanTurn t{at, code, m_points[j], map.RoadName(links[i].first), {}, in.roadClass == ROAD_HIGHWAY ||
                   out.roadClass == ROAD_HIGHWAY, in.lanes, i, m_points[j - 1]};
        const std::u16string sign = SignOf(map, links[i].first);
        t.direction = !sign.empty() ? sign : (t.name.empty() ? std::u16string() : t.name + u" 방면");
        m_turns.push_back(t);
    }
    // Highway facilities and cameras on the route's links.
    std::map<std::uint32_t, bool> onRoute;
    for (const auto& l : links)
        onRoute[l.first] = true;
    for (const DemoFacility& f : map.facilities) {
        if (!onRoute.count(f.link))
            continue;
        const double at = Project({f.lon, f.lat}, 0, &off);
        if (at <= 0 || at >= m_length)
            continue;
        m_facilities.push_back({at, f});
        if (f.kind == FACILITY_TOLLGATE) {
            std::size_t len = 0;
            while (len < 16 && f.name[len])
                ++len;
            m_turns.push_back({at, TURN_TOLLGATE, {f.lon, f.lat}, std::u16string(f.name, len), {}, true, 0});
        }
    }
    for (const DemoFeature& c : map.cameras) {
        if (c.kind != FEATURE_CAMERA || !onRoute.count(c.link))
            continue;
        const double at = Project({c.lon, c.lat}, 0, &off);
        if (at > 0 && at < m_length)
            m_cameras.push_back({at, c});
    }
    for (const GuideUserCamera& u : map.userCameras) {
        const std::uint32_t link = u.camera.link; // a copy: the packed record may sit unaligned
        if (!onRoute.count(link))
            continue;
        const double at = Project({u.camera.lon, u.camera.lat}, 0, &off);
        if (at > 0 && at < m_length)
            m_cameras.push_back({at, u.camera, u.id});
    }
    // Section enforcements: a start on the route followed along it by an end.
    m_sections.clear();
    for (const DemoFeature& s : map.cameras) {
        if (s.kind != FEATURE_SECTION_START || !onRoute.count(s.link))
            continue;
        const double from = Project({s.lon, s.lat}, 0, &off);
        for (const DemoFeature& e : map.cameras) {
            if (e.kind != FEATURE_SECTION_END || !onRoute.count(e.link))
                continue;
            const double to = Project({e.lon, e.lat}, from, &off);
            if (to > from && from >= 0 && to <= m_length) {
                m_sections.push_back({from, to, s.speed, {s.lon, s.lat}, {e.lon, e.lat}});
                break;
            }
        }
    }
    for (const LonLat& w : waypoints) {
        const double at = Project(w, 0, &off);
        m_waypointsAt.push_back(at);
        if (at > 0 && at < m_length && !passPoints)
            m_turns.push_back({at, TURN_WAYPOINT, w, u"경유지", {}, false, 0});
    }
    m_turns.push_back({m_length, TURN_GOAL, goal, u"목적지", {}, false, 0});
    std::stable_sort(m_turns.begin(), m_turns.end(), [](const PlanTurn& a, const PlanTurn& b) { return a.at < b.at; });
    std::sort(m_facilities.begin(), m_facilities.end(),
              [](const PlanFacility& a, const PlanFacility& b) { return a.at < b.at; });
    std::sort(m_cameras.begin(), m_cameras.end(), [](const PlanCamera& a, const PlanCamera& b) { return a.at < b.at; });
    return true;
}

int GuidePlan::DropUserCamera(std::uint16_t id, const LonLat& pos)
{
    for (std::size_t i = 0; i < m_cameras.size(); ++i) {
        const PlanCamera& c = m_cameras[i];
        if (c.userId == id && c.camera.lon == pos.lon && c.camera.lat == pos.lat) {
            m_cameras.erase(m_cameras.begin() + static_cast<std::ptrdiff_t>(i));
            return static_cast<int>(i);
        }
    }
    return -1;
}

double GuidePlan::Project(const LonLat& pos, double hint, double* off) const
{
    double best = 0, bestOff = -1, bestGap = 0;
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
        LonLat nearest{};
        const double d = std::max(0, UtilGetDistance3(&pos, &m_points[i], &m_points[i + 1], &nearest)) / 1000.0;
        const double at = Along(i, nearest);
        const double gap = std::fabs(at - hint);
        // The nearest segment; between segments about as near, the one closest to the hint.
        if (bestOff < 0 || d < bestOff - 1.0 || (d <= bestOff + 1.0 && gap < bestGap)) {
            best = at;
            bestOff = d;
            bestGap = gap;
        }
    }
    if (off)
        *off = std::max(0.0, bestOff);
    return std::clamp(best, 0.0, std::max(0.0, m_length));
}

const PlanLink* GuidePlan::LinkAt(double at) const
{
    const PlanLink* found = m_links.empty() ? nullptr : &m_links.front();
    for (const PlanLink& l : m_links)
        if (l.start <= at && l.length > 0)
            found = &l;
    return found;
}

double GuidePlan::SecondsAt(double at) const
{
    const PlanLink* l = LinkAt(at);
    if (!l)
        return 0;
    const double part = l->length > 0 ? std::clamp((at - l->start) / l->length, 0.0, 1.0) : 0;
    const std::size_t i = static_cast<std::size_t>(l - m_links.data());
    const double next = i + 1 < m_links.size() ? m_links[i + 1].seconds : m_seconds;
    return l->seconds + (next - l->seconds) * part;
}

double GuidePlan::BearingAt(double at) const
{
    if (m_points.size() < 2)
        return 0;
    std::size_t i = 0;
    while (i + 2 < m_points.size() && (m_cum[i + 1] <= at || (m_points[i].lon == m_points[i + 1].lon && m_points[i].lat == m_points[i + 1].lat)))
        ++i;
    return Bearing(m_points[i], m_points[i + 1]);
}

double GuidePlan::NextStopAfter(double at) const
{
    for (double w : m_waypointsAt)
        if (w > at)
            return w;
    return m_length;
}
