// The recent searches' screen: entering and leaving, the preview, the tabs, the events and the
// messages. The entries, rows, orders and deletions are in CMenuSearchRecentEntries.cpp.
#include "menus/search/CMenuSearchRecent.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "mug/MugGroup.h"
#include "mug/MugStage.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr DWORD kSearchRecentMask = MenuBase::USERDATA_RECENT;
constexpr int kRecentRowPitch = 47, kRecentRowGap = 4;
constexpr int kCaptionList = CMenuSearchRecent::kTabs;
constexpr const char16_t* kRecentTabNames[8] = {u"검색지", u"목적지", u"경유지", u"출발지", nullptr, nullptr, nullptr, nullptr};
constexpr int kRecentThumbObject = 4, kRecentVertical = 2;
constexpr int kRecentFirstTabObject = 2;
// Owner-drawn states of the stage.
constexpr DWORD kRecentStatePressed = 1, kRecentStateDisabled = 16;

} // namespace

CMenuSearchRecent::CMenuSearchRecent()
{
    m_nMenuId = MENUID_SEARCH_RECENT;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = G_TITLE;
    m_pMapPreview = &m_MapPreview;
}

CMenuSearchRecent::~CMenuSearchRecent() { FreeRecentItems(); }

CCtrlList* CMenuSearchRecent::TabList(int tab) const
{
    if (tab < 0 || tab > kCaptionList || tab >= m_nWidgets)
        return nullptr;
    return dynamic_cast<CCtrlList*>(m_pWidgets[tab]);
}

void CMenuSearchRecent::CreateWidgets()
{
    if (m_nWidgets > 0)
        return;
    static constexpr POINT kOrigin = {0, 0};
    for (int i = 0; i <= kCaptionList; ++i) {
        auto* list = new CCtrlList(kRecentRowPitch, kRecentRowGap, &kOrigin);
        list->SetRowsPerPage(i == kCaptionList ? kTabs : kRowsPerPage);
        list->SetMode(0);
        if (AddWidget(list) < 0) {
            delete list;
            return;
        }
    }
}

// ---- Entering, returning, leaving ----

void CMenuSearchRecent::Enter(LPARAM param)
{
    m_nUsed = 0;
    m_byPreview = kFromFirstRow;
    m_nTotal = 0;
    std::fill(std::begin(m_anCount), std::end(m_anCount), 0);
    std::fill(std::begin(m_abAllChecked), std::end(m_abAllChecked), 0);
    std::fill(std::begin(m_anChecked), std::end(m_anChecked), 0);
    m_nTab = 0;
    OpenUserData(kSearchRecentMask);
    CreateWidgets();
    MenuBase::Enter(param);
    LoadRecent();
    ShowRecentTabs();
    m_nSelection = 0;
    FocusSelection();
    m_byPreview |= kOpenPreview;
    DrawGetvars();
}

void CMenuSearchRecent::OnReturn(LPARAM result)
{
    MenuBase::OnReturn(result);
    m_byPreview = kAfterReturn;
    UpdateView();
    SetSelectAllButton();
    // Binding the list again counts its items anew, which puts it on its first page: the page of
    // the kept selection is shown again.
    CCtrlList* list = TabList(static_cast<int>(m_nTab));
    const int top = list ? static_cast<int>(list->GetTopIndex()) : 0;
    ShowRecentTabs();
    if (list)
        list->SetTopIndex(top);
    FillRecentRows();
    DrawGetvars();
}

void CMenuSearchRecent::Leave()
{
    WriteBackUsedOrder();
    FreeRecentItems();
    // The lists go with the panels: the scene's groups must not keep them bound.
    for (int group : {G_ROWS, G_PAGES, G_TABS})
        if (MugGroup* g = g_MugStage.GetGroup(m_szScene, group))
            g->m_pList = nullptr;
    MenuBase::Leave();
    m_MapPreview.Hide();
    CloseUserData(kSearchRecentMask);
}

void CMenuSearchRecent::UpdateView()
{
    SetListHeader(u"검색", u"최근검색", u"", u"");
    g_MugStage.SetGroupRangeVisible(m_szScene, G_BUTTONS, G_TABS, TRUE);
    g_MugStage.SetGroupVisible(m_szScene, G_GROUND, TRUE);
    Redraw();
}

// ---- Tabs and preview ----

