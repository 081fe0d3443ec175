#pragma once
// What the command line asks of a run beyond the device tree: a PNG of the screen once the
// start-up has finished (--screenshot FILE), an end after a number of seconds (--exit-after N),
// which ends the program as the exit command does (exit code 0, settings saved), a demo route
// (--route SLON,SLAT,GLON,GLAT): once the start-up has finished, the start and the goal are set
// and a route search is requested as the map screen requests one (the route types of the
// settings), a PNG of the screen on each SIGUSR1 (--screenshots PREFIX: PREFIX1.png,
// PREFIX2.png, ...; each written file is named on standard error as "screenshot: <file>"), so that
// a test or a person takes pictures of the running navigator when it wants them. A drive
// (--drive SLON,SLAT,GLON,GLAT) asks for that route and, once it is selected, drives it by
// simulated driving at 200 km/h with guidance; --exit-after-drive ends the program when the drive
// has ended. While a receiver reports the car's place, the drive waits (at most 20 s) for one
// guidance step of the selected route from there, as a car standing at its start is guided. A route file to open (--open-route FILE, a device path or a host path): once the
// start-up has finished, route control reads it on its reader thread as the route menus open one.
// The camera-data update (--camera-update): once the start-up has finished, the conversion starts
// as when the user agrees to the update on the map screen.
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
    // Drives the demo route in simulation once it is selected, at speed km/h (50, 100, 150 or 200:
    // the simulation's steps); before Start, after SetRoute.
    static void SetDrive(bool exitAfterDrive, int speed = 200);
    // Asks for a route file to be opened; before Start.
    static void SetRouteFile(const std::u16string& path);
    // Asks for the camera-data update; before Start.
    static void SetCameraUpdate();
    // Counts screenshot requests (SIGUSR1) from now on; they are served once Start has run. Called
    // first thing, so that a request during the start-up is kept instead of ending the program
    // (the signal's default action).
    static void CatchScreenshotRequests();

private:
    static void OnTimer(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
    static void StepDrive();
};
