#include "menus/route/RouteMenuCommon.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/Profile.h"
#include "menus/base/MenuBase.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "platform/Window.h"

namespace routemenu {

bool TitleEvent(MenuBase& menu, HWND owner, int index, int hub)
{
    constexpr LPARAM kAsRoot = 1005;
    switch (index) {
    case 0: PostMessage(owner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0); return true;
    case 1: PostMessage(owner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0); return true;
    case 2: menu.GoMenu(MENUID_MAIN, 0); return true;
    case 3: menu.GoMenu(hub, kAsRoot); return true;
    default: return false;
    }
}

int Message(const char16_t* text, int timeout, int button1, int button2, bool run)
{
    MsgBoxSetText(g_pMsgBox, text, nullptr);
    if (timeout)
        MsgBoxSetTimeout(g_pMsgBox, static_cast<DWORD>(timeout));
    return run ? MsgBoxDoModal(g_pMsgBox, button1, button2) : 0;
}

bool IsRecentRouteFile(const char16_t* name)
{
    return u16cmp(name, u"최근경로.rp") == 0 || u16cmp(name, u"최근경로.tbt") == 0;
}

bool ForEachRouteFile(const char16_t* pattern, const std::function<bool(const char16_t* name)>& each)
{
    char16_t path[MAX_PATH];
    const int n = u16snprintf(path, MAX_PATH, u"%s\\Route\\%s", g_Profile.UserDataFolder(), pattern);
    if (n < 0 || n >= MAX_PATH)
        return false;
    WIN32_FIND_DATA data{};
    HANDLE find = FindFirstFile(path, &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool more = true;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            more = each(data.cFileName);
    } while (more && FindNextFile(find, &data));
    FindClose(find);
    return true;
}

} // namespace routemenu
