#include "mapscreen/SunTable.h"

#include <algorithm>

std::uint32_t GetSunTimes(int month, int day)
{
    month = std::clamp(month, 1, 12);
    day = std::clamp(day, 1, 30);
    const int i = (day - 1) + (month - 1) * 30;
    return static_cast<std::uint32_t>(kSunrise[i].hour) | static_cast<std::uint32_t>(kSunrise[i].minute) << 8 |
           static_cast<std::uint32_t>(kSunset[i].hour + 12) << 16 | static_cast<std::uint32_t>(kSunset[i].minute) << 24;
}
