// What the module manager asks of the main window while it opens the engines and afterwards.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "base/mFile.h"
#include "mug/MugStage.h"
#include "platform/Window.h"

void CMainFrame::SetNightFlags(int themeNight, int displayNight)
{
    const bool changed = m_bThemeNight != static_cast<DWORD>(themeNight);
    m_bThemeNight = static_cast<DWORD>(themeNight);
    m_bDisplayNight = static_cast<DWORD>(displayNight);
    if (!changed || !m_hWnd)
        return;
    // Asked on the start-up thread, the next paint of the UI thread takes the pictures.
    if (GetWindowThreadProcessId(m_hWnd, nullptr) == GetCurrentThreadId())
        SyncNightPictures();
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CMainFrame::SyncNightPictures()
{
    if (!m_pMugFile)
        return;
    mFile* wanted = m_bThemeNight && m_pNightMugFile ? m_pNightMugFile : nullptr;
    if (g_MugStage.GetPictureFile() == (wanted ? wanted : m_pMugFile))
        return;
    if (!g_MugStage.SetPictureFile(wanted)) {
        DebugLog(u"{MainFrame} basic6_night.mug does not match basic6.mug: the day pictures stay at night\n");
        mFile::Close(m_pNightMugFile);
        m_pNightMugFile = nullptr;
    }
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