void CMenuSearchRecent::ShowRecentTabs()
{
    int counts[8] = {};
    for (int t = 0; t < kTabs; ++t)
        counts[t] = static_cast<int>(m_anCount[t]);
    SetTabCounts(m_szScene, G_TABS, TabList(kCaptionList), static_cast<int>(m_nTab), counts, TRUE, kRecentTabNames);
    // The list disables its current row; the tab is shown checked instead, its caption as legible.
    for (int t = 0; t < kTabs; ++t) {
        g_MugStage.SetObjectEnable(m_szScene, G_TABS, kRecentFirstTabObject + t, TRUE);
        g_MugStage.SetObjectCheck(m_szScene, G_TABS, kRecentFirstTabObject + t,
                                  t == static_cast<int>(m_nTab) ? TRUE : FALSE);
    }
    if (CCtrlList* list = TabList(static_cast<int>(m_nTab))) {
        g_MugStage.BindListControl(list, m_szScene, G_ROWS, G_PAGES, kRecentThumbObject, kRecentVertical);
        SetListItemCount(list, static_cast<int>(m_anCount[m_nTab]), m_szScene);
    }
}

void CMenuSearchRecent::SetSelectAllButton()
{
    SetObjectPressed(m_szScene, G_BUTTONS, kSelectAllObject, m_abAllChecked[m_nTab] ? TRUE : FALSE);
}

void CMenuSearchRecent::FocusSelection()
{
    CCtrlList* list = TabList(static_cast<int>(m_nTab));
    if (!list || m_anCount[m_nTab] == 0) {
        SetFocusListObject(m_szScene, G_ROWS, -1);
        return;
    }
    list->SetCurSel(static_cast<int>(m_nSelection));
    const int row = static_cast<int>(m_nSelection) - static_cast<int>(list->GetTopIndex());
    SetFocusListObject(m_szScene, G_ROWS, row >= 0 && row < kRowsPerPage ? row : -1);
}

void CMenuSearchRecent::ClosePreview()
{
    if (CCtrlList* list = TabList(static_cast<int>(m_nTab)))
        list->SetCurSel(-1);
    SetFocusListObject(m_szScene, G_ROWS, -1);
    g_MugStage.SetGroupVisible(m_szScene, G_GROUND, TRUE);
    m_MapPreview.GoToPlace(0);
    m_MapPreview.ClearPlace();
}

void CMenuSearchRecent::ShowFirstPlace()
{
    CCtrlList* list = TabList(static_cast<int>(m_nTab));
    if (list)
        list->SetTopIndex(0);
    FillRecentRows();
    m_nSelection = 0;
    FocusSelection();
    if (const PlaceRecord* first = ItemPlace(static_cast<int>(m_nTab), 0)) {
        m_Place = *first;
        LogSelection();
        m_MapPreview.SetPlace(&m_Place);
    }
    g_MugStage.SetGroupVisible(m_szScene, G_GROUND, FALSE);
    m_MapPreview.ShowInfo();
}

void CMenuSearchRecent::DrawGetvars()
{
    if (m_byPreview & kOpenPreview) {
        g_MugStage.SetGroupVisible(m_szScene, G_GROUND, TRUE);
        m_MapPreview.Show(m_szScene, 0, 0);
        m_MapPreview.SetInfoMode(0);
    }
    if (m_anCount[m_nTab] == 0) {
        ClosePreview();
        ClearListRows(m_szScene, G_ROWS, 0);
    } else if (m_byPreview & kFromFirstRow) {
        ShowFirstPlace();
    } else {
        FillRecentRows();
        FocusSelection();
        g_MugStage.SetGroupVisible(m_szScene, G_GROUND, FALSE);
        m_MapPreview.ShowInfo();
    }
    m_byPreview = kFromFirstRow;
    Redraw();
}

void CMenuSearchRecent::SwitchTab(int tab)
{
    if (tab < 0 || tab >= kTabs || tab == static_cast<int>(m_nTab))
        return;
    g_MugStage.UnselectListRow(m_szScene, G_ROWS, 0);
    m_nTab = static_cast<DWORD>(tab);
    SetSelectAllButton();
    ShowRecentTabs();
    m_byPreview = kFromFirstRow;
    DrawGetvars();
}

// ---- Events ----

