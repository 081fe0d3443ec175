#pragma once
// MugPolygonObject (type 3): a button whose shape is a polygon of at most 32 points; its rectangle
// is always the bounding box of the points. Drawing and the point editing belong to the drawing
// layer; this class keeps the points and their bounds.

#include "mug/MugButtonObject.h"

class MugPolygonObject : public MugButtonObject {
public:
    MugPolygonObject();

    void MoveBy(int dx, int dy) override;
    void MoveDir(int direction, int distance) override;
    void Mirror(int width) override;
    bool LoadFromMug(MugReader& in) override;

    virtual void SetEditMode(BYTE b) { m_bEditMode = b; }
    BYTE IsEditMode() const { return m_bEditMode; }
    virtual void UpdateBounds();
    // Copies the points in use into out (32 entries); returns the count.
    virtual int GetPoints(GPoint16* out);
    virtual void SetPoints(const GPoint16* points, int count);
    int GetPointCount() const { return m_nPointCount; }

protected:
    BYTE m_bEditMode = 1;
    GPoint16 m_Points[MUG_MAX_POLYGON_POINTS] = {};
    BYTE m_nPointCount = 0;
    int m_nEditPointIndex = -1;
};
