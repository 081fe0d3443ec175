#include "MapPainter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "DemoTraffic.h"
#include "platform/Text.h"

namespace {

constexpr double kPainterPi = 3.14159265358979323846;
// How far a road's ink (casing, arrows) lies from its line at most.
constexpr double kMaxRoadReach = 30;

void SetColour(cairo_t* cr, std::uint32_t bgr, double alpha = 1.0)
{
    cairo_set_source_rgba(cr, (bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0, ((bgr >> 16) & 0xFF) / 255.0, alpha);
}

std::uint32_t Darker(std::uint32_t bgr, double f)
{
    const auto c = [&](int shift) { return static_cast<std::uint32_t>(((bgr >> shift) & 0xFF) * f) << shift; };
    return c(0) | c(8) | c(16);
}


// Colours of the place icons, one per category in the order of the category table.
const std::uint32_t kPlaceColours[] = {0x2050E0, 0x20A040, 0xC07020, 0x2080F0, 0x406090, 0x3030D0, 0x30A0A0,
                                       0x905020, 0x20A0E0, 0x804080, 0x309030, 0x808020, 0x505050};

} // namespace

MapPainter::MapPainter() = default;

MapPainter::~MapPainter() = default;

bool MapPainter::SetFont(const char* hostPath)
{
    CairoFontFace face(hostPath);
    if (!face.get())
        return false;
    m_face = std::move(face);
    m_labels.SetFace(m_face.get());
    m_layout.SetFace(m_face.get());
    return true;
}

void MapPainter::DefaultColours(std::uint32_t colours[ME_COUNT], bool night)
{
    static constexpr std::uint32_t kDay[ME_COUNT] = {0xE6EEF2, 0x3C9CF0, 0x7CDCFA, 0xFFFFFF, 0xFCFCFC, 0xE8C8A8,
                                                     0xB8DCB0, 0x303030, 0x8C9AA4, 0xE04818, 0xFFFFFF};
    static constexpr std::uint32_t kNight[ME_COUNT] = {0x302620, 0x2868B0, 0x3C7C90, 0x605850, 0x504840, 0x5C3820,
                                                       0x305830, 0xE0E0E0, 0x181410, 0xF0A040, 0x202020};
    std::copy(night ? kNight : kDay, (night ? kNight : kDay) + ME_COUNT, colours);
}

void MapPainter::Draw(cairo_surface_t* surface, const DemoMap& map, const MapFrame& frame)
{
    Draw(surface, map, frame, {{frame.left, frame.top, frame.left + frame.width, frame.top + frame.height}});
}

void MapPainter::Draw(cairo_surface_t* surface, const DemoMap& map, const MapFrame& frame, const std::vector<Area>& areas)
{
    Paint(surface, map, frame, Lay(map, frame), areas);
}

const MapLayout& MapPainter::Lay(const DemoMap& map, const MapFrame& frame)
{
    m_layout.Lay(map, frame);
    return m_layout;
}

void MapPainter::Paint(cairo_surface_t* surface, const DemoMap& map, const MapFrame& frame, const MapLayout& layout,
                       const std::vector<Area>& areas)
{
    m_painted.clear();
    cairo_t* cr = cairo_create(surface);
    for (const Area& a : areas) {
        const Area in{std::max(a.left, frame.left), std::max(a.top, frame.top),
                      std::min(a.right, frame.left + frame.width), std::min(a.bottom, frame.top + frame.height)};
        if (in.left < in.right && in.top < in.bottom) {
            m_painted.push_back(in);
            cairo_rectangle(cr, in.left, in.top, in.right - in.left, in.bottom - in.top);
        }
    }
    if (m_painted.empty()) {
        cairo_destroy(cr);
        return;
    }
    cairo_clip(cr);
    SetColour(cr, frame.colours[ME_LAND]);
    cairo_paint(cr);
    // The rows painted: what lies wholly above or below them is left out.
    double top = m_painted.front().top, bottom = m_painted.front().bottom;
    for (const Area& a : m_painted)
        top = std::min<double>(top, a.top), bottom = std::max<double>(bottom, a.bottom);
    const auto inRows = [&](double y0, double y1, double reach) { return y1 + reach > top && y0 - reach < bottom; };

    const MapProjection::Prepared p = frame.projection.Prepare();
    const double margin = 60;
    const double x0 = frame.left - margin, y0 = frame.top - margin;
    const double x1 = frame.left + frame.width + margin, y1 = frame.top + frame.height + margin;
    auto screen = [&](const DemoNode& n, double& x, double& y) { p.ToScreen(n.lon, n.lat, x, y); };
    // A new sub-path through the points on the screen.
    auto trace = [&](const DemoNode* points, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            double x, y;
            screen(points[i], x, y);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
    };

    // ---- Water and parks ----
    for (const DemoLand& a : map.land) {
        if (a.count < 3)
            continue;
        trace(a.points, a.count);
        cairo_close_path(cr);
        SetColour(cr, frame.colours[a.kind == LAND_WATER ? ME_WATER : ME_PARK]);
        cairo_fill(cr);
    }

    // ---- Buildings: a block beside each place (up and left of it), raised toward the top ----
    if (frame.buildings) {
        const double wide = 24 / p.metresPerPixel, deep = 18 / p.metresPerPixel, rise = 10 / p.metresPerPixel;
        const std::uint32_t roof = Darker(frame.colours[ME_LAND], 0.85);
        const std::uint32_t side = Darker(frame.colours[ME_LAND], 0.7);
        for (const MapPlace& poi : map.Places()) {
            double x, y;
            p.ToScreen(poi.lon, poi.lat, x, y);
            if (x < x0 || y < y0 || x > x1 || y > y1)
                continue;
            const double l = x - wide - 6, t = y - deep - 6;
            // The front and the side walls, then the roof lifted by the height.
            cairo_move_to(cr, l, t + deep);
            cairo_line_to(cr, l + wide, t + deep);
            cairo_line_to(cr, l + wide, t + deep - rise);
            cairo_line_to(cr, l + wide, t - rise);
            cairo_line_to(cr, l, t - rise);
            cairo_close_path(cr);
            SetColour(cr, side);
            cairo_fill(cr);
            cairo_rectangle(cr, l, t - rise, wide, deep);
            SetColour(cr, roof);
            cairo_fill(cr);
        }
    }

    // ---- Roads: per class from the smallest up, casing then fill ----
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    using Shown = MapLayout::Road;
    std::vector<const Shown*> shown;
    for (const Shown& s : layout.Roads())
        if (inRows(std::min(s.ay, s.by), std::max(s.ay, s.by), kMaxRoadReach))
            shown.push_back(&s);
    for (int roadClass = 5; roadClass >= 0; --roadClass) {
        const double width = RoadPixels(roadClass, p.metresPerPixel);
        for (int pass = 0; pass < 2; ++pass) {
            bool any = false;
            for (const Shown* s : shown) {
                if (s->link->roadClass != roadClass && !(roadClass == 5 && s->link->roadClass > 5))
                    continue;
                cairo_move_to(cr, s->ax, s->ay);
                cairo_line_to(cr, s->bx, s->by);
                any = true;
            }
            if (!any)
                break;
            if (pass == 0) {
                SetColour(cr, frame.colours[ME_CASING]);
                cairo_set_line_width(cr, width + 2);
            } else {
                SetColour(cr, frame.colours[kRoadStyles[roadClass].colour]);
                cairo_set_line_width(cr, width);
            }
            cairo_stroke(cr);
        }
    }

    // ---- The traffic layer: each road of class 0..4 in the colour of its speed band ----
    if (frame.traffic) {
        // Demo traffic: a band per link (free, slow, jammed), live or predicted for the chosen hour.
        static constexpr std::uint32_t kBands[3] = {0x30C030, 0x0090F0, 0x2020E0};
        for (int band = 0; band < 3; ++band) {
            const auto inBand = [&](const Shown& s) {
                return s.link->roadClass <= 4 &&
                       DemoTrafficBand(static_cast<std::size_t>(s.link - map.links.data()), frame.trafficHour) == band;
            };
            // The width of the band's widest road of the whole frame, whatever rows are painted.
            double width = 0;
            for (const Shown& s : layout.Roads())
                if (inBand(s))
                    width = std::max(width, RoadPixels(s.link->roadClass, p.metresPerPixel));
            bool any = false;
            for (const Shown* s : shown) {
                if (!inBand(*s))
                    continue;
                cairo_move_to(cr, s->ax, s->ay);
                cairo_line_to(cr, s->bx, s->by);
                any = true;
            }
            if (!any)
                continue;
            SetColour(cr, kBands[band]);
            cairo_set_line_width(cr, std::max(2.0, width * 0.6));
            cairo_stroke(cr);
        }
    }

    // ---- One-way arrows ----
    if (frame.oneWayArrows && frame.level >= 8) {
        SetColour(cr, Darker(frame.colours[ME_CASING], 0.8));
        for (const Shown* s : shown) {
            if (!s->link->oneWay)
                continue;
            const double dx = s->bx - s->ax, dy = s->by - s->ay;
            const double len = std::hypot(dx, dy);
            if (len < 40)
                continue;
            const double ux = dx / len, uy = dy / len;
            const double a = 7;
            // At a quarter and three quarters of the link: its middle carries the road's name.
            for (const double at : {0.25, 0.75}) {
                const double mx = s->ax + dx * at, my = s->ay + dy * at;
                cairo_move_to(cr, mx + ux * a, my + uy * a);
                cairo_line_to(cr, mx - ux * a - uy * a * 0.6, my - uy * a + ux * a * 0.6);
                cairo_line_to(cr, mx - ux * a * 0.4, my - uy * a * 0.4);
                cairo_line_to(cr, mx - ux * a + uy * a * 0.6, my - uy * a - ux * a * 0.6);
                cairo_close_path(cr);
            }
        }
        cairo_fill(cr);
    }

    // ---- Routes: the others first, the active one on top ----
    for (int pass = 0; pass < 2; ++pass) {
        for (const MapFrame::Route& r : frame.routes) {
            if (r.active != (pass == 1) || r.points.size() < 2)
                continue;
            trace(r.points.data(), r.points.size());
            const double width = std::max(7.0, RoadPixels(2, p.metresPerPixel) * 0.8);
            cairo_set_line_width(cr, width + 4);
            SetColour(cr, 0xFFFFFF, r.active ? 1.0 : 0.7);
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, width);
            SetColour(cr, r.active ? frame.colours[ME_ROUTE] : 0x909090, r.active ? 0.9 : 0.7);
            cairo_stroke(cr);
        }
    }

