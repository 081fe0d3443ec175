#pragma once
// The driving trail: the last 100 places the car passed, at least 1000 weighted units (about
// 100 m) apart, drawn as small dots over the map. The oldest place is overwritten first; {0, 0} is
// an empty slot. No virtual operations; all zero after construction.

#include <cstdint>

#include "base/Geometry.h"
#include "platform/Types.h"

class CTrailRing {
public:
    static constexpr int kCapacity = 100;
    static constexpr std::int32_t kMinSpacing = 1000;

    // Switching off clears the points; the write index stays.
    void Enable(int on);
    // Stores the position unless the previous point lies less than kMinSpacing away.
    void AddPoint(std::int32_t lon, std::int32_t lat);
    // The fix callback's form: context is the ring.
    static void AddPointThunk(void* context, std::int32_t lon, std::int32_t lat);
    // sqrt(dlon^2 x 5.9535980238763635 + dlat^2 x 9), truncated: one unit is about 0.1 m at
    // Korean latitudes.
    static std::int32_t WeightedDistance(std::int32_t lon1, std::int32_t lat1, std::int32_t lon2, std::int32_t lat2);
    // The stored points inside the map rectangle (in map units), as 6 x 6 dots.
    void Draw(const RECT* mapArea);

    LonLat m_aPoints[kCapacity] = {};
    std::uint32_t m_nWrite = 0;
    int m_bEnabled = 0;
};
