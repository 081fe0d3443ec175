#pragma once
// Where the things of one map frame lie on the screen: the roads in sight, and the places and
// labels, each put only where no earlier one lies (places, then road names, the bigger roads
// first, then district and area names) and never under the car mark, which is drawn over them, nor
// under what the program draws over the map (a road's name moves along its road to clear it).
// Worked out once a frame; any number of painters then paint
// from one layout, each in its own rows, and the labels land where one painter alone puts them.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include <cairo.h>

#include "MapFrame.h"

class MapLayout {
public:
    struct Road {
        const DemoLink* link;
        double ax, ay, bx, by; // its ends on the screen
    };
    // A place's icon or a label, in painting order.
    struct Item {
        bool label = false;
        double x = 0, y = 0;           // the centre
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0; // the box it keeps free of other items
        double reach = 0;              // how far its ink may lie outside the box
        double angle = 0, size = 0;    // a label's turn (radians) and size
        double advance = 0;            // the width of the text
        bool bold = false;             // a label with the wider halo
        std::size_t colour = 0;        // a place's icon colour (index)
        std::string text;              // the label, or the place's category letter (may be empty)
    };

    MapLayout();
    ~MapLayout();
    MapLayout(const MapLayout&) = delete;
    MapLayout& operator=(const MapLayout&) = delete;

    // The typeface the texts are measured in (null: Cairo's own).
    void SetFace(cairo_font_face_t* face);
    void Lay(const DemoMap& map, const MapFrame& frame);
    const std::vector<Road>& Roads() const { return m_roads; }
    const std::vector<Item>& Items() const { return m_items; }

private:
    bool Free(double x0, double y0, double x1, double y1) const;
    // Whether a box meets what the program draws over the map.
    bool Covered(double x0, double y0, double x1, double y1) const;
    // The box a label keeps free: centred at (x, y), turned by angle (radians), advance wide.
    static MapFrame::Box LabelBox(double advance, double x, double y, double angle, double size);
    // A road's name on its road: at its middle, or, where the program covers the middle, at the
    // first place along the road clear of it.
    void RoadName(const std::u16string& name, double size, const Road& road, double angle, const MapFrame& frame,
                  std::vector<std::pair<double, double>>& placedOfName);
    // A label centred at (x, y), turned by angle (radians); false when it does not fit.
    bool Label(const std::u16string& text, double x, double y, double angle, double size, const MapFrame& frame,
               bool bold);
    // The width of a text at a size, measured once and kept (the same names come every frame).
    double Advance(const std::string& utf8, double size);

    using Box = MapFrame::Box;
    std::vector<Box> m_keepOut; // what is drawn over the map: nothing is placed under it
    std::size_t m_nCarBoxes = 0; // the first boxes of m_keepOut are the car's, the rest the program's

    cairo_surface_t* m_pProbe = nullptr; // 1 x 1, for measuring
    cairo_t* m_pMeasure = nullptr;
    std::unordered_map<std::string, double> m_advance;
    std::vector<Road> m_roads;
    std::vector<Item> m_items;
};
