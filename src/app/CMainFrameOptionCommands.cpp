// Option-change commands: a setting the option menus changed reaches the engines and the map.
// Each handler runs behind the dispatcher's entry rules (CommandTable.cpp); those still empty
// here do nothing until their subsystems are in place.
#include "app/CMainFrame.h"

void CMainFrame::OnCmdOptionGuideChanged(WORD, LPARAM)
{
}

void CMainFrame::OnCmdOptionDisplayChanged(WORD, LPARAM)
{
}

void CMainFrame::OnCmdOptionRouteChanged(WORD, LPARAM)
{
}

void CMainFrame::OnCmdOptionEtcChanged(WORD, LPARAM)
{
}

void CMainFrame::OnCmdArmPeriodicResearch(WORD, LPARAM)
{
}

void CMainFrame::OnCmdUpdateDayNight(WORD, LPARAM)
{
}

void CMainFrame::OnCmdToggleCaptureProgram(WORD, LPARAM)
{
}
