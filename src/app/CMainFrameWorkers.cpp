// The worker threads of the navigation layer as the start-up starts them and the shutdown stops
// them: the route-search thread, the navigation thread and the GPS reader. The start-up's and
// shutdown's log lines are written here in their places. Route control (g_RP) is initialised and
// its thread started here, with the frame installed as its host; the navigation thread takes the
// car position from the map display and runs until the shutdown. The GPS reader is started by the
// map screen once the start notice has closed.
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "nav/CRouteSearch.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"

void CMainFrame::StartRouteSearchThread()
{
    RouteHost::Set(m_pRouteHost.get());
    g_RP.Init();
    DebugLog(u"RPThread Start\n");
    g_RP.StartThread();
}

void CMainFrame::StartNaviThread()
{
    g_Navi.Init();
    DebugLog(u"NaviThread Start\n");
    g_Navi.StartThread();
}

void CMainFrame::StopGps()
{
    DebugLog(u"g_Gps.Stop\n");
    // The reader runs when another program set its port (copy-data request 1195).
    g_Gps.Stop();
}

void CMainFrame::StopNaviThread(int)
{
    DebugLog(u"g_Navi.Stop\n");
    g_Navi.Stop();
}

void CMainFrame::StopRouteSearchThread(int)
{
    DebugLog(u"g_RP.Stop\n");
    g_RP.Stop();
}

void CMainFrame::ReleaseGuidanceHold()
{
    g_Navi.LowerStartGate();
}

void CMainFrame::LoadGuideVoiceFolders()
{
}
