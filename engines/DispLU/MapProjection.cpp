#include "MapProjection.h"

#include <cmath>

namespace {

constexpr double kProjectionPi = 3.14159265358979323846;
constexpr double kUnitsPerDegree = 360000.0;
constexpr double kMetresPerDegreeLat = 111132.0;
constexpr double kMetresPerDegreeLonAtEquator = 111319.5;

} // namespace

double MapProjection::MetresPerLon() const
{
    return kMetresPerDegreeLonAtEquator * std::cos(centreLat / kUnitsPerDegree * kProjectionPi / 180.0) / kUnitsPerDegree;
}

double MapProjection::MetresPerLat()
{
    return kMetresPerDegreeLat / kUnitsPerDegree;
}

MapProjection::Prepared MapProjection::Prepare() const
{
    const double a = angle * kProjectionPi / 180.0;
    return {static_cast<double>(centreLon), static_cast<double>(centreLat), MetresPerLon(), MetresPerLat(),
            std::cos(a), std::sin(a), metresPerPixel, anchorX, anchorY};
}

void MapProjection::Prepared::ToScreen(std::int32_t lon, std::int32_t lat, double& x, double& y) const
{
    const double east = (static_cast<double>(lon) - centreLon) * metresPerLon;
    const double north = (static_cast<double>(lat) - centreLat) * metresPerLat;
    // Turning the ground counter-clockwise by the heading brings that heading to the top.
    const double e = east * cosA - north * sinA;
    const double n = east * sinA + north * cosA;
    x = anchorX + e / metresPerPixel;
    y = anchorY - n / metresPerPixel;
}

void MapProjection::ToScreen(std::int32_t lon, std::int32_t lat, double& x, double& y) const
{
    Prepare().ToScreen(lon, lat, x, y);
}

void MapProjection::ToMap(double x, double y, std::int32_t& lon, std::int32_t& lat) const
{
    const double e = (x - anchorX) * metresPerPixel;
    const double n = (anchorY - y) * metresPerPixel;
    const double a = angle * kProjectionPi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double east = e * c + n * s;
    const double north = -e * s + n * c;
    lon = static_cast<std::int32_t>(std::lround(centreLon + east / MetresPerLon()));
    lat = static_cast<std::int32_t>(std::lround(centreLat + north / MetresPerLat()));
}

double MetresPerPixelForLevel(int level, const std::uint32_t scales[10])
{
    static constexpr std::uint32_t kDefault[10] = {100000, 12800, 6400, 1600, 800, 400, 200, 100, 50, 25};
    const std::uint32_t* table = scales ? scales : kDefault;
    const int i = level < 1 ? 0 : level > 10 ? 9 : level - 1;
    return table[i] / 100.0;
}
