#include "main/RunWatch.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/DebugHold.h"
#include "base/DebugLog.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "nav/CRouteSearch.h"
#include "platform/Window.h"

#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

constexpr UINT kWatchMs = 100;
// CMD_EXIT_PROGRAM's "after the route search": with no search running, the program ends with 0.
constexpr LPARAM kExitAfterSearch = 101;

struct Watch {
    Display* display = nullptr;
    std::string screenshot;
    int exitAfterMs = -1;
    bool exitClock = false; // the time to the exit runs
    DWORD startTick = 0;
    bool exitPosted = false;
    bool routePending = false;
    std::u16string routeFile; // to open once the start-up has finished
    bool cameraUpdate = false; // to start once the start-up has finished
    LonLat routeStart{};
    LonLat routeGoal{};
    UINT_PTR timer = 0;
    std::string prefix;
    int shots = 0;
    int driveState = 0; // 0 none, 1 waiting for the route, 2 driving, 3 done
    DWORD driveSpeed = 200; // km/h of the simulated drive
    bool exitAfterDrive = false;
    DWORD driveTick = 0;
    int readyTicks = 0;    // watch ticks since the route was found ready
};

// A drive whose route has not been selected after this long is given up.
constexpr DWORD kRouteGiveUpMs = 60000;
// With a receiver reporting the car's place, the drive waits this many watch ticks (20 s) at most
// for a guidance step of the selected route from that place. Ticks, not the clock: the receiver's
// time may set the clock meanwhile.
constexpr int kStandingStepTicks = 200;
constexpr int kNoTurn = 255;
// The simulated drive's speeds go in steps of 50 km/h between these.
constexpr DWORD kSlowestDrive = 50;
constexpr DWORD kFastestDrive = 200;

// The map screen's request kind for a new goal: one search of the first route type of the
// settings, selected at once (no route choice waits for the user).
constexpr WPARAM kRequestNewGoal = 102;

Watch g_watch;
std::atomic<int> g_shotRequests{0};

void OnScreenshotSignal(int)
{
    g_shotRequests.fetch_add(1);
}

void Save(const std::string& path)
{
    CMainFrame* frame = g_pFrame;
    if (frame)
        UpdateWindow(frame->m_hWnd);
    std::string error;
    if (g_watch.display && g_watch.display->SaveScreenshot(path, &error))
        std::fprintf(stderr, "screenshot: %s\n", path.c_str());
    else
        std::fprintf(stderr, "screenshot %s not written: %s\n", path.c_str(), error.c_str());
    // A screen held for its screenshot goes on.
    DebugHoldRelease();
}

} // namespace

void RunWatch::SetRoute(LONG startLon, LONG startLat, LONG goalLon, LONG goalLat)
{
    g_watch.routePending = true;
    g_watch.routeStart = {startLon, startLat};
    g_watch.routeGoal = {goalLon, goalLat};
}

void RunWatch::SetDrive(bool exitAfterDrive, int speed)
{
    g_watch.driveState = 1;
    g_watch.exitAfterDrive = exitAfterDrive;
    g_watch.driveSpeed = static_cast<DWORD>(speed);
}

void RunWatch::SetRouteFile(const std::u16string& path)
{
    g_watch.routeFile = path;
}

void RunWatch::SetCameraUpdate()
{
    g_watch.cameraUpdate = true;
}

void RunWatch::CatchScreenshotRequests()
{
    std::signal(SIGUSR1, &OnScreenshotSignal);
}

void RunWatch::Start(Display* display, const std::string& screenshot, int exitAfterSeconds,
                     const std::string& screenshotPrefix)
{
    if (screenshot.empty() && exitAfterSeconds < 0 && screenshotPrefix.empty() && !g_watch.routePending &&
        g_watch.driveState == 0 && g_watch.routeFile.empty() && !g_watch.cameraUpdate)
        return;
    g_watch.prefix = screenshotPrefix;
    if (!screenshotPrefix.empty())
        std::signal(SIGUSR1, &OnScreenshotSignal);
    g_watch.display = display;
    g_watch.screenshot = screenshot;
    g_watch.exitAfterMs = exitAfterSeconds < 0 ? -1 : exitAfterSeconds * 1000;
    g_watch.timer = SetTimer(nullptr, 0, kWatchMs, &RunWatch::OnTimer);
}

