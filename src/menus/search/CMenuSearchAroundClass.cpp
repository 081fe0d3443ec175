#include "menus/search/CMenuSearchAroundClass.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "modules/CModules.h"
#include "modules/ISearch.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kButtonGroup = 0, kAroundClassTitleGroup = 1;
constexpr int kFirstFixed = 3, kFirstUser = 9, kFirstFree = 15, kFirstMark = 21, kFirstOnRoute = 3;
constexpr DWORD kFree = MenuBase::kFreeCategory;
// The lists in the SearchAround section: the user list (6), the around list (3), the on-route list (3).
constexpr DWORD kUserOffset = 0, kAroundOffset = 24, kOnRouteOffset = 36;
constexpr int kDeleteParam = 1;
constexpr int kPickCategoryParam = 7;

BYTE* Section() { return g_Profile.Section(PS_SEARCHAROUND); }
DWORD AroundClassEntry(DWORD offset, int i) { return GetLE32(Section() + offset + 4 * i); }

} // namespace

CMenuSearchAroundClass::CMenuSearchAroundClass()
{
    m_nMenuId = MENUID_SEARCH_AROUND_CLASS;
    u16cpy(m_szScene, std::size(m_szScene), kAroundScene);
}

int CMenuSearchAroundClass::FindOnRouteCategory(DWORD code)
{
    const auto* at = std::find(std::begin(kOnRouteTable), std::end(kOnRouteTable), code);
    return static_cast<int>(at - std::begin(kOnRouteTable));
}

void CMenuSearchAroundClass::SetHeader()
{
    static constexpr const char16_t* kSecond[3] = {u"주변검색", u"경로주변", u"지도주변"};
    SetListHeader(u"검색", kSecond[std::clamp(m_nChoiceMode, 0, 2)], u"업종선택", u"");
}

void CMenuSearchAroundClass::Enter(LPARAM mode)
{
    m_nChoiceMode = mode == MODE_ON_ROUTE || mode == MODE_USER ? static_cast<int>(mode) : MODE_AROUND;
    u16cpy(m_szScene, std::size(m_szScene), m_nChoiceMode == MODE_ON_ROUTE ? kOnRouteScene : kAroundScene);
    MenuBase::Enter(mode);
    m_nListGroup = kAroundClassTitleGroup;
    SetHeader();
    m_nChosen = -1;
    for (int i = 0; i < kTabs; ++i) {
        m_adwAround[i] = AroundClassEntry(kAroundOffset, i);
        m_adwOnRoute[i] = AroundClassEntry(kOnRouteOffset, i);
    }
    for (int i = 0; i < kUser; ++i)
        m_adwUser[i] = AroundClassEntry(kUserOffset, i);
    UpdateView(1);
}

void CMenuSearchAroundClass::OnReturn(LPARAM result)
{
    MenuBase::OnReturn(result);
    m_nChosen = -1;
    m_nListGroup = kAroundClassTitleGroup;
    SetHeader();
    UpdateView(1);
}

void CMenuSearchAroundClass::RestoreLists()
{
    for (int i = 0; i < kTabs; ++i) {
        PutLE32(Section() + kAroundOffset + 4 * i, m_adwAround[i]);
        PutLE32(Section() + kOnRouteOffset + 4 * i, m_adwOnRoute[i]);
    }
    for (int i = 0; i < kUser; ++i)
        PutLE32(Section() + kUserOffset + 4 * i, m_adwUser[i]);
    // Each change was saved as it was made: the lists put back are saved too, so that the file
    // does not keep what the user left without confirming.
    if (!ProfileSave(g_Profile, PROFILE_SAVE_SEARCHAROUND))
        DebugLog(u"{MenuSearchAroundClass} the restored lists were not saved\n");
}

void CMenuSearchAroundClass::UpdateView(int full)
{
    if (full)
        g_MugStage.SetGroupVisible(m_szScene, kButtonGroup, TRUE);
    g_MugStage.SetGroupVisible(m_szScene, kAroundClassTitleGroup, TRUE);
    int chosen = 0;
    if (m_nChoiceMode == MODE_ON_ROUTE) {
        for (int n = 0; n < kOnRouteCodes; ++n)
            g_MugStage.SetObjectCheck(m_szScene, kButtonGroup, kFirstOnRoute + n, FALSE);
        for (int i = 0; i < kTabs; ++i) {
            const DWORD code = AroundClassEntry(kOnRouteOffset, i);
            if (code == kFree)
                continue;
            ++chosen;
            g_MugStage.SetObjectCheck(m_szScene, kButtonGroup, kFirstOnRoute + FindOnRouteCategory(code), TRUE);
        }
        m_nChosen = chosen;
        Redraw();
        return;
    }
    ISearch* search = g_Modules.Search();
    for (int i = 0; i < kUser; ++i) {
        const DWORD code = AroundClassEntry(kUserOffset, i);
        const bool used = code != kFree;
        g_MugStage.SetObjectVisible(m_szScene, kButtonGroup, kFirstUser + i, used ? TRUE : FALSE);
        g_MugStage.SetObjectVisible(m_szScene, kButtonGroup, kFirstMark + i, used ? TRUE : FALSE);
        g_MugStage.SetObjectVisible(m_szScene, kButtonGroup, kFirstFree + i, used ? FALSE : TRUE);
        PoiCategoryRecord name{};
        if (used && search && g_Modules.m_hPoiDb)
            search->PoiGetCategoryName(g_Modules.m_hPoiDb, &name, kPoiCategoryNameUnits, code);
        g_MugStage.SetObjectText(m_szScene, kButtonGroup, kFirstUser + i, used ? name.szName : u"");
    }
    for (int object = kFirstFixed; object < kFirstFree; ++object)
        g_MugStage.SetObjectCheck(m_szScene, kButtonGroup, object, FALSE);
    if (m_nChoiceMode == MODE_AROUND) {
        for (int i = 0; i < kTabs; ++i) {
            const DWORD code = AroundClassEntry(kAroundOffset, i);
            if (code == kFree)
                continue;
            ++chosen;
            const auto* fixed = std::find(std::begin(kFixedCodes), std::end(kFixedCodes), code);
            int object = -1;
            if (fixed != std::end(kFixedCodes))
                object = kFirstFixed + static_cast<int>(fixed - std::begin(kFixedCodes));
            else
                for (int u = 0; u < kUser; ++u)
                    if (AroundClassEntry(kUserOffset, u) == code)
                        object = kFirstUser + u;
            if (object >= 0)
                g_MugStage.SetObjectCheck(m_szScene, kButtonGroup, object, TRUE);
        }
        m_nChosen = chosen;
    } else {
        for (int object = kFirstFixed; object < kFirstUser; ++object)
            g_MugStage.SetObjectEnable(m_szScene, kButtonGroup, object, FALSE);
        m_nChosen = -1;
    }
    Redraw();
}

