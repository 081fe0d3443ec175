#pragma once
// The sections of a route as the route summary lists them (IRouteGuide::GetSectionInfo): the start,
// then in driving order the runs of one road (consecutive links of the same name and class), the
// highway interchanges passed on their ramps (entry or exit, from the road left to the road taken),
// the tollgates (which cut the highway's run in two), the waypoints after the link they lie on,
// and the goal. A highway run names the interchange or tollgate it begins and ends at.

#include <string>
#include <vector>

#include "GuidePlan.h"
#include "modules/IRouteGuide.h"

class RouteSections {
public:
    // Builds the sections of the plan; the waypoints are the plan's, in order, with their names.
    RouteSections(const GuideMap& map, const GuidePlan& plan, const LonLat& start, const LonLat& goal,
                  const std::u16string& startName, const std::u16string& goalName,
                  const std::vector<LonLat>& waypoints, const std::vector<std::u16string>& waypointNames);

    const std::vector<RouteSectionRecord>& Records() const { return m_records; }
    // The map links a record covers in driving order: a run's links, an interchange's ramp; none
    // for the start, the goal, the waypoints and the tollgates.
    const std::vector<std::uint32_t>& LinksOf(std::size_t record) const { return m_links[record]; }
    // The record index ending each leg (a waypoint's, the goal's last), -1 for the rest.
    const int* LegEnds() const { return m_legEnds; }
    int LegCount() const { return m_nLegs; }
    // True when some section is a minor road (kind 10 and above).
    bool HasMinorRoads() const { return m_bMinor; }

private:
    // The run of one road being collected.
    struct Run {
        std::uint32_t name = 0xFFFFFFFFu;
        std::uint8_t roadClass = 0;
        double metres = 0;
        LonLat pos{};
        std::u16string from;
        std::vector<std::uint32_t> links;
        bool open = false;
    };
    void Flush(Run& run, const std::u16string& to);
    RouteSectionRecord& Add(std::uint8_t kind, const std::u16string& name, const LonLat& pos);
    std::u16string FacilityName(std::uint32_t link, std::uint8_t kind, LonLat* pos) const;
    LonLat Entry(const PlanLink& link) const;

    const GuideMap& m_map;
    std::vector<RouteSectionRecord> m_records;
    std::vector<std::vector<std::uint32_t>> m_links; // by record
    int m_legEnds[kRouteLegSlots] = {-1, -1, -1, -1, -1, -1};
    int m_nLegs = 1;
    bool m_bMinor = false;
};