    // ---- Places and labels where the layout put them ----
    for (const MapLayout::Item& item : layout.Items()) {
        if (!inRows(item.y0, item.y1, item.reach) ||
            !std::any_of(m_painted.begin(), m_painted.end(), [&](const Area& a) {
                return item.x0 - item.reach < a.right && item.x1 + item.reach > a.left &&
                       item.y0 - item.reach < a.bottom && item.y1 + item.reach > a.top;
            }))
            continue;
        if (item.label) {
            m_labels.Paint(cr, item.text, item.advance, item.x, item.y, item.angle, item.size, item.bold ? 4.0 : 3.0,
                           frame.colours[ME_HALO], frame.colours[ME_LABEL]);
            continue;
        }
        const double x = item.x, y = item.y;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 9, 0, 2 * kPainterPi);
        SetColour(cr, 0xFFFFFF);
        cairo_fill_preserve(cr);
        cairo_arc(cr, x, y, 7.5, 0, 2 * kPainterPi);
        SetColour(cr, kPlaceColours[item.colour % std::size(kPlaceColours)]);
        cairo_fill(cr);
        if (!item.text.empty()) {
            if (m_face.get())
                cairo_set_font_face(cr, m_face.get());
            cairo_set_font_size(cr, item.size);
            cairo_move_to(cr, x - item.advance / 2, y + 3.6);
            SetColour(cr, 0xFFFFFF);
            cairo_show_text(cr, item.text.c_str());
        }
    }

    // ---- Route-point flags: start, goal, waypoints ----
    // ---- Section points, alert marks and the next turn (under the flags) ----
    for (const DemoNode& at : frame.sections) {
        if (at.lon == 0 && at.lat == 0)
            continue;
        double x, y;
        screen(at, x, y);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 5, 0, 2 * kPainterPi);
        SetColour(cr, 0xC08020);
        cairo_fill_preserve(cr);
        SetColour(cr, 0xFFFFFF);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    for (const DemoNode& at : frame.alerts) {
        if (at.lon == 0 && at.lat == 0)
            continue;
        double x, y;
        screen(at, x, y);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - 16);
        cairo_line_to(cr, x + 11, y + 4);
        cairo_line_to(cr, x - 11, y + 4);
        cairo_close_path(cr);
        SetColour(cr, 0x2020E0);
        cairo_fill_preserve(cr);
        SetColour(cr, 0xFFFFFF);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    if (frame.nextTurn.lon != 0 || frame.nextTurn.lat != 0) {
        double x, y;
        screen(frame.nextTurn, x, y);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 8, 0, 2 * kPainterPi);
        SetColour(cr, 0x20C0F0);
        cairo_fill_preserve(cr);
        SetColour(cr, 0x303030);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }

    for (std::size_t m = 0; m < frame.marks.size(); ++m) {
        const DemoNode& at = frame.marks[m];
        const int state = m < frame.markStates.size() ? frame.markStates[m] : 0;
        if ((at.lon == 0 && at.lat == 0) || state == 2)
            continue;
        double x, y;
        screen(at, x, y);
        const std::uint32_t colour = m == 0 ? 0x30A030 : m == 1 ? 0x2020D0 : 0xC06020;
        const std::u16string text = m == 0 ? u"출" : m == 1 ? u"도" : std::u16string(1, static_cast<char16_t>(u'0' + (m - 1) % 10));
        cairo_set_line_width(cr, 2);
        SetColour(cr, 0x303030);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - 30);
        cairo_stroke(cr);
        cairo_rectangle(cr, x, y - 30, 22, 16);
        SetColour(cr, colour);
        cairo_fill_preserve(cr);
        SetColour(cr, 0xFFFFFF);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        if (m_face.get())
            cairo_set_font_face(cr, m_face.get());
        cairo_set_font_size(cr, 12);
        cairo_move_to(cr, x + 5, y - 17);
        cairo_show_text(cr, Utf16ToUtf8(text).c_str());
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 3, 0, 2 * kPainterPi);
        SetColour(cr, colour);
        cairo_fill(cr);
        if (state == 1) {
            // The selected mark carries its delete badge: a red disc with a white cross.
            const double bx = x + 26, by = y - 30;
            cairo_new_path(cr);
            cairo_arc(cr, bx, by, 7, 0, 2 * kPainterPi);
            SetColour(cr, 0x2020D0);
            cairo_fill(cr);
            SetColour(cr, 0xFFFFFF);
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, bx - 3, by - 3);
            cairo_line_to(cr, bx + 3, by + 3);
            cairo_move_to(cr, bx + 3, by - 3);
            cairo_line_to(cr, bx - 3, by + 3);
            cairo_stroke(cr);
        }
    }

    DrawMarks(cr, frame);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

