// What the module manager asks of the main window while it opens the engines and afterwards.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"

void CMainFrame::SetNightFlags(int themeNight, int displayNight)
{
    m_bThemeNight = static_cast<DWORD>(themeNight);
    m_bDisplayNight = static_cast<DWORD>(displayNight);
}

void CMainFrame::Broadcast(int event, int value)
{
    PostBroadcast(static_cast<WPARAM>(event), value);
}

int CMainFrame::AppVersionValue()
{
    return static_cast<std::int16_t>((m_nVerMajor << 6) | m_nVerMinor);
}

void CMainFrame::PostCommand(int command, LPARAM data)
{
    PostMessage(m_hWnd, WM_USER_COMMAND, MakeCommand(static_cast<WORD>(command)), data);
}
