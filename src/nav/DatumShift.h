#pragma once
// The datum shift between WGS84 (what receivers and cameras record) and the Bessel 1841 ellipsoid
// the maps use, by the standard Molodensky formulas, and the system's position unit: one
// hundredth of an arc-second (1/360000 degree).

#include <cstdint>

// Directions of MolodenskyShift: 1 Bessel 1841 -> WGS84; any other value WGS84 -> Bessel 1841.
inline constexpr int kDatumBesselToWgs = 1;
inline constexpr int kDatumWgsToBessel = 2;

// Shifts a position given in radians (lambda longitude, phi latitude, h ellipsoid height in
// metres) to the other datum; the height change goes to *dh.
void MolodenskyShift(int direction, double lambda, double phi, double h, double* outLambda, double* outPhi,
                     double* dh);
// (degrees + minutes / 60 + seconds / 3600) in radians.
double DmsToRadians(double degrees, double minutes, double seconds);
// Radians to whole degrees and whole minutes (both truncated toward zero) and the seconds left.
void RadiansToDms(double radians, std::int16_t* degrees, std::int16_t* minutes, double* seconds);
// Two coordinates at a time: whole degrees + whole minutes / 60 + seconds / 3600.
void DmsToDegrees(const std::int16_t degrees[2], const std::int16_t minutes[2], const double seconds[2],
                  double out[2]);

// In: NMEA values dddmm.mmmm (longitude) and ddmm.mmmm (latitude), WGS84. Out: radians on the
// Bessel datum, in place (MolodenskyShift at height 0).
void ShiftDatumToBessel(double* lon, double* lat);
// Degrees to whole hundredths of an arc-second (x 360000, truncated toward zero). Values beyond 32
// bits saturate; not-a-number gives 0.
std::int32_t DegreesToHundredthSeconds(double degrees);
// Radians to whole hundredths of an arc-second, truncated through degrees, minutes and seconds.
// Values beyond 32 bits saturate.
std::int32_t RadiansToHundredthSeconds(double radians);
