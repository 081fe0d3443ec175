#include "main/RunWatch.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/DebugLog.h"
#include "base/PlaceRecord.h"
#include "nav/CNavi.h"
#include "nav/CRouteSearch.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Window.h"

#include <cstdio>
#include <cstdlib>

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
    UINT_PTR timer = 0;
    RunWatch::Drive drive;
    int driveState = 0; // 0 waiting for the start-up, 1 searching, 2 driving, 3 done
    DWORD driveTick = 0;
};

// The route request kind of a new goal: the route types of the settings.
constexpr WPARAM kRequestNewGoal = 100;
// A search that has not given a route after this long is given up.
constexpr DWORD kSearchGiveUpMs = 60000;

Watch g_watch;

} // namespace

bool RunWatch::ParseDrive(const char* text, Drive* drive)
{
    long v[4];
    const char* p = text;
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        v[i] = std::strtol(p, &end, 10);
        if (end == p || (i < 3 && *end != ',') || (i == 3 && *end != 0))
            return false;
        p = end + 1;
    }
    drive->on = true;
    drive->from[0] = v[0];
    drive->from[1] = v[1];
    drive->to[0] = v[2];
    drive->to[1] = v[3];
    return true;
}

void RunWatch::Start(Display* display, const std::string& screenshot, int exitAfterSeconds, const Drive& drive)
{
    g_watch.drive = drive;
    if (screenshot.empty() && exitAfterSeconds < 0 && !drive.on)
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
    if (g_watch.exitAfterMs >= 0 && !g_watch.exitPosted && frame &&
        GetTickCount() - g_watch.startTick >= static_cast<DWORD>(g_watch.exitAfterMs)) {
        g_watch.exitPosted = true;
        PostMessage(frame->m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_EXIT_PROGRAM), kExitAfterSearch);
    }
    if (g_watch.drive.on && g_watch.driveState < 3)
        StepDrive();
    if (g_watch.screenshot.empty() && (g_watch.exitAfterMs < 0 || g_watch.exitPosted) &&
        (!g_watch.drive.on || g_watch.driveState == 3)) {
        KillTimer(nullptr, g_watch.timer);
        g_watch.timer = 0;
    }
}

// The drive of --drive: start and goal, the search, then simulated driving until it ends.
void RunWatch::StepDrive()
{
    CMainFrame* frame = g_pFrame;
    if (!frame || frame->m_bDestroy)
        return;
    Watch& w = g_watch;
    switch (w.driveState) {
    case 0: {
        if (frame->m_nStartupPhase != 2)
            return;
        const LonLat from{w.drive.from[0], w.drive.from[1]};
        g_RP.SetStartPos(&from, 1);
        PlaceRecord goal{};
        goal.lon = w.drive.to[0];
        goal.lat = w.drive.to[1];
        g_RP.SetGoalFromPlace(&goal, 0, 0);
        DebugLog(u"drive: route search from %d,%d to %d,%d\n", from.lon, from.lat, goal.lon, goal.lat);
        PostMessage(frame->m_hWnd, WM_USER_ROUTE_SEARCH, kRequestNewGoal, 0);
        w.driveState = 1;
        w.driveTick = GetTickCount();
        return;
    }
    case 1:
        if (g_RP.m_nPrevRoute != kNoRoute && g_Navi.IsDriveReady() && !frame->m_bSimulationStart) {
            if (frame->SimulationStart(0) != 1) {
                DebugLog(u"drive: simulated driving cannot start\n");
                w.driveState = 3;
                return;
            }
            while (frame->m_nCarSpeed < 200)
                frame->SimulationSpeedUp();
            DebugLog(u"drive: simulated driving at %d km/h\n", static_cast<int>(frame->m_nCarSpeed));
            w.driveState = 2;
        } else if (GetTickCount() - w.driveTick > kSearchGiveUpMs) {
            DebugLog(u"drive: no route\n");
            w.driveState = 3;
        }
        return;
    case 2:
        if (frame->m_bSimulationStart)
            return;
        DebugLog(u"drive: the drive has ended\n");
        w.driveState = 3;
        if (w.drive.exitAfter && !w.exitPosted) {
            w.exitPosted = true;
            PostMessage(frame->m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_EXIT_PROGRAM), kExitAfterSearch);
        }
        return;
    default:
        return;
    }
}
