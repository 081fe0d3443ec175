#pragma once
// Turns SIGINT and SIGTERM into WM_CLOSE for one window, so that a tool's message loop ends
// cleanly. Call Install before any thread starts (the signals are blocked in every thread and
// taken by one waiting thread).

#include "platform/Window.h"

class PeerSignals {
public:
    static void Install();
    // The window to close on a signal; before one is set, a signal ends the process at once.
    static void CloseOnSignal(HWND hwnd);
};
