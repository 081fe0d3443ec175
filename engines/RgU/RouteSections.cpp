#include "RouteSections.h"

#include <cmath>
#include <utility>

namespace {

void PutName(char16_t (&field)[50], const std::u16string& text)
{
    std::size_t n = 0;
    for (; n < 49 && n < text.size(); ++n)
        field[n] = text[n];
    field[n] = 0;
}

// The section kind of a run of a road class.
std::uint8_t KindOf(std::uint8_t roadClass)
{
    switch (roadClass) {
    case ROAD_HIGHWAY: return SECTION_HIGHWAY;
    case ROAD_CITY_HIGHWAY: return SECTION_CITY_HIGHWAY;
    case ROAD_NATIONAL: return SECTION_NATIONAL;
    case ROAD_PROVINCIAL: return SECTION_PROVINCIAL;
    case ROAD_CITY: return SECTION_CITY_ROAD;
    default: return SECTION_LOCAL_ROAD;
    }
}

} // namespace

RouteSections::RouteSections(const GuideMap& map, const GuidePlan& plan, const LonLat& start, const LonLat& goal,
                             const std::u16string& startName, const std::u16string& goalName,
                             const std::vector<LonLat>& waypointPositions,
                             const std::vector<std::u16string>& waypointNames)
    : m_map(map)
{
    Add(SECTION_START, startName, start);
    const std::vector<PlanLink>& links = plan.Links();
    const std::vector<double>& waypoints = plan.WaypointsAt();
    std::size_t waypoint = 0;
    Run run;
    // The name of the previous road driven on (the start's before the first).
    std::u16string behind = startName;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const PlanLink& pl = links[i];
        if (pl.link >= map.links.size())
            continue;
        const DemoLink& l = map.links[pl.link];
        const std::u16string road = map.RoadName(pl.link);
        if (l.facility == FACILITY_INTERCHANGE) {
            // A ramp: entry when the highway follows it, else exit.
            const bool entry = i + 1 < links.size() && links[i + 1].link < map.links.size() &&
                               map.links[links[i + 1].link].roadClass == ROAD_HIGHWAY &&
                               map.links[links[i + 1].link].facility != FACILITY_INTERCHANGE;
            LonLat at{};
            const std::u16string ic = FacilityName(pl.link, FACILITY_INTERCHANGE, &at);
            Flush(run, ic);
            const std::u16string ahead = i + 1 < links.size() ? map.RoadName(links[i + 1].link) : goalName;
            RouteSectionRecord& r = Add(entry ? SECTION_ENTRY : SECTION_EXIT, ic.empty() ? road : ic, Entry(pl));
            PutName(r.szFrom, behind);
            PutName(r.szTo, ahead);
            r.byFromFlag = r.byToFlag = 1;
            r.dwLength = static_cast<DWORD>(std::lround(pl.length));
            m_links.back().push_back(pl.link);
            run.from = ic;
            behind = road;
        } else {
            if (l.facility == FACILITY_TOLLGATE) {
                LonLat at{};
                const std::u16string gate = FacilityName(pl.link, FACILITY_TOLLGATE, &at);
                if (!gate.empty()) {
                    Flush(run, gate);
                    Add(SECTION_POINT, gate, at);
                    run.from = gate;
                }
            }
            if (!run.open || run.name != l.name || run.roadClass != l.roadClass) {
                // A run begins at the interchange or tollgate just passed, if any.
                const std::u16string from = run.open ? std::u16string() : run.from;
                Flush(run, {});
                run.from = from;
                run.open = true;
                run.name = l.name;
                run.roadClass = l.roadClass;
                run.metres = 0;
                run.pos = i == 0 ? start : Entry(pl);
            }
            run.metres += pl.length;
            run.links.push_back(pl.link);
            behind = road;
        }
        // The waypoints on this link end the leg after it.
        while (waypoint < waypoints.size() && waypoints[waypoint] < pl.start + pl.length &&
               waypoint < kRouteLegSlots - 1) {
            Flush(run, {});
            const std::u16string name = waypoint < waypointNames.size() && !waypointNames[waypoint].empty()
                                            ? waypointNames[waypoint]
                                            : u"경유지";
            const std::size_t index = m_records.size();
            const LonLat at = waypoint < waypointPositions.size() ? waypointPositions[waypoint] : LonLat{};
            RouteSectionRecord& r = Add(SECTION_WAYPOINT, name, at);
            r.byKind = static_cast<BYTE>(SECTION_WAYPOINT | waypoint << 5);
            m_legEnds[waypoint] = static_cast<int>(index);
            ++waypoint;
        }
    }
    Flush(run, {});
    m_nLegs = static_cast<int>(waypoint) + 1;
    m_legEnds[waypoint] = static_cast<int>(m_records.size());
    Add(SECTION_GOAL, goalName, goal);
}

RouteSectionRecord& RouteSections::Add(std::uint8_t kind, const std::u16string& name, const LonLat& pos)
{
    RouteSectionRecord r{};
    PutName(r.szName, name);
    r.lon = pos.lon;
    r.lat = pos.lat;
    r.byKind = kind;
    m_records.push_back(r);
    m_links.emplace_back();
    return m_records.back();
}

// Ends the run being collected; to names the point it ends at (an interchange or a tollgate).
void RouteSections::Flush(Run& run, const std::u16string& to)
{
    if (!run.open) {
        run.from.clear();
        return;
    }
    const std::uint8_t kind = KindOf(run.roadClass);
    std::u16string road;
    if (run.name < m_map.names.size()) {
        const DemoName& n = m_map.names[run.name];
        for (std::size_t k = 0; k < 24 && n.text[k]; ++k)
            road += n.text[k];
    }
    RouteSectionRecord& r = Add(kind, road, run.pos);
    r.dwLength = static_cast<DWORD>(std::lround(run.metres));
    m_links.back() = std::move(run.links);
    if (kind == SECTION_HIGHWAY || kind == SECTION_CITY_HIGHWAY) {
        PutName(r.szFrom, run.from);
        PutName(r.szTo, to);
        r.byFromFlag = run.from.empty() ? 0 : 1;
        r.byToFlag = to.empty() ? 0 : 1;
    }
    if (kind >= SECTION_CITY_ROAD) {
        PutName(r.szOther, road);
        m_bMinor = true;
    }
    run = Run{};
}

std::u16string RouteSections::FacilityName(std::uint32_t link, std::uint8_t kind, LonLat* pos) const
{
    for (const DemoFacility& f : m_map.facilities) {
        if (f.link != link || f.kind != kind)
            continue;
        *pos = {f.lon, f.lat};
        std::u16string name;
        for (std::size_t k = 0; k < 16 && f.name[k]; ++k)
            name += f.name[k];
        return name;
    }
    return {};
}

// Where the car comes onto a link.
LonLat RouteSections::Entry(const PlanLink& link) const
{
    const DemoLink& l = m_map.links[link.link];
    const std::uint32_t node = link.forward ? l.from : l.to;
    return node < m_map.nodes.size() ? LonLat{m_map.nodes[node].lon, m_map.nodes[node].lat} : LonLat{};
}
