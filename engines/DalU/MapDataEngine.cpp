#include "MapDataEngine.h"

#include <algorithm>
#include <cstdint>

#include "DemoTables.h"
#include "platform/Text.h"

NAV_ENGINE_EXPORTS(IMapData, MapDataEngine)

int MapDataEngine::Open(const char16_t* path, DWORD flags)
{
    std::lock_guard lock(m_lock);
    DemoFile file;
    if (const DemoError e = EngineLoad(file, path, "GMA1"); e != DEMO_OK)
        return e;
    std::vector<DemoNode> nodes = DemoTable<DemoNode>(file, "NODE");
    std::vector<DemoLink> links = DemoTable<DemoLink>(file, "LINK");
    std::vector<DemoName> names = DemoTable<DemoName>(file, "NAME");
    std::vector<DemoAdmin> districts = DemoTable<DemoAdmin>(file, "ADMN");
    if (nodes.empty() || links.empty())
        return DEMO_BAD_RECORD;
    for (const DemoLink& l : links)
        if (l.from >= nodes.size() || l.to >= nodes.size() || (l.name != 0xFFFFFFFFu && l.name >= names.size()))
            return DEMO_BAD_RECORD;
    for (DemoAdmin& a : districts) {
        // Texts are made safe to read whatever the file held.
        a.city[7] = a.district[7] = a.dong[7] = 0;
    }
    for (DemoName& n : names)
        n.text[23] = 0;

    // The traffic link ids, when Trafficinfo.gtt lies beside the map.
    std::u16string gtt = path;
    gtt.erase(gtt.find_last_of(u'\\') == std::u16string::npos ? 0 : gtt.find_last_of(u'\\') + 1);
    gtt += u"Trafficinfo.gtt";
    DemoFile traffic;
    std::vector<DemoTrafficLink> trafficLinks;
    if (EngineLoad(traffic, gtt.c_str(), "GTT1") == DEMO_OK)
        trafficLinks = DemoTable<DemoTrafficLink>(traffic, "TLNK");
    std::sort(trafficLinks.begin(), trafficLinks.end(),
              [](const DemoTrafficLink& a, const DemoTrafficLink& b) { return a.link < b.link; });

    m_nodes = std::move(nodes);
    m_links = std::move(links);
    m_names = std::move(names);
    m_districts = std::move(districts);
    m_trafficLinks = std::move(trafficLinks);
    m_dwDataVersion = file.DataVersion();
    std::u16string folder = path;
    folder.erase(folder.find_last_of(u'\\') == std::u16string::npos ? 0 : folder.find_last_of(u'\\') + 1);
    LoadJunctionData(file, folder);
    m_bounds = Bounds();
    m_bOpen = true;
    return 1;
}

void MapDataEngine::Close()
{
    std::lock_guard lock(m_lock);
    m_bOpen = false;
    m_bounds = {};
    m_nodes.clear();
    m_links.clear();
    m_names.clear();
    m_districts.clear();
    m_trafficLinks.clear();
    m_shapes.clear();
    m_shapePoints.clear();
    m_lands.clear();
    m_pois.reset();
    m_nodeLinks.clear();
}

DWORD MapDataEngine::GetDataVersion()
{
    std::lock_guard lock(m_lock);
    // The map data names its version yymmdd and a two-digit release (26120100 for the first of
    // 1 December 2026); the files carry the whole date.
    return m_dwDataVersion % 1000000u * 100u;
}

void MapDataEngine::SetCacheLimit(DWORD limit1, DWORD limit2)
{
    std::lock_guard lock(m_lock);
    m_dwCacheLimit[0] = limit1;
    m_dwCacheLimit[1] = limit2;
}

void MapDataEngine::ClearCacheAll(int mode) {}

DWORD MapDataEngine::GetCacheUsage()
{
    // The demo map is held whole: its records are what the cache holds.
    std::lock_guard lock(m_lock);
    return static_cast<DWORD>(m_nodes.size() * sizeof(DemoNode) + m_links.size() * sizeof(DemoLink));
}

void MapDataEngine::SetSearchLock(int locked)
{
    std::lock_guard lock(m_lock);
    m_nSearchLock = locked;
}

DWORD MapDataEngine::GetAdminCode(const LonLat* position)
{
    std::lock_guard lock(m_lock);
    if (!position)
        return 0;
    for (const DemoAdmin& a : m_districts)
        if (position->lon >= a.left && position->lon < a.right && position->lat >= a.bottom && position->lat < a.top)
            return a.code;
    return 0;
}

int MapDataEngine::GetAdminName(DWORD code, char16_t* name)
{
    std::lock_guard lock(m_lock);
    if (!name)
        return 0;
    name[0] = 0;
    for (const DemoAdmin& a : m_districts) {
        if (a.code != code || code == 0)
            continue;
        u16snprintf(name, kAdminNameUnits, u"%s %s %s", a.city, a.district, a.dong);
        return static_cast<int>(u16len(name));
    }
    return 0;
}

std::int32_t MapDataEngine::Distance(const LonLat& position, const DemoLink& link, LonLat* nearest) const
{
    const LonLat a{m_nodes[link.from].lon, m_nodes[link.from].lat};
    const LonLat b{m_nodes[link.to].lon, m_nodes[link.to].lat};
    return UtilGetDistance3(&position, &a, &b, nearest);
}

