// The start-up command and the start-up screen.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"

void CMainFrame::OnCmdStartup(WORD, LPARAM)
{
    g_pFrame = this;
    GetBroadcastMessage();
}

void CMainFrame::DrawSplash(HDC)
{
}
