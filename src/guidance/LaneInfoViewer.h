#pragma once
// LaneInfoViewer: the lane strip of the map screen, drawn from a copy of the guidance snapshot.

#include "platform/Types.h"

class CRGData;

class LaneInfoViewer {
public:
    static constexpr int kMaxLanes = 12;

    LaneInfoViewer() = default;
    virtual ~LaneInfoViewer() = default;

    // Makes the strip's DC and bitmap (x 68, y 376, 453 x 50 at start-up).
    void Init(HDC hdc, int x, int y, int width, int height, int flags);
    // Copies the snapshot, derives the lanes and renders the strip.
    void Update(const CRGData* snapshot);
    // Forgets the copy of the guidance snapshot (guidance was reset).
    void Clear();

    RECT m_rcStrip{};
};
