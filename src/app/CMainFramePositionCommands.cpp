// Position, GPS and traffic-data commands.
// Each handler runs behind the dispatcher's entry rules (CommandTable.cpp); those still empty
// here do nothing until their subsystems are in place.
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"

void CMainFrame::OnCmdNaviPosUpdate(WORD, LPARAM)
{
}

void CMainFrame::OnCmdGpsNoSignal(WORD, LPARAM)
{
}

void CMainFrame::OnCmdReceiveCamDataComplete(WORD, LPARAM)
{
}

void CMainFrame::OnCmdCamDataUpdateResult(WORD, LPARAM)
{
}

void CMainFrame::OnCmdTpegRtmUpdated(WORD, LPARAM)
{
}

void CMainFrame::OnCmdTpegNwsUpdated(WORD, LPARAM)
{
}

void CMainFrame::OnCmdTpegCttSumUpdated(WORD, LPARAM)
{
}

void CMainFrame::OnCmdRefreshRtm(WORD, LPARAM)
{
}

void CMainFrame::OnCmdRefreshNws(WORD, LPARAM)
{
}

void CMainFrame::OnCmdGetGuideRtmOnRoute(WORD, LPARAM)
{
}

void CMainFrame::OnCmdClearRtmGuideOnRoute(WORD, LPARAM)
{
}

void CMainFrame::OnCmdTpegTimeRefresh(WORD, LPARAM)
{
}

void CMainFrame::OnCmdTpegEvent10008(WORD, LPARAM)
{
}

void CMainFrame::OnCmdTpegSetParseStatus(WORD, LPARAM)
{
}

void CMainFrame::OnCmdGpsReset(WORD, LPARAM)
{
}

void CMainFrame::OnCmdDiskFull(WORD, LPARAM)
{
}

void CMainFrame::OnCmdGpsTimeSet(WORD, LPARAM)
{
}

void CMainFrame::OnCmdTpegCttl3Updated(WORD, LPARAM)
{
}

void CMainFrame::OnCmdTpegResetCttl3(WORD, LPARAM)
{
}

void CMainFrame::OnCmdTpegResetCttSum(WORD, LPARAM)
{
}

// A fault ended the GPS reader: a new one is started on the same port.
void CMainFrame::OnCmdGpsRestart(WORD, LPARAM)
{
    DebugLog(u"CMD_GPS_RESTART : g_Gps.Stop\n");
    g_Gps.Stop();
    DebugLog(u"CMD_GPS_RESTART : g_Gps.Start\n");
    g_Gps.Start();
}

// The navigation thread ended after a failed wait: a new one takes the queue over.
void CMainFrame::OnCmdNaviRestart(WORD, LPARAM)
{
    DebugLog(u"CMD_NAVI_RESTART : g_Navi.Stop\n");
    g_Navi.Stop();
    g_Navi.m_bStop = 0;
    DebugLog(u"CMD_NAVI_RESTART : g_Navi.Start\n");
    g_Navi.StartThread();
}
