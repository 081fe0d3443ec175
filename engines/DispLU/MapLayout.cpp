#include "MapLayout.h"

#include <cmath>
#include <map>

#include "platform/Text.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::uint32_t kNoName = 0xFFFFFFFFu;
// The car mark with its white edge reaches this far around its point, at any heading.
constexpr double kCarReach = 20;

std::u16string Text16(const char16_t* text, std::size_t capacity)
{
    std::size_t n = 0;
    while (n < capacity && text[n])
        ++n;
    return std::u16string(text, n);
}

} // namespace

MapLayout::MapLayout()
    : m_pProbe(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), m_pMeasure(cairo_create(m_pProbe))
{
}

MapLayout::~MapLayout()
{
    cairo_destroy(m_pMeasure);
    cairo_surface_destroy(m_pProbe);
}

void MapLayout::SetFace(cairo_font_face_t* face)
{
    if (face)
        cairo_set_font_face(m_pMeasure, face);
    m_advance.clear();
}

double MapLayout::Advance(const std::string& utf8, double size)
{
    std::string key = utf8;
    key += '\0';
    key.append(reinterpret_cast<const char*>(&size), sizeof size);
    auto known = m_advance.find(key);
    if (known == m_advance.end()) {
        cairo_set_font_size(m_pMeasure, size);
        cairo_text_extents_t measured;
        cairo_text_extents(m_pMeasure, utf8.c_str(), &measured);
        known = m_advance.emplace(std::move(key), measured.x_advance).first;
    }
    return known->second;
}

bool MapLayout::Free(double x0, double y0, double x1, double y1) const
{
    for (const Box& k : m_keepOut)
        if (x0 < k.x1 && k.x0 < x1 && y0 < k.y1 && k.y0 < y1)
            return false;
    for (const Item& p : m_items)
        if (x0 < p.x1 && p.x0 < x1 && y0 < p.y1 && p.y0 < y1)
            return false;
    return true;
}

bool MapLayout::Covered(double x0, double y0, double x1, double y1) const
{
    for (std::size_t i = m_nCarBoxes; i < m_keepOut.size(); ++i) {
        const Box& k = m_keepOut[i];
        if (x0 < k.x1 && k.x0 < x1 && y0 < k.y1 && k.y0 < y1)
            return true;
    }
    return false;
}

MapFrame::Box MapLayout::LabelBox(double advance, double x, double y, double angle, double size)
{
    const double hw = advance / 2 + 2;
    const double hh = size / 2 + 2;
    const double c = std::fabs(std::cos(angle));
    const double s = std::fabs(std::sin(angle));
    const double bx = hw * c + hh * s;
    const double by = hw * s + hh * c;
    return {x - bx, y - by, x + bx, y + by};
}

bool MapLayout::Label(const std::u16string& text, double x, double y, double angle, double size,
                      const MapFrame& frame, bool bold)
{
    size *= frame.labelScale; // the size of the settings (small, normal, large)
    Item item;
    item.label = true;
    item.text = Utf16ToUtf8(text);
    item.advance = Advance(item.text, size);
    const Box box = LabelBox(item.advance, x, y, angle, size);
    item.x0 = box.x0, item.y0 = box.y0, item.x1 = box.x1, item.y1 = box.y1;
    if (item.x0 < frame.left || item.y0 < frame.top || item.x1 > frame.left + frame.width ||
        item.y1 > frame.top + frame.height || !Free(item.x0, item.y0, item.x1, item.y1))
        return false;
    item.x = x, item.y = y;
    item.angle = angle;
    item.size = size;
    item.bold = bold;
    // Its ink (with the halo) stays within about its size of the box.
    item.reach = size + 8;
    m_items.push_back(std::move(item));
    return true;
}

