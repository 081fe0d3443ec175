#include "base/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

std::uint32_t PlainIsqrt(std::uint32_t n)
{
    auto r = static_cast<std::uint32_t>(std::sqrt(static_cast<double>(n)));
    while (static_cast<std::uint64_t>(r) * r > n)
        --r;
    while (static_cast<std::uint64_t>(r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

TEST(Geometry, IsqrtMatchesPlainSquareRoot)
{
    for (std::uint32_t n = 0; n < (1u << 20); ++n)
        ASSERT_EQ(UtilIsqrt(n), PlainIsqrt(n)) << n;
    // Around every perfect square up to the top of the range, where bisection goes wrong first.
    for (std::uint32_t k = 1024; k <= 46340; ++k) {
        std::uint32_t sq = k * k;
        ASSERT_EQ(UtilIsqrt(sq - 1), k - 1) << sq;
        ASSERT_EQ(UtilIsqrt(sq), k) << sq;
        ASSERT_EQ(UtilIsqrt(sq + 1), k) << sq;
    }
    for (std::uint64_t n = 1u << 20; n < 0x80000000u; n += 9973)
        ASSERT_EQ(UtilIsqrt(static_cast<std::uint32_t>(n)), PlainIsqrt(static_cast<std::uint32_t>(n))) << n;
    EXPECT_EQ(UtilIsqrt(0x7FFFFFFFu), 46340u);
}

TEST(Geometry, TangentTableHoldsExactIntegerParts)
{
    struct Case {
        int degree;
        std::int32_t value;
    };
    for (Case c : {Case{0, 0}, {1, 1745}, {30, 57735}, {45, 100000}, {60, 173205}, {89, 5728996}}) {
        EXPECT_EQ(g_TanTable[c.degree], c.value) << c.degree;
    }
    for (int d = 0; d < 90; ++d) {
        double t = std::tan(d * 3.14159265358979323846 / 180.0) * 100000.0;
        EXPECT_LE(std::abs(g_TanTable[d] - t), 1.0) << d;
        if (d > 0) {
            EXPECT_LT(g_TanTable[d - 1], g_TanTable[d]);
        }
    }
}

TEST(Geometry, DistanceDeltaStages)
{
    struct Case {
        LonLat delta;
        std::int32_t mm;
    };
    const Case cases[] = {
        {{0, 0}, 0},
        {{0, 1}, 300},
        {{1, 0}, 200}, // isqrt(6) = 2
        {{0, -1}, 300},
        {{0, 9999}, 2999700},
        {{0, 10000}, 3000000},      // second stage: 1000 * 3, times 1000
        {{0, 10009}, 3000000},      // the last digit is lost
        {{-10000, 0}, 2449000},     // isqrt(6 * 1000^2) = 2449, times 1000
        {{0, 123456}, 37020000},    // third stage: 1234 * 3, times 10000
        {{0, 7000000}, 2100000000}, // fourth stage: 7000 * 3, times 100000
        {{0, 9999999}, 0x7FFFFFFF}, // 29997 * 100000 does not fit: saturates instead of wrapping
    };
    for (const Case& c : cases)
        EXPECT_EQ(UtilGetDistanceDelta(&c.delta), c.mm) << c.delta.lon << "," << c.delta.lat;
}

TEST(Geometry, DistanceIsSymmetricAndRefusesNull)
{
    LonLat a{45720000, 13500000};
    LonLat b{45723000, 13504000};
    EXPECT_EQ(UtilGetDistance(&a, &b), UtilGetDistance(&b, &a));
    // 3000 lon units and 4000 lat units: 9 * 400^2 + 6 * 300^2 after one reduction.
    EXPECT_EQ(UtilGetDistance(&a, &b), static_cast<std::int32_t>(UtilIsqrt(9 * 4000 * 4000 + 6 * 3000 * 3000) * 100));
    EXPECT_EQ(UtilGetDistance(nullptr, &b), 0);
    EXPECT_EQ(UtilGetDistance(&a, nullptr), 0);
}

TEST(Geometry, DistanceToSegment)
{
    const LonLat a{1000, 1000};
    const LonLat b{5000, 1000};
    struct Case {
        LonLat p;
        LonLat nearest;
    };
    const Case cases[] = {
        {{3000, 2000}, {3000, 1000}}, // foot inside
        {{500, 1200}, {1000, 1000}},  // before a
        {{9000, 900}, {5000, 1000}},  // beyond b
        {{5000, 1000}, {5000, 1000}}, // on b
    };
    for (const Case& c : cases) {
        LonLat nearest{-1, -1};
        std::int32_t d = UtilGetDistance3(&c.p, &a, &b, &nearest);
        EXPECT_EQ(nearest.lon, c.nearest.lon) << c.p.lon;
        EXPECT_EQ(nearest.lat, c.nearest.lat) << c.p.lon;
        EXPECT_EQ(d, UtilGetDistance(&c.p, &c.nearest)) << c.p.lon;
    }
    // A degenerate segment gives the distance to a and writes a.
    LonLat p{1300, 1400};
    LonLat nearest{};
    EXPECT_EQ(UtilGetDistance3(&p, &a, &a, &nearest), UtilGetDistance(&p, &a));
    EXPECT_EQ(nearest.lon, a.lon);
    EXPECT_EQ(nearest.lat, a.lat);
    // Long segments and far points are scaled to 15 bits and still land on the foot.
    const LonLat la{0, 0};
    const LonLat lb{400000, 400000};
    LonLat lp{100000, 300000};
    EXPECT_GT(UtilGetDistance3(&lp, &la, &lb, &nearest), 0);
    EXPECT_NEAR(nearest.lon, 200000, 64);
    EXPECT_NEAR(nearest.lat, 200000, 64);
    EXPECT_EQ(UtilGetDistance3(&lp, nullptr, &lb, nullptr), 0);
    EXPECT_EQ(UtilGetDistance3(&lp, &la, nullptr, nullptr), 0);
}

TEST(Geometry, Arctangents)
{
    struct AtanCase {
        std::int32_t t;
        std::int32_t deg;
    };
    for (AtanCase c : {AtanCase{0, 0}, {1744, 0}, {1745, 1}, {99999, 44}, {100000, 45}, {5728996, 89},
                       {5728997, 90}, {0x7FFFFFFF, 90}})
        EXPECT_EQ(UtilAtanDeg(c.t), c.deg) << c.t;

    struct Atan2Case {
        std::int32_t y, x, deg;
    };
    for (Atan2Case c : {Atan2Case{0, 0, 90}, {5, 0, 90}, {-5, 0, -90}, {0, 5, 0}, {0, -5, 180}, {5, 5, 45},
                        {-5, 5, -45}, {5, -5, 135}, {-5, -5, -135}, {123456789, 1, 90}, {5774, 10000, 30}, {57735, 100000, 29}})
        EXPECT_EQ(UtilAtan2Deg(c.y, c.x), c.deg) << c.y << "," << c.x;
}

TEST(Geometry, BearingsAndScreenAngles)
{
    const LonLat o{45720000, 13500000};
    struct Case {
        std::int32_t dLon, dLat;
        std::uint16_t tenths;
    };
    const Case cases[] = {
        {0, 0, 0},        {0, 100, 0},     {100, 0, 900},    {0, -100, 1800}, {-100, 0, 2700},
        {300, 244, 450}, // equal ground distances east and north
        {-300, -244, 2250},
    };
    for (const Case& c : cases) {
        LonLat to{o.lon + c.dLon, o.lat + c.dLat};
        EXPECT_EQ(UtilGetBearing(&o, &to), c.tenths) << c.dLon << "," << c.dLat;
    }
    POINT from{100, 100};
    struct ScreenCase {
        POINT to;
        std::uint16_t tenths;
    };
    for (ScreenCase c : {ScreenCase{{100, 50}, 0}, {{150, 100}, 900}, {{100, 150}, 1800}, {{50, 100}, 2700}})
        EXPECT_EQ(UtilGetScreenAngle(&from, &c.to), c.tenths) << c.to.x << "," << c.to.y;
}

// Far goals: the bearing follows the true direction on the weighted ground (whole degrees, so
// within a little over one degree of it) up to 300 km in every direction.
TEST(Geometry, BearingOfFarPointsFollowsTheGround)
{
    const LonLat o{45720000, 13500000};
    const std::int32_t km = 3240; // units of latitude in about one kilometre
    for (std::int32_t dLat : {-100 * km, -30 * km, -10 * km, 10 * km, 30 * km, 100 * km, 300 * km}) {
        for (std::int32_t dLon : {-300 * km, -10 * km, -km, 0, 1, km, 7 * km, 40 * km}) {
            LonLat to{o.lon + dLon, o.lat + dLat};
            double truth = std::atan2(244.0 * dLon, 300.0 * dLat) * 180.0 / M_PI;
            if (truth < 0)
                truth += 360;
            double got = UtilGetBearing(&o, &to) / 10.0;
            double diff = std::fabs(got - truth);
            if (diff > 180)
                diff = 360 - diff;
            EXPECT_LE(diff, 1.5) << dLon << "," << dLat << " gave " << got << " for " << truth;
        }
    }
}

TEST(Geometry, DirectionAngle)
{
    EXPECT_NEAR(GetDirectionAngle(0, 0, 10, 0), 90.0, 0.01);
    EXPECT_NEAR(GetDirectionAngle(0, 0, 0, -10), 180.0, 0.01);
    EXPECT_NEAR(GetDirectionAngle(0, 0, -10, 0), 270.0, 0.01);
    double north = GetDirectionAngle(0, 0, 0, 10);
    EXPECT_TRUE(north < 0.01 || north > 359.99) << north;
    EXPECT_GT(north, 0.0);
    EXPECT_LE(north, 360.0);
}

TEST(Geometry, RectangleTests)
{
    const RECT r{10, 20, 30, 40};
    struct PtCase {
        std::int32_t x, y;
        int inside;
    };
    for (PtCase c : {PtCase{10, 20, 1}, {30, 40, 1}, {10, 40, 1}, {20, 30, 1}, {9, 30, 0}, {31, 30, 0}, {20, 19, 0},
                     {20, 41, 0}})
        EXPECT_EQ(UtilPtInRect(c.x, c.y, &r), c.inside) << c.x << "," << c.y;

    struct OverlapCase {
        RECT r2;
        int overlap;
    };
    const OverlapCase cases[] = {
        {{25, 35, 50, 60}, 1},  // top-left corner of r2 inside
        {{0, 0, 10, 20}, 1},    // touching at a corner
        {{0, 0, 100, 100}, 0},  // r1 wholly inside r2
        {{15, 0, 25, 100}, 0},  // crossing without a corner inside
        {{40, 50, 60, 70}, 0},  // apart
    };
    for (const OverlapCase& c : cases)
        EXPECT_EQ(UtilRectOverlap(&r, &c.r2), c.overlap) << c.r2.left << "," << c.r2.top;
}

} // namespace
