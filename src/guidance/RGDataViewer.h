#pragma once
// RGDataViewer: the turn-by-turn panel of the map screen (MapMenu group 11) and the turn list
// (group 3), refreshed from a copy of the newest guidance snapshot.

#include "platform/Types.h"

class CRGData;

class RGDataViewer {
public:
    RGDataViewer() = default;
    virtual ~RGDataViewer() = default;

    // Keeps the turn-panel rectangles and sets the number and turn images (once, at start-up).
    void Init();
    // Cached turn and list indices -1, counters 0, one guidance setting reloaded.
    void Reset();
    // Zeroes the snapshot copy, stops its voice cue, clears guidance marks 1 and 2, asks for a
    // redraw and resets.
    void ClearRGData();
    // Sets the pending-update word and asks the main window for a redraw.
    void SetUpdatePending(int value);
    // The image drawn over the turn panel; 0 none.
    void SetOverlayImage(int imageId);
    void UpdateTurnPanel(int flag);
    void UpdateTbtList();

    int m_nUpdatePending = 0;
    int m_nOverlayImage = 0;
    int m_bUpdating = 0; // an update runs
};

// Copies the newest snapshot and refreshes the panel, the list, the events and the arrival time;
// refused while an update runs ("Previous RG is Updating...").
void UpdateRGData(RGDataViewer* viewer, const CRGData* snapshot);