void MapLayout::Lay(const DemoMap& map, const MapFrame& frame)
{
    m_roads.clear();
    m_items.clear();
    m_keepOut.clear();
    const MapProjection::Prepared p = frame.projection.Prepare();
    if (frame.carShown || frame.carOver) {
        double x, y;
        p.ToScreen(frame.car.lon, frame.car.lat, x, y);
        m_keepOut.push_back({x - kCarReach, y - kCarReach, x + kCarReach, y + kCarReach});
    }
    m_nCarBoxes = m_keepOut.size();
    m_keepOut.insert(m_keepOut.end(), frame.covered.begin(), frame.covered.end());
    const double margin = 60;
    const double x0 = frame.left - margin, y0 = frame.top - margin;
    const double x1 = frame.left + frame.width + margin, y1 = frame.top + frame.height + margin;

    // ---- The roads in sight ----
    for (const DemoLink& l : map.links) {
        if (frame.level < kRoadStyles[std::min<int>(l.roadClass, 5)].fromLevel)
            continue;
        double ax, ay, bx, by;
        p.ToScreen(map.nodes[l.from].lon, map.nodes[l.from].lat, ax, ay);
        p.ToScreen(map.nodes[l.to].lon, map.nodes[l.to].lat, bx, by);
        if (std::max(ax, bx) >= x0 && std::min(ax, bx) <= x1 && std::max(ay, by) >= y0 && std::min(ay, by) <= y1)
            m_roads.push_back({&l, ax, ay, bx, by});
    }

    // ---- Places: icons by category, names at the closest levels ----
    if (frame.level >= 8) {
        std::map<std::uint32_t, std::size_t> categoryIndex;
        for (std::size_t i = 0; i < map.categories.size(); ++i)
            categoryIndex[map.categories[i].code] = i;
        for (const MapPlace& poi : map.Places()) {
            double x, y;
            p.ToScreen(poi.lon, poi.lat, x, y);
            if (x < frame.left + 10 || y < frame.top + 10 || x > frame.left + frame.width - 10 ||
                y > frame.top + frame.height - 10)
                continue;
            if (!Free(x - 10, y - 10, x + 10, y + 10))
                continue;
            const auto it = categoryIndex.find(poi.category);
            Item place;
            place.x = x, place.y = y;
            place.x0 = x - 10, place.y0 = y - 10, place.x1 = x + 10, place.y1 = y + 10;
            place.reach = 2;
            place.colour = it == categoryIndex.end() ? 0 : it->second;
            place.size = 10;
            if (it != categoryIndex.end()) {
                place.text = Utf16ToUtf8(std::u16string(1, map.categories[it->second].name[0]));
                place.advance = Advance(place.text, place.size);
            }
            m_items.push_back(std::move(place));
            if (frame.level >= 9) {
                const std::u16string name = Text16(poi.name, 32);
                Label(name, x + 12 + name.size() * 6.5 * frame.labelScale, y, 0, 12, frame, false);
            }
        }
    }

    // ---- Road names along their roads, the bigger roads first ----
    if (frame.roadNames && frame.level >= 7) {
        std::vector<const Road*> order;
        for (const Road& s : m_roads)
            if (s.link->name != kNoName)
                order.push_back(&s);
        std::stable_sort(order.begin(), order.end(),
                         [](const Road* a, const Road* b) { return a->link->roadClass < b->link->roadClass; });
        std::map<std::uint32_t, std::vector<std::pair<double, double>>> placedOfName;
        for (const Road* s : order) {
            const std::u16string name = Text16(map.names[s->link->name].text, 24);
            const double len = std::hypot(s->bx - s->ax, s->by - s->ay);
            const double size = s->link->roadClass <= 2 ? 13 : 12;
            if (len < name.size() * size * frame.labelScale + 24)
                continue;
            double angle = std::atan2(s->by - s->ay, s->bx - s->ax);
            if (angle > kPi / 2)
                angle -= kPi;
            else if (angle <= -kPi / 2)
                angle += kPi;
            RoadName(name, size, *s, angle, frame, placedOfName[s->link->name]);
        }
    }

    // ---- District and area names ----
    if (frame.level <= 7) {
        std::map<std::u16string, std::pair<DemoNode, DemoNode>> areas; // name -> (min, max)
        for (const DemoAdmin& a : map.districts) {
            const std::u16string name = frame.level <= 4 ? Text16(a.district, 8) : Text16(a.dong, 8);
            auto [it, fresh] = areas.try_emplace(name, DemoNode{a.left, a.bottom}, DemoNode{a.right, a.top});
            if (!fresh) {
                it->second.first.lon = std::min(it->second.first.lon, a.left);
                it->second.first.lat = std::min(it->second.first.lat, a.bottom);
                it->second.second.lon = std::max(it->second.second.lon, a.right);
                it->second.second.lat = std::max(it->second.second.lat, a.top);
            }
        }
        for (const auto& [name, box] : areas) {
            double x, y;
            p.ToScreen((box.first.lon + box.second.lon) / 2, (box.first.lat + box.second.lat) / 2, x, y);
            Label(name, x, y, 0, frame.level <= 4 ? 18 : 16, frame, true);
        }
    }
    if (frame.level >= 5) {
        for (const DemoLand& a : map.land) {
            double sx = 0, sy = 0;
            for (int i = 0; i < a.count; ++i) {
                double x, y;
                p.ToScreen(a.points[i].lon, a.points[i].lat, x, y);
                sx += x;
                sy += y;
            }
            if (a.count)
                Label(Text16(a.name, 16), sx / a.count, sy / a.count, 0, 14, frame, false);
        }
    }
}

void MapLayout::RoadName(const std::u16string& name, double size, const Road& road, double angle,
                         const MapFrame& frame, std::vector<std::pair<double, double>>& placedOfName)
{
    const double len = std::hypot(road.bx - road.ax, road.by - road.ay);
    const double ux = (road.bx - road.ax) / len, uy = (road.by - road.ay) / len;
    const double mx = (road.ax + road.bx) / 2, my = (road.ay + road.by) / 2;
    // Where the program's panels or keys cover the middle, the name is tried every kStep pixels
    // along the road, nearer places first, as long as it stays on the road with a little room at
    // its ends.
    constexpr double kStep = 16;
    int steps = 0;
    if (m_keepOut.size() > m_nCarBoxes) {
        const double advance = Advance(Utf16ToUtf8(name), size * frame.labelScale);
        const Box middle = LabelBox(advance, mx, my, angle, size * frame.labelScale);
        if (Covered(middle.x0, middle.y0, middle.x1, middle.y1))
            steps = static_cast<int>((len / 2 - advance / 2 - 6) / kStep);
    }
    for (int i = 0; i <= 2 * steps; ++i) {
        const double along = (i % 2 ? 1 : -1) * ((i + 1) / 2) * kStep;
        const double x = mx + ux * along, y = my + uy * along;
        bool near = false;
        for (const auto& [px, py] : placedOfName)
            near = near || std::hypot(px - x, py - y) < 260;
        if (near)
            return;
        if (Label(name, x, y, angle, size, frame, road.link->roadClass <= 2)) {
            placedOfName.emplace_back(x, y);
            return;
        }
    }
}
