#include "menus/base/HubTabs.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/DebugLog.h"
#include "mug/MugStage.h"
#include "platform/Window.h"

namespace hubtabs {

void Place(const char16_t* scene, std::initializer_list<int> tops, bool trafficTab)
{
    RECT column{};
    if (!g_MugStage.GetObjectRect(scene, kGroup, kColumnObject, &column))
        return;
    const int height = column.bottom - column.top;
    const int* top = tops.begin();
    for (int object : {5, kTrafficTab, 7}) {
        if ((object == kTrafficTab && !trafficTab) || top == tops.end())
            continue;
        g_MugStage.SetObjectRect(scene, kGroup, object, column.left, *top, column.right, *top + height);
        ++top;
    }
}

bool SwitchTo(HWND owner, int target, const char16_t* logTag)
{
    if (!g_pFrame || !g_pFrame->GetMenu(target)) {
        DebugLog(u"{%s} no menu screen %d\n", logTag, target);
        return false;
    }
    if (!g_pFrame->LeaveTopMenu())
        PostMessage(owner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 1);
    PostMessage(owner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, static_cast<WORD>(target)), kHubParam);
    return true;
}

} // namespace hubtabs
