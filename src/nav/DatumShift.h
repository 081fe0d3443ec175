#pragma once
// The datum shift from WGS84 (what receivers send) to the Bessel 1841 ellipsoid the maps use, by
// the Molodensky formulas at ellipsoid height 0, and the system's position unit: one hundredth of
// an arc-second (1/360000 degree).

#include <cstdint>

// In: NMEA values dddmm.mmmm (longitude) and ddmm.mmmm (latitude), WGS84. Out: radians on the
// Bessel datum, in place.
void ShiftDatumToBessel(double* lon, double* lat);
// Radians to whole hundredths of an arc-second, truncated through degrees, minutes and seconds.
// Values beyond 32 bits saturate.
std::int32_t RadiansToHundredthSeconds(double radians);
