// Map-screen commands: map actions after the menus, places and points on the map, the split
// screen, search markers and the photo scan.
// Each handler runs behind the dispatcher's entry rules (CommandTable.cpp); those still empty
// here do nothing until their subsystems are in place.
#include "app/CMainFrame.h"

void CMainFrame::OnCmdMapAction(WORD, LPARAM)
{
}

void CMainFrame::OnCmdMapGotoPoint(WORD, LPARAM)
{
}

void CMainFrame::OnCmdMapShowPlace(WORD, LPARAM)
{
}

void CMainFrame::OnCmdReloadUserPoints(WORD, LPARAM)
{
}

void CMainFrame::OnCmdRegisterCurrentPoint(WORD, LPARAM)
{
}

void CMainFrame::OnCmdRegisterUserCamera(WORD, LPARAM)
{
}

void CMainFrame::OnCmdMapGotoPointEx(WORD, LPARAM)
{
}

void CMainFrame::OnCmdPipMode(WORD, LPARAM)
{
}

void CMainFrame::OnCmdShowSearchMarkers(WORD, LPARAM)
{
}

void CMainFrame::OnCmdPhotoScanDone(WORD, LPARAM)
{
}

void CMainFrame::OnCmd167(WORD, LPARAM)
{
}

void CMainFrame::OnCmdClearSearchMarkers(WORD, LPARAM)
{
}

void CMainFrame::OnCmd169(WORD, LPARAM)
{
}

void CMainFrame::OnCmdListFlagSet(WORD, LPARAM)
{
}

void CMainFrame::OnCmdListFlagClear(WORD, LPARAM)
{
}

void CMainFrame::OnCmd178(WORD, LPARAM)
{
}

void CMainFrame::OnCmdSearchMarkerSelect(WORD, LPARAM)
{
}

void CMainFrame::OnCmdMapLayout4647(WORD, LPARAM)
{
}

void CMainFrame::OnCmdPreviewPlace(WORD, LPARAM)
{
}
