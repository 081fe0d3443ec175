#pragma once
// The main window as route control sees it (IRouteHost): the state of the route request it
// serves, its link lists, its reactions to a selected or dropped route and its message box.

#include "nav/IRouteHost.h"

class CMainFrame;

class FrameRouteHost final : public IRouteHost {
public:
    explicit FrameRouteHost(CMainFrame& frame) : m_frame(frame) {}

    HWND MainWindow() override;
    int RouteRequestKind() override;
    DWORD RouteRequestWord() override;
    int GetRouteRequestKind() override;
    int ReorderWaypoints() override;
    void SetRouteSearchBusy(DWORD busy) override;
    RouteLinkList FirstLinkList() override;
    RouteLinkList SecondLinkList() override;
    void DropRequestLists() override;
    void EndSearchLists() override;
    void ResetRouteLinkList() override;
    void AddFailedRequest(BYTE request) override;
    void PlaySoundCueDirect(int cue) override;
    DWORD TrafficNow() override;
    void TrafficCalendarText(char16_t* text12) override;
    void CloseTrafficPanel() override;
    int HoldsMap() override;
    void SetOverviewRoute(const LONG* points, DWORD count) override;
    POINT MapPosition() override;
    void SetMapLevel(int level) override;
    int GetNaviState() override;
    void SetMapPosition(LONG lon, LONG lat) override;
    void SetCarSync(int on) override;
    void StartMapReturnCountdown() override;
    void OnRouteSet() override;
    void OnRouteCleared() override;
    void ArmPeriodicResearch() override;
    int MessageBox(const char16_t* text, const char16_t* title, int b1, int b2, int timeoutMs) override;
    void CloseMenus() override;
    void SetRouteFileFailure(const char16_t* text, const char16_t* title) override;
    void SetPendingRouteName(const char16_t* name) override;

private:
    CMainFrame& m_frame;
};

// Shows the failure the route-file reader left with SetRouteFileFailure (one acknowledgement).
void ShowRouteFileFailure();
