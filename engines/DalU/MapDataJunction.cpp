// What the junction views read of the map: the scale of level 7, link geometry and shapes, the
// link that continues another, areas (water and parks) and places around a junction.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "DemoTables.h"
#include "MapPlaces.h"
#include "MapDataEngine.h"

namespace {

// The demo map near 37.5 degrees north: a longitude unit is about 0.245 m, a latitude unit about
// 0.308 m. The scales over the units (1000) give metres per unit.
constexpr WORD kScaleX = 245;
constexpr WORD kScaleY = 308;
constexpr int kMapUnit = 1000;

// Edge values of water areas: the first edge is the bank, the others open water.
struct AreaQuery {
    std::vector<std::uint32_t> lands;
    std::vector<std::uint32_t> roads; // links whose road surface is an area of the query
    std::size_t next = 0;
    std::vector<LonLat> points;
};

BYTE DirectionByte(const LonLat& from, const LonLat& to)
{
    return static_cast<BYTE>(UtilGetBearing(&from, &to) / 20);
}

}  // namespace

void MapDataEngine::LoadJunctionData(const DemoFile& map, const std::u16string& folder)
{
    m_lands = DemoTable<DemoLand>(map, "LAND");
    for (DemoLand& l : m_lands)
        l.count = std::min<std::uint8_t>(l.count, 8);
    m_nodeLinks.assign(m_nodes.size(), {});
    for (std::uint32_t i = 0; i < m_links.size(); ++i) {
        m_nodeLinks[m_links[i].from].push_back(i);
        m_nodeLinks[m_links[i].to].push_back(i);
    }
    DemoFile shapes;
    if (EngineLoad(shapes, (folder + u"Korea.grl").c_str(), "GRL1") == DEMO_OK) {
        std::vector<DemoShape> list = DemoTable<DemoShape>(shapes, "SHAP");
        std::vector<DemoNode> points = DemoTable<DemoNode>(shapes, "PNTS");
        std::vector<DemoShape> byLink(m_links.size(), DemoShape{0, 0, 0});
        for (const DemoShape& s : list)
            if (s.link < byLink.size() && s.count >= 2 && s.first <= points.size() &&
                s.count <= points.size() - s.first)
                byLink[s.link] = s;
        m_shapes = std::move(byLink);
        m_shapePoints = std::move(points);
    }
    std::vector<DemoCategory> categories;
    m_pois = SharedMapPlaces((folder + u"Korea.gpi").c_str(), m_nodes, &categories);
    if (m_pois) {
        m_categories.clear();
        for (const DemoCategory& c : categories)
            m_categories.push_back(c.code);
    }
    m_scale = MapScaleRecord{};
    m_scale.wFlags = 0x400 | 0x1000;
    m_scale.wWords[0] = 7;                  // the level (the optional block of flag 0x1000)
    m_scale.wWords[1] = 0x8000 | kScaleX;
    m_scale.wWords[2] = 0x8000 | kScaleY;
}

std::vector<LonLat> MapDataEngine::Shape(std::uint32_t link) const
{
    std::vector<LonLat> out;
    if (link < m_shapes.size() && m_shapes[link].count >= 2) {
        const DemoShape& s = m_shapes[link];
        for (std::uint32_t i = 0; i < s.count; ++i)
            out.push_back({m_shapePoints[s.first + i].lon, m_shapePoints[s.first + i].lat});
    } else if (link < m_links.size()) {
        out.push_back({m_nodes[m_links[link].from].lon, m_nodes[m_links[link].from].lat});
        out.push_back({m_nodes[m_links[link].to].lon, m_nodes[m_links[link].to].lat});
    }
    return out;
}

const MapScaleRecord* MapDataEngine::GetScaleRecord(int level, const LonLat* position)
{
    std::lock_guard lock(m_lock);
    return m_bOpen && level == 7 && position ? &m_scale : nullptr;
}

int MapDataEngine::GetMapUnits(int level, int* unitX, int* unitY)
{
    if (level != 7 || !unitX || !unitY)
        return 0;
    *unitX = kMapUnit;
    *unitY = kMapUnit;
    return 1;
}

