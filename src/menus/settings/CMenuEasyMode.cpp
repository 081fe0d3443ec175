#include "menus/settings/CMenuEasyMode.h"
#include "menus/settings/GroupTextLook.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/DebugLog.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <iterator>

namespace {

constexpr const char16_t* kEasyModeScene = u"MENU_EASYMODE";
constexpr int kKeywordInput = 13;
constexpr int kSecondPageFirstLine = 2; // the second page's two lines, objects 2 and 3 of group 1

} // namespace

CMenuEasyMode::CMenuEasyMode()
{
    m_nMenuId = 15;
    m_nListGroup = 2;
    u16cpy(m_szScene, 32, kEasyModeScene);
}

int CMenuEasyMode::RouteTypeOfButton(int group)
{
    constexpr int kTypes[4] = {1, 4, 2, 3};
    return group >= 0 && group < 4 ? kTypes[group] : 0;
}

void CMenuEasyMode::Enter(LPARAM param)
{
    MenuBase::CreateWidgets();
    MenuBase::Enter(param);
    StoreTabTexts(u"쉬운 길찾기", u"", u"", u"");
    m_nPage = 0;
    UpdateView();
}

void CMenuEasyMode::OnReturn(LPARAM param)
{
    MenuBase::OnReturn(param);
    StoreTabTexts(u"쉬운 길찾기", u"", u"", u"");
    if (param == 0 || param == 1)
        m_nPage = static_cast<int>(param);
    UpdateView();
}

void CMenuEasyMode::Leave()
{
    if (g_pFrame)
        g_pFrame->m_nMapBrowseMode = 0;
    MenuBase::Leave();
}

void CMenuEasyMode::UpdateView()
{
    g_MugStage.SetGroupRangeVisible(m_szScene, 0, 1, FALSE);
    g_MugStage.SetGroupVisible(m_szScene, m_nPage == 1 ? 1 : 0, TRUE);
    // The second page's two lines show only when they have a text: no empty light bar.
    for (int object : {kSecondPageFirstLine, kSecondPageFirstLine + 1}) {
        char16_t text[4] = {};
        g_MugStage.GetObjectText(m_szScene, 1, object, text, 4);
        g_MugStage.SetObjectVisible(m_szScene, 1, object, text[0] ? TRUE : FALSE);
    }
    Redraw();
}

int CMenuEasyMode::WidgetEvent(int group, int param, int object)
{
    MenuBase::WidgetEvent(group, param, object);
    switch (object) {
    case 0:
        if (group == 0 || group == 1) {
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(group == 0 ? CMD_MENU_BACK : CMD_MENU_EXIT), 0);
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_178), 0);
        } else if (group == 2) {
            GoMenu(0, 0);
        }
        return 0;
    case 1:
        if (group != 0)
            return 0;
        // The keyword search is not part of the program yet: refused here rather than by the frame.
        if (!g_pFrame || !g_pFrame->GetMenu(kKeywordInput)) {
            DebugLog(u"{MenuEasyMode} no menu screen %d\n", kKeywordInput);
            return 0;
        }
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, kKeywordInput), 1);
        return 0;
    case 2:
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0);
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_EASY_ROUTE), RouteTypeOfButton(group));
        return 0;
    default: return -1;
    }
}

namespace {

constexpr GroupTextLook kSecondPageLooks[] = {{2, 3, 0x313131, 28, 17, false}};
// The title of either page (object 1), white in the title bar like the other menus' titles; the
// base draws only the list group's texts.
constexpr GroupTextLook kTitleLooks[] = {{1, 1, 0xFFFFFF, 24, 0x24, false}}; // DT_VCENTER | DT_SINGLELINE
constexpr int kTitleIndent = 16;

} // namespace

void CMenuEasyMode::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                 int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                 DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if ((group == 0 || group == 1) && object == 1 && scene && u16cmp(scene, m_szScene) == 0) {
        PaintGroupText(kTitleLooks, std::size(kTitleLooks), object, text, RECT{left + kTitleIndent, top, right, bottom},
                       state, false);
        return;
    }
    if (group == 1 && scene && u16cmp(scene, m_szScene) == 0)
        PaintGroupText(kSecondPageLooks, std::size(kSecondPageLooks), object, text, RECT{left, top, right, bottom},
                       state, false);
}
