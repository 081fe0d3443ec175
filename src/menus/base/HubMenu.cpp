#include "menus/base/HubMenu.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "menus/base/HubTabs.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <iterator>

HubMenu::HubMenu(int menuId)
{
    m_nMenuId = menuId;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
}

void HubMenu::Enter(LPARAM param)
{
    MenuBase::Enter(param);
    UpdateView();
    LayoutTabs();
    if (g_pFrame)
        g_pFrame->PlaySoundCue(kCueEnter);
}

void HubMenu::OnReturn(LPARAM param)
{
    MenuBase::OnReturn(param);
    UpdateView();
    LayoutTabs();
}

void HubMenu::GoMenu(int id, LPARAM param)
{
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, static_cast<WORD>(id)), param);
}

bool HubMenu::FrameEvent(int index)
{
    if (index != 0 && index != 1)
        return false;
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(index == 0 ? CMD_MENU_BACK : CMD_MENU_EXIT), 0);
    return true;
}

void HubMenu::SwitchTab(int target, const char16_t* logTag)
{
    if (target >= 0)
        hubtabs::SwitchTo(m_hOwner, target, logTag);
}
