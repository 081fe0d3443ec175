#pragma once
// What the command line asks of a run beyond the device tree: a PNG of the screen once the
// start-up has finished (--screenshot FILE), and an end after a number of seconds
// (--exit-after N), which ends the program as the exit command does (exit code 0, settings saved),
// and a drive in simulation (--drive FROM_LON,FROM_LAT,TO_LON,TO_LAT): once the start-up has
// finished, the start and the goal are set, the route is searched and, when it is selected, driven
// by simulated driving at 200 km/h with guidance; --exit-after-drive ends the program when the
// drive has ended. A thread timer on the UI thread looks every 100 ms.

#include <string>

#include "platform/Types.h"

class Display;

class RunWatch {
public:
    // Starts watching on the calling (UI) thread; nothing to do when neither was asked.
    struct Drive {
        bool on = false;
        LONG from[2] = {};
        LONG to[2] = {};
        bool exitAfter = false;
    };
    static void Start(Display* display, const std::string& screenshot, int exitAfterSeconds, const Drive& drive);
    // "lon,lat,lon,lat" in 1/360000 degree; false when it is not four numbers.
    static bool ParseDrive(const char* text, Drive* drive);

private:
    static void OnTimer(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
    static void StepDrive();
};