int CMenuSearchRecent::WidgetEvent(int index, int param, int group)
{
    MenuBase::WidgetEvent(index, param, group);
    switch (group) {
    case EV_FRAME:
        if (index == 0)
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0);
        else if (index == 1)
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0);
        else if (index == 2)
            GoMenu(MENUID_MAIN, 0);
        else if (index == 3)
            GoMenu(MENUID_SEARCH_MAIN, 1005);
        break;
    case EV_BUTTONS:
        if (index == 0)
            SelectAll();
        else if (index == 1)
            DeleteChecked();
        else if (index == 2)
            DeleteAll();
        break;
    case EV_TAB:
        SwitchTab(index);
        break;
    case EV_ROW: {
        CCtrlList* list = TabList(static_cast<int>(m_nTab));
        const int top = list ? static_cast<int>(list->GetTopIndex()) : 0;
        if (index == EV_PAGE_UP) {
            const int to = g_MugStage.PageUp(m_szScene, G_ROWS);
            if (to >= 0)
                PageTo(to);
        } else if (index == EV_PAGE_DOWN) {
            const int to = g_MugStage.PageDown(m_szScene, G_ROWS);
            if (to >= 0)
                PageTo(to);
        } else if (index == EV_PAGE_NUMBER || index == EV_PAGE_JUMP) {
            PageTo((param - 1) * kRowsPerPage);
        } else if (index == EV_DESTINATION || param == EV_DESTINATION) {
            // The cell reports its row in the row's event; a list event names the row in its
            // parameter.
            const int row = index == EV_DESTINATION ? param : index;
            if (!ItemPlace(static_cast<int>(m_nTab), top + row))
                break;
            SelectRow(row);
            // A goal set from its row is a use of that entry, as one set from the preview: the
            // used order names it by its place in the file, so that it alone is raised on leaving
            // (the goal's name is the row's, which may begin other entries of the same place).
            TouchRecentOrder();
            if (g_pFrame)
                g_pFrame->PlaySoundCue(kCueDestination);
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION), reinterpret_cast<LPARAM>(&m_Place));
        } else if (param == CELL_CHECK) {
            ToggleCheck(index);
        } else {
            SelectRow(index);
        }
        break;
    }
    default:
        break;
    }
    Redraw();
    return -1;
}

void CMenuSearchRecent::PageTo(int top)
{
    CCtrlList* list = TabList(static_cast<int>(m_nTab));
    if (!list || top < 0 || top >= static_cast<int>(m_anCount[m_nTab]))
        return;
    list->SetTopIndex(top - top % kRowsPerPage);
    DebugLog(u"{MenuSearchRecent} tab %d page from row %d\n", static_cast<int>(m_nTab),
             static_cast<int>(list->GetTopIndex()));
    // Turning a page moves only the rows: the selection and the preview stay where they are, and
    // the focus shows on the page that holds the selected row.
    FillRecentRows();
    FocusSelection();
    g_MugStage.RedrawList(m_szScene, G_ROWS, 0, kRowsPerPage - 1, 0);
}

// ---- Messages ----

void CMenuSearchRecent::ShowMessage(int, int, int button1, int button2, const char16_t* text, int timeout)
{
    m_nAnswer = MsgBoxDoModal(g_pMsgBox, text, nullptr, button1, button2, timeout ? static_cast<DWORD>(timeout) : 0);
    Redraw();
}

bool CMenuSearchRecent::Ask(const char16_t* question)
{
    ShowMessage(0, 0, MSGBOX_BTN_YES, MSGBOX_BTN_NO, question, 0);
    // A screen left while the box was up (its lists freed, the recent file closed) deletes nothing.
    return m_bEntered && m_nAnswer == MSGBOX_BTN_YES;
}

void CMenuSearchRecent::Notify(const char16_t* text) { ShowMessage(0, 0, MSGBOX_BTN_CONFIRM, 0, text, 5000); }

// ---- Owner draw ----

void CMenuSearchRecent::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                     int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                     DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!g_pFrame || !scene || u16cmp(scene, m_szScene) != 0 || !text || !text[0])
        return;
    const bool pressed = (state & kRecentStatePressed) != 0, disabled = (state & kRecentStateDisabled) != 0;
    if (group == G_BUTTONS) {
        COLORREF c = 0x313131;
        int size = 26;
        UINT format = 16;
        if (object >= 2 && object <= 4) {
            const COLORREF normal = object == kSelectAllObject ? COLORREF{0xF4E8CC} : COLORREF{0xFFFFFF};
            c = pressed ? COLORREF{0} : disabled ? COLORREF{0xAEAEAE} : normal;
            size = 23;
            format = 17;
        }
        g_pFrame->DrawTextBox(text, left, top, right, bottom, c, c, size, 0, format, 0);
    } else if (group == G_TABS) {
        // The tabs' captions "name\n(count)".
        g_pFrame->DrawTextBox(text, left, top, right, bottom, 0xFFFFFF, 0xFFFFFF, 18, 0, 17, 0);
    }
}
