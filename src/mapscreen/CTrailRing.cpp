#include "mapscreen/CTrailRing.h"

#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"

#include <cmath>

void CTrailRing::Enable(int on)
{
    m_bEnabled = on;
    if (!on)
        for (LonLat& p : m_aPoints)
            p = LonLat{};
}

std::int32_t CTrailRing::WeightedDistance(std::int32_t lon1, std::int32_t lat1, std::int32_t lon2, std::int32_t lat2)
{
    const double dlon = static_cast<double>(lon2) - static_cast<double>(lon1);
    const double dlat = static_cast<double>(lat2) - static_cast<double>(lat1);
    return static_cast<std::int32_t>(std::sqrt(dlon * dlon * 5.9535980238763635 + dlat * dlat * 9.0));
}

void CTrailRing::AddPoint(std::int32_t lon, std::int32_t lat)
{
    if (!m_bEnabled)
        return;
    const std::uint32_t i = m_nWrite % kCapacity;
    const LonLat& previous = m_aPoints[i == 0 ? kCapacity - 1 : i - 1];
    if (previous.lon != 0 && previous.lat != 0 &&
        WeightedDistance(previous.lon, previous.lat, lon, lat) < kMinSpacing)
        return;
    m_aPoints[i] = LonLat{lon, lat};
    m_nWrite = (i + 1) % kCapacity;
}

void CTrailRing::AddPointThunk(void* context, std::int32_t lon, std::int32_t lat)
{
    if (context)
        static_cast<CTrailRing*>(context)->AddPoint(lon, lat);
}

void CTrailRing::Draw(const RECT* mapArea)
{
    IMapDisplay* display = g_Modules.Display();
    IGraphics* g = g_Modules.Graphics();
    if (!m_bEnabled || !display || !g || !mapArea || display->IsOptionOn(0) ||
        g_Profile.Byte(PS_SCREEN, kScreenTrailShown) == 3)
        return;
    for (const LonLat& p : m_aPoints) {
        if (p.lon == 0 || p.lat == 0 || p.lon < mapArea->left || p.lon > mapArea->right || p.lat < mapArea->top ||
            p.lat > mapArea->bottom)
            continue;
        POINT pt{};
        if (display->MapToScreen(0, &p, &pt) == 1)
            g->DrawEllipse(pt.x, pt.y, 6, 6, 0, 0, 1.0f, 1.0f, 5);
    }
}
