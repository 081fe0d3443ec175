#pragma once
// Draws one frame of a map view with Cairo into a 32-bit image (0x00RRGGBB pixels, top-down):
// land, water and parks; roads by class with casings, widths by level and colours of the theme;
// road and district names placed without overlapping; one-way arrows and places at close levels;
// the routes, the route-point flags, the car mark at its heading and the cursor.
//
// What is drawn at which level (1 widest .. 10 closest):
//   districts (구) 1..4, dong names 5..7, local roads from 6, city roads from 4, road names from 7,
//   one-way arrows and places from 8.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <cairo.h>

#include "DemoMap.h"
#include "LabelImages.h"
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
    DemoNode car{};
    double carHeading = 0; // degrees clockwise from north
    bool cursorShown = false;
    DemoNode cursor{};
};

class MapPainter {
public:
    MapPainter();
    ~MapPainter();
    MapPainter(const MapPainter&) = delete;
    MapPainter& operator=(const MapPainter&) = delete;

    // The typeface of the labels (a TrueType file on the host); false when it cannot be read, and
    // the labels are then drawn in Cairo's own sans face.
    bool SetFont(const char* hostPath);
    // A rectangle of pixels (right and bottom exclusive).
    struct Area {
        int left, top, right, bottom;
    };
    // Draws the frame into surface (an RGB24 image surface of the whole screen); with areas, only
    // the pixels inside them are painted, as they are in the whole frame.
    void Draw(cairo_surface_t* surface, const DemoMap& map, const MapFrame& frame);
    void Draw(cairo_surface_t* surface, const DemoMap& map, const MapFrame& frame, const std::vector<Area>& areas);
    // Draws only the car and the cursor of the frame (those it shows) into surface.
    void DrawMarks(cairo_surface_t* surface, const MapFrame& frame);

    // Default colours of a theme that names none.
    static void DefaultColours(std::uint32_t colours[ME_COUNT], bool night);

private:
    void DrawMarks(cairo_t* cr, const MapFrame& frame);
    struct Box {
        double x0, y0, x1, y1;
    };
    bool Free(const Box& b) const;
    void Label(cairo_t* cr, const std::u16string& text, double x, double y, double angle, double size,
               const MapFrame& frame, bool bold);

    cairo_font_face_t* m_pFace = nullptr; // owns its FreeType face (freed when Cairo releases it)
    std::vector<Box> m_placed;
    std::vector<Area> m_painted; // where the current Draw paints
    std::unordered_map<std::string, double> m_advance; // text and size -> width
    LabelImages m_labels; // the labels' pictures, kept from frame to frame
};
