// The map screen's calls on the display stand-in: the view state it sets and reads back (3D,
// bird-view angle, draw options, palette, car anchor, guidance side), projection from the screen
// back to the map, scrolling and fitting an area, the scale bar, the car-mark hit rectangle and the
// marks of guidance (next turn, alerts, section points).
#include "MapDisplayEngine.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr LONG kRemove = 0xFFFF; // a mark position (or flag) of 0xFFFF removes the mark
constexpr int kCarMarkHalf = 17; // the car mark reaches 17 pixels around its position

} // namespace

int MapDisplayEngine::ScaleMetres(int level) const
{
    return static_cast<int>(m_scales[std::clamp(level, 1, 10) - 1]);
}

// DrawMap's mode for the view: 1 draws the preview (view 2), 0 the map screen. Whether the picture
// must be drawn anew or comes from the kept one, DrawMap decides itself.
int MapDisplayEngine::NeedRedraw(int view)
{
    return view == 2 ? 1 : 0;
}

int MapDisplayEngine::GetDrawOption(int view, int option, int* value)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view) || !value)
        return 0;
    const auto& options = m_views[view].options;
    const auto it = options.find(option);
    *value = it == options.end() ? 0 : it->second;
    return it == options.end() ? 0 : 1;
}

int MapDisplayEngine::IsOptionOn(int)
{
    std::lock_guard lock(m_lock);
    return m_b3D ? 1 : 0;
}

void MapDisplayEngine::Set3DView(int on, int)
{
    std::lock_guard lock(m_lock);
    if (m_b3D != (on != 0)) {
        m_b3D = on != 0;
        Changed();
    }
}

void MapDisplayEngine::SetGuideSide(int side)
{
    std::lock_guard lock(m_lock);
    m_nGuideSide = side;
}

// The palette words are signed (-5..5) though they travel as DWORDs; others are clamped.
void MapDisplayEngine::SetPalette(DWORD brightness, DWORD saturation)
{
    std::lock_guard lock(m_lock);
    const int b = std::clamp(static_cast<int>(brightness), -5, 5);
    const int s = std::clamp(static_cast<int>(saturation), -5, 5);
    if (b != m_nBrightness || s != m_nSaturation) {
        m_nBrightness = b;
        m_nSaturation = s;
        Changed();
    }
}

int MapDisplayEngine::ScrollBy(int view, int dx, int dy, int)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view) || (dx == 0 && dy == 0))
        return 0;
    const MapProjection p = ProjectionOf(view);
    std::int32_t lon, lat;
    p.ToMap(p.anchorX - dx, p.anchorY - dy, lon, lat);
    View& v = m_views[view];
    if (v.centre.lon == lon && v.centre.lat == lat)
        return 0;
    v.centre = {lon, lat};
    if (view == 0)
        PlaceCursor(v.centre);
    Changed();
    return 1;
}

// The closest level at which the area fits width x height pixels; the view is centred on it.
int MapDisplayEngine::FitArea(int view, int, const RECT* area, int, int width, int height)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view) || !area || area->right < area->left || area->bottom < area->top || width <= 0 ||
        height <= 0)
        return 0;
    View& v = m_views[view];
    v.centre = {static_cast<LONG>((static_cast<std::int64_t>(area->left) + area->right) / 2),
                static_cast<LONG>((static_cast<std::int64_t>(area->top) + area->bottom) / 2)};
    MapProjection p = ProjectionOf(view);
    const double wide = (area->right - area->left) * p.MetresPerLon();
    const double high = (area->bottom - area->top) * MapProjection::MetresPerLat();
    int level = 1;
    for (int l = 10; l >= 1; --l) {
        const double mpp = MetresPerPixelForLevel(l, m_scales);
        if (wide / mpp <= width && high / mpp <= height) {
            level = l;
            break;
        }
    }
    m_views[LevelView(view)].level = level;
    if (view == 0)
        PlaceCursor(v.centre);
    Changed();
    return 1;
}

void MapDisplayEngine::ZoomStep(int view, int step, int)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view) || step == 0)
        return;
    int& current = m_views[LevelView(view)].level;
    const int level = std::clamp(current + (step > 0 ? 1 : -1), 1, 10);
    if (level != current) {
        current = level;
        Changed();
    }
}

// The scale bar is 100 pixels long; its length in metres is the level's scale value.
int MapDisplayEngine::GetScaleBarLength(int level, int* metres, int* pixels)
{
    if (level < 1 || level > 10)
        return 0;
    std::lock_guard lock(m_lock);
    if (metres)
        *metres = ScaleMetres(level);
    if (pixels)
        *pixels = 100;
    return 1;
}

void MapDisplayEngine::SetPoiLevel(int view, int angle)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view))
        return;
    const int a = std::clamp(angle, 0, 4);
    if (a != m_views[view].birdAngle) {
        m_views[view].birdAngle = a;
        Changed();
    }
}

int MapDisplayEngine::GetPoiLevel(int view)
{
    std::lock_guard lock(m_lock);
    return ValidView(view) ? m_views[view].birdAngle : 0;
}

