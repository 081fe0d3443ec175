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

void ShowPage(const char16_t* scene, int buttonGroup, bool smart)
{
    g_MugStage.SetGroupVisible(scene, 0, TRUE);
    g_MugStage.SetObjectVisible(scene, 0, 2, TRUE);
    g_MugStage.SetGroupVisible(scene, 1, FALSE);
    g_MugStage.SetGroupVisible(scene, kGroup, TRUE);
    g_MugStage.SetGroupRangeVisible(scene, 4, 7, FALSE);
    g_MugStage.SetGroupVisible(scene, buttonGroup, TRUE);
    g_MugStage.SetObjectRangeVisible(scene, kGroup, 8, 10, FALSE);
    // The traffic tabs carry no picture of their own: plain, or the smart-traffic look.
    g_MugStage.SetObjectResBitmap(scene, kGroup, 2, smart ? u"btn_2depth_smart_traffic_l" : u"btn_tab_traffic_on");
    g_MugStage.SetObjectResBitmap(scene, kGroup, kTrafficTab, smart ? u"btn_2depth_smart_traffic" : u"btn_tab_traffic");
    g_MugStage.SetObjectRangeVisible(scene, kGroup, 0, 3, FALSE);
    g_MugStage.SetObjectRangeVisible(scene, kGroup, 4, 7, TRUE);
}

void MarkTab(const char16_t* scene, int marked, int plain, int noTraffic, bool traffic)
{
    g_MugStage.SetObjectVisible(scene, kGroup, marked, TRUE);
    g_MugStage.SetObjectVisible(scene, kGroup, plain, FALSE);
    if (traffic)
        return;
    g_MugStage.SetObjectVisible(scene, kGroup, kTrafficTab, FALSE);
    g_MugStage.SetObjectVisible(scene, kGroup, marked, FALSE);
    g_MugStage.SetObjectVisible(scene, kGroup, noTraffic, TRUE);
}

bool PlayCue(int code, int index, DWORD cueButton, DWORD cueRow)
{
    switch (code) {
    case 0: return index == 0;
    case 1:
    case 2:
        if (g_pFrame)
            g_pFrame->PlaySoundCue(code == 1 ? cueButton : cueRow);
        return true;
    case 3:
    case 5: return true;
    default: return false;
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
