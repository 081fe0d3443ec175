#pragma once
// The overlay widgets the main window embeds: the base CMapWidget, the traffic-signal widget, the
// driving trail, the Korea overview widget and the ticker. The main window relies on nothing but
// initialised members and the operations below.

#include "base/Geometry.h"
#include "mapscreen/CTrailRing.h"
#include "platform/Types.h"

class CMapWidget {
public:
    CMapWidget() = default;
    virtual ~CMapWidget() = default;
    // The widget's first option word.
    void SetOptionA(int value) { m_nOptionA = value; }
    int GetOptionA() const { return m_nOptionA; }

    DWORD m_bVisible = 1;
    RECT m_rc{};
    int m_nOptionA = 0;
};

// The traffic-antenna signal: option A is 1 with a signal, 2 without.
class CTpegSignalWidget : public CMapWidget {
public:
    int m_nLastState = 0; // the state last shown
};

// The overview widget with the outline of Korea and the route.
class CKoreaMapWidget : public CMapWidget {
public:
    // Reads the outline file of the widget.
    void LoadOutline();
    // Hands the selected route's shape (count points) to the widget.
    void SetRoute(const POINT* shape, int count);
    // The map position of a pixel of the widget; 1 inside the widget, 0 outside.
    int ScreenToMap(const POINT& pixel, LonLat* out) const;
};

// The traffic ticker of the map screen.
class CMapTicker {
public:
    int m_nKind = 0; // 0 none, 1 traffic messages, 2 news
    // One step of the scrolling text (each tick on the map screen).
    void Step() { ++m_nScroll; }
    int m_nScroll = 0;
};
