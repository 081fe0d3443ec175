// Route, destination and program commands.
// Each handler runs behind the dispatcher's entry rules (CommandTable.cpp); those still empty
// here do nothing until their subsystems are in place.
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"

void CMainFrame::OnCmdRouteClear(WORD, LPARAM)
{
}

void CMainFrame::OnCmdOpenRouteFile(WORD, LPARAM)
{
}

void CMainFrame::OnCmdDeviceRemoval(WORD, LPARAM)
{
}

void CMainFrame::OnCmdEasyRoute(WORD, LPARAM)
{
}

void CMainFrame::OnCmdGotoHomeFavorite(WORD, LPARAM)
{
}

void CMainFrame::OnCmdSetDestination(WORD, LPARAM)
{
}

void CMainFrame::OnCmdDirectRouteSearch(WORD, LPARAM)
{
}

// lParam 0 asks first; 101 ends after a running route search (none runs yet: ends now); every
// other value is the shutdown code (301 exit, 200 restart).
void CMainFrame::OnCmdExitProgram(WORD, LPARAM lParam)
{
    if (lParam == 0) {
        MsgBoxSetText(g_pMsgBox, u"프로그램을 종료하시겠습니까?", u"Quorvanel PeLu");
        if (MsgBoxDoModal(g_pMsgBox, MSGBOX_BTN_YES, MSGBOX_BTN_NO) == MSGBOX_YES)
            DestroyFrame(0);
        else
            InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    }
    DestroyFrame(lParam == 101 ? 0 : static_cast<int>(lParam));
}
