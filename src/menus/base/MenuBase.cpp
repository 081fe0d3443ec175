#include "menus/base/MenuBase.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"

void MenuBase::Enter(LPARAM)
{
    if (g_pFrame)
        g_pFrame->m_nScreenState = m_nMode ? 5 : 1;
}

void MenuBase::GoMenu(int id, LPARAM parameter)
{
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), MAPACT_NO_REDRAW);
    if (parameter != 0)
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, static_cast<WORD>(id)), parameter);
    else
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER_EX, static_cast<WORD>(id)), 0);
}

void MenuBase::ShowWaitPopup()
{
    SendMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SHOW_WAIT_POPUP), WAITPOPUP_PLEASE_WAIT);
}

void MenuBase::HideWaitPopup()
{
    SendMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SHOW_WAIT_POPUP), WAITPOPUP_HIDE);
}

void MenuBase::OpenAroundSearchData()
{
}
