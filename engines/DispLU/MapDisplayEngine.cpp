#include "MapDisplayEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "DemoTables.h"
#include "DemoTraffic.h"
#include "ViewEffects.h"
#include "platform/PixelRows.h"

NAV_ENGINE_EXPORTS(IMapDisplay, MapDisplayEngine)

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kMarks = 2 + 20; // start, goal and 20 waypoints

// The folder part of a device path ("<Data>\\ThemeStyle_basic.bin" -> "<Data>").
std::u16string FolderOf(const char16_t* path)
{
    std::u16string p = path ? path : u"";
    const std::size_t cut = p.find_last_of(u"\\/");
    return cut == std::u16string::npos ? std::u16string() : p.substr(0, cut);
}

} // namespace

// One band: a whole map (the base picture, 1200 x 880) takes about 0.6 ms on one core, and a second
// band on a thread of its own spent 1.18-1.32x the CPU of one for a wall time between 17 % shorter
// and 18 % longer (bench/map_bands.cpp measures both in the same run): each band's painter traces
// what reaches its rows, the roads and land crossing both are stroked twice, and the woken thread
// starts with cold caches. BandDrawer keeps the banded drawing for a bigger picture where it would pay.
int MapDisplayEngine::BandCount()
{
    return 1;
}

MapDisplayEngine::MapDisplayEngine()
{
    MapPainter::DefaultColours(m_colours, false);
    m_marks.resize(kMarks);
    m_markStates.resize(kMarks);
}

MapDisplayEngine::~MapDisplayEngine()
{
    if (m_pSurface)
        cairo_surface_destroy(m_pSurface);
    DropBase();
}

void MapDisplayEngine::DropBase()
{
    if (m_base.surface)
        cairo_surface_destroy(m_base.surface);
    m_base = Base{};
}

// The display draws the map data through the graphics engine: both must be given, for an
// 800x480 screen. The demo map and the label typeface come from the folder of the theme file
// (the Data folder).
DWORD MapDisplayEngine::CreateDisplay(const DisplayInitRecord* record)
{
    if (!record || record->dwSize < sizeof(DisplayInitRecord) || record->dwWidth != 800 || record->dwHeight != 480 ||
        !record->pMapData || !record->pGraphics)
        return 0;
    if (record->pThemePath)
        LoadThemeStyle(record->pThemePath);
    const std::u16string data = FolderOf(record->pThemePath);
    DemoMap map;
    map.Load(data);
    std::lock_guard lock(m_lock);
    m_map = std::move(map);
    ++m_nDataGeneration;
    m_strTpegFolder = data + u"\\tpeg";
    // The labels' typeface: the one the graphics engine was opened with (the font option), else
    // the standard one of the Data folder.
    IGraphics* graphics = static_cast<IGraphics*>(record->pGraphics->pIf);
    const char16_t* given = graphics ? graphics->LabelFontPath() : nullptr;
    const std::string font =
        EngineHostPath(given && given[0] ? given : (data + u"\\font\\Fmdf.gft").c_str());
    m_painter.SetFont(font.c_str());
    m_bands.SetFont(font.c_str());
    if (record->pLevelScales)
        std::copy(record->pLevelScales, record->pLevelScales + 10, m_scales);
    m_pGraphics = static_cast<IGraphics*>(record->pGraphics->pIf);
    m_pRouteManager = record->pRouteManager ? static_cast<IRouteManager*>(record->pRouteManager->pIf) : nullptr;
    if (!m_pSurface)
        m_pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    m_bCreated = true;
    Changed();
    return 1;
}

void MapDisplayEngine::Close()
{
    std::lock_guard lock(m_lock);
    m_bCreated = false;
    m_pGraphics = nullptr;
    m_pRouteManager = nullptr;
}

