#pragma once
// MugPolygonObject (type 3): a button whose shape is a polygon of at most 32 points; its rectangle
// is always the bounding box of the points, so hit tests, presses, drags and callbacks work as for
// buttons. In display mode the engine paints the polygon in its fill and border colours; in edit
// mode the points are drawn as an open polyline with a handle on each, and one point is the edit
// point that can be moved, inserted after or deleted.

#include "mug/MugButtonObject.h"

// Shows a notice to the user over the owner window (a message box on the device). Installed by the
// program; while it is null the notice only goes to the log.
using MugNoticeProc = void (*)(HWND owner, const char16_t* text);
extern MugNoticeProc g_pfnMugNotice;

class MugPolygonObject : public MugButtonObject {
public:
    MugPolygonObject();

    void Draw(HDC hdc, HDC memdc, int direct, int present) override;
    void MoveBy(int dx, int dy) override;
    void MoveDir(int direction, int distance) override;
    void Mirror(int width) override;
    bool LoadFromMug(MugReader& in) override;

protected:
    void Describe(MugObjectDesc& d) override;

public:

    // A 5 x 5 red square on every point and a 7 x 7 square of 0x11E6FD on the edit point.
    virtual void DrawEditHandles(HDC hdc, const GPoint16* points, int count);
    virtual void SetEditMode(BYTE b) { m_bEditMode = b; }
    BYTE IsEditMode() const { return m_bEditMode; }
    // m_rcObject = the bounding box of the points (a point or a line still has a 1-pixel box).
    virtual void UpdateBounds();
    // The last point within 3 pixels in both directions; -1 when none.
    virtual int HitTestPoint(POINT pt);
    // XOR lines from the point before the edit point to pt and on to the point after it; drawing it
    // twice erases it.
    virtual void DrawRubberBand(POINT pt);
    virtual int GetEditPoint() { return m_nEditPointIndex; }
    virtual void SetEditPoint(int i) { m_nEditPointIndex = i; }
    // Point i (0..31; others are ignored) = pt.
    virtual void SetPoint(int i, POINT pt);
    virtual void NextEditPoint();
    virtual void PrevEditPoint();
    // Removes the edit point; points 0 and 31 cannot be deleted.
    virtual void DeleteEditPoint();
    // Moves the edit point: direction 0 left, 1 up, 2 right, 3 down.
    virtual void MoveEditPoint(int direction, int distance);
    // Inserts pt after point i. 1 done; 0 when i is outside the points or all 32 are in use.
    virtual int InsertPoint(int i, POINT pt, HWND owner);
    virtual void SetEditPointPos(int x, int y);
    // Copies the points in use into out (32 entries); returns the count.
    virtual int GetPoints(GPoint16* out);
    // At most 32 points are taken.
    virtual void SetPoints(const GPoint16* points, int count);
    int GetPointCount() const { return m_nPointCount; }

protected:
    bool EditPointValid() const { return m_nEditPointIndex >= 0 && m_nEditPointIndex < m_nPointCount; }

    BYTE m_bEditMode = 1;
    GPoint16 m_Points[MUG_MAX_POLYGON_POINTS] = {};
    BYTE m_nPointCount = 0;
    int m_nEditPointIndex = -1;
};
