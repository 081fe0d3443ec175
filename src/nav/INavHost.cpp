#include "nav/INavHost.h"

#include "nav/CRouteSearch.h"

#include "nav/NavMessages.h"

#include <atomic>

namespace {

std::atomic<INavHost*> g_pHost{nullptr};

// The clock's display option (DOPT_CLOCK): applied while the GPS clock is valid, it shows the
// clock widget.
constexpr LPARAM kDisplayOptionClock = 11;

// Event -> message. lParam: -1 takes the event's argument.
struct Row {
    NavEvent event;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
constexpr LPARAM kArg = -1;
const Row kRows[] = {
    {NavEvent::GpsNoSignal, WM_USER_COMMAND, MakeCommand(CMD_GPS_NO_SIGNAL), 0},
    {NavEvent::GpsTimeSet, WM_USER_COMMAND, MakeCommand(CMD_GPS_TIME_SET), 0},
    {NavEvent::GpsRestart, WM_USER_COMMAND, MakeCommand(CMD_GPS_RESTART), 0},
    {NavEvent::GpsFix, WM_USER_WORKER_RESULT, WR_GPS_FIX, kArg},
    {NavEvent::ShowClock, WM_USER_COMMAND, MakeCommand(CMD_OPTION_DISPLAY_CHANGED), kDisplayOptionClock},
    {NavEvent::NaviPosUpdate, WM_USER_COMMAND, MakeCommand(CMD_NAVI_POS_UPDATE), kArg},
    {NavEvent::NaviRestart, WM_USER_COMMAND, MakeCommand(CMD_NAVI_RESTART), 0},
    {NavEvent::MapRefresh, WM_USER_MAP_REFRESH, 0, 1},
    {NavEvent::RgUpdate, WM_USER_COMMAND, MakeCommand(CMD_RG_UPDATE), kArg},
};

} // namespace

NavEventMessage MessageOf(NavEvent event, LPARAM arg)
{
    for (const Row& r : kRows)
        if (r.event == event)
            return {r.message, r.wParam, r.lParam == kArg ? arg : r.lParam};
    return {0, 0, 0};
}

void INavHost::Post(NavEvent event, LPARAM arg)
{
    NavEventMessage m = MessageOf(event, arg);
    if (m.message)
        PostMessage(MainWindow(), m.message, m.wParam, m.lParam);
}

void INavHost::PostFrame(UINT message, WPARAM wParam, LPARAM lParam)
{
    PostMessage(MainWindow(), message, wParam, lParam);
}

namespace NavHost {

void Set(INavHost* host) { g_pHost.store(host); }
INavHost* Get() { return g_pHost.load(); }

void Post(NavEvent event, LPARAM arg)
{
    if (INavHost* host = g_pHost.load())
        host->Post(event, arg);
}

void PostCommand(WORD code, LPARAM lParam)
{
    PostFrame(WM_USER_COMMAND, MakeCommand(code), lParam);
}

void PostFrame(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (INavHost* host = g_pHost.load())
        host->PostFrame(message, wParam, lParam);
}

} // namespace NavHost

bool INavHost::IsRouteSearching()
{
    return g_RP.m_bSearching != 0;
}

void INavHost::UpdateViewArea(LONG lon, LONG lat, int heading)
{
    g_RP.UpdateViewArea(lon, lat, heading);
}
