#include "menus/route/CMenuManRoute.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/TextUtil.h"
#include "menus/route/RouteMenuCommon.h"
#include "menus/route/RouteTextLook.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "mug/controls/CCtrlList.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr RouteTextLook kManRouteTextLooks[] = {
    {CMenuManRoute::kHeadGroup, 1, 1, 0x313131, 0x313131, 0x313131, 26, 16},
    {CMenuManRoute::kHeadGroup, 2, 2, 0xF4E8CC, 0x000000, 0xAEAEAE, 22, 17},
    {CMenuManRoute::kHeadGroup, 3, 3, 0xFFFFFF, 0x000000, 0xAEAEAE, 22, 17},
};

} // namespace

CMenuManRoute::CMenuManRoute()
{
    m_nMenuId = MENUID_MAN_ROUTE;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = kTitleGroup;
}

void CMenuManRoute::Post(int command, LPARAM lParam)
{
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(command), lParam);
}

CCtrlList* CMenuManRoute::List() const
{
    return m_nWidgets > 0 ? dynamic_cast<CCtrlList*>(m_pWidgets[0]) : nullptr;
}

void CMenuManRoute::Release()
{
    FreeListItems<std::u16string>();
}

void CMenuManRoute::CreateWidgets()
{
    CreateListControl(kRowsPerPage, 3);
}

void CMenuManRoute::Enter(LPARAM param)
{
    CreateWidgets();
    MenuBase::Enter(param);
    SetListHeader(u"경로", u"경로열기", u"", u"");
    g_MugStage.SetObjectText(m_szScene, kHeadGroup, 1, kCaption);
    m_bSelectAll = 0;
    m_nTicked = 0;
    UpdateView();
    LoadRouteFiles();
    FillRows();
    SetFocusListObject(m_szScene, kListGroup, -1);
}

void CMenuManRoute::Leave()
{
    FreeListItems<std::u16string>();
    MenuBase::Leave();
}

void CMenuManRoute::UpdateView()
{
    g_MugStage.SetGroupRangeVisible(m_szScene, kHeadGroup, kScrollGroup, TRUE);
    g_MugStage.SetObjectDraggable(m_szScene, kScrollGroup, 4, TRUE);
    // The scene's title bar leads to the route hub here (the learned routes show the settings hub).
    g_MugStage.SetObjectVisible(m_szScene, kTitleGroup, 13, TRUE);
    g_MugStage.SetObjectVisible(m_szScene, kTitleGroup, 14, FALSE);
    Redraw();
}

std::u16string CMenuManRoute::ItemText(const std::u16string& name)
{
    const std::size_t dot = name.rfind(u'.');
    return dot != std::u16string::npos && dot > 0 ? name.substr(0, dot) : name;
}

void CMenuManRoute::LoadRouteFiles()
{
    FreeListItems<std::u16string>();
    CCtrlList* list = List();
    if (!list)
        return;
    std::vector<std::u16string> names;
    routemenu::ForEachRouteFile(u"*.*", [&](const char16_t* name) {
        if (routemenu::IsRecentRouteFile(name))
            return true;
        // A name the field to open cannot hold whole could not be opened: it is not listed.
        if (u16len(name) >= static_cast<std::size_t>(kFileUnits)) {
            DebugLog(u"{MenuManRoute} name too long: %s\n", name);
            return true;
        }
        names.emplace_back(name);
        return names.size() < static_cast<std::size_t>(kMaxFiles);
    });
    std::sort(names.begin(), names.end(),
              [](const std::u16string& a, const std::u16string& b) { return CompareWideStrings(a.c_str(), b.c_str()) < 0; });
    for (const std::u16string& name : names)
        list->AddItem(ItemText(name).c_str(), reinterpret_cast<DWORD_PTR>(new std::u16string(name)));
    BindList(list, kListGroup, kScrollGroup, kThumbObject, static_cast<int>(names.size()));
}

void CMenuManRoute::FillRows()
{
    CCtrlList* list = List();
    routemenu::WriteTickRows(*this, list, kListGroup, 1);
    g_MugStage.SetObjectRangeEnable(m_szScene, kHeadGroup, 2, 3, list && list->GetItemCount() > 0 ? TRUE : FALSE);
}

