#include "guidance/CJctCore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "base/DebugLog.h"
#include "modules/ModuleIfPair.h"
#include "platform/Text.h"

namespace {

constexpr double kTenthToRad = 0.0017453292519943296;
// The route records the renderer reads: an 8-byte link key, a u32 word, the direction at byte 29.
constexpr int kRouteEntrySize = 112;
constexpr int kMaxShapePoints = 4096;
constexpr int kMaxWalkLinks = 32;
constexpr int kMaxRoutePoints = 65536;

MapLinkKey RouteKey(const BYTE* entry)
{
    MapLinkKey k{};
    std::memcpy(&k.dwParcel, entry, 4);
    std::memcpy(&k.dwLink, entry + 4, 4);
    std::memcpy(&k.dwExtra, entry + 8, 4);
    return k;
}

bool Inside(const RECT& r, double x, double y)
{
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// The point where the segment a -> b crosses the border of r (a inside, b outside, or the other
// way round): Liang-Barsky on the parameter of the segment.
void CrossBorder(const RECT& r, double ax, double ay, double bx, double by, bool fromInside, double* x, double* y)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - r.left, r.right - ax, ay - r.top, r.bottom - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0)
            continue;
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    const double t = fromInside ? t1 : t0;
    *x = ax + dx * t;
    *y = ay + dy * t;
}

GPoint16 G(double x, double y)
{
    auto clamp = [](double v) { return static_cast<std::int16_t>(std::clamp(std::lround(v), -32000L, 32000L)); };
    return {clamp(x), clamp(y)};
}

}  // namespace

CJctCore::CJctCore(IMapData* mapData) : m_pMapData(mapData) {}

CJctCore::~CJctCore()
{
    Release();
}

CJctCore* CJctCore::Create(const ModuleIfPair* mapData, int)
{
    return Create(mapData ? static_cast<IMapData*>(mapData->pIf) : nullptr);
}

CJctCore* CJctCore::Create(IMapData* mapData)
{
    auto* core = new (std::nothrow) CJctCore(mapData);
    if (!core)
        return nullptr;
    if (!core->Init()) {
        delete core;
        return nullptr;
    }
    return core;
}

void CJctCore::Destroy(CJctCore* core)
{
    delete core;
}

int CJctCore::Init()
{
    if (!m_pMapData)
        return 0;
    m_pWork = static_cast<BYTE*>(std::malloc(kWorkBytes));
    return m_pWork ? 1 : 0;
}

void CJctCore::Release()
{
    DeleteDrawObjects();
    std::free(m_pWork);
    m_pWork = nullptr;
    m_RoutePoints.FreeAll();
    m_nStartIndex = 0;
}

// ---- Set-up ----

void CJctCore::SetLabelFont(int size, int weight, int flags)
{
    m_Style.fontSize = size;
    m_Style.fontWeight = weight;
    m_Style.fontFlags = flags;
}

void CJctCore::SetViewRect(int left, int top, int right, int bottom, int)
{
    m_rcView = {left, top, right, bottom};
    m_nCenterX = (left + right) / 2;
    m_nCenterY = (top + bottom) / 2;
}

void CJctCore::SetArrowBitmap(HBITMAP bitmap, int width, int height, int r, int g, int b)
{
    m_Car = {bitmap, static_cast<WORD>(width), static_cast<WORD>(height), RGB(r, g, b)};
}

void CJctCore::SetMarkBitmap(HBITMAP bitmap, int width, int height, int r, int g, int b)
{
    m_Mark = {bitmap, static_cast<WORD>(width), static_cast<WORD>(height), RGB(r, g, b)};
}

void CJctCore::SetNoEntryIcon(TextureId texture, int width, int height)
{
    m_NoEntry = {static_cast<WORD>(width), static_cast<WORD>(height), texture};
}

void CJctCore::SetSignalIcon(TextureId texture, int width, int height)
{
    m_Signal = {static_cast<WORD>(width), static_cast<WORD>(height), texture};
}

void CJctCore::SetBaseColor(int r, int g, int b)
{
    m_Style.base = RGB(r, g, b);
}

