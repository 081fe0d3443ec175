#include "TrafficSections.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <map>

#include "DemoTables.h"

namespace {

constexpr std::int32_t kLeafBase = 100000;
constexpr std::int32_t kRoadBase = 1000;
enum { EITHER = 0, EAST_WEST = 1, NORTH_SOUTH = 2 };

} // namespace

const TrafficSections::KeyRow* TrafficSections::FindKey(int key)
{
    // Every road class of the summary's tabs lists sections of the demo city; a key with a
    // picture lists it first, under the id of the engine's broadcast type (1), and draws it under
    // the other types' id too.
    static const KeyRow kKeys[] = {
        {101, List::Highway, 401, 1, u"한강주변 전체"},      {102, List::Highway, 402, 999, u"도시고속 전체"},
        {103, List::NationalEastWest, 0, 0, nullptr},      {104, List::NationalNorthSouth, 0, 0, nullptr},
        {105, List::Highway, 0, 0, nullptr},               {106, List::Highway, 0, 0, nullptr},
        {201, List::National, 0, 0, nullptr},              {301, List::Highway, 5321, 5001, u"교량 전체"},
        {302, List::Highway, 5319, 5002, u"도시고속 전체"}, {303, List::NationalEastWest, 0, 0, nullptr},
        {304, List::Highway, 5322, 5018, u"터널 전체"},     {401, List::Highway, 8324, 8001, u"고속도로 전체"},
        {402, List::Roads, 0, 0, nullptr},                 {403, List::National, 0, 0, nullptr},
        {404, List::Highway, 0, 0, nullptr},               {501, List::National, 0, 0, nullptr},
        {502, List::NationalNorthSouth, 0, 0, nullptr},    {503, List::NationalEastWest, 0, 0, nullptr},
        {504, List::Highway, 0, 0, nullptr},               {505, List::OneSection, 0, 0, nullptr},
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
        if (row->picture == picture || row->otherPicture == picture)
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
        if (current.links.empty())
            from = in;
        current.links.push_back(road[k]);
        if (k + 1 == road.size() || cut(out)) {
            current.id = kLeafBase + static_cast<std::int32_t>(current.links.front());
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

bool TrafficSections::Build(int key, std::vector<TrafficRegionNode>& nodes) const
{
    std::vector<std::pair<std::int32_t, std::u16string>> entries;
    if (key < 0) {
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
        case List::OneSection: {
            const std::vector<std::uint32_t> highways = Roads(ROAD_HIGHWAY, EITHER);
            const std::vector<Section> sections =
                highways.empty() ? std::vector<Section>{} : RoadSections(highways.front());
            if (!sections.empty())
                entries.emplace_back(sections.front().id, sections.front().name);
            break;
        }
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
        case List::NationalEastWest: roads(ROAD_NATIONAL, EAST_WEST); break;
        case List::NationalNorthSouth: roads(ROAD_NATIONAL, NORTH_SOUTH); break;
        case List::National: roads(ROAD_NATIONAL, EITHER); break;
        case List::Roads: roads(ROAD_HIGHWAY, EITHER); break;
        case List::None: break;
        }
    }
    nodes.assign(entries.size(), TrafficRegionNode{});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        nodes[i].dwSectionId = static_cast<DWORD>(entries[i].first);
        PutCp949(nodes[i].szName, sizeof nodes[i].szName, entries[i].second);
        nodes[i].pNext = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
    }
    return !nodes.empty();
}

std::vector<std::vector<std::uint32_t>> TrafficSections::Rows(int sectionId) const
{
    std::vector<std::vector<std::uint32_t>> rows;
    if (sectionId >= kLeafBase) {
        const auto link = static_cast<std::uint32_t>(sectionId - kLeafBase);
        if (link < m_links.size())
            for (Section& s : RoadSections(m_links[link].name))
                if (s.id == sectionId)
                    rows.push_back(std::move(s.links));
        return rows;
    }
    std::vector<TrafficRegionNode> nodes;
    if (sectionId < 0)
        Build(sectionId, nodes);
    else if (const int key = KeyOfPicture(sectionId))
        Build(key, nodes);
    for (const TrafficRegionNode& n : nodes) {
        const auto id = static_cast<std::int32_t>(n.dwSectionId);
        if (id >= kLeafBase)
            for (auto& r : Rows(id))
                rows.push_back(std::move(r));
    }
    return rows;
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
