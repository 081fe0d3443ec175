// The worker threads of the navigation layer as the start-up starts them and the shutdown stops
// them: the route-search thread, the navigation thread and the GPS reader. The start-up's and
// shutdown's log lines are written here in their places; the threads themselves belong to the
// navigation layer (src/nav), which is not built yet, so each operation is only its log line.
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "nav/CGps.h"

void CMainFrame::StartRouteSearchThread()
{
    DebugLog(u"RPThread Start\n");
}

void CMainFrame::StartNaviThread()
{
    DebugLog(u"NaviThread Start\n");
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
}

void CMainFrame::StopRouteSearchThread(int)
{
    DebugLog(u"g_RP.Stop\n");
}

void CMainFrame::ReleaseGuidanceHold()
{
}

void CMainFrame::LoadGuideVoiceFolders()
{
}