// The marks that move with every fix and every drag (the car, the cursor), drawn over a picture of
// the rest of the map.
void MapPainter::DrawMarks(cairo_surface_t* surface, const MapFrame& frame)
{
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, frame.left, frame.top, frame.width, frame.height);
    cairo_clip(cr);
    DrawMarks(cr, frame);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void MapPainter::DrawMarks(cairo_t* cr, const MapFrame& frame)
{
    const MapProjection& p = frame.projection;
    auto screen = [&](const DemoNode& n, double& x, double& y) { p.ToScreen(n.lon, n.lat, x, y); };
    // ---- The trail the car left: a dot at each kept place ----
    for (const DemoNode& n : frame.trail) {
        double x, y;
        screen(n, x, y);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 3, 0, 2 * kPainterPi);
        SetColour(cr, 0x8020A0); // purple, edged in white
        cairo_fill_preserve(cr);
        SetColour(cr, 0xFFFFFF);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // ---- The car at its heading, in the picture of the settings ----
    if (frame.carShown) {
        double x, y;
        screen(frame.car, x, y);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, (frame.carHeading - p.angle) * kPainterPi / 180.0);
        cairo_move_to(cr, 0, -17);
        cairo_line_to(cr, 12, 13);
        cairo_line_to(cr, 0, 6);
        cairo_line_to(cr, -12, 13);
        cairo_close_path(cr);
        SetColour(cr, 0xFFFFFF);
        cairo_set_line_width(cr, 4);
        cairo_stroke_preserve(cr);
        static constexpr std::uint32_t kCarColours[4] = {0xD05010, 0x2020D0, 0x30A030, 0x303030};
        SetColour(cr, kCarColours[frame.carPicture >= 0 && frame.carPicture < 4 ? frame.carPicture : 0]);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    // ---- The cursor of the free map ----
    if (frame.cursorShown) {
        double x, y;
        screen(frame.cursor, x, y);
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_path(cr);
            SetColour(cr, pass ? 0x202020 : 0xFFFFFF);
            cairo_set_line_width(cr, pass ? 2 : 5);
            cairo_arc(cr, x, y, 9, 0, 2 * kPainterPi);
            cairo_move_to(cr, x - 18, y);
            cairo_line_to(cr, x - 5, y);
            cairo_move_to(cr, x + 5, y);
            cairo_line_to(cr, x + 18, y);
            cairo_move_to(cr, x, y - 18);
            cairo_line_to(cr, x, y - 5);
            cairo_move_to(cr, x, y + 5);
            cairo_line_to(cr, x, y + 18);
            cairo_stroke(cr);
        }
    }
}
