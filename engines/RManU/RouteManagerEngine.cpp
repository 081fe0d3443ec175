#include "RouteManagerEngine.h"

#include "DemoTables.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

NAV_ENGINE_EXPORTS(IRouteManager, RouteManagerEngine)

// Opens the link shapes of Korea.grl; the map-data engine must be given.
DWORD RouteManagerEngine::Open(const RouteManagerOpenRecord* record, DWORD reserved)
{
    if (!record || !record->pMapData || !record->pMapData->pIf || !record->pszPath)
        return 0;
    DemoFile file;
    if (EngineLoad(file, record->pszPath, "GRL1") != DEMO_OK)
        return 0;
    std::vector<DemoShape> shapes = DemoTable<DemoShape>(file, "SHAP");
    std::vector<DemoNode> points = DemoTable<DemoNode>(file, "PNTS");
    for (const DemoShape& s : shapes)
        if (s.first > points.size() || s.count > points.size() - s.first)
            return 0;
    std::lock_guard lock(m_lock);
    m_pMapData = static_cast<IMapData*>(record->pMapData->pIf);
    m_shapes = std::move(shapes);
    m_points = std::move(points);
    m_bOpen = true;
    return 1;
}

void RouteManagerEngine::Close()
{
    std::lock_guard lock(m_lock);
    m_bOpen = false;
    m_pMapData = nullptr;
    m_shapes.clear();
    m_points.clear();
    for (Route& r : m_routes)
        r = Route{};
}

bool RouteManagerEngine::LinkPoints(const MapLinkKey& key, std::vector<DemoNode>* out) const
{
    // The shape table is ordered by link; a record names its link.
    if (key.dwLink >= m_shapes.size() || m_shapes[key.dwLink].link != key.dwLink)
        return false;
    const DemoShape& s = m_shapes[key.dwLink];
    out->assign(m_points.begin() + s.first, m_points.begin() + s.first + s.count);
    if (key.dwExtra & 1)
        std::reverse(out->begin(), out->end());
    return !out->empty();
}

int RouteManagerEngine::RegisterRoute(DWORD routeId, RouteMgrPoint* points, int pointCount, RouteRecord* record,
                                      const void* linkData, WORD linkCount, void** linkList, DWORD* linkBufferSize,
                                      void* boundingBox, BYTE* hipass)
{
    std::lock_guard lock(m_lock);
    if (!m_bOpen || routeId >= 3 || !linkData || linkCount == 0 ||
        linkCount > kRouteLinkDataSize / sizeof(MapLinkKey))
        return 0;
    Route route;
    route.used = true;
    const auto* bytes = static_cast<const BYTE*>(linkData);
    std::vector<DemoNode> pts;
    for (WORD i = 0; i < linkCount; ++i) {
        MapLinkKey key;
        std::memcpy(&key, bytes + i * sizeof key, sizeof key);
        if (!LinkPoints(key, &pts))
            return 0;
        route.links.push_back(key);
        RouteLinkEntry entry{};
        const MapLinkKey plain{key.dwParcel, key.dwLink, 0};
        std::memcpy(entry.key, &plain, sizeof plain);
        MapLinkAttributes attr{};
        attr.key = plain;
        if (m_pMapData->GetLinkAttributes(&attr) != 1)
            return 0;
        entry.dwLength = attr.dwLength ? attr.dwLength : 1;
        entry.byDirection = (key.dwExtra & 1) ? 0 : 1;
        route.list.push_back(entry);
        for (std::size_t k = 0; k < pts.size(); ++k) {
            // The joint of two links is one point, kept as the first of the next link.
            if (k == 0 && !route.shape.empty() && route.shape[route.shape.size() - 2] == pts[0].lon &&
                route.shape.back() == pts[0].lat) {
                route.owner.back() = i;
                route.within.back() = 0;
                continue;
            }
            route.shape.push_back(pts[k].lon);
            route.shape.push_back(pts[k].lat);
            route.owner.push_back(i);
            route.within.push_back(static_cast<std::uint32_t>(k));
        }
    }
    LONG box[4] = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (std::size_t k = 0; k + 1 < route.shape.size(); k += 2) {
        box[0] = std::min(box[0], route.shape[k]);
        box[1] = std::min(box[1], route.shape[k + 1]);
        box[2] = std::max(box[2], route.shape[k]);
        box[3] = std::max(box[3], route.shape[k + 1]);
    }
    // Each route point projected on the nearest segment of the shape.
    const std::size_t n = route.shape.size() / 2;
    route.pointAt.assign(points && pointCount > 0 ? static_cast<std::size_t>(pointCount) : 0, 0);
    for (int p = 0; points && p < pointCount; ++p) {
        const LonLat pos{points[p].lon, points[p].lat};
        std::int64_t best = INT64_MAX;
        for (std::size_t k = 0; k + 1 < n; ++k) {
            const LonLat a{route.shape[2 * k], route.shape[2 * k + 1]};
            const LonLat b{route.shape[2 * k + 2], route.shape[2 * k + 3]};
            LonLat nearest{};
            const std::int64_t d = UtilGetDistance3(&pos, &a, &b, &nearest);
            if (d < best) {
                best = d;
                points[p].projLon = nearest.lon;
                points[p].projLat = nearest.lat;
                // A point at the end of a segment that ends a link lies on the next link.
                points[p].wShapeIndex = static_cast<WORD>(route.within[k]);
                route.pointAt[static_cast<std::size_t>(p)] = k;
            }
        }
        if (n == 1) {
            points[p].projLon = route.shape[0];
            points[p].projLat = route.shape[1];
            points[p].wShapeIndex = 0;
        }
    }
    route.frame.fill(0);
    const DWORD count = static_cast<DWORD>(n);
    std::memcpy(route.frame.data() + 6, &count, sizeof count);
    m_routes[routeId] = std::move(route);
    Route& stored = m_routes[routeId];
    const LONG* shape = stored.shape.data();
    std::memcpy(stored.frame.data() + 48, &shape, sizeof shape);
    if (linkList)
        *linkList = stored.list.data();
    if (linkBufferSize)
        *linkBufferSize = linkCount;
    if (boundingBox)
        std::memcpy(boundingBox, box, sizeof box);
    // The demo network has no roads open only to hi-pass cars.
    if (hipass)
        *hipass = 0;
    (void)record;
    return 1;
}