void MapDisplayEngine::InitView(int view, int origin, int width, int height, LONG lon, LONG lat, SHORT level)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view))
        return;
    View& v = m_views[view];
    v.centre = {lon, lat};
    v.level = std::clamp<int>(level, 1, 10);
    if (width > 0 && height > 0)
        v.rect = RECT{0, 0, std::min(width, kWidth), std::min(height, kHeight)};
    if (view == 0) {
        m_cursor = {lon, lat};
        // Until the navigation side places it, the car stands where the main view opens (the
        // last position the settings kept).
        if (!m_bCarSet) {
            m_car = {lon, lat};
            m_bCarSet = true;
        }
    }
    Changed();
}

// Options 3 (one-way arrows), 7 (traffic layer), 11 (the map follows the car), 14 (the trail),
// 20 (road names), 24 (the route line's colour) and 25 (the labels' colour) change the picture; every option is kept per view and read back by
// GetDrawOption.
void MapDisplayEngine::SetDrawOption(int view, int option, int value)
{
    std::lock_guard lock(m_lock);
    if (ValidView(view))
        m_views[view].options[option] = value;
    switch (option) {
    case 8: break; // 3D buildings
    case 7: m_nTrafficHour = DemoPublishedTrafficHour(m_strTpegFolder); break; // the traffic layer
    case 3: m_bOneWay = value != 0; break;
    case 11:
        if (ValidView(view))
            FollowCar(view, value != 0);
        break;
    case 20: m_bRoadNames = value != 0; break;
    case 24: m_nRouteColour = value; break;
    case 25: m_nLabelColour = value; break;
    case 14:
        if (value == 0)
            m_trail.clear();
        break;
    default: return;
    }
    Changed();
}

void MapDisplayEngine::RefreshTraffic(int)
{
    std::lock_guard lock(m_lock);
    const int hour = DemoPublishedTrafficHour(m_strTpegFolder);
    if (hour != m_nTrafficHour) {
        m_nTrafficHour = hour;
        Changed();
    }
}

// An empty or unreadable theme leaves the colours in force (the built-in ones at first).
void MapDisplayEngine::LoadThemeStyle(const char16_t* path)
{
    DemoFile file;
    if (!path || !path[0] || EngineLoad(file, path, "THM1") != DEMO_OK)
        return;
    const std::vector<DemoColour> colours = DemoTable<DemoColour>(file, "COLR");
    std::lock_guard lock(m_lock);
    for (const DemoColour& c : colours)
        if (c.element < ME_COUNT)
            m_colours[c.element] = c.colour & 0xFFFFFF;
    Changed();
}

void MapDisplayEngine::SetNightMode(int view, int night)
{
    std::lock_guard lock(m_lock);
    if (m_nNight != night) {
        m_nNight = night;
        Changed();
    }
}

int MapDisplayEngine::GetLevel(int view, MapLevelRecord* record)
{
    std::lock_guard lock(m_lock);
    const int level = ValidView(view) ? m_views[LevelView(view)].level : 0;
    if (record) {
        *record = MapLevelRecord{};
        record->nLevel = static_cast<SHORT>(level);
    }
    return level;
}

void MapDisplayEngine::SetLevel(int view, int level, int)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view))
        return;
    m_views[LevelView(view)].level = std::clamp(level, 1, 10);
    Changed();
}

void MapDisplayEngine::SetCarSync(int view, int on)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view))
        return;
    FollowCar(view, on != 0);
    if (on && m_bCarSet)
        m_views[view].centre = m_car;
    Changed();
}

int MapDisplayEngine::SetCenter(int view, LONG lon, LONG lat, int mode)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view))
        return 0;
    // Centring moves a view, never the car: the car stands where the navigation side put it,
    // whatever the mode (16 is what the map screen's jumps to a place pass).
    (void)mode;
    LonLat& centre = m_views[view].centre;
    const bool moved = centre.lon != lon || centre.lat != lat;
    centre = {lon, lat};
    if (view == 0)
        PlaceCursor(centre);
    if (!moved)
        return 0;
    Changed();
    return 1;
}