void CJctCore::SetViewRange(int farExtent, int nearExtent, int viewType)
{
    m_nFarExtent = farExtent;
    m_nNearExtent = nearExtent;
    m_nViewType = viewType;
}

void CJctCore::SetRoadColor(int slot, int r, int g, int b)
{
    if (slot < 0 || slot >= 7)
        return;
    m_Style.road[slot] = RGB(r, g, b);
    m_Style.built[slot] = false;
}

void CJctCore::SetTextColor(int slot, int r, int g, int b)
{
    if (slot == 0 || slot == 1)
        m_Style.text[slot] = RGB(r, g, b);
}

void CJctCore::ResetDrawObjects()
{
    DeleteDrawObjects();
    for (int i = 0; i < 7; ++i) {
        const COLORREF c = m_Style.road[i];
        m_Style.rgb[i][0] = GetRValue(c) / 255.0f;
        m_Style.rgb[i][1] = GetGValue(c) / 255.0f;
        m_Style.rgb[i][2] = GetBValue(c) / 255.0f;
        m_Style.built[i] = true;
    }
}

void CJctCore::DeleteDrawObjects()
{
    for (bool& b : m_Style.built)
        b = false;
}

void CJctCore::SetColor(IGraphics* g, int slot)
{
    if (!m_Style.built[slot]) {
        const COLORREF c = m_Style.road[slot];
        m_Style.rgb[slot][0] = GetRValue(c) / 255.0f;
        m_Style.rgb[slot][1] = GetGValue(c) / 255.0f;
        m_Style.rgb[slot][2] = GetBValue(c) / 255.0f;
        m_Style.built[slot] = true;
    }
    g->SetColor(m_Style.rgb[slot][0], m_Style.rgb[slot][1], m_Style.rgb[slot][2], 1.0f);
}

void CJctCore::SetColorRef(IGraphics* g, COLORREF c)
{
    g->SetColor(GetRValue(c) / 255.0f, GetGValue(c) / 255.0f, GetBValue(c) / 255.0f, 1.0f);
}

// ---- Per view ----

void CJctCore::SetCarPosition(int lon, int lat, int heading, const LonLat* second)
{
    m_ptCenter = {lon, lat};
    m_bSecond = second ? 1 : 0;
    if (second)
        m_ptSecond = *second;
    if (heading != m_nHeading) {
        m_nHeading = heading;
        m_dCos = std::cos(heading * kTenthToRad);
        m_dSin = std::sin(heading * kTenthToRad);
    }
}

void CJctCore::SetJunctionLinks(DWORD exitKeyLow, DWORD exitKeyHigh, DWORD exitWord, DWORD entryKeyLow,
                                DWORD entryKeyHigh, DWORD entryWord, int direction)
{
    m_ExitLink = {exitKeyLow, exitKeyHigh, exitWord};
    m_EntryLink = {entryKeyLow, entryKeyHigh, entryWord};
    m_nLinkDirection = direction;
    m_bLinksSet = (entryKeyLow | entryKeyHigh) != 0 || (exitKeyLow | exitKeyHigh) != 0;
}

