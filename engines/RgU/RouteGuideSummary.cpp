// What the route summary reads of the selected route (the guided one, else the one prepared last):
// its sections and its travel time for a departure.
#include "RouteGuideEngine.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "DemoTraffic.h"
#include "RouteSections.h"

const RouteGuideEngine::Prepared* RouteGuideEngine::Selected() const
{
    auto it = m_prepared.find(m_nGuided ? m_nGuided : m_nLastPrepared);
    return it == m_prepared.end() || it->second.plan.Empty() ? nullptr : &it->second;
}

int RouteGuideEngine::GetSectionCount()
{
    std::lock_guard lock(m_lock);
    const Prepared* p = Selected();
    if (!p)
        return 0;
    const RouteSections sections(m_map, p->plan, p->start, p->goal, {}, {}, p->waypoints, p->waypointNames);
    return static_cast<int>(sections.Records().size());
}

int RouteGuideEngine::GetSectionInfo(RouteSectionRecord* records, WORD count, const char16_t* startName,
                                     const char16_t* goalName, int legEnds[kRouteLegSlots], BYTE* legCount,
                                     BYTE* minorRoads)
{
    std::lock_guard lock(m_lock);
    if (legEnds)
        std::fill(legEnds, legEnds + kRouteLegSlots, -1);
    if (legCount)
        *legCount = 0;
    if (minorRoads)
        *minorRoads = 0;
    const Prepared* p = Selected();
    if (!p || !records)
        return 0;
    const RouteSections sections(m_map, p->plan, p->start, p->goal, startName ? startName : u"",
                                 goalName ? goalName : u"", p->waypoints, p->waypointNames);
    const std::size_t n = std::min<std::size_t>(count, sections.Records().size());
    std::copy_n(sections.Records().begin(), n, records);
    if (legEnds)
        std::copy_n(sections.LegEnds(), kRouteLegSlots, legEnds);
    if (legCount)
        *legCount = static_cast<BYTE>(sections.LegCount());
    if (minorRoads)
        *minorRoads = sections.HasMinorRoads() ? 1 : 0;
    return static_cast<int>(n);
}

// The links of the listed sections, each once, in the order of the list: the entries the next
// AllocErLinks of as many holds. An index that is no section of the route adds nothing.
int RouteGuideEngine::BuildAvoidSections(void* avoidList, int sectionChoice)
{
    std::lock_guard lock(m_lock);
    m_built.clear();
    const Prepared* p = Selected();
    if (!p || !avoidList || sectionChoice <= 0)
        return 0;
    const RouteSections sections(m_map, p->plan, p->start, p->goal, {}, {}, p->waypoints, p->waypointNames);
    const auto* indexes = static_cast<const DWORD*>(avoidList);
    std::set<std::uint32_t> taken;
    for (int i = 0; i < sectionChoice; ++i) {
        const DWORD k = indexes[i];
        if (k >= sections.Records().size())
            continue;
        for (std::uint32_t link : sections.LinksOf(k)) {
            if (!taken.insert(link).second || m_built.size() >= static_cast<std::size_t>(kMaxAvoidEntries))
                continue;
            RouteAvoidLink e{};
            e.key = {0, link, 0};
            e.wSection = static_cast<WORD>(k);
            e.dwLength = link < m_map.links.size() ? m_map.links[link].length : 0;
            m_built.push_back(e);
        }
    }
    return static_cast<int>(m_built.size());
}

// The route driven from the published departure (the time told to the traffic engine last; live
// traffic when none): each link at its speed limit times the share of its speed band
// (DemoTraffic.h) at the time the car comes onto it, the bands of two hours blended by the minutes
// into the hour. Whole minutes, rounded up.
DWORD RouteGuideEngine::GetTravelTime(DWORD, DWORD)
{
    const int departure = DemoPublishedTrafficMinute(m_strTpegFolder);
    std::lock_guard lock(m_lock);
    const Prepared* p = Selected();
    if (!p)
        return 0;
    double minutes = 0;
    for (const PlanLink& pl : p->plan.Links()) {
        if (pl.link >= m_map.links.size())
            continue;
        double share = DemoTrafficSpeedShare(DemoTrafficBand(pl.link, -1));
        if (departure >= 0) {
            const double clock = std::fmod(departure + minutes, 1440.0);
            const int hour = static_cast<int>(clock / 60);
            const double into = (clock - hour * 60) / 60;
            share = (1 - into) * DemoTrafficSpeedShare(DemoTrafficBand(pl.link, hour)) +
                    into * DemoTrafficSpeedShare(DemoTrafficBand(pl.link, (hour + 1) % 24));
        }
        const double kmh = std::max(1.0, m_map.links[pl.link].speedLimit * share);
        minutes += pl.length / (kmh / 3.6) / 60;
    }
    return static_cast<DWORD>(std::ceil(minutes));
}