// A main view that stops following the car keeps the cursor set since it began to follow (the place
// a peer or the driver had the map show just before letting the car go), else the cursor stays
// where the car was.
void MapDisplayEngine::FollowCar(int view, bool on)
{
    if (view == 0) {
        if (on)
            m_bCursorPlaced = false;
        else if (m_views[0].followCar && m_bCarSet && !m_bCursorPlaced)
            m_cursor = m_car;
    }
    m_views[view].followCar = on;
}

void MapDisplayEngine::PlaceCursor(LonLat at)
{
    m_cursor = at;
    m_bCursorPlaced = true;
}

int MapDisplayEngine::GetCursorPos(int view, LonLat* position, DWORD* extra)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view) || !position)
        return 0;
    // While the main view follows the car, its cursor is the car: a place measured from the cursor
    // is measured from where the car stands, not from a cursor set before (the goal at the end of a
    // simulated drive, the next waypoint during guidance).
    if (view == 0)
        *position = m_views[0].followCar && m_bCarSet ? m_car : m_cursor;
    else
        *position = m_views[view].centre;
    if (extra)
        *extra = 0;
    return 1;
}

void MapDisplayEngine::SetCursorPos(LONG lon, LONG lat)
{
    std::lock_guard lock(m_lock);
    m_cursor = {lon, lat};
    Changed();
}

MapProjection MapDisplayEngine::ProjectionOf(int view) const
{
    const View& v = m_views[view];
    MapProjection p;
    p.centreLon = v.centre.lon;
    p.centreLat = v.centre.lat;
    p.metresPerPixel = MetresPerPixelForLevel(m_views[LevelView(view)].level, m_scales);
    p.angle = v.headingUp ? m_nCarHeading : v.angle;
    p.anchorX = (v.rect.left + v.rect.right) / 2.0;
    p.anchorY = (v.rect.top + v.rect.bottom) / 2.0 + v.carOffset;
    // The forward offset never puts the car below the anchor line the map screen gave.
    if (view == 0 && m_bCarAnchorSet && v.carOffset > 0)
        p.anchorY = std::min<double>(p.anchorY, m_ptCarAnchor.y);
    return p;
}

int MapDisplayEngine::MapToScreen(int view, const LonLat* position, POINT* point)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view) || !position)
        return 0;
    double x, y;
    ProjectionOf(view).ToScreen(position->lon, position->lat, x, y);
    const POINT pt{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
    if (point)
        *point = pt;
    const RECT& r = m_views[view].rect;
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom ? 1 : 0;
}

int MapDisplayEngine::GetMapArea(int view, RECT* area)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view) || !area)
        return 0;
    const MapProjection p = ProjectionOf(view);
    const RECT& r = m_views[view].rect;
    const double xs[2] = {static_cast<double>(r.left), static_cast<double>(r.right)};
    const double ys[2] = {static_cast<double>(r.top), static_cast<double>(r.bottom)};
    bool first = true;
    for (double x : xs)
        for (double y : ys) {
            std::int32_t lon, lat;
            p.ToMap(x, y, lon, lat);
            if (first) {
                *area = RECT{lon, lat, lon, lat};
                first = false;
            }
            area->left = std::min<LONG>(area->left, lon);
            area->right = std::max<LONG>(area->right, lon);
            area->top = std::min<LONG>(area->top, lat);
            area->bottom = std::max<LONG>(area->bottom, lat);
        }
    return 1;
}

int MapDisplayEngine::GetViewRect(int view, RECT* rect)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view) || !rect)
        return 0;
    *rect = m_views[view].rect;
    return 1;
}

void MapDisplayEngine::SetViewRect(int view, int left, int top, int width, int height)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view) || width <= 0 || height <= 0)
        return;
    const int l = std::clamp(left, 0, kWidth - 1);
    const int t = std::clamp(top, 0, kHeight - 1);
    m_views[view].rect = RECT{l, t, std::min(l + width, kWidth), std::min(t + height, kHeight)};
    Changed();
}

