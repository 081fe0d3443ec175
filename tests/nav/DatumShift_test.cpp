#include "nav/DatumShift.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The standard Molodensky transformation at height 0, written from the textbook formula with
// both ellipsoids given by their defining constants; toBessel shifts WGS84 -> Bessel 1841 (dX +146 m,
// dY -507 m, dZ -687 m), else the way back.
void Molodensky(double latDeg, double lonDeg, double* outLatDeg, double* outLonDeg, bool toBessel = true)
{
    const double aW = 6378137.0, fW = 1 / 298.257223563;
    const double aB = 6377397.155, fB = 1 / 299.1528128;
    const double sign = toBessel ? 1 : -1;
    const double a = toBessel ? aW : aB, f = toBessel ? fW : fB;
    const double dX = 146 * sign, dY = -507 * sign, dZ = -687 * sign;
    const double da = toBessel ? aB - aW : aW - aB, df = toBessel ? fB - fW : fW - fB;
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
    EXPECT_EQ(DegreesToHundredthSeconds(127.0), 45720000);
    EXPECT_EQ(DegreesToHundredthSeconds(-0.0045555), -1639); // toward zero
    EXPECT_EQ(DegreesToHundredthSeconds(1e300), 2147483647);
    EXPECT_EQ(DegreesToHundredthSeconds(-1e300), -2147483647 - 1);
    EXPECT_EQ(DegreesToHundredthSeconds(std::nan("")), 0);
}

// The shift in radians, both ways, against the independent formula: within a millimetre's angle.
TEST(DatumShift, MolodenskyShiftAgreesBothWays)
{
    const struct {
        int direction;
        bool toBessel;
    } kWays[] = {{kDatumWgsToBessel, true}, {kDatumBesselToWgs, false}, {7, true}};
    const double deg = kPi / 180;
    for (const auto& way : kWays)
        for (double latDeg : {0.0, 33.1, 37.5665, 38.9, -20.0})
            for (double lonDeg : {0.0, 124.6, 126.978, 131.2, -70.0}) {
                double lam = 0, phi = 0, dh = 0, refLat = 0, refLon = 0;
                MolodenskyShift(way.direction, lonDeg * deg, latDeg * deg, 0, &lam, &phi, &dh);
                Molodensky(latDeg, lonDeg, &refLat, &refLon, way.toBessel);
                EXPECT_NEAR(phi / deg, refLat, 1e-8) << way.direction << " " << latDeg << " " << lonDeg;
                EXPECT_NEAR(lam / deg, refLon, 1e-8) << way.direction << " " << latDeg << " " << lonDeg;
            }
}

// Going to Bessel and back comes home within the formula's own error (under a hundredth of a
// second), and the height changes of the two ways cancel.
TEST(DatumShift, MolodenskyShiftThereAndBack)
{
    const double deg = kPi / 180;
    double lam = 0, phi = 0, dh = 0, backLam = 0, backPhi = 0, backDh = 0;
    MolodenskyShift(kDatumWgsToBessel, 127.0 * deg, 37.5 * deg, 0, &lam, &phi, &dh);
    MolodenskyShift(kDatumBesselToWgs, lam, phi, dh, &backLam, &backPhi, &backDh);
    EXPECT_NEAR(backLam / deg * 360000, 127.0 * 360000, 1.0);
    EXPECT_NEAR(backPhi / deg * 360000, 37.5 * 360000, 1.0);
    EXPECT_NEAR(dh + backDh, 0, 0.5);
    EXPECT_GT(std::fabs(dh), 1.0);
}

// Degrees, minutes and seconds through radians and back, and the origin of the photo positions:
// 0 deg, 0 deg on WGS84 lies at -1639, -2236 hundredths of a second on Bessel.
TEST(DatumShift, DmsConversionsAndTheOrigin)
{
    const struct {
        double d, m, s;
        std::int16_t wholeD, wholeM;
        double seconds;
    } kCases[] = {
        {37, 30, 0, 37, 30, 0},
        {126, 58, 41.25, 126, 58, 41.25},
        {0, 0, 36, 0, 0, 36},
    };
    for (const auto& c : kCases) {
        std::int16_t d = 0, m = 0;
        double s = 0;
        RadiansToDms(DmsToRadians(c.d, c.m, c.s), &d, &m, &s);
        EXPECT_EQ(d, c.wholeD);
        EXPECT_EQ(m, c.wholeM);
        EXPECT_NEAR(s, c.seconds, 1e-6);
    }
    std::int16_t d = 0, m = 0;
    double s = 0;
    RadiansToDms(DmsToRadians(-1, -30, 0), &d, &m, &s);
    EXPECT_EQ(d, -1);
    EXPECT_EQ(m, -30);

    double lam = 0, phi = 0, dh = 0;
    MolodenskyShift(kDatumWgsToBessel, 0, 0, 0, &lam, &phi, &dh);
    std::int16_t degs[2], mins[2];
    double secs[2], out[2];
    RadiansToDms(lam, &degs[0], &mins[0], &secs[0]);
    RadiansToDms(phi, &degs[1], &mins[1], &secs[1]);
    DmsToDegrees(degs, mins, secs, out);
    EXPECT_EQ(static_cast<std::int32_t>(out[0] * 360000), -1639);
    EXPECT_EQ(static_cast<std::int32_t>(out[1] * 360000), -2236);
}

} // namespace
