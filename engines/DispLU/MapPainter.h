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
#include <vector>

#include <cairo.h>

#include "CairoFontFace.h"
#include "DemoMap.h"
#include "LabelImages.h"
#include "MapFrame.h"
#include "MapLayout.h"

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
    // Lays the frame out (the layout Draw paints from, kept until the next), for painters that
    // share it (BandDrawer).
    const MapLayout& Lay(const DemoMap& map, const MapFrame& frame);
    // Draw from a layout of the frame made by any painter: only what lies in areas' rows is drawn.
    void Paint(cairo_surface_t* surface, const DemoMap& map, const MapFrame& frame, const MapLayout& layout,
               const std::vector<Area>& areas);
    // Draws only the car and the cursor of the frame (those it shows) into surface.
    void DrawMarks(cairo_surface_t* surface, const MapFrame& frame);

    // Default colours of a theme that names none.
    static void DefaultColours(std::uint32_t colours[ME_COUNT], bool night);

private:
    void DrawMarks(cairo_t* cr, const MapFrame& frame);

    CairoFontFace m_face;        // the labels' typeface, when one was read
    std::vector<Area> m_painted; // where the current Draw paints
    MapLayout m_layout;   // the layout of Draw
    LabelImages m_labels; // the labels' pictures, kept from frame to frame
};
