// The start-up command and the start-up screen.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "modules/CModules.h"

void CMainFrame::OnCmdStartup(WORD, LPARAM)
{
    g_pFrame = this;
    g_Modules.SetHost(this);
    GetBroadcastMessage();
}

int CMainFrame::ShowInitProgress(int step)
{
    m_nProgressStep = step;
    return step + 1;
}

void CMainFrame::SetSoftVolume()
{
}

void CMainFrame::DrawSplash(HDC)
{
}