int CJctCore::SetRouteShape(const void* links, int linkCount, int backIndex, int forwardIndex)
{
    m_RoutePoints.RemoveAll();
    m_nStartIndex = 0;
    if (!m_pMapData || !links || linkCount <= 0 || backIndex < 0 || forwardIndex < 0 || backIndex >= linkCount ||
        forwardIndex >= linkCount)
        return 0;
    const auto* entries = static_cast<const BYTE*>(links);
    const std::int64_t reach = static_cast<std::int64_t>(m_nNearExtent) * 1600;
    // The driving start (back) or driving end (forward) of a route link.
    auto end = [&](int index, bool drivingEnd, LonLat* out) {
        const BYTE* e = entries + static_cast<std::size_t>(index) * kRouteEntrySize;
        const MapLinkKey key = RouteKey(e);
        MapLinkRecord r{};
        if (!m_pMapData->GetLink(&key, &r))
            return false;
        const bool along = e[29] != 0;
        *out = (along == drivingEnd) ? r.end : r.start;
        return true;
    };
    auto near = [&](const LonLat& p) { return UtilGetDistance(&p, &m_ptCenter) <= reach; };
    int first = backIndex;
    LonLat p{};
    while (first > 0) {
        if (!end(first, false, &p))
            return 0;
        if (!near(p))
            break;
        --first;
    }
    int last = std::max(forwardIndex, backIndex);
    while (last + 1 < linkCount) {
        if (!end(last, true, &p))
            return 0;
        if (!near(p))
            break;
        ++last;
    }
    std::vector<LonLat> shape(kMaxShapePoints);
    LonLat lastPoint{};
    for (int i = first; i <= last; ++i) {
        const BYTE* e = entries + static_cast<std::size_t>(i) * kRouteEntrySize;
        const MapLinkKey key = RouteKey(e);
        int needed = 0;
        const int n = m_pMapData->GetLinkShape(&key, shape.data(), kMaxShapePoints, &needed);
        if (n < 2) {
            m_RoutePoints.RemoveAll();
            return 0;
        }
        if (e[29] == 0)
            std::reverse(shape.begin(), shape.begin() + n);
        for (int k = 0; k + 1 < n; ++k)
            if (m_RoutePoints.GetSize() >= kMaxRoutePoints || !m_RoutePoints.Add(shape[k])) {
                m_RoutePoints.RemoveAll();
                return 0;
            }
        lastPoint = shape[n - 1];
    }
    if (!m_RoutePoints.Add(lastPoint)) {
        m_RoutePoints.RemoveAll();
        return 0;
    }
    m_nStartIndex = 1;
    m_ptStart = *m_RoutePoints.Get(0);
    return 1;
}

// ---- Drawing ----

int CJctCore::RoadClassEntry(int index)
{
    static const int kTable[14] = {4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 3, 0};
    return index >= 0 && index < 14 ? kTable[index] : -1;
}

bool CJctCore::SizeOk() const
{
    return m_rcView.right - m_rcView.left >= 50 && m_rcView.bottom - m_rcView.top >= 50 && m_nNearExtent >= 10;
}

POINT CJctCore::Transform(const LonLat& p) const
{
    // The approach heading is a compass bearing (clockwise): turning the map by it puts the
    // direction of approach straight up.
    const double dx = static_cast<double>(p.lon) - m_ptCenter.lon;
    const double dy = static_cast<double>(p.lat) - m_ptCenter.lat;
    const double ex = dx * m_dScale[0], ny = dy * m_dScale[1];
    const double x = m_nCenterX + ex * m_dCos - ny * m_dSin;
    const double y = m_nCenterY - (ny * m_dCos + ex * m_dSin);
    return {static_cast<LONG>(std::lround(std::clamp(x, -30000.0, 30000.0))),
            static_cast<LONG>(std::lround(std::clamp(y, -30000.0, 30000.0)))};
}

bool CJctCore::ComputeScale()
{
    const MapScaleRecord* rec = m_pMapData->GetScaleRecord(7, &m_ptCenter);
    if (!rec)
        return false;
    int scale[2] = {0, 0};
    if (rec->wFlags & 0x400) {
        int at = 0;
        if (rec->wFlags & 0x8000)
            at += 2;
        if (rec->wFlags & 0x1000)
            at += 1;
        if (rec->wFlags & 0x800)
            at += 1;
        for (int i = 0; i < 2; ++i) {
            const WORD w = rec->wWords[at + i];
            scale[i] = (w & 0x8000) ? (w & 0x7FFF) : w * 100;
        }
    }
    m_pMapData->ReleaseNearParcels(const_cast<MapScaleRecord*>(rec));
    int unitX = 0, unitY = 0;
    if (!m_pMapData->GetMapUnits(7, &unitX, &unitY))
        return false;
    // A zero scale or unit cannot place anything.
    if (scale[0] == 0 || scale[1] == 0 || unitX == 0 || unitY == 0 || m_nFarExtent == 0)
        return false;
    const double w = m_rcView.right - m_rcView.left, h = m_rcView.bottom - m_rcView.top;
    m_dScale[0] = scale[0] * w / (static_cast<double>(m_nFarExtent) * unitX);
    m_dScale[1] = scale[1] * h / (static_cast<double>(m_nNearExtent) * unitY);
    m_dScale[2] = scale[0];
    m_dScale[3] = scale[1];
    return true;
}