void CMenuSearchAroundClass::ToggleAround(DWORD code)
{
    if (HasAroundCategory(code))
        RemoveAroundCategory(code);
    else
        AddAroundCategory(code);
    DebugLog(u"{MenuSearchAroundClass} around %d %d %d\n", static_cast<int>(AroundClassEntry(kAroundOffset, 0)),
             static_cast<int>(AroundClassEntry(kAroundOffset, 1)),
             static_cast<int>(AroundClassEntry(kAroundOffset, 2)));
    UpdateView(0);
}

void CMenuSearchAroundClass::LeaveRestoring(int index)
{
    RestoreLists();
    switch (index) {
    case 0:
    case 4:
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), m_nChoiceMode == MODE_USER ? 2 : 0);
        break;
    case 1: PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0); break;
    case 2: GoMenu(MENUID_MAIN, 0); break;
    case 3: GoMenu(MENUID_SEARCH_MAIN, 1005); break;
    default: break;
    }
}

int CMenuSearchAroundClass::WidgetEvent(int index, int param, int group)
{
    MenuBase::WidgetEvent(index, param, group);
    switch (group) {
    case EV_FRAME:
        LeaveRestoring(index);
        break;
    case EV_CONFIRM:
        if (index != 0)
            break;
        if (m_nChosen == 0)
            ShowMessage(0, 2, 3, 0, kNoneChosen, 0);
        else
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), m_nChoiceMode == MODE_USER ? 2 : 0);
        break;
    case EV_AROUND:
        if (m_nChoiceMode == MODE_ON_ROUTE)
            break;
        if (index >= 0 && index < kFixed) {
            if (m_nChoiceMode == MODE_AROUND)
                ToggleAround(kFixedCodes[index]);
        } else if (index >= kFixed && index < kFixed + kUser) {
            const DWORD code = AroundClassEntry(kUserOffset, index - kFixed);
            if (code != kFree && param == kDeleteParam) {
                RemoveUserAroundCategory(code);
                if (HasAroundCategory(code))
                    RemoveAroundCategory(code);
                UpdateView(0);
            } else if (code == kFree) {
                PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, MENUID_SEARCH_CLASS),
                            kPickCategoryParam);
            } else if (m_nChoiceMode == MODE_AROUND) {
                ToggleAround(code);
            }
        }
        break;
    case EV_ON_ROUTE:
        if (m_nChoiceMode == MODE_ON_ROUTE && index >= 0 && index < kOnRouteCodes) {
            const DWORD code = kOnRouteTable[index];
            if (HasOnRouteCategory(code))
                RemoveOnRouteCategory(code);
            else
                AddOnRouteCategory(code);
            UpdateView(0);
        }
        break;
    default:
        break;
    }
    Redraw();
    return -1;
}

void CMenuSearchAroundClass::ShowMessage(int kind, int, int button1, int, const char16_t* text, int timeout)
{
    if (kind != 0 && (kind < 10 || kind > 15))
        return;
    MsgBoxDoModal(g_pMsgBox, text, nullptr, button1, 0, timeout ? static_cast<DWORD>(timeout) : 0);
}

void CMenuSearchAroundClass::DrawListItem(const char16_t* scene, int group, int object, int left, int top,
                                          int right, int bottom, const char16_t* text, const char16_t* subText,
                                          COLORREF color, DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!g_pFrame || !scene || u16cmp(scene, m_szScene) != 0 || group != kButtonGroup || !text || !text[0])
        return;
    if (object == 1)
        g_pFrame->DrawTextBox(text, left, top, right, bottom, 0x313131, 0x313131, 26, 0, 16, 0);
    else if (object == 2)
        g_pFrame->DrawTextBox(text, left, top, right, bottom, 0xFFFFFF, 0xFFFFFF, 23,
                              0, m_nChoiceMode == MODE_ON_ROUTE ? 273 : 17, 0);
    else if (m_nChoiceMode != MODE_ON_ROUTE && object >= kFirstUser && object < kFirstFree)
        // Centred on the button like every caption of the screens (the look's rule).
        g_pFrame->DrawTextBox(text, left, top, right, bottom, 0x313131, 0x313131, 25, 0, 17, 0);
}
