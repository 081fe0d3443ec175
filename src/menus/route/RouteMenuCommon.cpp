#include "menus/route/RouteMenuCommon.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/Profile.h"
#include "menus/base/MenuBase.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "mug/controls/CCtrlList.h"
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
    return run ? MsgBoxDoModal(g_pMsgBox, text, nullptr, button1, button2, timeout ? static_cast<DWORD>(timeout) : 0) : 0;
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

void WriteTickRows(MenuBase& menu, CCtrlList* list, int group, int textCount)
{
    constexpr int kTickCell = 9;
    int written = 0;
    if (list) {
        const int count = list->GetItemCount();
        const int top = static_cast<int>(list->GetTopIndex());
        const int rows = static_cast<int>(list->GetRowsPerPage());
        for (int row = 0; row < rows && top + row < count; ++row) {
            const char16_t* texts[2] = {nullptr, nullptr};
            list->GetItemTexts(top + row, &texts[0], &texts[1]);
            MugListRowDesc desc;
            desc.textCount = textCount;
            desc.group = group;
            u16cpy(desc.scene, std::size(desc.scene), menu.m_szScene);
            MugListRowRecord record;
            record.row = row;
            record.buttonsShown = 1;
            record.buttons[0] = kTickCell;
            menu.SetListRow(&desc, texts, &record, 0);
            g_MugStage.SetObjectCheck(menu.m_szScene, group, row * 2 + 1, list->GetItemCheck(top + row) ? TRUE : FALSE);
            ++written;
        }
    }
    menu.ClearListRows(menu.m_szScene, group, written);
}

} // namespace routemenu
