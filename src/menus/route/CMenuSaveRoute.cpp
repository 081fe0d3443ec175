#include "menus/route/CMenuSaveRoute.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/TextUtil.h"
#include "menus/route/RouteMenuCommon.h"
#include "menus/route/RouteTextLook.h"
#include "mug/MugStage.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <iterator>

namespace {

constexpr const char16_t* kFailureTitle = u"경로";
constexpr const char16_t* kFileNameBlanked = u"/:*?";

// Owner-drawn texts: the save button, the keyboard's keys and its control row.
constexpr RouteTextLook kSaveRouteTextLooks[] = {
    {CMenuSaveRoute::kPageGroup, 1, 1, 0xFFFFFF, 0x000000, 0xAEAEAE, 23, 17},
};

// A point's name, else its address; empty when it has neither.
const char16_t* PointText(const RoutePoint* point)
{
    if (!point)
        return u"";
    return point->szName[0] ? point->szName : point->szAddr;
}

} // namespace

CMenuSaveRoute::CMenuSaveRoute()
{
    m_nMenuId = MENUID_SAVE_ROUTE;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = kTitleGroup;
    m_nMaxChars = kMaxNameChars;
}

void CMenuSaveRoute::Post(int command, LPARAM lParam)
{
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(command), lParam);
}

void CMenuSaveRoute::Enter(LPARAM param)
{
    CreateWidgets();
    CMenuInputBase::Enter(param);
    BuildDefaultName();
    SetListHeader(u"경로", u"경로저장", u"", u"");
    UpdateView();
    SetCursor(Used(), TRUE);
    DrawInputText(0);
    Redraw();
}

void CMenuSaveRoute::Leave()
{
    CMenuInputBase::Leave();
}

void CMenuSaveRoute::UpdateView()
{
    g_MugStage.SetGroupRangeVisible(kScene, kPageGroup, kFieldGroup, TRUE);
    g_MugStage.InitInputBox(kScene, kFieldGroup, 0, 32, 21, 15);
    ShowKeyboard(kScene, kKeyboardGroup, 0, 0);
}

// The proposal can be longer than the field (two 50-character names): it is cut to the field's
// limit, as typing would stop there.
void CMenuSaveRoute::BuildDefaultName()
{
    char16_t name[128] = {};
    u16snprintf(name, std::size(name), u"%s ~ %s", PointText(g_RP.GetStart()), PointText(g_RP.GetGoal()));
    SetInputText(name);
}

const char16_t* CMenuSaveRoute::GetFileName()
{
    WholeText(m_szResult, kFieldUnits);
    for (char16_t* p = m_szResult; *p; ++p)
        if (u16chr(kFileNameBlanked, *p))
            *p = u' ';
    // Blanks before and after the name would save a second route that reads like the first in the
    // list of saved routes, and one of blanks alone a route without a name.
    u16cpy(m_szResult, std::size(m_szResult), TrimBlanks(m_szResult).c_str());
    return m_szResult;
}

int CMenuSaveRoute::CountRouteFiles()
{
    int count = 0;
    routemenu::ForEachRouteFile(u"*.rp", [&](const char16_t*) {
        ++count;
        return true;
    });
    return count;
}

bool CMenuSaveRoute::WriteFile(const char16_t* name)
{
    if (!g_RP.SaveRouteFile(name))
        return false;
    if (g_pFrame)
        g_pFrame->PlaySoundCueDirect(kCueSaved);
    Post(CMD_MENU_EXIT, 0);
    return true;
}

void CMenuSaveRoute::Save()
{
    CommitComposition();
    const char16_t* name = GetFileName();
    if (name[0] == 0) {
        ShowMessage(MSG_NOTICE, 0, MSGBOX_BTN_CONFIRM, 0, kEmptyNameText, 0);
        return;
    }
    if (CountRouteFiles() > kMaxRouteFiles) {
        ShowMessage(MSG_NOTICE, 0, MSGBOX_BTN_CONFIRM, 0, kTooManyText, 0);
        return;
    }
    if (u16cmp(name, kRecentRouteName) == 0) {
        ShowMessage(MSG_NOTICE, 0, MSGBOX_BTN_CONFIRM, 0, kRecentNameText, 0);
        return;
    }
    if (g_RP.RouteFileExists(name)) {
        char16_t question[160] = {};
        u16snprintf(question, std::size(question), kOverwriteFormat, name);
        ShowMessage(MSG_OVERWRITE, 0, MSGBOX_BTN_YES, MSGBOX_BTN_NO, question, 0);
        return;
    }
    if (!WriteFile(name))
        ShowMessage(MSG_SAVE_FAILED, 0, MSGBOX_BTN_CONFIRM, 0, kSaveFailedText, 0);
}

void CMenuSaveRoute::ShowMessage(int kind, int, int button1, int button2, const char16_t* text, int timeout)
{
    const int answer = routemenu::Message(text, timeout, button1, button2);
    DebugLog(u"{MenuSaveRoute} message %d answer %d\n", kind, answer);
    switch (kind) {
    case MSG_OVERWRITE:
        if (answer == MSGBOX_BTN_YES && !WriteFile(m_szResult)) {
            MsgBoxDoModal(g_pMsgBox, kOverwriteFailedText, kFailureTitle, MSGBOX_BTN_CONFIRM, 0);
        }
        break;
    case MSG_SAVE_FAILED:
        // The button closes the menus; the box timing out leaves the screen as it is.
        if (answer == MSGBOX_BTN_CONFIRM)
            Post(CMD_MENU_EXIT, 0);
        break;
    default:
        break;
    }
    Redraw();
}

int CMenuSaveRoute::WidgetEvent(int index, int param, int code)
{
    if (!IsFileNameKey(index, code)) {
        PlayClickSound(code, index);
        ShowMessage(MSG_NOTICE, 0, MSGBOX_BTN_CONFIRM, 0, kRefusedKeyText, 0);
        return 0;
    }
    if (CMenuInputBase::WidgetEvent(index, param, code) != -1) {
        DrawInputText(0);
        return 0;
    }
    switch (code) {
    case CODE_FRAME:
        routemenu::TitleEvent(*this, m_hOwner, index, MENUID_ROUTE_MAIN);
        return 0;
    case CODE_SAVE:
        Save();
        break;
    case CODE_CURSOR:
        SetCursor(index, TRUE);
        DrawInputText(0);
        break;
    default:
        return -1;
    }
    Redraw();
    return 0;
}

void CMenuSaveRoute::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                  int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                  DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!scene || u16cmp(scene, m_szScene) != 0)
        return;
    if (group == kFieldGroup && object == 0 && g_MugStage.GetInputBoxObject() == g_MugStage.GetObject(scene, group, 0)) {
        DrawInputBoxText(0x313131);
        return;
    }
    // The keys' captions as every keyboard of the program draws them: centred in their keys.
    if (DrawKeyCaption(scene, group, object, RECT{left, top, right, bottom}, text, state))
        return;
    routetext::Paint(kSaveRouteTextLooks, std::size(kSaveRouteTextLooks), group, object, text,
                     RECT{left, top, right, bottom}, state);
}