void MapDisplayEngine::SetRotation(int view, int on, int)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view))
        return;
    m_views[view].headingUp = on != 0;
    Changed();
}

void MapDisplayEngine::SetCarOffset(int view, int offset)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view))
        return;
    m_views[view].carOffset = std::clamp(offset, 0, 200);
    Changed();
}

int MapDisplayEngine::IsOverview(int view)
{
    std::lock_guard lock(m_lock);
    return ValidView(view) && m_views[view].followCar ? 1 : 0;
}

int MapDisplayEngine::GetDragState(int view, int* dx, int* dy)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view) || !dx || !dy || (*dx == 0 && *dy == 0))
        return 0;
    View& v = m_views[view];
    if (!v.dragging) {
        v.dragging = true;
        v.dragOrigin = v.centre;
        v.followCar = false;
    }
    // The centre is where the pixel now under the finger's start lies: the map moves with it.
    MapProjection p = ProjectionOf(view);
    p.centreLon = v.dragOrigin.lon;
    p.centreLat = v.dragOrigin.lat;
    std::int32_t lon, lat;
    p.ToMap(p.anchorX - *dx, p.anchorY - *dy, lon, lat);
    v.centre = {lon, lat};
    if (view == 0)
        PlaceCursor(v.centre);
    Changed();
    return 1;
}

MapFrame MapDisplayEngine::FrameOf(int view, bool withRoutes) const
{
    const View& v = m_views[view];
    MapFrame f;
    f.projection = ProjectionOf(view);
    f.left = v.rect.left;
    f.top = v.rect.top;
    f.width = v.rect.right - v.rect.left;
    f.height = v.rect.bottom - v.rect.top;
    f.level = m_views[LevelView(view)].level;
    std::copy(m_colours, m_colours + ME_COUNT, f.colours);
    // The route line's colour of the settings (0x00BBGGRR), never one a driver could take for the
    // traffic layer's (free green, slow orange, jammed red) or the car's blue: 0 "빨강" crimson
    // (200, 0, 90), 1 "파랑" sky blue (0, 180, 255), 2 "녹색" magenta (255, 0, 178); any other value
    // the theme's own route colour.
    static constexpr std::uint32_t kRouteColours[] = {0x5A00C8, 0xFFB400, 0xB200FF};
    if (m_nRouteColour >= 0 && m_nRouteColour < static_cast<int>(std::size(kRouteColours)))
        f.colours[ME_ROUTE] = kRouteColours[m_nRouteColour];
    // The labels' colour of the settings, by day (0x00BBGGRR): maroon, midnight blue.
    if (m_nNight == 0 && m_nLabelColour == 1)
        f.colours[ME_LABEL] = 0x000080;
    else if (m_nNight == 0 && m_nLabelColour == 2)
        f.colours[ME_LABEL] = 0x701919;
    f.labelScale = m_dLabelScale;
    f.carPicture = m_nCarPicture;
    if (view == 0)
        f.trail = m_trail;
    f.oneWayArrows = m_bOneWay;
    const auto buildings = v.options.find(8);
    f.buildings = f.level >= 8 && buildings != v.options.end() && buildings->second == 1;
    f.roadNames = m_bRoadNames;
    const auto traffic = v.options.find(7);
    f.traffic = traffic != v.options.end() && traffic->second != 0;
    f.trafficHour = m_nTrafficHour;
    if (withRoutes) {
        for (const auto& [id, route] : m_routes)
            if (route.shown && !(m_bHaveActive && id == m_dwActiveRoute))
                f.routes.push_back({route.points, false});
        if (m_bHaveActive)
            if (auto it = m_routes.find(m_dwActiveRoute); it != m_routes.end() && it->second.shown)
                f.routes.push_back({it->second.points, true});
    }
    f.marks = m_marks;
    f.markStates = m_markStates;
    if (view == 0) {
        f.nextTurn = m_nextTurn;
        f.alerts.assign(std::begin(m_alerts), std::end(m_alerts));
        f.sections.assign(std::begin(m_sections), std::end(m_sections));
    }
    f.carShown = m_bCarSet;
    f.car = {m_car.lon, m_car.lat};
    f.carHeading = m_nCarHeading;
    f.cursorShown = view == 0 && !v.followCar;
    f.cursor = {v.centre.lon, v.centre.lat};
    f.covered = v.covered;
    return f;
}