int MapDataEngine::GetLink(const MapLinkKey* key, MapLinkRecord* record)
{
    std::lock_guard lock(m_lock);
    const DemoLink* l = Link(key);
    if (!l || !record)
        return 0;
    const std::vector<LonLat> shape = Shape(key->dwLink);
    *record = MapLinkRecord{};
    record->key = *key;
    record->start = shape.front();
    record->end = shape.back();
    record->byStartDir = DirectionByte(shape[0], shape[1]);
    record->byEndDir = DirectionByte(shape[shape.size() - 1], shape[shape.size() - 2]);
    record->byRoadClass = l->roadClass;
    return 1;
}

int MapDataEngine::GetLinkShape(const MapLinkKey* key, LonLat* points, int maxPoints, int* needed)
{
    std::lock_guard lock(m_lock);
    if (!Link(key))
        return 0;
    const std::vector<LonLat> shape = Shape(key->dwLink);
    const int n = static_cast<int>(shape.size());
    if (needed)
        *needed = n;
    if (!points || n > maxPoints)
        return 0;
    std::copy(shape.begin(), shape.end(), points);
    return n;
}

int MapDataEngine::GetNextLink(const MapLinkKey* key, int* forward, MapLinkKey* next)
{
    std::lock_guard lock(m_lock);
    const DemoLink* l = Link(key);
    if (!l || !forward || !next)
        return 0;
    const std::uint32_t node = *forward ? l->to : l->from;
    const std::uint32_t back = *forward ? l->from : l->to;
    const LonLat at{m_nodes[node].lon, m_nodes[node].lat};
    const LonLat before{m_nodes[back].lon, m_nodes[back].lat};
    const int heading = UtilGetBearing(&before, &at);
    // The straightest way on.
    int best = -1, bestTurn = 3600;
    for (std::uint32_t i : m_nodeLinks[node]) {
        if (i == key->dwLink)
            continue;
        const DemoLink& c = m_links[i];
        const std::uint32_t other = c.from == node ? c.to : c.from;
        const LonLat to{m_nodes[other].lon, m_nodes[other].lat};
        int turn = std::abs(UtilGetBearing(&at, &to) - heading);
        turn = std::min(turn, 3600 - turn);
        if (turn < bestTurn) {
            bestTurn = turn;
            best = static_cast<int>(i);
        }
    }
    if (best < 0)
        return 0;
    *next = MapLinkKey{0, static_cast<DWORD>(best), 0};
    *forward = m_links[best].from == node ? 1 : 0;
    return 1;
}

void* MapDataEngine::BeginAreaQuery(int level, const LonLat* position, DWORD radius, int kind)
{
    std::lock_guard lock(m_lock);
    if (!position || kind != 0x24)
        return nullptr;
    auto* q = new AreaQuery();
    for (std::uint32_t i = 0; i < m_lands.size(); ++i) {
        const DemoLand& l = m_lands[i];
        bool near = false;
        for (int k = 0; k < l.count && !near; ++k) {
            const LonLat a{l.points[k].lon, l.points[k].lat};
            const LonLat b{l.points[(k + 1) % l.count].lon, l.points[(k + 1) % l.count].lat};
            LonLat nearest{};
            const std::int32_t mm = UtilGetDistance3(position, &a, &b, &nearest);
            near = mm >= 0 && static_cast<DWORD>(mm) <= radius;
        }
        if (near)
            q->lands.push_back(i);
    }
    // Road surfaces: every link that passes within the radius.
    for (std::uint32_t i = 0; i < m_links.size(); ++i) {
        LonLat nearest{};
        const std::int32_t mm = Distance(*position, m_links[i], &nearest);
        if (mm >= 0 && static_cast<DWORD>(mm) <= radius)
            q->roads.push_back(i);
    }
    return q;
}