void CMenuManRoute::OnRow(int row, int cell)
{
    CCtrlList* list = List();
    if (!list || row < 0)
        return;
    const int item = static_cast<int>(list->GetTopIndex()) + row;
    if (item >= list->GetItemCount())
        return;
    list->SetCurSel(item);
    if (cell != CELL_CHECK) {
        BeginFrameWait();
        const auto* name = reinterpret_cast<const std::u16string*>(list->GetItemData(item));
        u16cpy(m_szOpenFile, std::size(m_szOpenFile), name->c_str());
        Post(CMD_MENU_EXIT, 0);
        Post(CMD_OPEN_ROUTE_FILE, reinterpret_cast<LPARAM>(m_szOpenFile));
        EndFrameWait();
        return;
    }
    const bool was = list->GetItemCheck(item) != 0;
    list->SetItemCheck(item, was ? 0 : 1);
    g_MugStage.SetObjectCheck(m_szScene, kListGroup, row * 2 + 1, was ? FALSE : TRUE);
    if (was) {
        --m_nTicked;
        if (m_bSelectAll) {
            m_bSelectAll = 0;
            SetObjectPressed(m_szScene, kHeadGroup, 2, FALSE);
        }
        return;
    }
    ++m_nTicked;
    if (m_nTicked == list->GetItemCount())
        m_bSelectAll = 1;
    SetObjectPressed(m_szScene, kHeadGroup, 2, m_bSelectAll ? TRUE : FALSE);
}

void CMenuManRoute::SelectAll()
{
    CCtrlList* list = List();
    if (!list)
        return;
    m_bSelectAll = m_bSelectAll ? 0 : 1;
    for (int i = 0; i < list->GetItemCount(); ++i)
        list->SetItemCheck(i, m_bSelectAll);
    m_nTicked = m_bSelectAll ? static_cast<WORD>(list->GetItemCount()) : 0;
    SetObjectPressed(m_szScene, kHeadGroup, 2, m_bSelectAll ? TRUE : FALSE);
    FillRows();
    Redraw();
}

void CMenuManRoute::DeleteTicked()
{
    CCtrlList* list = List();
    if (!list || list->GetItemCount() == 0 || m_nTicked == 0)
        return;
    ShowMessage(0, 0, MSGBOX_BTN_YES, MSGBOX_BTN_NO, kDeleteQuestion, 0);
}

void CMenuManRoute::ShowMessage(int kind, int, int button1, int button2, const char16_t* text, int timeout)
{
    const bool ask = kind == 0 && List();
    // The list is taken again after the box: a screen left while it was up has none (the box's
    // loop dispatched the message that left it), and deletes nothing.
    CCtrlList* list = nullptr;
    if (routemenu::Message(text, timeout, button1, button2, ask) == MSGBOX_BTN_YES && ask && m_bEntered &&
        (list = List()) != nullptr) {
        for (int i = 0; i < list->GetItemCount(); ++i) {
            if (!list->GetItemCheck(i))
                continue;
            list->SetItemCheck(i, 0);
            const auto* name = reinterpret_cast<const std::u16string*>(list->GetItemData(i));
            char16_t path[MAX_PATH];
            const int n = u16snprintf(path, MAX_PATH, u"%s\\Route\\%s", g_Profile.UserDataFolder(), name->c_str());
            if (n > 0 && n < MAX_PATH)
                DeleteFile(path);
            if (m_nTicked)
                --m_nTicked;
        }
        LoadRouteFiles();
        FillRows();
        if (m_nTicked == 0) {
            m_bSelectAll = 0;
            SetObjectPressed(m_szScene, kHeadGroup, 2, FALSE);
        }
    }
    Redraw();
}

int CMenuManRoute::WidgetEvent(int index, int param, int code)
{
    MenuBase::WidgetEvent(index, param, code);
    switch (code) {
    case CODE_FRAME:
        routemenu::TitleEvent(*this, m_hOwner, index, MENUID_ROUTE_MAIN);
        break;
    case CODE_LIST:
        if (!IsPageEvent(index))
            OnRow(index, param);
        else if (PageBoundList(kListGroup, index, param) >= 0) {
            FillRows();
            ShowBoundListPage(kListGroup);
        }
        break;
    case CODE_HEAD:
        if (index == 0)
            SelectAll();
        else if (index == 1)
            DeleteTicked();
        break;
    default:
        return -1;
    }
    Redraw();
    return 0;
}

void CMenuManRoute::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                                 const char16_t* text, const char16_t* subText, COLORREF color, DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!scene || u16cmp(scene, m_szScene) != 0 || group != kHeadGroup)
        return;
    routetext::Paint(kManRouteTextLooks, std::size(kManRouteTextLooks), group, object, text,
                     RECT{left, top, right, bottom}, state);
}