namespace {

// Screen boxes moved by dx, dy (into the base picture's pixels).
std::vector<MapFrame::Box> Shifted(std::vector<MapFrame::Box> boxes, double dx, double dy)
{
    for (MapFrame::Box& b : boxes)
        b = {b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy};
    return boxes;
}

bool SameMarks(const std::vector<DemoNode>& a, const std::vector<DemoNode>& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](const DemoNode& x, const DemoNode& y) { return x.lon == y.lon && x.lat == y.lat; });
}

// The marks of route points and guidance (their states, the next turn, alerts, section points).
bool SameGuideMarks(const MapFrame& f, const MapFrame& b)
{
    const auto same = [](const DemoNode& x, const DemoNode& y) { return x.lon == y.lon && x.lat == y.lat; };
    return f.markStates == b.markStates && same(f.nextTurn, b.nextTurn) && SameMarks(f.alerts, b.alerts) &&
           SameMarks(f.sections, b.sections);
}

} // namespace

// Whether the kept base picture shows what frame f shows but for the car, the cursor and the
// centre; dx, dy are then how far (whole pixels) the view has moved over it.
bool MapDisplayEngine::BaseFits(const MapFrame& f, int view, int& dx, int& dy) const
{
    const MapFrame& b = m_base.frame;
    if (!m_base.surface || m_base.view != view || m_base.routeGeneration != m_nRouteGeneration ||
        m_base.dataGeneration != m_nDataGeneration)
        return false;
    const MapProjection &p = f.projection, &q = b.projection;
    if (f.width + 2 * kBaseMargin != b.width || f.height + 2 * kBaseMargin != b.height || f.level != b.level ||
        f.labelScale != b.labelScale || f.oneWayArrows != b.oneWayArrows || f.roadNames != b.roadNames || f.buildings != b.buildings || f.traffic != b.traffic ||
        f.trafficHour != b.trafficHour ||
        !std::equal(f.colours, f.colours + ME_COUNT, b.colours) || !SameMarks(f.marks, b.marks) ||
        !SameGuideMarks(f, b) || Shifted(f.covered, kBaseMargin - f.left, kBaseMargin - f.top) != b.covered ||
        p.metresPerPixel != q.metresPerPixel || p.angle != q.angle || p.anchorX - f.left + kBaseMargin != q.anchorX ||
        p.anchorY - f.top + kBaseMargin != q.anchorY)
        return false;
    double x, y;
    q.ToScreen(p.centreLon, p.centreLat, x, y);
    dx = static_cast<int>(std::lround(x - q.anchorX));
    dy = static_cast<int>(std::lround(y - q.anchorY));
    return std::abs(dx) <= kBaseMargin && std::abs(dy) <= kBaseMargin;
}

