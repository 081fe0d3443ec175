#pragma once
// Distances and directions between map positions in integer arithmetic, with a flat-earth
// approximation tuned to Korea's latitude. Positions are {lon, lat} in 1/360000 degree on the
// Bessel datum. Pure functions: any thread may call them.

#include "platform/Types.h"

#include <cstdint>

// A map position, longitude first, in 1/360000 degree.
struct LonLat {
    std::int32_t lon;
    std::int32_t lat;
};

// Tangent of each whole degree 0..89, times 100000, integer part of the exact value.
extern const std::int32_t g_TanTable[90];

// Integer square root floor(sqrt(n)) by bisection, for n below 2^31.
std::uint32_t UtilIsqrt(std::uint32_t n);
// Length of a coordinate difference {dLon, dLat} in millimetres: 100 * isqrt(9 dLat^2 + 6 dLon^2),
// with coarser steps beyond 10000 units per axis.
std::int32_t UtilGetDistanceDelta(const LonLat* delta);
// Millimetres between a and b; 0 and a log line when either is null.
std::int32_t UtilGetDistance(const LonLat* a, const LonLat* b);
// Millimetres from p to the segment a-b; the nearest point of the segment goes to *nearest when
// given. 0 and a log line when a or b is null.
std::int32_t UtilGetDistance3(const LonLat* p, const LonLat* a, const LonLat* b, LonLat* nearest);
// Whole degrees 0..90 of a tangent given times 100000 (not negative).
std::int32_t UtilAtanDeg(std::int32_t tan100000);
// Whole degrees -180..180 of the direction (x, y).
std::int32_t UtilAtan2Deg(std::int32_t y, std::int32_t x);
// Compass bearing from one position to another in tenths of a degree (multiples of 10, 0..3590),
// north 0, clockwise.
std::uint16_t UtilGetBearing(const LonLat* from, const LonLat* to);
// As UtilGetBearing for screen points (y downwards): straight up is 0, clockwise.
std::uint16_t UtilGetScreenAngle(const POINT* from, const POINT* to);
// Degrees in (0, 360], north 0, clockwise, of the direction from (x1, y1) to (x2, y2), unweighted.
double GetDirectionAngle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// 1 when (x, y) lies inside r or on one of its edges.
int UtilPtInRect(std::int32_t x, std::int32_t y, const RECT* r);
// 1 when one corner of r2 lies in r1 (edges included).
int UtilRectOverlap(const RECT* r1, const RECT* r2);