int MapDataEngine::NextAreaFeature(void* query, MapAreaFeature* feature)
{
    std::lock_guard lock(m_lock);
    auto* q = static_cast<AreaQuery*>(query);
    if (!q || !feature || q->next >= q->lands.size() + q->roads.size())
        return 0;
    if (q->next >= q->lands.size()) {
        // A road surface: the link's shape widened by its lanes (3.5 m each), both sides.
        const std::uint32_t link = q->roads[q->next++ - q->lands.size()];
        const std::vector<LonLat> shape = Shape(link);
        const double half = std::max<int>(m_links[link].lanes, 1) * 3.5 + (m_links[link].oneWay ? 0 : 3.5);
        std::vector<LonLat> left, right;
        for (std::size_t k = 0; k < shape.size(); ++k) {
            const LonLat& a = shape[k == 0 ? 0 : k - 1];
            const LonLat& b = shape[k == 0 ? 1 : k];
            const double ex = (b.lon - a.lon) * 0.245, ny = (b.lat - a.lat) * 0.308;
            const double len = std::hypot(ex, ny);
            if (len <= 0)
                continue;
            const int dLon = static_cast<int>(std::lround(-ny / len * half / 0.245));
            const int dLat = static_cast<int>(std::lround(ex / len * half / 0.308));
            // Both ends of the road reach a little into the crossings so that they join.
            const double stretch = k == 0 ? -half : (k + 1 == shape.size() ? half : 0);
            const int sLon = static_cast<int>(std::lround(ex / len * stretch / 0.245));
            const int sLat = static_cast<int>(std::lround(ny / len * stretch / 0.308));
            const LonLat& p = shape[k];
            left.push_back({p.lon + dLon + sLon, p.lat + dLat + sLat});
            right.push_back({p.lon - dLon + sLon, p.lat - dLat + sLat});
        }
        q->points.assign(left.begin(), left.end());
        q->points.insert(q->points.end(), right.rbegin(), right.rend());
        if (!q->points.empty())
            q->points.push_back(q->points.front());
        feature->nKind = 3;
        feature->nPointCount = static_cast<int>(q->points.size());
        feature->pPoints = q->points.data();
        feature->pEdgeFlags = nullptr;
        return 1;
    }
    const DemoLand& l = m_lands[q->lands[q->next++]];
    q->points.clear();
    for (int k = 0; k < l.count; ++k)
        q->points.push_back({l.points[k].lon, l.points[k].lat});
    q->points.push_back(q->points.front()); // closed
    feature->nKind = l.kind;
    feature->nPointCount = static_cast<int>(q->points.size());
    feature->pPoints = q->points.data();
    feature->pEdgeFlags = nullptr;
    if (l.kind == LAND_WATER) {
        auto* flags = static_cast<BYTE*>(std::calloc(q->points.size(), 1));
        if (flags)
            flags[0] = 1;
        feature->pEdgeFlags = flags;
    }
    return 1;
}

void MapDataEngine::ReleaseAreaFeature(void*, MapAreaFeature* feature)
{
    if (feature) {
        feature->pPoints = nullptr;
        feature->nPointCount = 0;
    }
}

void MapDataEngine::FreeEdgeFlags(MapAreaFeature* feature)
{
    if (!feature)
        return;
    std::free(feature->pEdgeFlags);
    feature->pEdgeFlags = nullptr;
}

void MapDataEngine::EndAreaQuery(void* query)
{
    delete static_cast<AreaQuery*>(query);
}

int MapDataEngine::GetPoisInRadius(int level, const LonLat* position, DWORD radius, MapPoiRecord* records,
                                   int maxRecords, int kind)
{
    std::lock_guard lock(m_lock);
    if (!position || !records || maxRecords <= 0 || kind != 3)
        return 0;
    static const std::vector<MapPlace> none;
    const std::vector<MapPlace>& pois = m_pois ? *m_pois : none;
    std::vector<std::pair<std::int32_t, std::uint32_t>> near;
    for (std::uint32_t i = 0; i < pois.size(); ++i) {
        const LonLat p{pois[i].lon, pois[i].lat};
        const std::int32_t mm = UtilGetDistance(position, &p);
        if (mm >= 0 && static_cast<DWORD>(mm) <= radius)
            near.push_back({mm, i});
    }
    std::stable_sort(near.begin(), near.end());
    const int n = std::min(static_cast<int>(near.size()), maxRecords);
    for (int k = 0; k < n; ++k) {
        const MapPlace& p = pois[near[k].second];
        MapPoiRecord& r = records[k];
        r = MapPoiRecord{};
        r.pos = {p.lon, p.lat};
        const auto c = std::find(m_categories.begin(), m_categories.end(), p.category);
        r.dwKind = c == m_categories.end() ? 999 : static_cast<DWORD>(c - m_categories.begin()) + 1;
        std::copy_n(p.name, 17, r.szLabel);
        r.szLabel[17] = 0;
    }
    return n;
}