// Draws the view's map without the car and the cursor, centred in the base picture.
void MapDisplayEngine::DrawBase(int view)
{
    MapFrame f = FrameOf(view);
    f.projection.anchorX += kBaseMargin - f.left;
    f.projection.anchorY += kBaseMargin - f.top;
    f.covered = Shifted(std::move(f.covered), kBaseMargin - f.left, kBaseMargin - f.top);
    f.left = f.top = 0;
    f.width += 2 * kBaseMargin;
    f.height += 2 * kBaseMargin;
    f.carOver = f.carShown;
    f.carShown = f.cursorShown = false;
    if (m_base.surface && (cairo_image_surface_get_width(m_base.surface) != f.width ||
                           cairo_image_surface_get_height(m_base.surface) != f.height)) {
        cairo_surface_destroy(m_base.surface);
        m_base.surface = nullptr;
    }
    if (!m_base.surface) {
        // The largest picture a view can have (its rectangle lies within the screen); rows of that
        // width whatever the view's.
        constexpr int kStride = (kWidth + 2 * kBaseMargin) * 4;
        if (!m_pBasePixels)
            m_pBasePixels.reset(static_cast<unsigned char*>(
                std::calloc(static_cast<std::size_t>(kHeight + 2 * kBaseMargin), kStride)));
        if (!m_pBasePixels || f.width > kWidth + 2 * kBaseMargin || f.height > kHeight + 2 * kBaseMargin)
            m_base.surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, f.width, f.height);
        else
            m_base.surface = cairo_image_surface_create_for_data(m_pBasePixels.get(), CAIRO_FORMAT_RGB24, f.width,
                                                                 f.height, kStride);
    }
    // The rows the view shows now; the rows above and below them when the view first moves. (Whole
    // rows: Cairo's pixels do not depend on where a clip cuts rows, but do slightly on where it
    // cuts columns.)
    m_bands.Draw(m_base.surface, m_map, f, {{0, kBaseMargin, f.width, f.height - kBaseMargin}});
    m_base.frame = std::move(f);
    m_base.complete = false;
    m_base.view = view;
    m_base.routeGeneration = m_nRouteGeneration;
    m_base.dataGeneration = m_nDataGeneration;
}

// Draws the rows of the base picture above and below those drawn first; the routes it drew with
// are not kept after that.
void MapDisplayEngine::CompleteBase()
{
    if (m_base.complete || !m_base.surface)
        return;
    const MapFrame& f = m_base.frame;
    m_bands.Draw(m_base.surface, m_map, f, {{0, 0, f.width, kBaseMargin}, {0, f.height - kBaseMargin, f.width, f.height}});
    m_base.frame.routes.clear();
    m_base.complete = true;
}

// Mode 0 draws view 0 (the map screen), mode 1 view 2 (the preview), into the view's rectangle of
// the back buffer (the frame lays it onto the drawing engine's surface to compose over it).
int MapDisplayEngine::DrawMap(int mode, void* dibBits)
{
    std::lock_guard lock(m_lock);
    if (!m_bCreated || !m_pSurface)
        return 0;
    const int view = mode == 1 ? 2 : 0;
    m_views[view].dragging = false;
    // One base picture, the view's drawn last, in the one block of pixels: a screen shows one of
    // the two views. The main view's first frame after a preview is drawn whole.
    if (m_base.view != view)
        DropBase();
    const RECT& r = m_views[view].rect;
    if (m_nDrawnGeneration != m_nGeneration || m_nDrawnView != view) {
        const MapFrame f = FrameOf(view, false);
        int dx = 0, dy = 0;
        if (f.width > 0 && f.height > 0 && f.left >= 0 && f.top >= 0 && f.left + f.width <= kWidth &&
            f.top + f.height <= kHeight) {
            if (!BaseFits(f, view, dx, dy)) {
                DrawBase(view);
                dx = dy = 0;
            }
            if (dx != 0 || dy != 0)
                CompleteBase();
            // The view's part of the base picture, then the car and the cursor over it where the
            // base picture puts the map (within half a pixel of the exact place).
            cairo_surface_flush(m_pSurface);
            const auto* base = cairo_image_surface_get_data(m_base.surface);
            const int baseStride = cairo_image_surface_get_stride(m_base.surface);
            auto* screen = cairo_image_surface_get_data(m_pSurface);
            const int stride = cairo_image_surface_get_stride(m_pSurface);
            for (int y = 0; y < f.height; ++y)
                std::memcpy(screen + (f.top + y) * stride + f.left * 4,
                            base + (kBaseMargin + dy + y) * baseStride + (kBaseMargin + dx) * 4,
                            static_cast<std::size_t>(f.width) * 4);
            cairo_surface_mark_dirty(m_pSurface);
            MapFrame marks = f;
            marks.projection = m_base.frame.projection;
            marks.projection.anchorX += f.left - kBaseMargin - dx;
            marks.projection.anchorY += f.top - kBaseMargin - dy;
            m_painter.DrawMarks(m_pSurface, marks);
        } else {
            m_painter.Draw(m_pSurface, m_map, FrameOf(view));
        }
        ApplyEffects(view);
        m_nDrawnGeneration = m_nGeneration;
        m_nDrawnView = view;
    }
    const auto* src = cairo_image_surface_get_data(m_pSurface);
    const int stride = cairo_image_surface_get_stride(m_pSurface);
    if (dibBits) {
        auto* dst = static_cast<std::uint8_t*>(dibBits);
        constexpr int kBackStride = kWidth * 3;
        for (int y = r.top; y < r.bottom; ++y)
            PixelRows::Rgb32ToRgb24(dst + (kHeight - 1 - y) * kBackStride + r.left * 3, src + y * stride + r.left * 4,
                                    r.right - r.left);
    }
    return 1;
}

