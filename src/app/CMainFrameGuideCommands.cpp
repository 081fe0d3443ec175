// Guidance display commands: the guidance snapshot on the map, panes, lanes and pictures.
// Each handler runs behind the dispatcher's entry rules (CommandTable.cpp); those still empty
// here do nothing until their subsystems are in place.
#include "app/CMainFrame.h"

void CMainFrame::OnCmdRgUpdate(WORD, LPARAM)
{
}

void CMainFrame::OnCmdFitMapToRoute(WORD, LPARAM)
{
}

void CMainFrame::OnCmdLaneInfoClear(WORD, LPARAM)
{
}

void CMainFrame::OnCmdLaneInfoUpdate(WORD, LPARAM)
{
}

void CMainFrame::OnCmdGuideExitHighwayMode(WORD, LPARAM)
{
}

void CMainFrame::OnCmdGuideEnterRgPaneMode(WORD, LPARAM)
{
}

void CMainFrame::OnCmdGuideEnterHighwayPaneMode(WORD, LPARAM)
{
}

void CMainFrame::OnCmdGuideExitRgPaneMode(WORD, LPARAM)
{
}

void CMainFrame::OnCmdGuideEnterTpegSum(WORD, LPARAM)
{
}

void CMainFrame::OnCmdGuideExitTpegSum(WORD, LPARAM)
{
}

void CMainFrame::OnCmdShowGuideImage(WORD, LPARAM)
{
}

void CMainFrame::OnCmdHideGuideImage(WORD, LPARAM)
{
}

void CMainFrame::RestoreGuidePanels()
{
}