bool CJctCore::FindApproachLink()
{
    MapLink found[16];
    const int n = m_pMapData->FindNearLinks(7, &m_ptCenter, 1000, found, 16, 0, 0, 0x8008);
    // The approach arrives against the direction in which the link leaves the junction.
    const int heading = ((m_nHeading % 3600) + 3600) % 3600 / 20;
    for (int i = 0; i < n; ++i) {
        MapLinkRecord r{};
        if (!m_pMapData->GetLink(&found[i].key, &r))
            continue;
        if (r.start.lon == m_ptCenter.lon && r.start.lat == m_ptCenter.lat && std::abs(r.byStartDir - heading) == 90)
            return true;
        if (r.end.lon == m_ptCenter.lon && r.end.lat == m_ptCenter.lat && std::abs(r.byEndDir - heading) == 90)
            return true;
    }
    return false;
}

void CJctCore::DrawAreas(IGraphics* g)
{
    void* q = m_pMapData->BeginAreaQuery(7, &m_ptCenter, static_cast<DWORD>(m_nFarExtent) * 1000, 0x24);
    if (!q)
        return;
    auto* pts = reinterpret_cast<GPoint16*>(m_pWork);
    const int cap = kWorkBytes / static_cast<int>(sizeof(GPoint16));
    MapAreaFeature f{};
    while (m_pMapData->NextAreaFeature(q, &f)) {
        const int n = std::min(f.nPointCount, cap);
        if (n > 2 && f.pPoints) {
            for (int i = 0; i < n; ++i) {
                const POINT p = Transform(f.pPoints[i]);
                pts[i] = G(p.x, p.y);
            }
            SetColor(g, 0);
            g->FillQuad(pts, n);
            if (!(m_dwDrawFlags & JCT_NO_OUTLINES)) {
                SetColorRef(g, m_Style.outline);
                if (!f.pEdgeFlags) {
                    g->SetLineWidth(0.6f);
                    g->DrawPolylineWidth(pts, n);
                } else {
                    for (int i = 0; i + 1 < n; ++i) {
                        const bool same = i > 0 && f.pEdgeFlags[i] == f.pEdgeFlags[i - 1];
                        const GPoint16 edge[2] = {pts[i], pts[i + 1]};
                        if (same) {
                            g->SetLineWidth(0.2f);
                            g->DrawPolylineWidth(edge, 2);
                            continue;
                        }
                        const bool hasLength = edge[0].x != edge[1].x || edge[0].y != edge[1].y;
                        const bool outside = (edge[0].x < m_rcView.left && edge[1].x < m_rcView.left) ||
                                             (edge[0].x > m_rcView.right && edge[1].x > m_rcView.right) ||
                                             (edge[0].y < m_rcView.top && edge[1].y < m_rcView.top) ||
                                             (edge[0].y > m_rcView.bottom && edge[1].y > m_rcView.bottom);
                        if (hasLength && !outside) {
                            g->SetLineWidth(0.6f);
                            g->DrawPolylineWidth(edge, 2);
                        }
                    }
                }
            }
        }
        if (f.pEdgeFlags)
            m_pMapData->FreeEdgeFlags(&f);
        m_pMapData->ReleaseAreaFeature(q, &f);
        f = MapAreaFeature{};
    }
    m_pMapData->EndAreaQuery(q);
}