void RouteManagerEngine::DeleteRoute(DWORD routeId)
{
    std::lock_guard lock(m_lock);
    if (routeId < 3)
        m_routes[routeId] = Route{};
    if (routeId == m_dwActive)
        m_dwActive = 255;
}

int RouteManagerEngine::GetRouteArea(DWORD routeId, int leg, RECT* area)
{
    std::lock_guard lock(m_lock);
    if (routeId >= 3 || !m_routes[routeId].used || !area || leg < 0)
        return 0;
    const Route& r = m_routes[routeId];
    const std::size_t n = r.shape.size() / 2;
    std::size_t from = 0, to = n ? n - 1 : 0;
    if (leg > 0) {
        if (static_cast<std::size_t>(leg) >= r.pointAt.size())
            return 0;
        from = r.pointAt[static_cast<std::size_t>(leg) - 1];
        to = std::min(n ? n - 1 : 0, r.pointAt[static_cast<std::size_t>(leg)] + 1);
    }
    if (n == 0 || from > to)
        return 0;
    LONG box[4] = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (std::size_t k = from; k <= to; ++k) {
        box[0] = std::min(box[0], r.shape[2 * k]);
        box[1] = std::min(box[1], r.shape[2 * k + 1]);
        box[2] = std::max(box[2], r.shape[2 * k]);
        box[3] = std::max(box[3], r.shape[2 * k + 1]);
    }
    *area = RECT{box[0], box[1], box[2], box[3]};
    return 1;
}

void RouteManagerEngine::SetActiveRoute(DWORD routeId)
{
    std::lock_guard lock(m_lock);
    m_dwActive = routeId;
}

const void* RouteManagerEngine::GetShapeFrame(DWORD routeId)
{
    std::lock_guard lock(m_lock);
    if (routeId >= 3 || !m_routes[routeId].used)
        return nullptr;
    return m_routes[routeId].frame.data();
}

// The link's speed limit (km/h), road class and shape size; the traffic value is 0 (no traffic
// is known to the stand-in).
DWORD RouteManagerEngine::GetLinkInfo(RouteLinkInfo* record)
{
    std::lock_guard lock(m_lock);
    if (!record || !m_pMapData)
        return 0;
    MapLinkAttributes attr{};
    std::memcpy(&attr.key, record->key, sizeof attr.key);
    if (m_pMapData->GetLinkAttributes(&attr) != 1)
        return 0;
    std::vector<DemoNode> pts;
    LinkPoints(attr.key, &pts);
    record->wSpeed = attr.bySpeedLimit;
    // The map matcher's kind of a road the car may be kept on without a fix (1): every demo road.
    record->byRoadKind = 1;
    record->wPointCount = static_cast<WORD>(pts.size());
    record->byAttr40 = attr.byFlags;
    record->byDirection = static_cast<BYTE>(attr.key.dwExtra & 1);
    for (WORD& w : record->wShape)
        w = 65535;
    return 0;
}

// Points are (lon, lat) pairs of i32 in driving order; heights (u16 each, when given) are 0.
int RouteManagerEngine::GetLinkShape(RouteLinkInfo* record, void* points, int maxPoints, void* heights, int selector)
{
    std::lock_guard lock(m_lock);
    if (!record || !points || maxPoints <= 0)
        return 0;
    MapLinkKey key;
    std::memcpy(&key, record->key, sizeof key);
    std::vector<DemoNode> pts;
    if (!LinkPoints(key, &pts))
        return 0;
    const int n = std::min<int>(maxPoints, static_cast<int>(pts.size()));
    std::memcpy(points, pts.data(), static_cast<std::size_t>(n) * sizeof(DemoNode));
    if (heights)
        std::memset(heights, 0, static_cast<std::size_t>(n) * sizeof(WORD));
    record->wPointCount = static_cast<WORD>(n);
    return 1;
}
