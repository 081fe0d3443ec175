#include "mapscreen/CKoreaMapWidget.h"

#include "base/ByteOrder.h"
#include "base/mFile.h"
#include "modules/CModules.h"
#include "nav/CRouteSearch.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstring>

namespace {

// korea.gim: five header words, 16 bytes, the mainland header (6 x u16) and 140 points of 8 bytes,
// the Jeju header (5 x u16) and 129 points of 8 bytes (u16 x, u16 y, 4 bytes not used).
constexpr DWORD kMainlandAt = 48;
constexpr DWORD kJejuAt = 1178;
constexpr DWORD kPointBytes = 8;
constexpr DWORD kFileSize = kJejuAt + CKoreaMapWidget::kJejuPoints * kPointBytes;
static_assert(kMainlandAt + CKoreaMapWidget::kMainlandPoints * kPointBytes + 10 == kJejuAt);

// The two projections: the mainland box and the Jeju box in position units, and the grid of the
// outline file they are scaled from.
constexpr std::int64_t kLonWest = 45150000, kLonEast = 46859266, kLonSpan = 1329190;
constexpr std::int64_t kLatSouth = 12280309, kLatNorth = 13890000, kLatSpan = 1596151;
constexpr std::int64_t kJejuWest = 45414771, kJejuEast = 45710690, kJejuLonSpan = 295919;
constexpr std::int64_t kJejuSouth = 11949500, kJejuNorth = 12082813, kJejuLatSpan = 133313;

void SetColour(IGraphics* g, float r, float gr, float b, float a) { g->SetColor(r, gr, b, a); }

void Box(IGraphics* g, int left, int top, int right, int bottom, int filled)
{
    g->FillRect(left, top, right, bottom, filled);
}

GPoint16 P16(long x, long y) { return GPoint16{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

} // namespace

CKoreaMapWidget::CKoreaMapWidget()
{
    m_bVisible = 1;
    m_nOptionA = 1;
    SetRect(0, 0, 0, 0);
}

BYTE CKoreaMapWidget::HitTest(int x, int y)
{
    return m_bHasData ? CMapWidget::HitTest(x, y) : 0;
}

void CKoreaMapWidget::SetRect(int left, int top, int right, int bottom)
{
    CMapWidget::SetRect(left, top, right, bottom);
    m_ptArrow[0] = POINT{left + 58, bottom - 6};
    m_ptArrow[1] = POINT{left + 64, bottom - 8};
    m_ptArrow[2] = POINT{left + 70, bottom - 6};
    m_ptArrow[3] = POINT{left + 64, bottom - 22};
}

int CKoreaMapWidget::LoadOutline(const char16_t* folder)
{
    std::uint16_t mainland[kMainlandPoints * 2] = {};
    std::uint16_t jeju[kJejuPoints * 2] = {};
    char16_t path[MAX_PATH];
    u16snprintf(path, MAX_PATH, u"%s\\korea.gim", folder ? folder : u"");
    int whole = 0;
    if (mFile* f = mFile::Open(path, MFILE_READONLY)) {
        std::vector<BYTE> bytes(kFileSize, 0);
        const DWORD got = mFile::Read(f, bytes.data(), kFileSize);
        mFile::Close(f);
        // Only the points the file holds whole are taken; the rest stay 0.
        for (int i = 0; i < kMainlandPoints; ++i) {
            const DWORD at = kMainlandAt + i * kPointBytes;
            if (at + 4 > got)
                break;
            mainland[2 * i] = GetLE16(&bytes[at]);
            mainland[2 * i + 1] = GetLE16(&bytes[at + 2]);
        }
        for (int i = 0; i < kJejuPoints; ++i) {
            const DWORD at = kJejuAt + i * kPointBytes;
            if (at + 4 > got)
                break;
            jeju[2 * i] = GetLE16(&bytes[at]);
            jeju[2 * i + 1] = GetLE16(&bytes[at + 2]);
        }
        whole = got >= kFileSize ? 1 : 0;
    }
    ScaleOutline(mainland, jeju);
    return whole;
}

void CKoreaMapWidget::ScaleOutline(const std::uint16_t* mainland, const std::uint16_t* jeju)
{
    const RECT& r = m_rc;
    for (int i = 0; i < kMainlandPoints; ++i)
        m_aMainland[i] = P16(mainland[2 * i] * 86 / 956 + r.left + 21, mainland[2 * i + 1] * 128 / 1412 + r.top + 4);
    for (int i = 0; i < kJejuPoints; ++i)
        m_aJeju[i] = P16(jeju[2 * i] * 112 / 1018 + r.left + 8, jeju[2 * i + 1] * 64 / 579 + r.top + 32);
}

void CKoreaMapWidget::Reset()
{
    for (auto& s : m_aSegment)
        s.clear();
    m_nCurSegment = 0;
    std::memset(m_anWaypointPercent, 0, sizeof m_anWaypointPercent);
}

void CKoreaMapWidget::SetWaypointProgress(const BYTE percent[5])
{
    std::memcpy(m_anWaypointPercent, percent, sizeof m_anWaypointPercent);
}

// The guidance engine tells where each waypoint lies along the route; a set waypoint not yet passed
// gets its share of the first route's length.
void CKoreaMapWidget::FillWaypointProgress()
{
    std::memset(m_anWaypointPercent, 0, sizeof m_anWaypointPercent);
    IRouteGuide* guide = g_Modules.RouteGuide();
    if (!guide)
        return;
    BYTE record[kActiveRouteRecordSize] = {};
    guide->SetActiveRoute(record);
    // The route's length and its waypoints under the points' lock, which a search on the
    // route-search thread writes them under.
    CRouteSearch::PointGuard guard(g_RP);
    const DWORD total = g_RP.m_RouteRecord[0].dwLength;
    if (total == 0)
        return;
    for (int i = 0; i < kSegments; ++i) {
        const RoutePoint* w = g_RP.GetWaypoint(i);
        if (!w || !w->byValid || guide->IsGuiding(i) != 0)
            continue;
        const std::uint64_t d = GetLE32(record + 4 * i);
        m_anWaypointPercent[i] = static_cast<BYTE>(std::min<std::uint64_t>(d * 100 / total, 100));
    }
}

void CKoreaMapWidget::SetRoute(const POINT* shape, int count)
{
    FillWaypointProgress();
    if (!shape || count <= 0) {
        BuildSegments(0, [](std::size_t) { return LonLat{}; });
        return;
    }
    BuildSegments(static_cast<std::size_t>(count), [shape](std::size_t i) { return LonLat{shape[i].x, shape[i].y}; });
}

void CKoreaMapWidget::SetRoute(const LONG* pairs, DWORD count)
{
    FillWaypointProgress();
    if (!pairs)
        count = 0;
    BuildSegments(count, [pairs](std::size_t i) { return LonLat{pairs[2 * i], pairs[2 * i + 1]}; });
}

void CKoreaMapWidget::MoveBy(int dx, int dy)
{
    auto move = [dx, dy](GPoint16& p) {
        p.x = static_cast<std::int16_t>(p.x + dx);
        p.y = static_cast<std::int16_t>(p.y + dy);
    };
    std::for_each(std::begin(m_aMainland), std::end(m_aMainland), move);
    std::for_each(std::begin(m_aJeju), std::end(m_aJeju), move);
    for (int s = 0; s <= m_nCurSegment && s < kSegments; ++s)
        std::for_each(m_aSegment[s].begin(), m_aSegment[s].end(), move);
    SetRect(m_rc.left, m_rc.top, m_rc.right, m_rc.bottom);
}

int CKoreaMapWidget::MapToScreen(const LonLat& position, POINT* out, int) const
{
    const RECT& r = m_rc;
    const std::int64_t lon = position.lon, lat = position.lat;
    POINT p{0, 0};
    int result = 0;
    if (!m_bJejuView) {
        if (lat < kJejuLatitude) {
            if (out)
                *out = p;
            return 0;
        }
        if (lon <= kLonWest)
            p.x = 0;
        else if (lon >= kLonEast)
            p.x = r.left + 118;
        else {
            const std::int64_t gx = static_cast<std::uint16_t>((lon - kLonWest) * 956 / kLonSpan);
            p.x = static_cast<LONG>(gx * 86 / 956 + r.left + 8);
        }
        if (lat < kLatSouth + 1)
            p.y = 0;
        else if (lat >= kLatNorth)
            p.y = 1412;
        else {
            const std::int64_t gy = (lat - kLatSouth) * 1412 / kLatSpan;
            p.y = static_cast<LONG>(r.bottom - gy * 128 / 1412 + 4);
        }
        result = p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom ? 1 : 0;
    } else {
        if (lat >= kJejuLatitude) {
            if (out)
                *out = p;
            return 0;
        }
        const std::int64_t gx = lon <= kJejuWest ? 0 : lon >= kJejuEast ? 1018 : (lon - kJejuWest) * 1018 / kJejuLonSpan;
        const std::int64_t gy =
            lat <= kJejuSouth ? 0 : lat >= kJejuNorth ? 579 : (lat - kJejuSouth) * 579 / kJejuLatSpan;
        p.x = static_cast<LONG>(gx * 112 / 1018 + r.left + 8);
        p.y = static_cast<std::int16_t>(r.bottom - gy * 64 / 579 - 30);
        result = 1;
    }
    if (out)
        *out = p;
    return result;
}

int CKoreaMapWidget::ScreenToMap(const POINT& pixel, LonLat* out) const
{
    const RECT& r = m_rc;
    const std::int64_t dx = pixel.x - r.left - 8;
    LonLat p{};
    if (!m_bJejuView) {
        p.lon = static_cast<std::int32_t>(dx * kLonSpan / 86 + kLonWest);
        p.lat = static_cast<std::int32_t>((r.bottom - pixel.y + 4) * static_cast<std::int64_t>(kLatSpan) / 128 + kLatSouth);
    } else {
        p.lon = static_cast<std::int32_t>(dx * kJejuLonSpan / 112 + kJejuWest);
        p.lat = static_cast<std::int32_t>((r.bottom - pixel.y - 34) * static_cast<std::int64_t>(kJejuLatSpan) / 64 +
                                          kJejuSouth);
    }
    if (out)
        *out = p;
    return 1;
}

void CKoreaMapWidget::DrawKorea(IGraphics* g, const LonLat& car, const KoreaMapDrawInput& in)
{
    const RECT& r = m_rc;
    if (in.kind == 0)
        SetColour(g, 0.98f, 0.98f, 0.98f, 0.8f);
    else
        SetColour(g, 0.95f, 0.93f, 0.9f, 0.8f);
    g->SetLineWidth(1.0f);
    // The outline of the side the car is on; crossing between the mainland and Jeju rebuilds the
    // route in the other projection once.
    const int jeju = car.lat < kJejuLatitude ? 1 : 0;
    if (jeju) {
        g->DrawPolyline(m_aJeju, kJejuPoints);
    } else {
        g->DrawPolyline(m_aMainland, kMainlandPoints);
    }
    if (jeju != m_bJejuView) {
        m_bJejuView = jeju;
        BYTE kept[kSegments];
        std::memcpy(kept, m_anWaypointPercent, sizeof kept);
        if (in.shape && in.shapeCount) {
            SetRoute(in.shape, in.shapeCount);
        } else {
            BuildSegments(0, [](std::size_t) { return LonLat{}; });
            SetWaypointProgress(kept);
        }
    }
    // The route.
    switch (in.routeColour) {
    case 1: SetColour(g, 0.07f, 0.45f, 0.92f, 1.0f); break;
    case 2: SetColour(g, 1.0f, 0.0f, 0.7f, 1.0f); break;
    default: SetColour(g, 1.0f, 0.25f, 0.0f, 1.0f); break;
    }
    for (int s = 0; s <= m_nCurSegment && s < kSegments; ++s) {
        const std::vector<GPoint16>& seg = m_aSegment[s];
        if (seg.size() > 1)
            g->DrawPolylineEx(seg.data(), static_cast<int>(seg.size()), 1);
        else if (seg.size() == 1) // a route within one pixel of the country: a dot, not nothing
            Box(g, seg[0].x - 1, seg[0].y - 1, seg[0].x + 2, seg[0].y + 2, 1);
    }
    // The car: a crosshair and its mark.
    POINT c{};
    if (MapToScreen(car, &c)) {
        SetColour(g, 1.0f, 1.0f, 0.2f, 1.0f);
        const GPoint16 cross[4] = {P16(r.left + 8, c.y), P16(r.right - 8, c.y), P16(c.x, r.top), P16(c.x, r.bottom)};
        g->DrawLines(cross, 4);
        SetColour(g, 0.1f, 1.0f, 0.1f, 1.0f);
        Box(g, c.x - 1, c.y - 1, c.x + 2, c.y + 2, 0);
    }
    // Waypoints and goal on the car's side.
    SetColour(g, 0.02f, 0.01f, 0.98f, 1.0f);
    auto mark = [&](const LonLat& p) {
        if ((p.lat < kJejuLatitude ? 1 : 0) != jeju)
            return;
        POINT q{};
        if (MapToScreen(p, &q))
            Box(g, q.x - 2, q.y - 2, q.x + 2, q.y + 2, 1);
    };
    for (int i = 0; i < in.waypointCount && i < kSegments; ++i)
        mark(in.waypoints[i]);
    if (in.hasGoal)
        mark(in.goal);
}

void CKoreaMapWidget::Draw(IGraphics* g, const LonLat& car, const KoreaMapDrawInput& in)
{
    if (!g)
        return;
    const RECT& r = m_rc;
    m_bHasData = 1;
    g->SetTarget(0, 0);
    // The background, a translucent quadrilateral.
    const GPoint16 quad[4] = {P16(r.left, r.top), P16(r.right, r.top), P16(r.right, r.bottom), P16(r.left, r.bottom)};
    if (in.kind == 0)
        SetColour(g, 0.48f, 0.63f, 0.73f, 0.74f);
    else
        SetColour(g, 0.43f, 0.53f, 0.63f, 0.94f);
    g->DrawPolyline(quad, 4);
    if (in.routeView) {
        in.routeView(g);
        SetColour(g, 0.13f, 0.98f, 0.28f, 1.0f);
        const GPoint16 arrow[4] = {P16(m_ptArrow[0].x, m_ptArrow[0].y), P16(m_ptArrow[1].x, m_ptArrow[1].y),
                                   P16(m_ptArrow[2].x, m_ptArrow[2].y), P16(m_ptArrow[3].x, m_ptArrow[3].y)};
        g->DrawPolyline(arrow, 4);
    } else {
        DrawKorea(g, car, in);
    }
    // The progress bar on the right edge, the waypoint ticks on it and the left tick.
    const int height = r.bottom - r.top;
    if (in.progress > 0) {
        SetColour(g, 0.13f, 0.98f, 0.28f, 1.0f);
        Box(g, r.right - 8, static_cast<int>(r.bottom - height * in.progress * 0.01), r.right, r.bottom, 1);
        SetColour(g, 0.98f, 0.92f, 0.05f, 1.0f);
        for (int i = 0; i < kSegments && m_anWaypointPercent[i] != 0; ++i) {
            const int y = static_cast<int>(r.bottom - height * m_anWaypointPercent[i] * 0.01);
            Box(g, r.right - 8, y, r.right, y - 2, 1);
        }
        if (in.leftTick != 0) {
            const int y = static_cast<int>(r.bottom - height * in.leftTick * 0.01);
            Box(g, r.left, y, r.left + 8, y - 2, 1);
        }
    }
    // The frame: two side bars and the outline.
    g->SetLineWidth(0.1f);
    SetColour(g, 0.0f, 0.0f, 0.0f, 1.0f);
    Box(g, r.left, r.top, r.left + 8, r.bottom, 0);
    Box(g, r.right - 8, r.top, r.right, r.bottom, 0);
    g->SetLineWidth(0.3f);
    const GPoint16 frame[5] = {P16(r.left, r.top), P16(r.right, r.top), P16(r.right, r.bottom), P16(r.left, r.bottom),
                               P16(r.left, r.top)};
    g->DrawPolylineEx(frame, 5, 0);
}