void CJctCore::DrawPlaces(HDC dc, IGraphics* g)
{
    int maxRecords = 50;
    DWORD radius = 200000;
    if (m_nViewType == 1) {
        maxRecords = 15;
        radius = 100000;
    } else if (m_nViewType != 0) {
        DebugLog(u"CJctCore::DrawImage() m_nViewType is default\n");
    }
    MapPoiRecord records[50];
    const int n = m_pMapData->GetPoisInRadius(7, &m_ptCenter, radius, records, maxRecords, 3);
    const int fontSize = std::abs(m_Style.fontSize * 96 / 72);
    g->SetFontSize(fontSize);
    g->SetFont(1);
    g->SetTextBackColor(1);
    g->SetTextColor(m_Style.text[0]);
    g->SetTextOutlineColor(m_Style.text[1]);
    HDC markDc = nullptr;
    HGDIOBJ oldMark = nullptr;
    if (m_Mark.bitmap) {
        markDc = CreateCompatibleDC(dc);
        if (markDc)
            oldMark = SelectObject(markDc, m_Mark.bitmap);
    }
    BITMAP bm{};
    const int frames = m_Mark.bitmap && GetObject(m_Mark.bitmap, sizeof bm, &bm) && m_Mark.width
                           ? bm.bmWidth / m_Mark.width
                           : 0;
    for (int i = 0; i < n; ++i) {
        MapPoiRecord& r = records[i];
        if (r.dwKind > 999)
            continue;
        r.szLabel[17] = 0;
        const int len = static_cast<int>(u16len(r.szLabel));
        const POINT p = Transform(r.pos);
        const bool icon = r.dwKind < 999;
        const int halfMark = icon ? m_Mark.height / 2 : 0;
        const int width = len ? (fontSize + 1) * len : m_Mark.width / 2;
        RECT box{p.x - width / 2, p.y - halfMark, 0, 0};
        box.right = box.left + width;
        box.bottom = box.top + fontSize + halfMark;
        if (!Inside(m_rcView, box.left, box.top) || !Inside(m_rcView, box.right, box.bottom) ||
            !Inside(m_rcView, box.left, box.bottom) || !Inside(m_rcView, box.right, box.top))
            continue;
        if (AddLabelRect(box, r.szLabel) != 0)
            continue;
        const int textTop = icon ? box.top + m_Mark.height + 1 : box.top;
        if (len)
            g->DrawTextAt(r.szLabel, box.left, textTop);
        const int frame = static_cast<int>(r.dwKind) - 1;
        if (icon && markDc && frame >= 0 && frame < frames)
            g->BlitImage(p.x - m_Mark.width / 2, p.y - m_Mark.height / 2, m_Mark.width, m_Mark.height, markDc,
                         frame * m_Mark.width, 0, m_Mark.width, m_Mark.height, m_Mark.key, 0);
    }
    if (markDc) {
        SelectObject(markDc, oldMark);
        DeleteDC(markDc);
    }
}

void CJctCore::FindCautionPoint()
{
    m_bCaution = false;
    if (!m_bLinksSet)
        return;
    MapLinkAttributes attr{};
    attr.key = m_EntryLink;
    if (!m_pMapData->GetLinkAttributes(&attr))
        return;
    const int entry = RoadClassEntry(attr.byRoadClass);
    if (entry < 0)
        return; // a road class outside the table gives no caution point
    std::int64_t remaining = (static_cast<std::int64_t>(entry) * attr.byLanes / 2 + 25) * 1000;
    std::vector<LonLat> points(64);
    MapLinkKey key = m_EntryLink;
    int forward = m_nLinkDirection ? 1 : 0;
    for (int step = 0; step < kMaxWalkLinks; ++step) {
        DebugLog(step == 0 ? u"1_______Jct 회전유의 지점 계산 LinkSpawn  0\n"
                           : u"1_______Jct 회전유의 지점 계산 LinkSpawn  1\n");
        int needed = 0;
        int n = m_pMapData->GetLinkShape(&key, points.data(), static_cast<int>(points.size()), &needed);
        if (n == 0 && needed > static_cast<int>(points.size()) && needed <= kMaxShapePoints) {
            points.resize(static_cast<std::size_t>(needed));
            n = m_pMapData->GetLinkShape(&key, points.data(), needed, &needed);
        }
        if (n < 2)
            return;
        if (!forward)
            std::reverse(points.begin(), points.begin() + n);
        LonLat at{};
        std::int64_t rest = 0;
        const int r = PointAtDistance(points.data(), n, remaining, &at, &rest);
        if (r == 1) {
            m_ptCaution = Transform(at);
            m_bCaution = true;
            return;
        }
        if (r < 0)
            return;
        remaining = rest;
        MapLinkKey next{};
        if (!m_pMapData->GetNextLink(&key, &forward, &next))
            return;
        key = next;
    }
}

