#pragma once
// The demo user data (the UserData folder): point groups, theme and driver-course files, photos,
// favourite traffic sections, histories, recent places and the user's box of received entries.

#include <string>
#include <vector>

#include "City.h"
#include "DemoOutput.h"
#include "DemoUserRecords.h"

// The WGS 84 position of the demo city is its position plus these degrees (the system's datum is
// Bessel; the offset is that of the city's centre).
inline constexpr double kWgsLonShift = -0.0021282;
inline constexpr double kWgsLatShift = 0.0027818;

// The files of the UserData folder; tpegPois are the received entries the user's box copies.
NamedFiles UserDataFiles(const City& c, const std::vector<DemoTpegPoi>& tpegPois);

// The decimal digits of a number.
std::u16string Utf16Number(std::uint32_t v);
