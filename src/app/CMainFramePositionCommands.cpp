// Position, GPS and traffic-data commands.
// Each handler runs behind the dispatcher's entry rules (CommandTable.cpp); those still empty
// here do nothing until their subsystems are in place.
#include "app/CMainFrame.h"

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

void CMainFrame::OnCmdGpsRestart(WORD, LPARAM)
{
}

void CMainFrame::OnCmdNaviRestart(WORD, LPARAM)
{
}
