#pragma once
// VmsStrip: the two-line strip of the highway pane that shows one summary line at a time, like a
// variable message sign beside the road. A line stands still for 40 ticks of the 100 ms pane timer
// (4 s), both lines move up 8 px a tick during ticks 41-45 (0.5 s), and at tick 46 the next line
// holding text becomes the current one at the home position. Empty lines are skipped.
//
// Only the state and the schedule live here; the pane puts the texts and rectangles on the stage.
// UI thread only.

#include "platform/Gdi.h"

class VmsStrip {
public:
    static constexpr int kLines = 12;
    static constexpr int kStillTicks = 40;
    static constexpr int kNextTick = 46;  // the tick that shows the next line
    static constexpr int kStepPx = 8;

    // What one tick shows: the current and the next line, where the two text objects stand, and
    // whether they are placed (every tick but the one that starts a line) and painted at once
    // (the scroll ticks).
    struct Frame {
        int line;
        int next;
        RECT a;
        RECT b;
        bool place;
        bool paint;
    };

    // Line 0, tick 0, both texts at their home rectangles (line A current, line B next).
    void Restart(const RECT& homeA, const RECT& homeB);
    // The first line after the current one (cyclically, the twelve lines once) that holds text;
    // the current index, logged, when none does.
    int NextLine(const bool filled[kLines]) const;
    // One tick of the timer.
    Frame Tick(const bool filled[kLines]);

    int m_nVmsLine = 0;
    int m_nVmsTick = 0;
    RECT m_rcA{};
    RECT m_rcB{};
    RECT m_rcHomeA{};
    RECT m_rcHomeB{};
};
