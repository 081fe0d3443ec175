// The worker threads of the navigation layer as the start-up starts them and the shutdown stops
// them: the route-search thread, the navigation thread and the GPS reader. Route control (g_RP) is
// initialised and its thread started with the frame installed as its host. The navigation thread
// starts with the start-up sequence; the GPS reader when the start notice closes (the one-second
// timer). Both reach the window through the frame's navigation host (FrameNavHost), installed by
// the start-up command.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/FrameRouteView.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "modules/GuideVoiceFolders.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/CRouteSearch.h"

void CMainFrame::StartRouteSearchThread()
{
    RouteHost::Set(m_pRouteHost.get());
    SetFrameRouteReader(&RouteControlView);
    g_RP.Init();
    DebugLog(u"RPThread Start\n");
    g_RP.StartThread();
}

void CMainFrame::StartNaviThread()
{
    g_Navi.Init();
    DebugLog(u"NaviThread Start\n");
    g_Navi.m_bStop = 0;
    g_Navi.StartThread();
}

void CMainFrame::CloseStartNotice()
{
    m_bDisclaimer = 0;
    m_bNoticeDone = 1;
    m_nStartupCount = -1;
    if (m_bDestroy)
        return;
    g_Gps.Start();
    TakeTrafficHeldAtStart();
    // A split-screen mode another program asked for while the notice was up is applied now.
    if (m_nPipRequest >= 0) {
        PostCommand(CMD_PIP_MODE, m_nPipRequest);
        m_nPipRequest = -1;
    }
    // A direct search asked for while the notice was up: its goal is set, the search starts now.
    if (m_bPendingDirectSearch) {
        m_bPendingDirectSearch = 0;
        PostMessage(m_hWnd, WM_USER_ROUTE_SEARCH, 102, 0);
    }
    PostBroadcast(BM_NOTIFY_1015, 0);
}

void CMainFrame::StopGps()
{
    DebugLog(u"g_Gps.Stop\n");
    g_Gps.Stop();
    // The reader has ended: nothing more reaches the log, whose last block is written now.
    g_Gps.StopGpsLog();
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

// A random guidance voice is drawn anew at every start: the voice folders are listed, one is
// drawn into the voice block of the guide set in use, and the list is dropped again.
void CMainFrame::LoadGuideVoiceFolders()
{
    GuideVoiceFolders voices;
    voices.Load(g_Profile.DataFolder(), g_Profile.UserDataFolder());
    const BYTE mode = g_Profile.Byte(PS_GUIDE, GUIDE_MODE);
    voices.PickRandom(g_Profile.VoiceBlock(mode < 2 ? mode : 0));
}
