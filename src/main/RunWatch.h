#pragma once
// What the command line asks of a run beyond the device tree: a PNG of the screen once the
// start-up has finished (--screenshot FILE), an end after a number of seconds (--exit-after N),
// which ends the program as the exit command does (exit code 0, settings saved), a demo route
// (--route SLON,SLAT,GLON,GLAT): once the start-up has finished, the start and the goal are set
// and a route search is requested as the map screen requests one (the route types of the
// settings), and a PNG of the screen on each SIGUSR1 (--screenshots PREFIX: PREFIX1.png,
// PREFIX2.png, ...; each written file is named on standard error as "screenshot: <file>"), so that
// a test or a person takes pictures of the running navigator when it wants them.
// A thread timer on the UI thread looks every 100 ms.

#include <string>

#include "platform/Types.h"

class Display;

class RunWatch {
public:
    // Starts watching on the calling (UI) thread; nothing to do when neither was asked.
    static void Start(Display* display, const std::string& screenshot, int exitAfterSeconds,
                      const std::string& screenshotPrefix = {});
    // Asks for the demo route (positions in 1/360000 degree); before Start.
    static void SetRoute(LONG startLon, LONG startLat, LONG goalLon, LONG goalLat);

private:
    static void OnTimer(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
};
