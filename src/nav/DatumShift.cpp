#include "nav/DatumShift.h"

#include <cmath>
#include <limits>

namespace {

// dddmm.mmmm to radians: degrees are the hundreds and up, minutes the rest.
double NmeaToRadians(double v)
{
    double d = std::floor(v * 0.01);
    return ((v - d * 100) * 0.016666666666666666 + d) * 0.01745329251994278;
}

std::int32_t Saturate(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

} // namespace

void ShiftDatumToBessel(double* lon, double* lat)
{
    // Shifts WGS84 -> Bessel 1841: dX +146 m, dY -507 m, dZ -687 m, da/a -0.000115997,
    // df -1.0037482572675e-5.
    const double e2 = 0.0066943799901414;
    double phi = NmeaToRadians(*lat);
    double lambda = NmeaToRadians(*lon);
    double sinPhi = std::sin(phi);
    double cosPhi = std::cos(phi);
    double sinLambda = std::sin(lambda);
    double cosLambda = std::cos(lambda);
    double w = 1 - e2 * sinPhi * sinPhi;
    double rn = 6378137.0 / std::sqrt(w);
    double rm = 6335439.3272928 / std::pow(w, 1.5);
    double dPhi = ((507 * sinLambda - 146 * cosLambda) * sinPhi - 687 * cosPhi -
                   rn * cosPhi * sinPhi * e2 * 0.00011599703800651193 -
                   (rm * 1.003364089821 + rn * 0.9966471893352292) * cosPhi * sinPhi * 1.0037482572675e-5) /
                  rm;
    double dLambda = (-146 * sinLambda - 507 * cosLambda) / (rn * cosPhi);
    *lat = phi + dPhi;
    *lon = lambda + dLambda;
}

std::int32_t RadiansToHundredthSeconds(double r)
{
    double deg = r * 57.29577951308402;
    if (!(std::fabs(deg) < 1e7))
        return Saturate(deg * 360000.0);
    double d = std::trunc(deg);
    double m = (deg - d) * 60;
    double mm = std::trunc(m);
    return Saturate((m - mm) * 60 * 100 + (mm + 60 * d) * 6000);
}