// The 3D perspective (the map screen's view, with its bird-view angle) and the palette over the
// view's finished picture.
void MapDisplayEngine::ApplyEffects(int view)
{
    const RECT& r = m_views[view].rect;
    if (!(view == 0 && m_b3D) && m_nBrightness == 0 && m_nSaturation == 0)
        return;
    cairo_surface_flush(m_pSurface);
    auto* pixels = cairo_image_surface_get_data(m_pSurface);
    const int stride = cairo_image_surface_get_stride(m_pSurface);
    if (view == 0 && m_b3D) {
        const std::uint32_t land = m_colours[ME_LAND];
        const std::uint32_t rgb = ((land & 0xFF) << 16) | (land & 0xFF00) | ((land >> 16) & 0xFF);
        ViewEffects::Perspective(pixels, stride, r, m_views[view].birdAngle, rgb, m_nNight ? 0x141C30 : 0xA8D0F0);
    }
    ViewEffects::Palette(pixels, stride, r, m_nBrightness, m_nSaturation);
    cairo_surface_mark_dirty(m_pSurface);
}

// The displayed position of the view: its centre (the car's position while it follows the car).
int MapDisplayEngine::GetCarPosition(int view, LonLat* position)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view) || !position)
        return 0;
    const LonLat& centre = m_views[view].centre;
    if (centre.lon == 0 && centre.lat == 0)
        return 0; // the view was never placed
    *position = centre;
    return 1;
}

// The heading of the car mark, which every view draws alike.
WORD MapDisplayEngine::GetCarAngle(int view)
{
    std::lock_guard lock(m_lock);
    return ValidView(view) ? static_cast<WORD>(m_nCarHeading) : 0;
}

// heading in whole degrees. A view that follows the car keeps it at its centre.
void MapDisplayEngine::SetCarPosition(int view, LONG lon, LONG lat, int heading, int reserved, int value, int kind)
{
    std::lock_guard lock(m_lock);
    // The trail keeps a place every few metres while option 14 is on.
    const auto trail = m_views[0].options.find(14);
    if (trail != m_views[0].options.end() && trail->second != 0 && m_bCarSet &&
        (m_trail.empty() || std::abs(m_trail.back().lon - lon) + std::abs(m_trail.back().lat - lat) > kTrailStep)) {
        if (m_trail.size() >= kTrailPoints)
            m_trail.erase(m_trail.begin());
        m_trail.push_back({lon, lat});
    }
    m_car = {lon, lat};
    m_nCarHeading = ((heading % 360) + 360) % 360;
    m_bCarSet = true;
    if (m_views[0].followCar)
        m_views[0].centre = m_car;
    Changed();
}