int CJctCore::DrawImage(HDC dc, IGraphics* g)
{
    if (!g || !m_pMapData || !SizeOk())
        return 0;
    g->SetLineWidth(0.6f);
    m_hDC = dc;
    RECT previous{};
    g->DrawRoutePreview(&previous, m_rcView.left, m_rcView.top, m_rcView.right, m_rcView.bottom);
    auto refuse = [&]() {
        RECT ignored{};
        g->DrawRoutePreview(&ignored, previous.left, previous.top, previous.right, previous.bottom);
        g->SetLineWidth(1.0f);
        return 0;
    };
    m_nLabelCount = 0;
    if (!ComputeScale())
        return refuse();
    SetColor(g, 1);
    g->FillRect(m_rcView.left, m_rcView.top, m_rcView.right, m_rcView.bottom, 1);
    if (!FindApproachLink())
        return refuse();
    DrawAreas(g);
    DrawPlaces(dc, g);
    FindCautionPoint();
    RECT ignored{};
    g->DrawRoutePreview(&ignored, previous.left, previous.top, previous.right, previous.bottom);
    g->SetLineWidth(1.0f);
    return 1;
}

void CJctCore::SetViewPoint(int lon, int lat, int heading)
{
    m_ptCar = {lon, lat};
    m_nCarHeading = heading;
    const int diff = (((heading - m_nHeading) % 3600) + 3600) % 3600;
    if (diff != m_nHeadingDiff) {
        m_nHeadingDiff = diff;
        m_dDiffCos = std::cos(diff * kTenthToRad);
        m_dDiffSin = std::sin(diff * kTenthToRad);
    }
    const int n = m_RoutePoints.GetSize();
    const LonLat* pts = m_RoutePoints.GetData();
    const std::int32_t reach = m_nNearExtent * 2000;
    std::int32_t best = -1;
    for (int i = 0; i + 1 < n; ++i) {
        int d = std::abs(UtilGetBearing(&pts[i], &pts[i + 1]) - (((heading % 3600) + 3600) % 3600));
        if (d > 1800)
            d = 3600 - d;
        if (d >= 151)
            continue;
        LonLat nearest{};
        const std::int32_t mm = UtilGetDistance3(&m_ptCar, &pts[i], &pts[i + 1], &nearest);
        if (mm < 0 || mm > reach || (best >= 0 && mm >= best))
            continue;
        best = mm;
        m_nStartIndex = i + 1;
        m_ptStart = nearest;
    }
}

