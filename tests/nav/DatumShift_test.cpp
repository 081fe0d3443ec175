#include "nav/DatumShift.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The standard Molodensky transformation at height 0, written from the textbook formula with
// both ellipsoids given by their defining constants, and the shift of the WGS84 -> Bessel 1841
// parameters (dX +146 m, dY -507 m, dZ -687 m).
void Molodensky(double latDeg, double lonDeg, double* outLatDeg, double* outLonDeg)
{
    const double a = 6378137.0, f = 1 / 298.257223563;
    const double aB = 6377397.155, fB = 1 / 299.1528128;
    const double dX = 146, dY = -507, dZ = -687;
    const double da = aB - a, df = fB - f;
    const double e2 = 2 * f - f * f, b = a * (1 - f);
    double phi = latDeg * kPi / 180, lam = lonDeg * kPi / 180;
    double s = std::sin(phi), c = std::cos(phi);
    double rn = a / std::sqrt(1 - e2 * s * s);
    double rm = a * (1 - e2) / std::pow(1 - e2 * s * s, 1.5);
    double dPhi = (-dX * s * std::cos(lam) - dY * s * std::sin(lam) + dZ * c + da * (rn * e2 * s * c) / a +
                   df * (rm * a / b + rn * b / a) * s * c) /
                  rm;
    double dLam = (-dX * std::sin(lam) + dY * std::cos(lam)) / (rn * c);
    *outLatDeg = (phi + dPhi) * 180 / kPi;
    *outLonDeg = (lam + dLam) * 180 / kPi;
}

double ToNmea(double deg)
{
    double d = std::floor(deg);
    return d * 100 + (deg - d) * 60;
}

TEST(DatumShift, TheWorkedExampleIsExact)
{
    double lon = 12700.0, lat = 3730.0;
    ShiftDatumToBessel(&lon, &lat);
    EXPECT_EQ(RadiansToHundredthSeconds(lon), 45720767);
    EXPECT_EQ(RadiansToHundredthSeconds(lat), 13498996);
}

TEST(DatumShift, AgreesWithAnIndependentMolodenskyOverKorea)
{
    int points = 0;
    for (double latDeg = 33.0; latDeg <= 38.75; latDeg += 0.25)
        for (double lonDeg = 124.5; lonDeg <= 131.0; lonDeg += 0.25) {
            double lon = ToNmea(lonDeg + 0.0123), lat = ToNmea(latDeg + 0.0456);
            ShiftDatumToBessel(&lon, &lat);
            double refLat, refLon;
            Molodensky(latDeg + 0.0456, lonDeg + 0.0123, &refLat, &refLon);
            // The system truncates; the reference is exact: within one unit of 1/360000 degree.
            EXPECT_NEAR(RadiansToHundredthSeconds(lat), refLat * 360000, 1.0) << latDeg << " " << lonDeg;
            EXPECT_NEAR(RadiansToHundredthSeconds(lon), refLon * 360000, 1.0) << latDeg << " " << lonDeg;
            ++points;
        }
    EXPECT_GT(points, 500);
}

TEST(DatumShift, UnitConversionTruncatesAndSaturates)
{
    const double deg = kPi / 180;
    EXPECT_EQ(RadiansToHundredthSeconds(0.0), 0);
    EXPECT_EQ(RadiansToHundredthSeconds(127.0 * deg), 45720000);
    EXPECT_EQ(RadiansToHundredthSeconds(1e300), 2147483647);
    EXPECT_EQ(RadiansToHundredthSeconds(-1e300), -2147483647 - 1);
    EXPECT_EQ(RadiansToHundredthSeconds(std::nan("")), 0);
}

} // namespace
