#pragma once
// The sunrise and sunset table of the day/night colours: 360 entries, 12 months x 30 days,
// month-major, Korean standard time (written by tools/sungen). Sunset hours are kept less 12.

#include <cstdint>

struct SunTime {
    std::int32_t hour;
    std::int32_t minute;
};

extern const SunTime kSunrise[360];
extern const SunTime kSunset[360];

// Month clamped to 1..12 and day to 1..30; packed as sunrise hour | sunrise minute << 8 |
// (sunset hour + 12) << 16 | sunset minute << 24.
std::uint32_t GetSunTimes(int month, int day);
