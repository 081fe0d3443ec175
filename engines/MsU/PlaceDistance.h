#pragma once
// Metres between two positions as the program measures them (100 x isqrt(9 dLat^2 + 6 dLon^2)
// millimetres), unrounded: the distance of search rows and the key of their distance order.

#include <cmath>

#include "platform/Types.h"

inline double PlaceMetres(LONG lon1, LONG lat1, LONG lon2, LONG lat2)
{
    const double dLon = static_cast<double>(lon1) - lon2;
    const double dLat = static_cast<double>(lat1) - lat2;
    return std::sqrt(9.0 * dLat * dLat + 6.0 * dLon * dLon) / 10.0;
}