int CJctCore::DrawRoute(HDC dc, DWORD distance, IGraphics* g)
{
    if (m_byBusy || !g || m_nStartIndex == 0 || !SizeOk() || m_dScale[0] == 0 || m_dScale[1] == 0)
        return 0;
    m_byBusy = 1;
    m_hDC = dc;
    g->SetLineWidth(3.0f);
    RECT previous{};
    g->DrawRoutePreview(&previous, m_rcView.left, m_rcView.top, m_rcView.right, m_rcView.bottom);

    // 1. The route from the car's point on.
    std::vector<POINT> route;
    route.push_back(Transform(m_ptStart));
    for (int i = m_nStartIndex; i < m_RoutePoints.GetSize(); ++i)
        route.push_back(Transform(*m_RoutePoints.Get(i)));

    // 2. From the first point inside the view to where it leaves the inner frame past the junction.
    const int w = m_rcView.right - m_rcView.left, h = m_rcView.bottom - m_rcView.top;
    const RECT inner{m_rcView.left + w / 6, m_rcView.top + h / 6, m_rcView.right - w / 6, m_rcView.bottom - h / 6};
    std::vector<std::pair<double, double>> drawn;
    std::size_t first = 0;
    while (first < route.size() && !Inside(m_rcView, route[first].x, route[first].y))
        ++first;
    if (first < route.size()) {
        if (first > 0) {
            double x, y;
            CrossBorder(m_rcView, route[first - 1].x, route[first - 1].y, route[first].x, route[first].y, false, &x,
                        &y);
            drawn.push_back({x, y});
        }
        drawn.push_back({static_cast<double>(route[first].x), static_cast<double>(route[first].y)});
        bool passed = std::abs(route[first].x - m_nCenterX) <= 2 && std::abs(route[first].y - m_nCenterY) <= 2;
        for (std::size_t i = first + 1; i < route.size() && drawn.size() < 1024; ++i) {
            const POINT a = route[i - 1], b = route[i];
            const bool aIn = Inside(inner, a.x, a.y), bIn = Inside(inner, b.x, b.y);
            if (passed && aIn && !bIn) {
                double x, y;
                CrossBorder(inner, a.x, a.y, b.x, b.y, true, &x, &y);
                drawn.push_back({x, y});
                break;
            }
            if (!Inside(m_rcView, b.x, b.y)) {
                double x, y;
                CrossBorder(m_rcView, a.x, a.y, b.x, b.y, true, &x, &y);
                drawn.push_back({x, y});
                break;
            }
            drawn.push_back({static_cast<double>(b.x), static_cast<double>(b.y)});
            passed = passed || (std::abs(b.x - m_nCenterX) <= 2 && std::abs(b.y - m_nCenterY) <= 2);
        }
    }

    const bool blinkOn = m_byBlink != 0;
    if (drawn.size() >= 2 && !(m_dwDrawFlags & JCT_NO_ROUTE)) {
        std::vector<GPoint16> line;
        for (const auto& p : drawn)
            line.push_back(G(p.first, p.second));
        // 3. The arrowhead at the cut point.
        const auto& e = drawn.back();
        const auto& s = drawn[drawn.size() - 2];
        const double len = std::hypot(e.first - s.first, e.second - s.second);
        GPoint16 head[3];
        const int half = 2 * RoadClassEntry(10);
        if (len > 0) {
            const double ux = (e.first - s.first) / len, uy = (e.second - s.second) / len;
            head[0] = G(e.first + ux * 2 * half, e.second + uy * 2 * half);
            head[1] = G(e.first - uy * half, e.second + ux * half);
            head[2] = G(e.first + uy * half, e.second - ux * half);
        }
        // 4. The border pass, then the face (blinking near the junction).
        if (!(m_dwDrawFlags & JCT_NO_ROUTE_BORDER)) {
            g->SetLineWidth(5.0f);
            SetColor(g, 4);
            g->DrawPolylineEx(line.data(), static_cast<int>(line.size()), 1);
            if (len > 0) {
                SetColor(g, 6);
                g->FillQuad(head, 3);
            }
        }
        g->SetLineWidth(3.0f);
        SetColor(g, distance < 100 && blinkOn ? 6 : 4);
        g->DrawPolylineEx(line.data(), static_cast<int>(line.size()), 1);
        if (len > 0) {
            SetColor(g, distance < 100 && blinkOn ? 4 : 6);
            g->FillQuad(head, 3);
        }
    }

    // 5. Icons, then the car.
    const int frame = blinkOn ? 1 : 0;
    if (m_Signal.texture != kNoTexture && m_Signal.width)
        g->DrawTexture(m_Signal.texture, m_nCenterX - m_Signal.width / 2, m_nCenterY - m_Signal.height,
                       frame * m_Signal.width, 0, m_Signal.width, m_Signal.height);
    if (m_bLinksSet && m_bCaution && m_NoEntry.texture != kNoTexture && m_NoEntry.width)
        g->DrawTexture(m_NoEntry.texture, m_ptCaution.x - m_NoEntry.width / 2, m_ptCaution.y - m_NoEntry.height / 2,
                       frame * m_NoEntry.width, 0, m_NoEntry.width, m_NoEntry.height);
    m_byBlink = m_byBlink ? 0 : 1;
    if (!drawn.empty() && !(m_dwDrawFlags & JCT_NO_CAR)) {
        const int x = static_cast<int>(std::lround(drawn.front().first));
        const int y = static_cast<int>(std::lround(drawn.front().second));
        if (m_Car.bitmap) {
            if (y < m_rcView.bottom) {
                HDC carDc = CreateCompatibleDC(dc);
                if (carDc) {
                    HGDIOBJ old = SelectObject(carDc, m_Car.bitmap);
                    const int f = m_nHeadingDiff * 10 / 1125;
                    g->BlitImage(x - m_Car.width / 2, y - m_Car.height / 2, m_Car.width, m_Car.height, carDc,
                                 f * m_Car.width, 0, m_Car.width, m_Car.height, m_Car.key, 0);
                    SelectObject(carDc, old);
                    DeleteDC(carDc);
                }
            }
        } else {
            const double a = 2.0 * RoadClassEntry(0);
            const double tri[3][2] = {{0, -a}, {-a, a}, {a, a}};
            for (int pass = 0; pass < 2; ++pass) {
                const int off = pass == 0 ? 2 : 0;
                GPoint16 pts[3];
                for (int k = 0; k < 3; ++k) {
                    const double rx = tri[k][0] * m_dDiffCos - tri[k][1] * m_dDiffSin;
                    const double ry = tri[k][0] * m_dDiffSin + tri[k][1] * m_dDiffCos;
                    pts[k] = G(x + rx + off, y + ry + off);
                }
                if (pass == 0)
                    g->SetColor(0.2f, 0.2f, 0.2f, 1.0f); // the shadow
                else
                    SetColorRef(g, m_Style.base == 0xFFFFFFFF ? RGB(255, 255, 255) : m_Style.base);
                g->FillQuad(pts, 3);
            }
        }
    }

    // 6.
    RECT ignored{};
    g->DrawRoutePreview(&ignored, previous.left, previous.top, previous.right, previous.bottom);
    m_byBusy = 0;
    return 1;
}

