#include "TrafficSections.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <map>

#include "DemoTables.h"
#include "RegionalRoads.h"

namespace {

constexpr std::int32_t kLeafBase = 100000;
constexpr std::int32_t kRoadBase = 1000;
// The regional roads: leaf sections 200000 + road × 100 + section, roads -(60000 + road), and their
// made-up traffic links from 1000000 on.
constexpr std::int32_t kRegionalLeafBase = 200000;
constexpr std::int32_t kRegionalRoadBase = 60000;
constexpr std::size_t kRegionalLinkBase = 1000000;
constexpr std::size_t kPiecesPerSection = 3;
enum { EITHER = 0, EAST_WEST = 1, NORTH_SOUTH = 2 };

} // namespace

const TrafficSections::KeyRow* TrafficSections::FindKey(int key)
{
    // Seoul's road classes list sections of the demo city, the other regions' their own roads; a
    // key with a picture lists it first, under the id of the engine's broadcast type (0), and draws
    // it under the other types' id too. 102 has no picture in type 0.
    static const KeyRow kKeys[] = {
        {101, List::Highway, 1, 401, u"한강주변 전체", 0},
        {102, List::Highway, 0, 402, u"도시고속 전체", 0},
        {103, List::NationalEastWest, 0, 0, nullptr, 0},
        {104, List::NationalNorthSouth, 0, 0, nullptr, 0},
        {105, List::Highway, 0, 0, nullptr, 0},
        {106, List::Highway, 0, 0, nullptr, 0},
        {201, List::RegionalRoads, 0, 0, nullptr, 201},
        {301, List::RegionalSections, 5001, 5321, u"부산 교량 전체", 301},
        {302, List::RegionalSections, 5002, 5319, u"부산 도시고속 전체", 302},
        {303, List::RegionalRoads, 0, 0, nullptr, 303},
        {304, List::RegionalSections, 5018, 5322, u"부산 터널 전체", 304},
        {401, List::RegionalSections, 8001, 8324, u"고속도로 전체", 400},
        {402, List::RegionalRoads, 0, 0, nullptr, 400},
        {403, List::RegionalRoads, 0, 0, nullptr, 403},
        {404, List::RegionalSections, 0, 0, nullptr, 400},
        {501, List::RegionalRoads, 0, 0, nullptr, 501},
        {502, List::RegionalRoads, 0, 0, nullptr, 502},
        {503, List::RegionalRoads, 0, 0, nullptr, 503},
        {504, List::RegionalRoads, 0, 0, nullptr, 504},
        {505, List::OneSection, 0, 0, nullptr, 505},
    };
    for (const KeyRow& k : kKeys)
        if (k.key == key)
            return &k;
    return nullptr;
}

int TrafficSections::KeyOfPicture(int picture)
{
    for (int key : {101, 102, 301, 302, 304, 401}) {
        const KeyRow* row = FindKey(key);
        if ((row->picture && row->picture == picture) || row->otherPicture == picture || (key == 102 && picture == 999))
            return key;
    }
    return 0;
}

bool TrafficSections::Load(const DemoFile& map, const DemoFile* highway)
{
    std::vector<DemoNode> nodes = DemoTable<DemoNode>(map, "NODE");
    std::vector<DemoLink> links = DemoTable<DemoLink>(map, "LINK");
    std::vector<DemoName> names = DemoTable<DemoName>(map, "NAME");
    *this = TrafficSections{};
    for (const DemoLink& l : links)
        if (l.from >= nodes.size() || l.to >= nodes.size() || (l.name != 0xFFFFFFFFu && l.name >= names.size()))
            return false;
    for (DemoName& n : names)
        n.text[23] = 0;
    m_nodeLinks.assign(nodes.size(), {});
    for (std::uint32_t i = 0; i < links.size(); ++i) {
        m_nodeLinks[links[i].from].push_back(i);
        m_nodeLinks[links[i].to].push_back(i);
    }
    if (highway) {
        m_facilities = DemoTable<DemoFacility>(*highway, "FACI");
        for (DemoFacility& f : m_facilities)
            f.name[15] = 0;
    }
    m_nodes = std::move(nodes);
    m_links = std::move(links);
    m_names = std::move(names);
    return true;
}

