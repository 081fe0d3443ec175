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

// The parameters of one direction: the source ellipsoid and the shift to the other one.
struct DatumParameters {
    double a;          // source semi-major axis, m
    double f;          // source flattening
    double e2;         // source first eccentricity squared
    double dx, dy, dz; // shift of the centre, m
    double da;         // change of the semi-major axis, m
    double df;         // change of the flattening
};

constexpr DatumParameters kBesselToWgs{6377397.155, 0.003342773182174806, 0.006674372231802145, -146, 507, 687,
                                       739.845, 1.0037482572674596e-5};
constexpr DatumParameters kWgsToBessel{6378137.0, 0.0033528106647474805, 0.0066943799901413165, 146, -507, -687,
                                       -739.845, -1.0037482572674596e-5};

// A whole number of degrees or minutes as the 16 bits they are kept in; beyond it, the nearest end
// (no position on earth comes near).
std::int16_t Whole16(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 32767.0)
        return 32767;
    if (v <= -32768.0)
        return -32768;
    return static_cast<std::int16_t>(v);
}

} // namespace

void MolodenskyShift(int direction, double lambda, double phi, double h, double* outLambda, double* outPhi,
                     double* dh)
{
    const DatumParameters& p = direction == kDatumBesselToWgs ? kBesselToWgs : kWgsToBessel;
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
    const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
    const double w = 1 - p.e2 * sinPhi * sinPhi;
    const double n = p.a / std::sqrt(w);
    const double m = p.a * (1 - p.e2) / std::pow(w, 1.5);
    const double dPhi = (-p.dx * sinPhi * cosLambda - p.dy * sinPhi * sinLambda + p.dz * cosPhi +
                         p.da * n * p.e2 * sinPhi * cosPhi / p.a +
                         p.df * (m / (1 - p.f) + n * (1 - p.f)) * sinPhi * cosPhi) /
                        (m + h);
    const double dLambda = (-p.dx * sinLambda + p.dy * cosLambda) / ((n + h) * cosPhi);
    *outLambda = lambda + dLambda;
    *outPhi = phi + dPhi;
    *dh = p.dx * cosPhi * cosLambda + p.dy * cosPhi * sinLambda + p.dz * sinPhi - p.da * p.a / n +
          p.df * (1 - p.f) * n * sinPhi * sinPhi;
}

double DmsToRadians(double degrees, double minutes, double seconds)
{
    return (degrees + minutes * (1.0 / 60) + seconds * (1.0 / 3600)) * (4 * std::atan(1.0)) * (1.0 / 180);
}

void RadiansToDms(double radians, std::int16_t* degrees, std::int16_t* minutes, double* seconds)
{
    const double value = radians * 180 / (4 * std::atan(1.0));
    const double whole = std::trunc(value);
    const double m = (value - whole) * 60;
    const double wholeMinutes = std::trunc(m);
    *degrees = Whole16(whole);
    *minutes = Whole16(wholeMinutes);
    *seconds = (m - wholeMinutes) * 60;
}

void DmsToDegrees(const std::int16_t degrees[2], const std::int16_t minutes[2], const double seconds[2],
                  double out[2])
{
    for (int k = 0; k < 2; ++k)
        out[k] = degrees[k] + minutes[k] * (1.0 / 60) + seconds[k] * (1.0 / 3600);
}

void ShiftDatumToBessel(double* lon, double* lat)
{
    double dh = 0;
    MolodenskyShift(kDatumWgsToBessel, NmeaToRadians(*lon), NmeaToRadians(*lat), 0, lon, lat, &dh);
}

std::int32_t DegreesToHundredthSeconds(double degrees)
{
    return Saturate(degrees * 360000);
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
