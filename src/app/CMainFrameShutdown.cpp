// Taking the program down, and the window's destruction.
#include "app/CMainFrame.h"
#include "app/CWybApp.h"
#include "base/DebugLog.h"

int CMainFrame::DestroyFrame(int argument)
{
    // From here on commands and copy-data requests are ignored.
    m_bDestroy = 1;
    m_bExtScreen = 0;
    if (argument != 100) {
        // With 100 the window is already going away.
        theApp.m_nExitCode = argument;
        PostMessage(m_hWnd, WM_CLOSE, 0, 0);
    }
    DebugLog(u"MainFrm Destroy End\n");
    return 1;
}

LRESULT CMainFrame::OnDestroy(WPARAM, LPARAM)
{
    DebugLog(u"OnDestroy m_bDestroy %d\n", m_bDestroy);
    if (!m_bDestroy)
        DestroyFrame(100);
    // The main window's end ends the message loop with the stored exit code.
    if (theApp.m_pMainWnd == this)
        PostQuitMessage(theApp.m_nExitCode);
    return 0;
}
