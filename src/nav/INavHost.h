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

// The main window's flags the guidance step reads (all false for a host without a map screen).
struct GuideHostState {
    bool simulating = false;       // simulated driving runs
    bool camConvertBusy = false;   // camera data are being converted
    bool overView = false;         // the whole route is shown
    bool highwayMode = false;      // the highway panel replaces the guidance button
    bool highwayPaneMode = false;  // the highway pane mode is on
    bool rgPaneRequested = false;  // the guidance pane is wanted
    bool carSync = false;          // the map follows the car
    bool interacting = false;      // the user works the map (free-road panes wait)
    bool tpegSummaryAllowed = false; // the traffic summary may be shown
    bool mapScreen = false;        // the map is the screen (screen state 0)
    bool popupVisible = false;     // the message box or the wait popup is up
};

// Broadcast events of the guidance step (the value: the snapshot's area byte; the province).
inline constexpr WPARAM kNotifyChangeAdmin = 1031;
inline constexpr WPARAM kNotifyChangeAdmin2 = 1051;

// Events of the positioning side and the navigation thread, each one a posted command or worker
// result of the main window (the table in INavHost.cpp gives each one's message).
enum class NavEvent {
    GpsNoSignal,   // the receiver went silent or its port closed
    GpsTimeSet,    // the first GPS time with satellites in use is known
    GpsRestart,    // a fault ended the reader: stop and start it
    GpsFix,        // a fix was published; arg: const GpsFix* that stays valid for 15 more fixes
    ShowClock,     // show the clock widget (the first GPS time is known and the setting is on):
                   // the clock's display option applied again, which shows it now that the GPS
                   // clock is valid
    NaviPosUpdate, // the navigation thread placed the car; arg: its last-fix record
    NaviRestart,   // the navigation thread ended after a fault: stop and start it
    MapRefresh,    // the car moved: redraw the map
    RgUpdate,      // a new guidance snapshot exists
};

class INavHost {
public:
    virtual ~INavHost() = default;
    // Posts the event's message to MainWindow() (never waits for it).
    virtual void Post(NavEvent event, LPARAM arg);
    // Posts any message to MainWindow() (the guidance step's commands and re-route requests).
    virtual void PostFrame(UINT message, WPARAM wParam, LPARAM lParam);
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

    // ---- Read and written by the navigation thread (defaults: a host without a map screen) ----
    // The dead-reckoned flag: 1 when the last position came from the map matcher's estimate.
    virtual void SetDeadReckoned(int matched) {}
    // The map follows the car.
    virtual void SetCarSync(int on) {}
    // No map refresh is posted while the main window holds its map updates.
    virtual bool HoldsMapUpdates() { return false; }
    virtual bool IsHighwayMode() { return false; }
    // Simulated driving runs.
    virtual bool IsSimulating() { return false; }
    // The route control searches a route (the car mark and view area wait meanwhile); by default
    // route control's own flag (g_RP).
    virtual bool IsRouteSearching();
    // The route control's view area follows the car (position, heading in whole degrees); by
    // default route control's own (g_RP).
    virtual void UpdateViewArea(LONG lon, LONG lat, int heading);

    // ---- Read by the guidance step (defaults: a host without a map screen) ----
    // The main window's state the guidance step decides by, read once a step.
    virtual GuideHostState GuideState() { return {}; }
    // The one-shot "skip one guidance step" flag: returns it and clears it.
    virtual bool TakeSkipOneStep() { return false; }
    // The user does not hold the map (no drag, no menu over it), so an automatic re-route may run.
    virtual bool CanAutoReroute() { return true; }
    // The car speed the main window shows, km/h.
    virtual DWORD CarSpeed() { return 0; }
    // The window another program registered for a pushed record (copy-data code 1198, 1209 or
    // 1092); null: none.
    virtual HWND PushReceiver(DWORD code) { return nullptr; }
    // The guidance picture the main window shows is dropped (guidance was reset).
    virtual void ClearGuidePicture() {}
    // The hold value handed to the guidance engine with a planned route.
    virtual DWORD RouteHoldValue() { return 0; }
    // Posts a broadcast event to every window.
    virtual void Broadcast(WPARAM event, LPARAM value) {}
    // Records one shown item in the monthly statistics (category, item bytes).
    virtual void CountStatistic(int category, const BYTE* item, int size) {}
    // The guidance pane holds the four junction pictures with matching sizes (a shown real-picture
    // pane may be redrawn in place).
    virtual bool CheckJctPictures(int pictureA, int previousA, int pictureB, int previousB) { return false; }
    // The highway pane mode is switched off (free driving left the highway).
    virtual void ClearHighwayPaneMode() {}
};

// The message, wParam and lParam an event is posted as.
struct NavEventMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
NavEventMessage MessageOf(NavEvent event, LPARAM arg);

namespace NavHost {
// Installs the host (null removes it). The host must outlive its installation.
void Set(INavHost* host);
INavHost* Get();
// Post through the installed host; nothing when none is installed.
void Post(NavEvent event, LPARAM arg = 0);
// A command of the main window (WM_USER_COMMAND with the code in the low word) through the host.
void PostCommand(WORD code, LPARAM lParam);
void PostFrame(UINT message, WPARAM wParam, LPARAM lParam);
} // namespace NavHost
