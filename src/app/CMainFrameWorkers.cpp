// The worker threads of the navigation layer as the start-up starts them and the shutdown stops
// them: the route-search thread, the navigation thread and the GPS reader. The start-up's and
// shutdown's log lines are written here in their places. Route control (g_RP) is initialised and
// its thread started here, with the frame installed as its host; the navigation thread and the GPS
// reader are only their log lines until the frame starts them.
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "nav/CRouteSearch.h"

void CMainFrame::StartRouteSearchThread()
{
    RouteHost::Set(m_pRouteHost.get());
    g_RP.Init();
    DebugLog(u"RPThread Start\n");
    g_RP.StartThread();
}

void CMainFrame::StartNaviThread()
{
    DebugLog(u"NaviThread Start\n");
}

void CMainFrame::StopGps()
{
    DebugLog(u"g_Gps.Stop\n");
}

void CMainFrame::StopNaviThread(int)
{
    DebugLog(u"g_Navi.Stop\n");
}

void CMainFrame::StopRouteSearchThread(int)
{
    DebugLog(u"g_RP.Stop\n");
    g_RP.Stop();
}

void CMainFrame::ReleaseGuidanceHold()
{
}

void CMainFrame::LoadGuideVoiceFolders()
{
}
