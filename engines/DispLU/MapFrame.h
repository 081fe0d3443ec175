#pragma once
// What one frame of a map view shows (the painter's and the layout's input), the theme's elements
// and the roads' styles.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "DemoMap.h"
#include "MapProjection.h"

// Theme elements (the "COLR" records of a theme file): colours as 0x00BBGGRR.
enum MapElement : std::uint32_t {
    ME_LAND = 0,
    ME_HIGHWAY,
    ME_NATIONAL,
    ME_CITY,
    ME_LOCAL,
    ME_WATER,
    ME_PARK,
    ME_LABEL,
    ME_CASING,
    ME_ROUTE,
    ME_HALO,
    ME_COUNT
};

struct MapFrame {
    MapProjection projection;
    int left = 0, top = 0, width = 800, height = 480; // the view's rectangle on the screen
    int level = 8;
    std::uint32_t colours[ME_COUNT] = {};
    bool oneWayArrows = true;
    bool roadNames = true;
    bool buildings = false; // 3D buildings beside the places (level 8 and closer)
    // The traffic layer (draw option 7): roads coloured by the speed of their traffic, live
    // (trafficHour -1) or as predicted for an hour of the day (DemoTraffic.h).
    bool traffic = false;
    int trafficHour = -1;
    // Routes, the shown ones first; the active one drawn last, on top.
    struct Route {
        std::vector<DemoNode> points;
        bool active = false;
    };
    std::vector<Route> routes;
    // Route-point flags: mark 0 start, 1 goal, 2 + n waypoint n (position 0, 0 = none).
    std::vector<DemoNode> marks;
    std::vector<int> markStates; // per mark: 0 normal, 1 selected (delete badge), 2 removed
    // The next-turn mark, the alert marks and the section points (0, 0 = none).
    DemoNode nextTurn{};
    std::vector<DemoNode> alerts;
    std::vector<DemoNode> sections;
    bool carShown = false;
    // The car is drawn over this frame later (the base picture): its place is kept free all the same.
    bool carOver = false;
    DemoNode car{};
    double carHeading = 0; // degrees clockwise from north
    // The car picture of the settings (SetCarIcon: 0 the blue arrow, 1 red, 2 green, 3 dark).
    int carPicture = 0;
    // The labels' size against the normal one (SetFontSize: small, normal, large).
    double labelScale = 1.0;
    // The trail the car left (draw option 14), oldest first.
    std::vector<DemoNode> trail;
    bool cursorShown = false;
    DemoNode cursor{};
    // What the program draws over the map (its panels and keys), in this frame's pixels: no label
    // or place is put under it, and a road's name moves along its road to clear it.
    struct Box {
        double x0, y0, x1, y1;
        bool operator==(const Box&) const = default;
    };
    std::vector<Box> covered;
};

// The first level at which a road class is drawn, its width on the ground (metres) and its least
// width on the screen (pixels).
struct RoadStyle {
    int fromLevel;
    double metres;
    double minPixels;
    MapElement colour;
};
inline constexpr RoadStyle kRoadStyles[6] = {
    {1, 26, 3.5, ME_HIGHWAY},  // highway
    {1, 22, 3.0, ME_HIGHWAY},  // city highway
    {1, 20, 3.0, ME_NATIONAL}, // national road
    {3, 16, 2.5, ME_NATIONAL}, // provincial road
    {4, 12, 2.0, ME_CITY},     // city road
    {6, 8, 1.5, ME_LOCAL},     // local road
};

// A road's width on the screen (pixels) at a scale.
inline double RoadPixels(int roadClass, double metresPerPixel)
{
    constexpr double kMaxRoadPixels = 44;
    const RoadStyle& s = kRoadStyles[std::min(roadClass, 5)];
    return std::clamp(s.metres / metresPerPixel, s.minPixels, kMaxRoadPixels);
}
