#pragma once
// What the positioning side and the navigation thread need of the main window, declared here and
// implemented by the frame above (the layers point downwards only). Nothing here draws: every
// event reaches the window as a posted message on its own thread, and every value handed over is
// a copy or a record that lives as long as the program.
//
// Until a host is installed (start-up, tests that install none), events go nowhere and the
// queries answer "none".

#include "platform/Types.h"

#include <string>

struct GpsFix;

// Events of the positioning side, each one a posted command or worker result of the main window.
enum class NavEvent {
    GpsNoSignal,   // the receiver went silent or its port closed
    GpsTimeSet,    // the first GPS time with satellites in use is known
    GpsRestart,    // a fault ended the reader: stop and start it
    GpsFix,        // a fix was published; arg: const GpsFix* that stays valid for 15 more fixes
    ShowClock,     // show the clock widget (the first GPS time is known and the setting is on)
    NaviPosUpdate, // the navigation thread placed the car; arg: its last-fix record
    NaviRestart,   // the navigation thread ended after a fault: stop and start it
    MapRefresh,    // the car moved: redraw the map
    RgUpdate,      // a new guidance snapshot exists
};

class INavHost {
public:
    virtual ~INavHost() = default;
    // Posts the event to the main window (never waits for it).
    virtual void Post(NavEvent event, LPARAM arg) = 0;
    // The window another process registered for the per-fix GPS text (null: none), and the main
    // window's handle as the sender of records to it.
    virtual HWND GpsListener() = 0;
    virtual HWND MainWindow() = 0;
    // Keeps the first GPS time (local) for the main window.
    virtual void SetGpsTime(const SYSTEMTIME& local) = 0;
    // The names of the route's start and goal (first name, or the second when the first is
    // empty); empty when there is none.
    virtual void GetRouteEndNames(std::u16string* start, std::u16string* goal) = 0;
    // The last word of the administrative district of the car position; false when unknown.
    virtual bool GetAdminLastName(std::u16string* name) = 0;
    // A message box for the user (one button).
    virtual void ShowMessage(const char16_t* text) = 0;
};

namespace NavHost {
// Installs the host (null removes it). The host must outlive its installation.
void Set(INavHost* host);
INavHost* Get();
// Post through the installed host; nothing when none is installed.
void Post(NavEvent event, LPARAM arg = 0);
} // namespace NavHost