void RunWatch::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    CMainFrame* frame = g_pFrame;
    if (!g_watch.screenshot.empty() && frame && frame->m_nStartupPhase == 2 && !frame->m_bDestroy) {
        // The screen as the user sees it: what is still invalid is painted first.
        Save(g_watch.screenshot);
        g_watch.screenshot.clear();
    }
    // A drive starts once the start notice and the quick-start panel after it have closed: the
    // guidance under them is not seen.
    const bool noticeUp =
        g_watch.driveState == 1 && frame && (!frame->m_bNoticeDone || frame->m_nQuickStartCount != -1);
    if (g_watch.routePending && frame && frame->m_nStartupPhase == 2 && !frame->m_bDestroy && !noticeUp) {
        g_watch.routePending = false;
        g_RP.SetStartPos(&g_watch.routeStart, 1);
        g_RP.SetGoalPos(&g_watch.routeGoal, 0, 0);
        PostMessage(frame->m_hWnd, WM_USER_ROUTE_SEARCH, kRequestNewGoal, 0);
        g_watch.driveTick = GetTickCount();
    }
    if (!g_watch.routePending && (g_watch.driveState == 1 || g_watch.driveState == 2))
        StepDrive();
    if (!g_watch.routeFile.empty() && frame && frame->m_nStartupPhase == 2 && !frame->m_bDestroy) {
        g_RP.LoadRouteFileAsync(g_watch.routeFile.c_str());
        g_watch.routeFile.clear();
    }
    if (g_watch.cameraUpdate && frame && frame->m_nStartupPhase == 2 && !frame->m_bDestroy) {
        g_watch.cameraUpdate = false;
        frame->StartCamDataUpdate();
    }
    for (; !g_watch.prefix.empty() && g_shotRequests.load() > 0; g_shotRequests.fetch_sub(1))
        Save(g_watch.prefix + std::to_string(++g_watch.shots) + ".png");
    // The time to the exit counts from the end of the start-up, once what was asked for then (a
    // route, a route file, the camera update) has been set going: however long a slow machine took
    // to start, the program has the same time for it.
    if (g_watch.exitAfterMs >= 0 && !g_watch.exitClock && frame && frame->m_nStartupPhase == 2 &&
        !g_watch.routePending && g_watch.routeFile.empty() && !g_watch.cameraUpdate) {
        g_watch.exitClock = true;
        g_watch.startTick = GetTickCount();
    }
    if (g_watch.exitClock && !g_watch.exitPosted && frame &&
        GetTickCount() - g_watch.startTick >= static_cast<DWORD>(g_watch.exitAfterMs)) {
        g_watch.exitPosted = true;
        PostMessage(frame->m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_EXIT_PROGRAM), kExitAfterSearch);
    }
    if (g_watch.screenshot.empty() && g_watch.prefix.empty() && !g_watch.routePending && g_watch.routeFile.empty() &&
        !g_watch.cameraUpdate && (g_watch.driveState == 0 || g_watch.driveState == 3) &&
        (g_watch.exitAfterMs < 0 || g_watch.exitPosted)) {
        KillTimer(nullptr, g_watch.timer);
        g_watch.timer = 0;
    }
}

// The drive: once route control has selected the route and simulated driving is ready, it starts
// at the speed asked for (the step of 50 km/h at or above it, 200 at most); when it has ended the
// start it set is dropped and the program ends if asked.
void RunWatch::StepDrive()
{
    CMainFrame* frame = g_pFrame;
    if (!frame || frame->m_bDestroy)
        return;
    Watch& w = g_watch;
    if (w.driveState == 1) {
        const bool ready = g_RP.m_nPrevRoute != kNoRoute && g_Navi.IsDriveReady() && !frame->m_bSimulationStart;
        if (ready)
            ++w.readyTicks;
        // A receiver is read (or its reader is still opening the port): the car standing at the start
        // is guided once from there before the drive, as it would be before the car moves off (what
        // guidance takes only from real positions, such as the traffic messages on the route, is
        // taken then). The drive starts when the main window has shown a guidance step with a
        // manoeuvre ahead, and so has handled what that step posted before it.
        const bool manoeuvreShown = frame->m_nLoggedTurn >= 0 && frame->m_nLoggedTurn != kNoTurn;
        const HANDLE reader = g_Gps.ThreadHandle();
        const bool receiver = g_Gps.State() == GPS_STATE_RUNNING ||
                              (reader && WaitForSingleObject(reader, 0) == WAIT_TIMEOUT); // still opening its port
        if (ready && receiver && !manoeuvreShown && w.readyTicks < kStandingStepTicks)
            return;
        if (ready) {
            if (receiver)
                DebugLog(manoeuvreShown ? u"drive: guided from the standing car first\n"
                                        : u"drive: the receiver reported no place in time\n");
            if (frame->SimulationStart(0) != 1) {
                DebugLog(u"drive: simulated driving cannot start\n");
                w.driveState = 3;
                return;
            }
            // The settings' simulation speed first, then the steps up or down to the drive's own.
            for (int step = 0; step < 8 && frame->m_nCarSpeed < w.driveSpeed && frame->m_nCarSpeed < kFastestDrive; ++step)
                frame->SimulationSpeedUp();
            for (int step = 0; step < 8 && frame->m_nCarSpeed > w.driveSpeed && frame->m_nCarSpeed > kSlowestDrive; ++step)
                frame->SimulationSpeedDown();
            DebugLog(u"drive: simulated driving at %d km/h\n", static_cast<int>(frame->m_nCarSpeed));
            w.driveState = 2;
        } else if (GetTickCount() - w.driveTick > kRouteGiveUpMs) {
            DebugLog(u"drive: no route\n");
            w.driveState = 3;
        }
        return;
    }
    if (frame->m_bSimulationStart)
        return;
    DebugLog(u"drive: the drive has ended\n");
    w.driveState = 3;
    // The start the drive set was for the drive only: a route asked for afterwards starts at the
    // car, not back at the drive's start (unless another start was chosen meanwhile).
    LonLat start{};
    if (g_RP.GetStartPos(&start) && start.lon == w.routeStart.lon && start.lat == w.routeStart.lat)
        g_RP.ClearStart();
    if (w.exitAfterDrive && !w.exitPosted) {
        w.exitPosted = true;
        PostMessage(frame->m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_EXIT_PROGRAM), kExitAfterSearch);
    }
}
