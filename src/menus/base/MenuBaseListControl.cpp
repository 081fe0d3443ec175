// The menu base's bound lists: creating a list control, binding it to its groups, paging it by
// the list events, its page text and thumb, and letting go of every binding when the menu leaves.
#include "menus/base/MenuBase.h"

#include "app/CMainFrame.h"

#include "mug/MugGroup.h"
#include "mug/MugListPaging.h"
#include "mug/MugStage.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Text.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr DWORD kListRowPitch = 47;
constexpr DWORD kListRowGap = 4;
constexpr int kListVertical = 2;
constexpr int kGoToPageByThumb = CTRL_CMD_GO_TO_PAGE + 1;
// The scroll group's page keys: previous page, next page.
constexpr int kPageUpKey = 1, kPageDownKey = 2;
// The page text: white on the dark ground beside the page buttons, centred.
constexpr COLORREF kPageTextColour = 0xFFFFFF;
constexpr int kPageTextSize = 22;
constexpr UINT kPageTextFormat = 17;

} // namespace

CCtrlList* MenuBase::CreateListControl(int rows, int columns)
{
    auto* list = new CCtrlList(kListRowPitch, kListRowGap, nullptr);
    list->Create(0, 0, 0, rows, columns, 0);
    if (AddWidget(list) < 0) {
        delete list;
        return nullptr;
    }
    return list;
}

int MenuBase::BindList(CCtrlList* list, int listGroup, int scrollGroup, int thumb, int count, const char16_t* scene)
{
    if (!list)
        return 0;
    scene = scene ? scene : m_szScene;
    if (count >= 0)
        list->SetPagingCount(count);
    if (std::find(m_boundLists.begin(), m_boundLists.end(), list) == m_boundLists.end())
        m_boundLists.push_back(list);
    const int bound = g_MugStage.BindListControl(list, scene, listGroup, scrollGroup, thumb, kListVertical);
    g_MugStage.UpdateListScrollButtons(scene, scrollGroup);
    return bound;
}

void MenuBase::BindListPage(CCtrlList* list, int listGroup, int scrollGroup, int thumb, int count, int top,
                            const std::vector<const char16_t*>& rows, const char16_t* scene)
{
    if (!list)
        return;
    scene = scene ? scene : m_szScene;
    list->ResetContent();
    for (const char16_t* row : rows)
        list->AddItem(row ? row : u"", 0);
    BindList(list, listGroup, scrollGroup, thumb, count, scene);
    if (top > 0) {
        g_MugStage.SetListTopIndex(scene, listGroup, top);
        // Binding counted the list from its first page: the page keys follow the page shown.
        g_MugStage.UpdateListScrollButtons(scene, scrollGroup);
    }
}

CCtrlList* MenuBase::BoundList(int listGroup, const char16_t* scene) const
{
    MugGroup* g = g_MugStage.GetGroup(scene ? scene : m_szScene, listGroup);
    return g ? g->m_pList : nullptr;
}

bool MenuBase::IsPageEvent(int index)
{
    return index == CTRL_CMD_PAGE_UP || index == CTRL_CMD_PAGE_DOWN || index == CTRL_CMD_GO_TO_PAGE ||
           index == kGoToPageByThumb;
}

int MenuBase::PageBoundList(int listGroup, int index, int param, const char16_t* scene)
{
    scene = scene ? scene : m_szScene;
    CCtrlList* list = BoundList(listGroup, scene);
    if (!list || !IsPageEvent(index))
        return -1;
    if (index == CTRL_CMD_PAGE_UP)
        return g_MugStage.PageUp(scene, listGroup);
    if (index == CTRL_CMD_PAGE_DOWN)
        return g_MugStage.PageDown(scene, listGroup);
    const int rows = static_cast<int>(list->GetRowsPerPage());
    const int top = (param - 1) * rows;
    if (param < 1 || top >= std::max(list->GetPagingCount(), 1))
        return -1;
    g_MugStage.SetListTopIndex(scene, listGroup, top);
    return top;
}

void MenuBase::FocusListItem(int listGroup, int item, const char16_t* scene)
{
    scene = scene ? scene : m_szScene;
    CCtrlList* list = BoundList(listGroup, scene);
    const int row = list ? item - static_cast<int>(list->GetTopIndex()) : -1;
    const bool shown = list && item >= 0 && row >= 0 && row < static_cast<int>(list->GetRowsPerPage());
    SetFocusListObject(scene, listGroup, shown ? row : -1);
}

void MenuBase::ListPageText(CCtrlList* list, char16_t* out, std::size_t cap)
{
    const bool empty = !list || list->GetPagingCount() <= 0 || list->GetItemCount() == 0;
    const int pages = empty ? 0 : static_cast<int>(list->GetPageCount());
    const int page = empty ? 0 : static_cast<int>(list->GetPageNumber());
    u16snprintf(out, cap, u"%d/%d", page, pages);
}

void MenuBase::ShowBoundListPage(int listGroup, int pageText, const char16_t* scene)
{
    scene = scene ? scene : m_szScene;
    CCtrlList* list = BoundList(listGroup, scene);
    if (!list)
        return;
    const int scrollGroup = list->m_nScrollGroup;
    // The thumb's place by the page; the focused row keeps its highlight.
    const DWORD track = list->m_dTrackLength > 0 ? static_cast<DWORD>(list->m_dTrackLength) : 0;
    list->m_nThumbOffset =
        MugListPaging::ThumbOffset(list->GetPageCount(), track, list->m_nThumbLength, std::max<DWORD>(list->GetPageNumber(), 1));
    g_MugStage.UpdateListScrollButtons(scene, scrollGroup);
    if (pageText >= 0) {
        const bool known = std::any_of(m_pageTexts.begin(), m_pageTexts.end(), [&](const PageTextObject& p) {
            return p.scene == scene && p.group == scrollGroup && p.object == pageText;
        });
        if (!known)
            m_pageTexts.push_back({scene, scrollGroup, pageText});
        char16_t text[24] = {};
        ListPageText(list, text, std::size(text));
        g_MugStage.SetObjectText(scene, scrollGroup, pageText, text);
    }
    // The band copied to the window is named by the scroll group's page keys, objects 1 and 2.
    g_MugStage.RedrawList(scene, listGroup, kPageUpKey, kPageDownKey, 0);
}

bool MenuBase::PaintPageText(const char16_t* scene, int group, int object, const char16_t* text, const RECT& box)
{
    const bool page = scene && std::any_of(m_pageTexts.begin(), m_pageTexts.end(), [&](const PageTextObject& p) {
        return p.group == group && p.object == object && p.scene == scene;
    });
    if (!page)
        return false;
    if (g_pFrame && text)
        g_pFrame->DrawTextBox(text, box.left, box.top, box.right, box.bottom, kPageTextColour, kPageTextColour,
                              kPageTextSize, 0, kPageTextFormat, 0);
    return true;
}

void MenuBase::UnbindLists()
{
    for (const CCtrlList* list : m_boundLists)
        g_MugStage.UnbindListControl(list);
    m_boundLists.clear();
    for (CCtrlPanel* widget : m_pWidgets)
        if (const auto* list = dynamic_cast<const CCtrlList*>(widget))
            g_MugStage.UnbindListControl(list);
}