std::u16string TrafficSections::Name(std::uint32_t name) const
{
    return name < m_names.size() ? std::u16string(m_names[name].text) : std::u16string();
}

std::u16string TrafficSections::CrossingAt(std::uint32_t node, std::uint32_t name) const
{
    std::u16string other;
    for (std::uint32_t i : m_nodeLinks[node]) {
        const DemoLink& l = m_links[i];
        if (l.facility == FACILITY_INTERCHANGE) {
            for (const DemoFacility& f : m_facilities)
                if (f.link == i && f.kind == FACILITY_INTERCHANGE)
                    return f.name;
            continue;
        }
        if (l.name == name)
            continue;
        if (l.roadClass == ROAD_NATIONAL)
            return Name(l.name);
        if (other.empty())
            other = Name(l.name);
    }
    return other.empty() ? u"끝" : other;
}

std::vector<TrafficSections::Section> TrafficSections::RoadSections(std::uint32_t name) const
{
    std::vector<std::uint32_t> road;
    for (std::uint32_t i = 0; i < m_links.size(); ++i)
        if (m_links[i].name == name && m_links[i].facility != FACILITY_INTERCHANGE)
            road.push_back(i);
    if (road.empty())
        return {};
    // Driving order: west to east, or south to north, by the link's nearer end.
    const DemoLink& first = m_links[road[0]];
    const bool eastWest = std::abs(m_nodes[first.to].lon - m_nodes[first.from].lon) >=
                          std::abs(m_nodes[first.to].lat - m_nodes[first.from].lat);
    const auto low = [&](std::uint32_t i) {
        const DemoNode& a = m_nodes[m_links[i].from];
        const DemoNode& b = m_nodes[m_links[i].to];
        return eastWest ? std::min(a.lon, b.lon) : std::min(a.lat, b.lat);
    };
    std::stable_sort(road.begin(), road.end(), [&](std::uint32_t a, std::uint32_t b) { return low(a) < low(b); });
    // The node a link is entered at and left by, in that order.
    const auto ends = [&](std::uint32_t i) {
        const DemoLink& l = m_links[i];
        const DemoNode& a = m_nodes[l.from];
        const DemoNode& b = m_nodes[l.to];
        const bool forward = eastWest ? a.lon <= b.lon : a.lat <= b.lat;
        return forward ? std::make_pair(l.from, l.to) : std::make_pair(l.to, l.from);
    };
    // A section ends where another national road or an interchange meets the road, and at its end.
    const auto cut = [&](std::uint32_t node) {
        for (std::uint32_t i : m_nodeLinks[node]) {
            const DemoLink& l = m_links[i];
            if (l.facility == FACILITY_INTERCHANGE || (l.roadClass == ROAD_NATIONAL && l.name != name))
                return true;
        }
        return false;
    };
    std::vector<Section> sections;
    Section current{};
    std::uint32_t from = ends(road[0]).first;
    for (std::size_t k = 0; k < road.size(); ++k) {
        const auto [in, out] = ends(road[k]);
        if (current.pieces.empty())
            from = in;
        const DemoLink& l = m_links[road[k]];
        current.pieces.push_back({road[k], l.length, l.speedLimit});
        if (k + 1 == road.size() || cut(out)) {
            current.id = kLeafBase + static_cast<std::int32_t>(current.pieces.front().trafficLink);
            current.name = Name(name) + u" " + CrossingAt(from, name) + u"→" + CrossingAt(out, name);
            sections.push_back(std::move(current));
            current = Section{};
        }
    }
    return sections;
}

std::vector<std::uint32_t> TrafficSections::Roads(std::uint8_t roadClass, int direction) const
{
    std::map<std::uint32_t, bool> seen;
    for (const DemoLink& l : m_links) {
        if (l.roadClass != roadClass || l.facility == FACILITY_INTERCHANGE || l.name >= m_names.size())
            continue;
        const bool eastWest = std::abs(m_nodes[l.to].lon - m_nodes[l.from].lon) >=
                              std::abs(m_nodes[l.to].lat - m_nodes[l.from].lat);
        if (direction == EITHER || (direction == EAST_WEST) == eastWest)
            seen[l.name] = true;
    }
    std::vector<std::uint32_t> out;
    for (const auto& entry : seen)
        out.push_back(entry.first);
    return out;
}