void MapDisplayEngine::SetRoutePointMark(int mark, LONG lon, LONG lat, int state, int)
{
    std::lock_guard lock(m_lock);
    if (mark < 0 || mark >= kMarks)
        return;
    m_marks[mark] = {lon, lat};
    m_markStates[mark] = state >= 0 && state <= 2 ? state : 0;
    Changed();
}

// The shape of a registered route, read from the route store's shape frame: the u32 point count
// at byte 6 and the address of its (lon, lat) points at byte 48.
int MapDisplayEngine::SetRoute(DWORD routeId)
{
    std::lock_guard lock(m_lock);
    if (!m_pRouteManager)
        return 0;
    const auto* frame = static_cast<const std::uint8_t*>(m_pRouteManager->GetShapeFrame(routeId));
    if (!frame)
        return 0;
    std::uint32_t count = 0;
    const DemoNode* points = nullptr;
    std::memcpy(&count, frame + 6, sizeof count);
    std::memcpy(&points, frame + 48, sizeof points);
    if (!points || count < 2)
        return 0;
    Route r;
    r.points.assign(points, points + std::min<std::uint32_t>(count, 100000));
    m_routes[routeId] = std::move(r);
    m_dwActiveRoute = routeId;
    m_bHaveActive = true;
    RoutesChanged();
    return 1;
}

void MapDisplayEngine::ShowRoute(DWORD routeId, int show)
{
    std::lock_guard lock(m_lock);
    if (auto it = m_routes.find(routeId); it != m_routes.end()) {
        it->second.shown = show != 0;
        if (show)
            m_dwActiveRoute = routeId, m_bHaveActive = true;
        RoutesChanged();
    }
}

void MapDisplayEngine::ShowRoutes(int show, int)
{
    std::lock_guard lock(m_lock);
    for (auto& [id, route] : m_routes)
        route.shown = show != 0;
    RoutesChanged();
}

void MapDisplayEngine::RemoveRoute(DWORD routeId)
{
    std::lock_guard lock(m_lock);
    m_routes.erase(routeId);
    if (m_bHaveActive && m_dwActiveRoute == routeId)
        m_bHaveActive = false;
    RoutesChanged();
}

// The route's shape was changed in the route store: read it again.
void MapDisplayEngine::SetRouteShape(DWORD routeId)
{
    const bool active = m_bHaveActive && m_dwActiveRoute == routeId;
    if (SetRoute(routeId) && !active) {
        std::lock_guard lock(m_lock);
        m_bHaveActive = false;
        RoutesChanged();
    }
}

void MapDisplayEngine::SetFontSize(int, int size)
{
    std::lock_guard lock(m_lock);
    const double scale = size == 0 ? 0.85 : size == 3 ? 1.25 : 1.0;
    if (scale != m_dLabelScale) {
        m_dLabelScale = scale;
        Changed();
    }
}

void MapDisplayEngine::SetCarIcon(int, WORD icon)
{
    std::lock_guard lock(m_lock);
    // 1..2 the first picture, 101..102, 111..112 and 121..122 the others.
    const int picture = icon >= 120 ? 3 : icon >= 110 ? 2 : icon >= 100 ? 1 : 0;
    if (picture != m_nCarPicture) {
        m_nCarPicture = picture;
        Changed();
    }
}

void MapDisplayEngine::ReloadFonts(int)
{
    std::lock_guard lock(m_lock);
    const char16_t* path = m_pGraphics ? m_pGraphics->LabelFontPath() : nullptr;
    if (!path || !path[0])
        return;
    const std::string font = EngineHostPath(path);
    if (m_painter.SetFont(font.c_str()) && m_bands.SetFont(font.c_str())) {
        DropBase(); // its labels are in the other typeface
        Changed();
    }
}
