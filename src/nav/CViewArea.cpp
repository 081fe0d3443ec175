#include "nav/CViewArea.h"

#include "modules/IGraphics.h"
#include "nav/CRGData.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kCornerGrowth = 20;
constexpr int kUnitsPerPixel = 75;
constexpr int kPixelsPerThousandUnits = 14;
constexpr double kAnchorLift = 10.0;

int Degree(int heading)
{
    const int d = heading % 360;
    return d < 0 ? d + 360 : d;
}

std::int16_t Clamp16(std::int32_t v)
{
    return static_cast<std::int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

}  // namespace

CViewArea::CViewArea() : m_rgnView(CreateRectRgn(0, 0, 1, 1)) {}

CViewArea::~CViewArea()
{
    if (m_rgnView)
        DeleteObject(reinterpret_cast<HGDIOBJ>(m_rgnView));
}

void CViewArea::BuildTrigTables()
{
    for (int d = 0; d < 360; ++d) {
        const float a = static_cast<float>(d * 0.017453292519943295);
        m_dSin[d] = std::sin(static_cast<double>(a));
        m_dCos[d] = std::cos(static_cast<double>(a));
    }
}

void CViewArea::SetViewArea(int left, int top, int right, int bottom)
{
    SetRectRgn(m_rgnView, left, top, right, bottom);
    m_ptCorner[0] = Pack({left - kCornerGrowth, top - kCornerGrowth});
    m_ptCorner[1] = Pack({left - kCornerGrowth, bottom + kCornerGrowth});
    m_ptCorner[2] = Pack({right + kCornerGrowth, bottom + kCornerGrowth});
    m_ptCorner[3] = Pack({right + kCornerGrowth, top - kCornerGrowth});
    m_ptAnchor = Pack({left + (right - left) / 2, bottom});
}

LonLat CViewArea::ScreenToPosition(int x, int y) const
{
    const int h = Degree(m_nHeading.load());
    const double s = m_dSin[h], c = m_dCos[h];
    const POINT anchor = Anchor();
    const double dx = static_cast<double>((x - anchor.x) * kUnitsPerPixel);
    const double dy = static_cast<double>((y - anchor.y) * kUnitsPerPixel);
    return {static_cast<std::int32_t>(c * dx - s * dy + m_nCarLon.load()),
            static_cast<std::int32_t>(m_nCarLat.load() - (c * dy + s * dx))};
}

POINT CViewArea::PositionToScreen(std::int32_t lon, std::int32_t lat) const
{
    const int h = Degree(m_nHeading.load());
    const double s = m_dSin[h], c = m_dCos[h];
    const double dx = static_cast<double>(static_cast<std::int64_t>(lon - m_nCarLon.load()) * kPixelsPerThousandUnits);
    const double dy = static_cast<double>(static_cast<std::int64_t>(lat - m_nCarLat.load()) * kPixelsPerThousandUnits);
    const POINT anchor = Anchor();
    return {static_cast<LONG>((c * dx - s * dy) * 0.001 + anchor.x),
            static_cast<LONG>(anchor.y - (c * dy + s * dx) * 0.001 - kAnchorLift)};
}

void CViewArea::UpdateViewArea(std::int32_t lon, std::int32_t lat, int heading)
{
    m_nCarLon = lon;
    m_nCarLat = lat;
    m_nHeading = static_cast<std::int16_t>(Degree(heading));
    std::int32_t minX = 50000000, maxY = -1, maxX = -1, minY = 50000000;
    for (int i = 0; i < 4; ++i) {
        const POINT corner = Corner(i);
        const LonLat p = ScreenToPosition(corner.x, corner.y);
        minX = std::min(minX, p.lon);
        maxX = std::max(maxX, p.lon);
        minY = std::min(minY, p.lat);
        maxY = std::max(maxY, p.lat);
    }
    m_nBoxMinX = minX;
    m_nBoxMaxY = maxY;
    m_nBoxMaxX = maxX;
    m_nBoxMinY = minY;
}

bool CViewArea::Inside(std::int32_t lon, std::int32_t lat) const
{
    return lon > m_nBoxMinX.load() && lon < m_nBoxMaxX.load() && lat > m_nBoxMinY.load() && lat < m_nBoxMaxY.load();
}

int CViewArea::ProjectPointToView(std::int32_t lon, std::int32_t lat, POINT* out) const
{
    if (!Inside(lon, lat))
        return 0;
    *out = PositionToScreen(lon, lat);
    return 1;
}

void CViewArea::ProjectPointsToView(IGraphics* g, const RECT& rect, int inset, const BYTE* snapshot,
                                    const LonLat* shape, DWORD shapeCount, BYTE colour) const
{
    if (!g)
        return;
    RECT previous{};
    g->DrawRoutePreview(&previous, rect.left + inset, rect.top, rect.right - inset, rect.bottom);
    auto restore = [&] { g->DrawRoutePreview(&previous, previous.left, previous.top, previous.right, previous.bottom); };
    std::uint32_t reached = 0xFFFFFFFF;
    if (snapshot)
        std::memcpy(&reached, snapshot + CRGData::RG_MARK_VALUE, 4);
    if (!snapshot || reached == 0xFFFFFFFF || !shape || shapeCount < 2) {
        restore();
        return;
    }
    const DWORD start = reached & 0xFFFF;
    if (start >= shapeCount) {
        restore();
        return;
    }
    DWORD end = shapeCount - 1;
    for (DWORD i = start; i + 1 < shapeCount; ++i) {
        if (!Inside(shape[i].lon, shape[i].lat) && !Inside(shape[i + 1].lon, shape[i + 1].lat)) {
            end = i;
            break;
        }
    }
    const DWORD n = end - start + 1;
    if (n < 2) {
        restore();
        return;
    }
    const DWORD m = n / 5 + 2;
    std::vector<GPoint16> points(m);
    for (DWORD k = 0; k < m; ++k) {
        const DWORD index = start + 5 * k < shapeCount ? start + 5 * k : shapeCount - 1;
        const POINT p = PositionToScreen(shape[index].lon, shape[index].lat);
        points[k] = {Clamp16(p.x), Clamp16(p.y)};
    }
    switch (colour) {
    case 0: g->SetColor(1.0f, 0.25f, 0.0f, 1.0f); break;
    case 1: g->SetColor(0.07f, 0.45f, 0.92f, 1.0f); break;
    case 2: g->SetColor(1.0f, 0.0f, 0.7f, 1.0f); break;
    default: break;
    }
    g->SetLineWidth(1.5f);
    g->DrawPolylineEx(points.data(), static_cast<int>(m), 1);
    restore();
}