int MapDisplayEngine::IsLayerShown(int view)
{
    std::lock_guard lock(m_lock);
    return ValidView(view) && m_views[view].headingUp ? 1 : 0;
}

int MapDisplayEngine::GetMapAngle(int view, int* degrees)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view) || !degrees)
        return 0;
    const int angle = static_cast<int>(std::lround(ProjectionOf(view).angle));
    *degrees = ((angle % 360) + 360) % 360;
    return 1;
}

void MapDisplayEngine::SetCarAnchor(int x, int y, int side)
{
    std::lock_guard lock(m_lock);
    if (m_ptCarAnchor.x != x || m_ptCarAnchor.y != y || !m_bCarAnchorSet)
        Changed();
    m_ptCarAnchor = POINT{x, y};
    m_nCarAnchorSide = side;
    m_bCarAnchorSet = true;
}

// At most kMaxCovered areas are kept; empty ones are left out. A change draws the map again (its
// labels are laid out afresh).
void MapDisplayEngine::SetCoveredAreas(int view, const RECT* areas, int count)
{
    constexpr int kMaxCovered = 64;
    std::lock_guard lock(m_lock);
    if (!ValidView(view))
        return;
    std::vector<MapFrame::Box> covered;
    for (int i = 0; areas && i < std::min(count, kMaxCovered); ++i)
        if (areas[i].right > areas[i].left && areas[i].bottom > areas[i].top)
            covered.push_back({static_cast<double>(areas[i].left), static_cast<double>(areas[i].top),
                               static_cast<double>(areas[i].right), static_cast<double>(areas[i].bottom)});
    if (covered == m_views[view].covered)
        return;
    m_views[view].covered = std::move(covered);
    Changed();
}

int MapDisplayEngine::ScreenToMap(int view, int x, int y, LonLat* position)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view) || !position)
        return 0;
    std::int32_t lon, lat;
    ProjectionOf(view).ToMap(x, y, lon, lat);
    *position = {lon, lat};
    const RECT& r = m_views[view].rect;
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom ? 1 : 0;
}

// The rectangle the car mark covers on the screen, in the display's order: left, lower edge,
// right, upper edge; 0 when the car is not placed or lies outside the view.
int MapDisplayEngine::HitTest(int view, RECT* carMark, int)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view) || !m_bCarSet)
        return 0;
    double x, y;
    ProjectionOf(view).ToScreen(m_car.lon, m_car.lat, x, y);
    const LONG cx = static_cast<LONG>(std::lround(x)), cy = static_cast<LONG>(std::lround(y));
    const RECT& r = m_views[view].rect;
    if (cx < r.left || cx >= r.right || cy < r.top || cy >= r.bottom)
        return 0;
    if (carMark)
        *carMark = RECT{cx - kCarMarkHalf, cy + kCarMarkHalf, cx + kCarMarkHalf, cy - kCarMarkHalf};
    return 1;
}

// ---- Marks of guidance ----

void MapDisplayEngine::ClearMark(int, int mark, LONG lon, LONG lat)
{
    std::lock_guard lock(m_lock);
    if (mark != 1 && !(mark == 2 && lon == 0 && lat == 0))
        return;
    if (mark == 1)
        m_nextTurn = {lon, lat};
    Changed();
}

void MapDisplayEngine::SetTurnMark(int view, LONG lon, LONG lat, int on)
{
    std::lock_guard lock(m_lock);
    if (view != 0)
        return;
    m_alerts[0] = lon == kRemove || on == kRemove ? DemoNode{} : DemoNode{lon, lat};
    Changed();
}

void MapDisplayEngine::SetTurnMarkAlt(int view, LONG lon, LONG lat, int on)
{
    std::lock_guard lock(m_lock);
    if (view != 0)
        return;
    m_alerts[1] = lon == kRemove || on == kRemove ? DemoNode{} : DemoNode{lon, lat};
    Changed();
}

void MapDisplayEngine::SetTurnMarkIndexed(int view, LONG lon, LONG lat, int on, int index)
{
    std::lock_guard lock(m_lock);
    if (view != 0 || index < 0 || index >= 10)
        return;
    m_sections[index] = lon == kRemove || on == kRemove ? DemoNode{} : DemoNode{lon, lat};
    Changed();
}

// The clearing forms by index (65535 removes): index 0 is the alert mark, each index its section.
void MapDisplayEngine::SetTurnMark(int index, WORD value)
{
    if (index == 0 && value == kRemove) {
        std::lock_guard lock(m_lock);
        m_alerts[0] = {};
        Changed();
    }
}

void MapDisplayEngine::SetTurnMarkAlt(int index, WORD value)
{
    if (index == 0 && value == kRemove) {
        std::lock_guard lock(m_lock);
        m_alerts[1] = {};
        Changed();
    }
}

void MapDisplayEngine::SetTurnMarkIndexed(int index, WORD value)
{
    if (index >= 0 && index < 10 && value == kRemove) {
        std::lock_guard lock(m_lock);
        m_sections[index] = {};
        Changed();
    }
}