int MapDataEngine::FindNearestLink(int kind, const LonLat* position, DWORD radius, MapLink* link, DWORD flags)
{
    MapLink found{};
    int count = FindNearLinks(kind, position, radius, &found, 1, 0, 0, 0);
    if (count == 1 && link)
        *link = found;
    return count;
}

int MapDataEngine::FindNearLinks(int kind, const LonLat* position, DWORD radius, MapLink* links, int maxLinks,
                                 int option1, int option2, int option3)
{
    std::lock_guard lock(m_lock);
    if (!position || !links || maxLinks <= 0)
        return 0;
    std::vector<MapLink> near;
    for (std::uint32_t i = 0; i < m_links.size(); ++i) {
        LonLat nearest{};
        const std::int32_t mm = Distance(*position, m_links[i], &nearest);
        if (mm < 0 || static_cast<DWORD>(mm) > radius)
            continue;
        near.push_back({{0, i, 0}, nearest, static_cast<DWORD>(mm / 1000)});
    }
    std::stable_sort(near.begin(), near.end(),
                     [](const MapLink& a, const MapLink& b) { return a.dwDistance < b.dwDistance; });
    const int count = std::min(static_cast<int>(near.size()), maxLinks);
    std::copy(near.begin(), near.begin() + count, links);
    return count;
}

const DemoLink* MapDataEngine::Link(const MapLinkKey* key) const
{
    return key && key->dwLink < m_links.size() ? &m_links[key->dwLink] : nullptr;
}

int MapDataEngine::GetLinkAttributes(MapLinkAttributes* record)
{
    std::lock_guard lock(m_lock);
    const DemoLink* l = record ? Link(&record->key) : nullptr;
    if (!l)
        return 0;
    const MapLinkKey key = record->key;
    *record = MapLinkAttributes{};
    record->key = key;
    record->start = {m_nodes[l->from].lon, m_nodes[l->from].lat};
    record->end = {m_nodes[l->to].lon, m_nodes[l->to].lat};
    record->dwLength = l->length;
    record->byFlags = l->oneWay ? 1 : 0;
    record->byLanes = l->lanes;
    record->bySpeedLimit = l->speedLimit;
    record->byFacility = l->facility;
    record->byRoadClass = l->roadClass;
    record->dwRoadNameId = l->name;
    if (l->name < m_names.size())
        u16cpy(record->szRoadName, 24, m_names[l->name].text);
    return 1;
}

DWORD MapDataEngine::GetLinkInfo(const MapLinkKey* key, int direction)
{
    std::lock_guard lock(m_lock);
    if (!Link(key))
        return 0;
    auto it = std::lower_bound(m_trafficLinks.begin(), m_trafficLinks.end(), key->dwLink,
                               [](const DemoTrafficLink& t, std::uint32_t link) { return t.link < link; });
    if (it == m_trafficLinks.end() || it->link != key->dwLink)
        return 0;
    return direction ? it->forward : it->backward;
}

MapCoordinateInfo MapDataEngine::Bounds() const
{
    MapCoordinateInfo b{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    const auto take = [&b](std::int32_t lon, std::int32_t lat) {
        b.minLon = std::min<LONG>(b.minLon, lon);
        b.minLat = std::min<LONG>(b.minLat, lat);
        b.maxLon = std::max<LONG>(b.maxLon, lon);
        b.maxLat = std::max<LONG>(b.maxLat, lat);
    };
    for (const DemoNode& n : m_nodes)
        take(n.lon, n.lat);
    for (const DemoNode& n : m_shapePoints)
        take(n.lon, n.lat);
    for (const DemoAdmin& a : m_districts) {
        take(a.left, a.bottom);
        take(a.right, a.top);
    }
    for (const DemoLand& l : m_lands)
        for (int i = 0; i < l.count && i < 8; ++i)
            take(l.points[i].lon, l.points[i].lat);
    return b;
}

int MapDataEngine::GetCoordinateInfo(MapCoordinateInfo* info)
{
    std::lock_guard lock(m_lock);
    if (!info)
        return 0;
    *info = m_bOpen ? m_bounds : MapCoordinateInfo{};
    return m_bOpen ? 1 : 0;
}

// The demo data's rights statement, in the device code page (CP949): "이 지도는 데모측량원의 승인을
// 받아 제작하였으며 데모측량원 발행 수치지도를 사용하였습니다. 무단 복제 및 배포를 금합니다."
const char* MapDataEngine::GetMapNoticeText()
{
    return "\xC0\xCC\x20\xC1\xF6\xB5\xB5\xB4\xC2\x20\xB5\xA5\xB8\xF0\xC3\xF8\xB7\xAE\xBF\xF8\xC0\xC7\x20"
           "\xBD\xC2\xC0\xCE\xC0\xBB\x20\xB9\xDE\xBE\xC6\x20\xC1\xA6\xC0\xDB\xC7\xCF\xBF\xB4\xC0\xB8\xB8\xE7"
           "\x20\xB5\xA5\xB8\xF0\xC3\xF8\xB7\xAE\xBF\xF8\x20\xB9\xDF\xC7\xE0\x20\xBC\xF6\xC4\xA1\xC1\xF6\xB5"
           "\xB5\xB8\xA6\x20\xBB\xE7\xBF\xEB\xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF\xB4\xD9\x2E\x20\xB9\xAB\xB4\xDC"
           "\x20\xBA\xB9\xC1\xA6\x20\xB9\xD7\x20\xB9\xE8\xC6\xF7\xB8\xA6\x20\xB1\xDD\xC7\xD5\xB4\xCF\xB4\xD9\x2E";
}
