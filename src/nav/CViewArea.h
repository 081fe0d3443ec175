#pragma once
// CViewArea: the geometry of the overview widget's heading-rotated view. The car sits at the middle
// of the view rectangle's bottom edge and the road ahead runs upwards. The navigation thread turns
// the rectangle (grown by 20 pixels) into the geographic box it covers once per cycle; the widget
// tests and projects positions with that box and draws the route ahead that lies in it.
//
// Scales: a view pixel stands for 75 position units when the box is computed; positions are
// projected at 14/1000 pixel per unit, 10 pixels above the anchor line. Sine and cosine come from
// tables of whole degrees, built once.
//
// The box, car position and heading are written field by field on the navigation thread and read
// on the UI thread without a lock: a reader may see one cycle's box with the next cycle's heading,
// which only shifts the widget's drawing for one frame. The corners and the anchor are written on
// the UI thread (the widget moved or laid out again) and read by the navigation thread's box: each
// point is one atomic word, so the box may take one layout's corner with the next one's, for one
// cycle, and never a half-written point.

#include "base/Geometry.h"
#include "platform/Gdi.h"
#include "platform/Types.h"

#include <atomic>
#include <cstdint>

class IGraphics;

class CViewArea {
public:
    CViewArea();
    ~CViewArea();
    CViewArea(const CViewArea&) = delete;
    CViewArea& operator=(const CViewArea&) = delete;

    // The sine and cosine of each whole degree (the angle rounded to single precision first).
    void BuildTrigTables();
    // The view rectangle (screen pixels, y downwards): its region, its corners grown by 20 pixels
    // (top-left, bottom-left, bottom-right, top-right) and its anchor (middle of the bottom edge).
    void SetViewArea(int left, int top, int right, int bottom);
    // The car position and heading (whole degrees 0..359) of this cycle, and the box they give.
    void UpdateViewArea(std::int32_t lon, std::int32_t lat, int heading);
    // 1 and the screen point when the position lies strictly inside the box; 0, point untouched.
    int ProjectPointToView(std::int32_t lon, std::int32_t lat, POINT* out) const;
    // Draws the route ahead inside rect less inset on each side. snapshot: the current guidance
    // snapshot block (null when there is none valid); shape: the route's shape points; colour: the
    // route line colour setting (Screen byte 43).
    void ProjectPointsToView(IGraphics* g, const RECT& rect, int inset, const BYTE* snapshot, const LonLat* shape,
                             DWORD shapeCount, BYTE colour) const;

    // The position a screen point of the view stands for, and a position's screen point (without
    // the inside test).
    LonLat ScreenToPosition(int x, int y) const;
    POINT PositionToScreen(std::int32_t lon, std::int32_t lat) const;

    double Sine(int degree) const { return m_dSin[degree]; }
    double Cosine(int degree) const { return m_dCos[degree]; }

    // The corners and the anchor as the view area was last set.
    POINT Corner(int i) const { return Unpack(m_ptCorner[i].load()); }
    POINT Anchor() const { return Unpack(m_ptAnchor.load()); }

    HRGN m_rgnView = nullptr;
    std::atomic<std::int32_t> m_nCarLon{0};
    std::atomic<std::int32_t> m_nCarLat{0};
    std::atomic<std::int16_t> m_nHeading{0};
    // The box: min x (longitude), max y (latitude), max x, min y.
    std::atomic<std::int32_t> m_nBoxMinX{50000000};
    std::atomic<std::int32_t> m_nBoxMaxY{-1};
    std::atomic<std::int32_t> m_nBoxMaxX{-1};
    std::atomic<std::int32_t> m_nBoxMinY{50000000};

private:
    bool Inside(std::int32_t lon, std::int32_t lat) const;
    // A point as one word: x in the low half, y in the high half.
    static std::uint64_t Pack(POINT p)
    {
        return static_cast<std::uint32_t>(p.x) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.y)) << 32);
    }
    static POINT Unpack(std::uint64_t w)
    {
        return {static_cast<LONG>(static_cast<std::int32_t>(w & 0xFFFFFFFFu)), static_cast<LONG>(static_cast<std::int32_t>(w >> 32))};
    }

    std::atomic<std::uint64_t> m_ptCorner[4] = {};
    std::atomic<std::uint64_t> m_ptAnchor{0};

    double m_dSin[360] = {};
    double m_dCos[360] = {};
};
