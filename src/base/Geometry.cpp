#include "base/Geometry.h"

#include "base/DebugLog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

// floor(tan(d degrees) * 100000), exact: held as constants because computing them in double gives
// 99999 for 45 degrees.
const std::int32_t g_TanTable[90] = {
    0,      1745,    3492,    5240,    6992,    8748,    10510,   12278,   14054,   15838,
    17632,  19438,   21255,   23086,   24932,   26794,   28674,   30573,   32491,   34432,
    36397,  38386,   40402,   42447,   44522,   46630,   48773,   50952,   53170,   55430,
    57735,  60086,   62486,   64940,   67450,   70020,   72654,   75355,   78128,   80978,
    83909,  86928,   90040,   93251,   96568,   100000,  103553,  107236,  111061,  115036,
    119175, 123489,  127994,  132704,  137638,  142814,  148256,  153986,  160033,  166427,
    173205, 180404,  188072,  196261,  205030,  214450,  224603,  235585,  247508,  260508,
    274747, 290421,  307768,  327085,  348741,  373205,  401078,  433147,  470463,  514455,
    567128, 631375,  711536,  814434,  951436,  1143005, 1430066, 1908113, 2863625, 5728996,
};

namespace {

std::int32_t Clamp32(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// isqrt(9 b^2 + 6 a^2) with the sum held below 2^31 (inputs beyond the stated ranges saturate
// instead of overflowing).
std::uint32_t WeightedNorm(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 9 * b * b + 6 * a * a;
    return UtilIsqrt(static_cast<std::uint32_t>(std::min<std::int64_t>(sum, 0x7FFFFFFF)));
}

struct SignedMagnitude {
    std::int32_t sign;
    std::int64_t mag;
};

SignedMagnitude Split(std::int64_t v)
{
    return v < 0 ? SignedMagnitude{-1, -v} : SignedMagnitude{1, v};
}

} // namespace

std::uint32_t UtilIsqrt(std::uint32_t n)
{
    std::uint32_t g = 32768;
    std::uint32_t s = 32768;
    for (;;) {
        auto diff = static_cast<std::int32_t>(g * g - n);
        if (diff > 0)
            g -= s;
        else if (diff == 0)
            return g;
        s /= 2;
        if (s == 0)
            return g;
        g += s;
    }
}

std::int32_t UtilGetDistanceDelta(const LonLat* delta)
{
    std::int64_t a = std::llabs(delta->lon);
    std::int64_t b = std::llabs(delta->lat);
    if (a < 10000 && b < 10000)
        return static_cast<std::int32_t>(WeightedNorm(a, b) * 100);
    a /= 10;
    b /= 10;
    if (a < 10000 && b < 10000)
        return static_cast<std::int32_t>(WeightedNorm(a, b) * 1000);
    a /= 10;
    b /= 10;
    if (a < 10000 && b < 10000)
        return static_cast<std::int32_t>(WeightedNorm(a, b) * 10000);
    a /= 10;
    b /= 10;
    return Clamp32(static_cast<std::int64_t>(WeightedNorm(a, b)) * 100000);
}

std::int32_t UtilGetDistance(const LonLat* a, const LonLat* b)
{
    if (!a || !b) {
        UtilDebugLog(u"UtilGetDistance() LonLat is NULL\n");
        return 0;
    }
    LonLat d{Clamp32(std::int64_t{a->lon} - b->lon), Clamp32(std::int64_t{a->lat} - b->lat)};
    return UtilGetDistanceDelta(&d);
}

std::int32_t UtilGetDistance3(const LonLat* p, const LonLat* a, const LonLat* b, LonLat* nearest)
{
    if (!a || !b) {
        UtilDebugLog(u"UtilGetDistance3() Lonlat is NULL\n");
        return 0;
    }
    auto endAt = [&](const LonLat* end) {
        if (nearest)
            *nearest = *end;
        return UtilGetDistance(p, end);
    };

    auto [sx, dx] = Split(std::int64_t{b->lon} - a->lon);
    auto [sy, dy] = Split(std::int64_t{b->lat} - a->lat);
    if (dx == 0 && dy == 0)
        return endAt(a);
    int k1 = 0;
    while (dx >= 32768 || dy >= 32768) {
        dx /= 2;
        dy /= 2;
        ++k1;
    }
    std::int64_t len2 = dx * dx + dy * dy;

    auto [spx, px] = Split(std::int64_t{p->lon} - a->lon);
    auto [spy, py] = Split(std::int64_t{p->lat} - a->lat);
    int k2 = 0;
    while (px >= 32768 || py >= 32768) {
        px /= 2;
        py /= 2;
        ++k2;
    }
    std::int64_t dot = spy * py * sy * dy + spx * px * sx * dx;
    if (dot < 0)
        return endAt(a);
    if (dot > ((len2 >> k2) << k1))
        return endAt(b);

    std::int64_t d = dot;
    std::int64_t q = len2;
    while (d >= 32768) {
        d /= 2;
        q /= 2;
    }
    if (q == 0)
        q = 1; // only reachable beyond the coordinate ranges of the contract
    LonLat foot{Clamp32(a->lon + ((d * sx * dx) / q) * (std::int64_t{1} << k2)),
                Clamp32(a->lat + ((d * sy * dy) / q) * (std::int64_t{1} << k2))};
    if (nearest)
        *nearest = foot;
    return UtilGetDistance(p, &foot);
}

std::int32_t UtilAtanDeg(std::int32_t t)
{
    if (t > g_TanTable[89])
        return 90;
    int lo = 0;
    int hi = 90;
    int mid = 45;
    for (;;) {
        if (g_TanTable[mid] == t)
            return mid;
        if (g_TanTable[mid] > t)
            hi = mid;
        else
            lo = mid;
        mid = (lo + hi) / 2;
        if (mid == lo)
            return mid;
    }
}

std::int32_t UtilAtan2Deg(std::int32_t y, std::int32_t x)
{
    if (x == 0)
        return y >= 0 ? 90 : -90;
    std::int64_t Y = std::llabs(y);
    std::int64_t X = std::llabs(x);
    // The tangent times 100000, with the multiplication scaled down as Y grows so that the
    // division stays within 32 bits.
    std::int64_t t;
    if (Y < 10000)
        t = (Y * 100000) / X;
    else if (Y < 100000)
        t = ((Y * 10000) / X) * 10;
    else if (Y < 1000000)
        t = ((Y * 1000) / X) * 100;
    else if (Y < 10000000)
        t = ((Y * 100) / X) * 1000;
    else if (Y < 100000000)
        t = ((Y * 10) / X) * 10000;
    else
        t = (Y / X) * 100000;
    std::int32_t A = UtilAtanDeg(Clamp32(t));
    if (x > 0)
        return y >= 0 ? A : -A;
    return y >= 0 ? 180 - A : A - 180;
}

namespace {

std::uint16_t BearingFromAlpha(std::int32_t alpha)
{
    std::int32_t beta = (90 - alpha) * 10;
    if (beta < 0)
        beta += 3600;
    return static_cast<std::uint16_t>(beta);
}

} // namespace

std::uint16_t UtilGetBearing(const LonLat* from, const LonLat* to)
{
    // 300 and 244 are the millimetres per unit of latitude and of longitude at Korea's latitude,
    // so that the bearing is a compass direction on the ground.
    // The tangent is taken as Y * 100000 / X in 64 bits with the same table: UtilAtan2Deg scales
    // the multiplication down for large Y, which is harmless on the screen but turned the
    // direction to a goal 30 km or more to the north or south by up to 46 degrees.
    std::int64_t y = (std::int64_t{to->lat} - from->lat) * 300;
    std::int64_t x = (std::int64_t{to->lon} - from->lon) * 244;
    std::int32_t alpha;
    if (x == 0) {
        alpha = y >= 0 ? 90 : -90;
    } else {
        std::int64_t Y = y < 0 ? -y : y;
        std::int64_t X = x < 0 ? -x : x;
        std::int32_t A = UtilAtanDeg(Clamp32((Y * 100000) / X));
        if (x > 0)
            alpha = y >= 0 ? A : -A;
        else
            alpha = y >= 0 ? 180 - A : A - 180;
    }
    return BearingFromAlpha(alpha);
}

std::uint16_t UtilGetScreenAngle(const POINT* from, const POINT* to)
{
    return BearingFromAlpha(UtilAtan2Deg(Clamp32(std::int64_t{from->y} - to->y),
                                         Clamp32(std::int64_t{to->x} - from->x)));
}

double GetDirectionAngle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // 6.2832 and 360 / 6.2832 rather than 2 pi and 180 / pi: the sectors of search results were
    // tuned on these values.
    double a = std::atan2(static_cast<double>(y2) - y1, static_cast<double>(x2) - x1);
    double deg = a > 0 ? a * 57.29564553093965 : (a + 6.2832) * 57.29564553093965;
    deg -= 90;
    if (deg < 0)
        deg += 360;
    return 360 - deg;
}

int UtilPtInRect(std::int32_t x, std::int32_t y, const RECT* r)
{
    return r->left <= x && x <= r->right && r->top <= y && y <= r->bottom ? 1 : 0;
}

int UtilRectOverlap(const RECT* r1, const RECT* r2)
{
    if (UtilPtInRect(r2->left, r2->bottom, r1) || UtilPtInRect(r2->left, r2->top, r1) ||
        UtilPtInRect(r2->right, r2->bottom, r1) || UtilPtInRect(r2->right, r2->top, r1))
        return 1;
    return 0;
}
