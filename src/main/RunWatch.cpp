#include "main/RunWatch.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "nav/CRouteSearch.h"
#include "platform/Window.h"

#include <cstdio>

namespace {

constexpr UINT kWatchMs = 100;
// CMD_EXIT_PROGRAM's "after the route search": with no search running, the program ends with 0.
constexpr LPARAM kExitAfterSearch = 101;

struct Watch {
    Display* display = nullptr;
    std::string screenshot;
    int exitAfterMs = -1;
    DWORD startTick = 0;
    bool exitPosted = false;
    bool routePending = false;
    std::u16string routeFile; // to open once the start-up has finished
    bool cameraUpdate = false; // to start once the start-up has finished
    LonLat routeStart{};
    LonLat routeGoal{};
    UINT_PTR timer = 0;
};

// The map screen's request kind for a new goal (the route types come from the settings).
constexpr WPARAM kRequestNewGoal = 100;

Watch g_watch;

} // namespace

void RunWatch::SetRoute(LONG startLon, LONG startLat, LONG goalLon, LONG goalLat)
{
    g_watch.routePending = true;
    g_watch.routeStart = {startLon, startLat};
    g_watch.routeGoal = {goalLon, goalLat};
}

void RunWatch::SetRouteFile(const std::u16string& path)
{
    g_watch.routeFile = path;
}

void RunWatch::SetCameraUpdate()
{
    g_watch.cameraUpdate = true;
}

void RunWatch::Start(Display* display, const std::string& screenshot, int exitAfterSeconds)
{
    if (screenshot.empty() && exitAfterSeconds < 0 && !g_watch.routePending && g_watch.routeFile.empty() &&
        !g_watch.cameraUpdate)
        return;
    g_watch.display = display;
    g_watch.screenshot = screenshot;
    g_watch.exitAfterMs = exitAfterSeconds < 0 ? -1 : exitAfterSeconds * 1000;
    g_watch.startTick = GetTickCount();
    g_watch.timer = SetTimer(nullptr, 0, kWatchMs, &RunWatch::OnTimer);
}

void RunWatch::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    CMainFrame* frame = g_pFrame;
    if (!g_watch.screenshot.empty() && frame && frame->m_nStartupPhase == 2 && !frame->m_bDestroy) {
        // The screen as the user sees it: what is still invalid is painted first.
        UpdateWindow(frame->m_hWnd);
        std::string error;
        if (g_watch.display && g_watch.display->SaveScreenshot(g_watch.screenshot, &error))
            std::fprintf(stderr, "screenshot: %s\n", g_watch.screenshot.c_str());
        else
            std::fprintf(stderr, "screenshot %s not written: %s\n", g_watch.screenshot.c_str(), error.c_str());
        g_watch.screenshot.clear();
    }
    if (g_watch.routePending && frame && frame->m_nStartupPhase == 2 && !frame->m_bDestroy) {
        g_watch.routePending = false;
        g_RP.SetStartPos(&g_watch.routeStart, 1);
        g_RP.SetGoalPos(&g_watch.routeGoal, 0, 0);
        PostMessage(frame->m_hWnd, WM_USER_ROUTE_SEARCH, kRequestNewGoal, 0);
    }
    if (!g_watch.routeFile.empty() && frame && frame->m_nStartupPhase == 2 && !frame->m_bDestroy) {
        g_RP.LoadRouteFileAsync(g_watch.routeFile.c_str());
        g_watch.routeFile.clear();
    }
    if (g_watch.cameraUpdate && frame && frame->m_nStartupPhase == 2 && !frame->m_bDestroy) {
        g_watch.cameraUpdate = false;
        frame->StartCamDataUpdate();
    }
    if (g_watch.exitAfterMs >= 0 && !g_watch.exitPosted && frame &&
        GetTickCount() - g_watch.startTick >= static_cast<DWORD>(g_watch.exitAfterMs)) {
        g_watch.exitPosted = true;
        PostMessage(frame->m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_EXIT_PROGRAM), kExitAfterSearch);
    }
    if (g_watch.screenshot.empty() && !g_watch.routePending && g_watch.routeFile.empty() &&
        !g_watch.cameraUpdate && (g_watch.exitAfterMs < 0 || g_watch.exitPosted)) {
        KillTimer(nullptr, g_watch.timer);
        g_watch.timer = 0;
    }
}