std::vector<TrafficSections::Section> TrafficSections::RegionalSections(std::size_t road)
{
    const std::vector<RegionalRoad>& roads = RegionalRoads();
    std::vector<Section> sections;
    if (road >= roads.size())
        return sections;
    const std::vector<std::u16string> places = RegionalPlaces(roads[road]);
    for (std::size_t s = 0; s + 1 < places.size(); ++s) {
        Section section;
        section.id = kRegionalLeafBase + static_cast<std::int32_t>(road * 100 + s);
        section.name = std::u16string(roads[road].name) + u" " + places[s] + u"→" + places[s + 1];
        for (std::size_t k = 0; k < kPiecesPerSection; ++k) {
            // Pieces of 0.9 to 2.1 km, the same in every run.
            const auto metres = static_cast<std::uint32_t>(900 + (road * 7 + s * 3 + k * 5) % 5 * 300);
            section.pieces.push_back({kRegionalLinkBase + road * 100 + s * 10 + k, metres, roads[road].speedLimit});
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

std::vector<std::pair<std::int32_t, std::u16string>> TrafficSections::Entries(int key) const
{
    std::vector<std::pair<std::int32_t, std::u16string>> entries;
    const std::vector<RegionalRoad>& regional = RegionalRoads();
    if (key <= -kRegionalRoadBase) {
        const std::int64_t road = -static_cast<std::int64_t>(key) - kRegionalRoadBase;
        if (road < static_cast<std::int64_t>(regional.size()))
            for (const Section& s : RegionalSections(static_cast<std::size_t>(road)))
                entries.emplace_back(s.id, s.name);
    } else if (key < 0) {
        const std::int64_t name = -static_cast<std::int64_t>(key) - kRoadBase;
        if (name >= 0 && name < static_cast<std::int64_t>(m_names.size()))
            for (const Section& s : RoadSections(static_cast<std::uint32_t>(name)))
                entries.emplace_back(s.id, s.name);
    } else if (const KeyRow* row = FindKey(key)) {
        const auto roads = [&](std::uint8_t roadClass, int direction) {
            for (std::uint32_t name : Roads(roadClass, direction))
                entries.emplace_back(-(kRoadBase + static_cast<std::int32_t>(name)), Name(name));
        };
        switch (row->list) {
        case List::OneSection:
            for (std::size_t r = 0; r < regional.size() && entries.empty(); ++r)
                if (regional[r].group == row->group) {
                    const std::vector<Section> sections = RegionalSections(r);
                    if (!sections.empty())
                        entries.emplace_back(sections.front().id, sections.front().name);
                }
            break;
        case List::Highway: {
            const std::vector<std::uint32_t> highways = Roads(ROAD_HIGHWAY, EITHER);
            if (highways.empty())
                break;
            if (row->picture)
                entries.emplace_back(row->picture, row->whole);
            for (const Section& s : RoadSections(highways.front()))
                entries.emplace_back(s.id, s.name);
            break;
        }
        case List::RegionalSections:
            if (row->picture)
                entries.emplace_back(row->picture, row->whole);
            for (std::size_t r = 0; r < regional.size(); ++r)
                if (regional[r].group == row->group)
                    for (const Section& s : RegionalSections(r))
                        entries.emplace_back(s.id, s.name);
            break;
        case List::RegionalRoads:
            for (std::size_t r = 0; r < regional.size(); ++r)
                if (regional[r].group == row->group)
                    entries.emplace_back(-(kRegionalRoadBase + static_cast<std::int32_t>(r)), regional[r].name);
            break;
        case List::NationalEastWest: roads(ROAD_NATIONAL, EAST_WEST); break;
        case List::NationalNorthSouth: roads(ROAD_NATIONAL, NORTH_SOUTH); break;
        case List::National: roads(ROAD_NATIONAL, EITHER); break;
        case List::Roads: roads(ROAD_HIGHWAY, EITHER); break;
        case List::None: break;
        }
    }
    return entries;
}

bool TrafficSections::Build(int key, std::vector<TrafficRegionNode>& nodes) const
{
    const std::vector<std::pair<std::int32_t, std::u16string>> entries = Entries(key);
    nodes.assign(entries.size(), TrafficRegionNode{});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        nodes[i].dwSectionId = static_cast<DWORD>(entries[i].first);
        PutCp949(nodes[i].szName, sizeof nodes[i].szName, entries[i].second);
        nodes[i].pNext = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
    }
    return !nodes.empty();
}

std::vector<TrafficSections::Section> TrafficSections::Leaf(int sectionId) const
{
    std::vector<Section> out;
    if (sectionId >= kRegionalLeafBase) {
        const auto road = static_cast<std::size_t>((sectionId - kRegionalLeafBase) / 100);
        for (Section& s : RegionalSections(road))
            if (s.id == sectionId)
                out.push_back(std::move(s));
    } else if (sectionId >= kLeafBase) {
        const auto link = static_cast<std::uint32_t>(sectionId - kLeafBase);
        if (link < m_links.size())
            for (Section& s : RoadSections(m_links[link].name))
                if (s.id == sectionId)
                    out.push_back(std::move(s));
    }
    return out;
}

TrafficSections::Picture TrafficSections::Describe(int sectionId, std::size_t maxRows, bool joinRoads) const
{
    Picture picture;
    if (std::vector<Section> leaf = Leaf(sectionId); !leaf.empty()) {
        picture.title = leaf.front().name;
        picture.rows.push_back({std::move(leaf.front().name), std::move(leaf.front().pieces)});
        return picture;
    }
    std::vector<std::pair<std::int32_t, std::u16string>> entries;
    if (sectionId < 0) {
        entries = Entries(sectionId);
        // The road's name: its sections' names begin with it.
        if (!entries.empty())
            picture.title = entries.front().second.substr(0, entries.front().second.find(u' '));
    } else if (const int key = KeyOfPicture(sectionId)) {
        entries = Entries(key);
        picture.title = FindKey(key)->whole;
    }
    for (const auto& [id, name] : entries)
        for (Section& s : Leaf(id))
            picture.rows.push_back({std::move(s.name), std::move(s.pieces)});
    if (picture.rows.size() > maxRows && joinRoads) {
        // Too many sections for the picture: one row per road, from its first section's start to
        // its last one's end.
        std::vector<Row> roads;
        for (Row& r : picture.rows) {
            const std::u16string road = r.name.substr(0, r.name.find(u' '));
            if (!roads.empty() && roads.back().name.substr(0, roads.back().name.find(u' ')) == road) {
                Row& last = roads.back();
                last.name = last.name.substr(0, last.name.find(u"→")) + r.name.substr(r.name.find(u"→"));
                last.pieces.insert(last.pieces.end(), r.pieces.begin(), r.pieces.end());
            } else {
                roads.push_back(std::move(r));
            }
        }
        picture.rows = std::move(roads);
    }
    if (picture.rows.size() > maxRows)
        picture.rows.resize(maxRows);
    if (picture.rows.empty())
        picture.title.clear();
    return picture;
}

void TrafficSections::PutCp949(char* field, std::size_t cap, const std::u16string& text)
{
    if (!field || cap == 0)
        return;
    std::memset(field, 0, cap);
    iconv_t cd = iconv_open("CP949", "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return;
    std::size_t used = 0;
    for (char16_t unit : text) {
        char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        char out[8];
        char* src = in;
        char* dst = out;
        std::size_t inLeft = 2, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &src, &inLeft, &dst, &outLeft) == static_cast<std::size_t>(-1))
            continue; // not in the code page (a lone surrogate, a character CP949 lacks): left out
        const std::size_t n = sizeof out - outLeft;
        if (used + n + 1 > cap)
            break;
        std::memcpy(field + used, out, n);
        used += n;
    }
    iconv_close(cd);
}
