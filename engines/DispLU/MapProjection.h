#pragma once
// The projection of a map view: map positions (1/360000 degree) to screen pixels and back.
//
// The map is flat around the view's centre latitude (metres per unit of longitude shrink with its
// cosine). The centre position is drawn at the anchor pixel; the scale is metres per pixel; the
// map turns by `angle` degrees clockwise so that a heading of `angle` points up (0 = north up).

#include <cstdint>

struct MapProjection {
    std::int32_t centreLon = 0;
    std::int32_t centreLat = 0;
    double metresPerPixel = 1.0;
    double angle = 0.0;   // degrees, clockwise; the direction that points up
    double anchorX = 400; // screen pixel of the centre position
    double anchorY = 240;

    // Screen pixel (fractional) of a map position.
    void ToScreen(std::int32_t lon, std::int32_t lat, double& x, double& y) const;
    // Map position of a screen pixel, rounded to the unit.
    void ToMap(double x, double y, std::int32_t& lon, std::int32_t& lat) const;
    // The projection with its turn and scale worked out once, for many points (the same pixels as
    // ToScreen).
    struct Prepared {
        double centreLon, centreLat, metresPerLon, metresPerLat, cosA, sinA, metresPerPixel, anchorX, anchorY;
        void ToScreen(std::int32_t lon, std::int32_t lat, double& x, double& y) const;
    };
    Prepared Prepare() const;
    // Metres on the ground per unit of longitude and of latitude at the centre.
    double MetresPerLon() const;
    static double MetresPerLat();
};

// Metres per pixel at map level 1..10 from the scale-bar lengths of the levels (metres per 100
// pixels, as the module manager hands them over); levels outside 1..10 are clamped.
double MetresPerPixelForLevel(int level, const std::uint32_t scales[10]);