// ---- Helpers ----

int CJctCore::AddLabelRect(const RECT& rect, const char16_t* text)
{
    if (m_nLabelCount >= kMaxLabels)
        return 1;
    for (int i = 0; i < m_nLabelCount; ++i) {
        if (UtilRectOverlap(&m_rcLabels[i], &rect) || UtilRectOverlap(&rect, &m_rcLabels[i]))
            return 1;
        if (text && text[0] && u16cmp(m_szLabelText[i], text) == 0)
            return 1;
    }
    m_rcLabels[m_nLabelCount] = rect;
    u16cpy(m_szLabelText[m_nLabelCount], 18, text ? text : u"");
    m_pLabelText[m_nLabelCount] = m_szLabelText[m_nLabelCount];
    ++m_nLabelCount;
    return 0;
}

int CJctCore::PointAtDistance(const LonLat* points, int count, std::int64_t distance, LonLat* out, std::int64_t* rest)
{
    if (!points || count < 1 || !out)
        return -1;
    std::int64_t remaining = distance;
    for (int i = 0; i + 1 < count; ++i) {
        const std::int64_t len = UtilGetDistance(&points[i], &points[i + 1]);
        if (len < 1)
            return -1;
        if (remaining <= len) {
            const std::int64_t f = remaining * 1000 / len;
            out->lon = static_cast<std::int32_t>(points[i].lon + (std::int64_t{points[i + 1].lon} - points[i].lon) * f / 1000);
            out->lat = static_cast<std::int32_t>(points[i].lat + (std::int64_t{points[i + 1].lat} - points[i].lat) * f / 1000);
            if (rest)
                *rest = 0;
            return 1;
        }
        remaining -= len;
    }
    *out = points[count - 1];
    if (rest)
        *rest = remaining;
    return 0;
}
