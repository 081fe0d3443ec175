#pragma once
// What route control (CRouteSearch, g_RP) needs of the main window, which lives in a higher
// layer: the state of the route request being served, the request's link lists, the reactions of
// the map screen to a selected or dropped route, and a message box. The frame implements it and
// installs it with RouteHost::Set; without a host (tests of other folders, benchmarks) every
// operation does nothing and every query answers "none".
//
// Calls come from the UI thread, except those marked RP: they come from the route-search thread
// (or the route-file reader) and the frame must not touch its screen state in them.

#include "platform/Types.h"
#include "modules/IRoutePlanner.h"

class IRouteHost {
public:
    virtual ~IRouteHost() = default;

    virtual HWND MainWindow() { return nullptr; }

    // ---- The route request being served (RP and UI) ----
    virtual int RouteRequestKind() { return 0; }   // m_nRouteRequest
    virtual DWORD RouteRequestWord() { return 0; } // m_nRouteReqWord
    // 1 when the low half of the request word is 6, 2 when it is 8, else 0.
    virtual int GetRouteRequestKind() { return 0; }
    virtual int ReorderWaypoints() { return 0; }   // m_bReorderWaypoints
    virtual void SetRouteSearchBusy(DWORD busy) {} // m_bRouteBusy
    // The request's first link list (pointer, count, kind) and second one (pointer, count).
    virtual RouteLinkList FirstLinkList() { return {}; }
    virtual RouteLinkList SecondLinkList() { return {}; }
    // Drops the request's link lists: first list and id list freed, first-list count 0, request
    // word reduced to its low half (route selection of a detour, clearing the routes).
    virtual void DropRequestLists() {}
    // The end of a search (RP): id list freed, first-list kind 0, second list freed, its count 0.
    virtual void EndSearchLists() {}
    // An unintentional deviation (RP): the first list freed and its count 0.
    virtual void ResetRouteLinkList() {}
    // A request failed (RP): its low byte joins the failed-request list. The frame posts it to its
    // own thread; the list is never written from the route-search thread.
    virtual void AddFailedRequest(BYTE request) {}
    // The sound cue after a successful search (RP).
    virtual void PlaySoundCueDirect(int cue) {}

    // ---- Departure time (UI) ----
    virtual DWORD TrafficNow() { return 1; }   // m_bTrafficNow
    // The traffic calendar's chosen date and time as 12 digits.
    virtual void TrafficCalendarText(char16_t* text12) { text12[0] = 0; }
    // The map position the main window keeps (RP reads it for the traffic engine).
    virtual POINT MapPosition() { return {}; }

    // ---- Route selection and clearing (UI) ----
    // When the map screen's traffic panel is shown: the traffic layer is switched off and the
    // panel hidden.
    virtual void CloseTrafficPanel() {}
    virtual void SetMapLevel(int level) {}
    // -1 no route and no fix, 0 no route with a fix, 1 route without a fix, 2 simulated driving,
    // 3 route with a fix.
    virtual int GetNaviState() { return -1; }
    // The flag that keeps the map on the car after selection.
    virtual int HoldsMap() { return 0; }
    virtual void SetMapPosition(LONG lon, LONG lat) {}
    virtual void SetCarSync(int on) {}
    virtual void StartMapReturnCountdown() {}
    virtual void SetOverviewRoute(const LONG* points, DWORD count) {}
    virtual void OnRouteSet() {}
    virtual void OnRouteCleared() {}
    virtual void ArmPeriodicResearch() {}

    // ---- Questions ----
    // A message box with the buttons b1 and b2 (1 yes, 2 no, 3 a box that closes by itself);
    // timeoutMs 0 keeps the box's own time-out. Returns the answer, -1 when none (closed by itself,
    // or asked off the window's thread), kNotAsked when nobody could answer: another box was up
    // (nothing of it changed), or the program whose request asked stopped waiting for the answer.
    static constexpr int kNotAsked = -2;
    virtual int MessageBox(const char16_t* text, const char16_t* title, int b1, int b2, int timeoutMs) { return -1; }
    // Closes every menu screen when one is open (the end of a trip asks on the map).
    virtual void CloseMenus() {}

    // ---- Route files (the reader thread) ----
    // The text and title of the box the route-file result shows when a load failed.
    virtual void SetRouteFileFailure(const char16_t* text, const char16_t* title) {}
    // The name the route found for a loaded route file is saved under.
    virtual void SetPendingRouteName(const char16_t* name) {}
};

namespace RouteHost {
// Installs the host (null: the default host that does nothing). The host must outlive it.
void Set(IRouteHost* host);
IRouteHost& Get();
} // namespace RouteHost
