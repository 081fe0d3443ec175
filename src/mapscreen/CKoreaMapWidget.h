#pragma once
// CKoreaMapWidget: the overview mini-map of the country. It keeps the mainland and Jeju outlines
// of korea.gim scaled into its rectangle, the selected route sampled into at most five segments of
// widget pixels, and where each waypoint lies along the route; it draws them with the car, the
// waypoints, the goal and the progress bar through the drawing engine, and turns a tap back into
// a map position.
//
// Positions are {lon, lat} in 1/360000 degree. South of latitude 12178990 the car is on Jeju and
// the widget shows the Jeju inset with its own projection.

#include "base/Geometry.h"
#include "mapscreen/CMapWidget.h"
#include "modules/IGraphics.h"

#include <cstdint>
#include <functional>
#include <vector>

// What one drawing of the mini-map reads besides the car: the settings and the route's state,
// gathered by the main window.
struct KoreaMapDrawInput {
    int kind = 0;            // mini-map kind (0, 1, 2): colours of the outline and background
    int routeColour = 0;     // route-line colour setting (0, 1, 2)
    int progress = 0;        // route progress in percent (1..100); 0 no valid guidance
    int leftTick = 0;        // the guidance's left progress tick (0 none)
    int waypointCount = 0;   // waypoints shown (set and not passed)
    LonLat waypoints[5] = {};
    bool hasGoal = false;
    LonLat goal{};
    // The route shape kept by route control ({lon, lat} pairs), for the rebuild when the car
    // crosses between the mainland and Jeju.
    const LONG* shape = nullptr;
    DWORD shapeCount = 0;
    // Set when the zoomed route view replaces the outline: draws the route view into the widget.
    std::function<void(IGraphics*)> routeView;
};

class CKoreaMapWidget : public CMapWidget {
public:
    static constexpr int kMainlandPoints = 140;
    static constexpr int kJejuPoints = 129;
    static constexpr int kSegments = 5;
    static constexpr std::int32_t kJejuLatitude = 12178990;
    static constexpr int kSampleStep = 100;

    CKoreaMapWidget();

    BYTE HitTest(int x, int y) override;
    // Stores the rectangle and places the arrow mark at its lower left.
    void SetRect(int left, int top, int right, int bottom) override;

    // Reads "<folder>\\korea.gim" and scales its outlines into the rectangle. A file that cannot be
    // opened or is short leaves the unread points 0 (scaled all the same). 1 when read whole.
    int LoadOutline(const char16_t* folder);
    // Drops the route: no segments, no waypoint progress.
    void Reset();
    // The route's shape (count positions): the waypoint progress from the guidance engine, then
    // the segments.
    void SetRoute(const POINT* shape, int count);
    void SetRoute(const LONG* pairs, DWORD count);
    // Where each waypoint lies, percent of the route (0 none); normally filled by SetRoute.
    void SetWaypointProgress(const BYTE percent[5]);
    // Samples every 100th point (0, 100, 200, ...) of the route into the segments; a point outside
    // the rectangle after an inside one closes the segment. A sixth segment is never started.
    template <typename At>
    void BuildSegments(std::size_t count, At at);
    // Moves the outlines, the segments and the arrow mark by (dx, dy) (the caller moves the
    // rectangle).
    void MoveBy(int dx, int dy);

    // 1 and the widget pixel of a position inside the rectangle; 0 outside.
    int MapToScreen(const LonLat& position, POINT* out, int flag = 0) const;
    // The position a widget pixel stands for. Always 1.
    int ScreenToMap(const POINT& pixel, LonLat* out) const;

    void Draw(IGraphics* g, const LonLat& car, const KoreaMapDrawInput& in);
    void DrawKorea(IGraphics* g, const LonLat& car, const KoreaMapDrawInput& in);

    // State for the tests and the owner.
    int SegmentCount() const { return m_nCurSegment + (m_aSegment[m_nCurSegment].empty() ? 0 : 1); }
    const std::vector<GPoint16>& Segment(int i) const { return m_aSegment[i]; }
    const GPoint16* Mainland() const { return m_aMainland; }
    const GPoint16* Jeju() const { return m_aJeju; }
    const BYTE* WaypointProgress() const { return m_anWaypointPercent; }
    bool JejuView() const { return m_bJejuView != 0; }
    const POINT* ArrowMark() const { return m_ptArrow; }

private:
    void ScaleOutline(const std::uint16_t* mainland, const std::uint16_t* jeju);
    void FillWaypointProgress();

    GPoint16 m_aMainland[kMainlandPoints] = {};
    GPoint16 m_aJeju[kJejuPoints] = {};
    std::vector<GPoint16> m_aSegment[kSegments];
    int m_nCurSegment = 0;
    int m_bHasData = 0;
    POINT m_ptArrow[4] = {};
    BYTE m_anWaypointPercent[kSegments] = {};
    int m_bJejuView = 0;
};

template <typename At>
void CKoreaMapWidget::BuildSegments(std::size_t count, At at)
{
    for (auto& s : m_aSegment)
        s.clear();
    m_nCurSegment = 0;
    bool inside = false;
    for (std::size_t i = 0; i < count; i += kSampleStep) {
        POINT p{};
        if (MapToScreen(at(i), &p)) {
            m_aSegment[m_nCurSegment].push_back(GPoint16{static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)});
            inside = true;
        } else if (inside) {
            inside = false;
            if (m_nCurSegment + 1 >= kSegments)
                break; // the fifth segment was the last
            ++m_nCurSegment;
        }
    }
    if (m_nCurSegment > 0 && m_aSegment[m_nCurSegment].empty())
        --m_nCurSegment;
}
