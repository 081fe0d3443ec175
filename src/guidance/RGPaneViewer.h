#pragma once
// RGPaneViewer: the guidance pane of the split screen: the junction view, the highway information
// and the real-picture junctions, drawn at once or on the pane's worker thread.

#include "platform/Types.h"

class CRGData;

// Pane modes.
enum : int {
    RGPANE_NONE = -1,
    RGPANE_JUNCTION_VIEW = 0,
    RGPANE_HIGHWAY_INFO = 1,
    RGPANE_PICTURE_A = 2,
    RGPANE_PICTURE_B = 3,
    RGPANE_HIGHWAY_MODE = 4,
};

class RGPaneViewer {
public:
    RGPaneViewer() = default;
    virtual ~RGPaneViewer() = default;

    int m_nMode = RGPANE_NONE; // the first member: the pane's mode

    // Pane rectangles and DCs, junction renderer set-up, the junction-picture file.
    void Init(HDC windowDc);
    // When the pane is ready and idle, copies the snapshot and redraws the current mode.
    void UpdatePane(const CRGData* snapshot);
    void UpdateHighwaySummary(const CRGData* snapshot);
    bool HasHighwayItemsAhead();
    void ClearHighwayItems();
    void ResetHighwayView();
    // State 0, snapshot copy zeroed, mode -1, highway cursors -1.
    void Reset();
    void CloseThreadHandle();
    // The pane's worker thread exists.
    bool HasWorker() const { return m_hWorker != nullptr; }
    // Frees the two stage bitmaps held for the junction renderer (shutdown).
    void FreeIcons();
    // 1 when the picture file is open and the four pictures are found with matching sizes.
    int CheckJctPictures(int pictureA, int previousA, int pictureB, int previousB);

    // The four view values of the map display handed over before Init.
    int m_anViewValues[4] = {};
    int m_nState = 0;
    int m_bBusy = 0;
    HANDLE m_hWorker = nullptr; // the pane's worker thread while it draws
};

// Copies the snapshot, chooses the pane mode and draws it. Returns the mode.
int PrepareRGPane(RGPaneViewer* pane, const CRGData* snapshot);
// Prepares the junction view of the current route again in the colours in force.
void Jct3d_Prepare(RGPaneViewer* pane);
// Draws the route into the prepared junction view.
void Jct2DrawRoute(RGPaneViewer* pane, int arg);
