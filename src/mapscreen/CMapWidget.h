#pragma once
// CMapWidget: a rectangle the map screen draws itself over the map, with visibility, a hit test
// that remembers its last answer, and two option words. The traffic-signal widget and the overview
// mini-map derive from it.

#include "platform/Gdi.h"
#include "platform/Types.h"

class CMapWidget {
public:
    CMapWidget() = default;
    virtual ~CMapWidget() = default;

    virtual void SetOptionB(int value) { m_nOptionB = value; }
    // When visible: whether (x, y) lies inside, kept as the last hit; else 0.
    virtual BYTE HitTest(int x, int y);
    // left <= x < right and top <= y < bottom.
    virtual bool PtIn(int x, int y) const;
    virtual void SetOptionA(int value) { m_nOptionA = value; }
    virtual void SetRect(int left, int top, int right, int bottom);
    virtual void GetRect(RECT* out) const;
    virtual void SetVisible(BYTE visible) { m_bVisible = visible; }
    virtual BYTE IsVisible() const { return m_bVisible; }

    int GetOptionA() const { return m_nOptionA; }
    int GetOptionB() const { return m_nOptionB; }
    const RECT& Rect() const { return m_rc; }

    RECT m_rc{};
    BYTE m_nLastHit = 0;
    BYTE m_bVisible = 1;
    int m_nOptionA = 1;
    int m_nOptionB = 0;
};
