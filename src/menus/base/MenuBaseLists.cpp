// The menu base's lists and the common detail page: title-path texts, text splitting and
// wrapping, and the paging of a list shown on the rows of the common page.
#include "menus/base/MenuBase.h"

#include "modules/IGraphics.h"
#include "mug/MugGroup.h"
#include "mug/MugStage.h"
#include "mug/MugTextFit.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kBaseListsCommonGroup = 0;
constexpr int kBaseListsFirstTextRow = 14;
constexpr int kBaseListsLastTextRow = 24;
constexpr int kBaseListsDetailFontSize = 21;
constexpr int kBaseListsVertical = 2;
constexpr const char16_t* kDirectGuideCaption = u"바로안내";
// The detail page's title, scrolling when it is wider than its object.
constexpr int kTitleFontSize = 26;
constexpr COLORREF kTitleColour = 0x313131;
constexpr COLORREF kTitleOutline = 0x9A9A9A;
constexpr BYTE kMarqueeStep = 2;
constexpr BYTE kMarqueeFps = 20;
constexpr int kMarqueeFlags = 16;

// What the button row of the common page shows by kind (objects 1..6).
struct ButtonRow {
    int kind;
    bool shown[7];
};
constexpr ButtonRow kButtonRows[] = {
    {0, {false, true, false, false, false, true, true}},
    {1, {false, true, false, false, true, true, true}},
    {2, {false, true, false, true, false, true, true}},
    {3, {false, false, true, false, false, false, false}},
};

int TextWidth(const std::u16string& text)
{
    return g_pMugDraw ? g_pMugDraw->GetTextWidth(text.c_str(), static_cast<int>(text.size())) : 0;
}

} // namespace

void MenuBase::StoreTabTexts(const char16_t* t1, const char16_t* t2, const char16_t* t3, const char16_t* t4)
{
    const char16_t* texts[4] = {t1, t2, t3, t4};
    for (int i = 0; i < 4; ++i) {
        if (!texts[i] || !texts[i][0])
            return;
        u16cpy(m_szTitlePath[i], kTitlePathUnits, texts[i]); // cut to 9 characters and the end
    }
}

int MenuBase::SplitText(char16_t* const* parts, std::size_t cap, const char16_t* text, int mode, int most)
{
    char16_t separator;
    if (mode == 0)
        separator = u' ';
    else if (mode == 1)
        separator = u':';
    else
        return 0;
    if (!parts || !text || cap == 0 || most <= 0)
        return 0;
    const char16_t* p = text;
    if (*p == separator)
        ++p;
    if (!*p)
        return 0;
    int part = 0;
    std::size_t used = 0;
    for (; *p; ++p) {
        if (*p == separator) {
            if (++part >= most)
                return 0;
            used = 0;
            continue;
        }
        if (used + 1 >= cap)
            return 0; // the part does not fit its buffer: what fitted stays, cut
        parts[part][used++] = *p;
        parts[part][used] = 0;
    }
    if (p[-1] == separator)
        return 0;
    return part + 1;
}

void MenuBase::FillCommonListPage(CCtrlList* list)
{
    g_MugStage.ClearObjectRangeText(kCommonScene, kBaseListsCommonGroup, kBaseListsFirstTextRow, kBaseListsLastTextRow);
    if (!list)
        return;
    const int top = static_cast<int>(list->GetTopIndex());
    const int rows =
        std::min(static_cast<int>(list->GetRowsPerPage()), kBaseListsLastTextRow - kBaseListsFirstTextRow + 1);
    const int count = list->GetItemCount();
    for (int i = 0; i < rows && top + i < count; ++i) {
        const char16_t* text = nullptr;
        const char16_t* second = nullptr;
        list->GetItemTexts(top + i, &text, &second);
        g_MugStage.SetObjectText(kCommonScene, kBaseListsCommonGroup, kBaseListsFirstTextRow + i, text ? text : u"");
    }
}

int MenuBase::ListPageUp(CCtrlList* list)
{
    if (!list || list->PageUp() == -1)
        return -1;
    FillCommonListPage(list);
    g_MugStage.UpdateListThumb(kCommonScene, kBaseListsCommonGroup);
    Redraw();
    return static_cast<int>(list->GetTopIndex());
}

int MenuBase::ListPageDown(CCtrlList* list)
{
    if (!list || list->PageDown() == -1)
        return -1;
    FillCommonListPage(list);
    g_MugStage.UpdateListThumb(kCommonScene, kBaseListsCommonGroup);
    Redraw();
    return static_cast<int>(list->GetTopIndex());
}

int MenuBase::ListGoToPage(CCtrlList* list, int page)
{
    if (!list || page < 1 || list->SetTopIndex((page - 1) * static_cast<int>(list->GetRowsPerPage())) == -1)
        return -1;
    FillCommonListPage(list);
    g_MugStage.UpdateListThumb(kCommonScene, kBaseListsCommonGroup);
    Redraw();
    return static_cast<int>(list->GetTopIndex());
}

// The text's lines for the rows: a line wider than the row less one character is cut into pieces
// of as many characters as that room holds at the width of "가", each piece then grown a character
// at a time while it still fits (a line of narrower letters holds more of them).
void MenuBase::WrapTextToList(CCtrlList* list, const char16_t* text, int fontSize, int width)
{
    if (!list || !text)
        return;
    if (g_pMugDraw)
        g_pMugDraw->SetFontSize(fontSize);
    const int one = TextWidth(u"가");
    const int room = width - one;
    // At least one character a piece, however narrow the row.
    const std::size_t count = static_cast<std::size_t>(std::max(one > 0 ? room / one : 1, 1));
    for (const std::u16string& line : textfit::BreakLines(g_pMugDraw, text, room, false)) {
        if (TextWidth(line) <= room) {
            list->AddItem(line.c_str(), 0);
            continue;
        }
        for (std::size_t start = 0; start < line.size();) {
            std::size_t length = std::min(count, line.size() - start);
            if (TextWidth(line.substr(start, length)) < room)
                while (start + length < line.size() && TextWidth(line.substr(start, length + 1)) <= room)
                    ++length;
            list->AddItem(line.substr(start, length).c_str(), 0);
            start += length;
        }
    }
    g_MugStage.SetListItemCount(kCommonScene, list, list->GetItemCount());
}

void MenuBase::ShowCommonButtons(int kind)
{
    const ButtonRow* row = &kButtonRows[0];
    for (const ButtonRow& r : kButtonRows)
        if (r.kind == kind)
            row = &r;
    for (int object = 1; object <= 6; ++object)
        g_MugStage.SetObjectVisible(kCommonScene, kBaseListsCommonGroup, object, row->shown[object]);
}

void MenuBase::ShowDetailText(CCtrlList* list, const char16_t* title, const char16_t* second, const char16_t* first,
                              const char16_t* third, const char16_t* fourth, int buttonKind)
{
    if (!list)
        return;
    list->ResetContent();
    // The page is the common page's rows, whatever list the screen hands in.
    list->SetRowsPerPage(kBaseListsLastTextRow - kBaseListsFirstTextRow + 1);
    g_MugStage.StopAllMarquees();
    if (m_szScene[0])
        g_MugStage.SetSceneVisible(m_szScene, FALSE);
    g_MugStage.SetGroupRangeVisible(kCommonScene, 0, 2, TRUE);
    g_MugStage.SetTitlePath(kCommonScene, 2, m_szTitlePath[0], m_szTitlePath[1], m_szTitlePath[2], m_szTitlePath[3]);
    g_MugStage.SetGroupVisible(kCommonScene, 2, TRUE);
    if (title) {
        g_MugStage.SetObjectText(kCommonScene, kBaseListsCommonGroup, 1, title);
        // A title wider than its object scrolls.
        RECT box{};
        if (g_pMugDraw && g_MugStage.GetObjectRect(kCommonScene, kBaseListsCommonGroup, 1, &box)) {
            g_pMugDraw->SetFontSize(kTitleFontSize);
            if (g_pMugDraw->GetTextWidth(title) > box.right - box.left)
                g_MugStage.StartMarquee(g_MugStage.GetObject(kCommonScene, kBaseListsCommonGroup, 1), 0, kMarqueeStep,
                                        kMarqueeFps, kTitleFontSize, kTitleColour, kTitleOutline, kMarqueeFlags, 0, 0);
        }
    }
    ShowCommonButtons(buttonKind);
    auto text = [](const char16_t* t) { return std::u16string(t ? t : u""); };
    const std::u16string joined = second ? text(first) + u"\n" + text(second) + u"\n" + text(third) + u"\n" + text(fourth)
                                         : text(first) + u"\n" + text(third) + u"\n" + text(fourth) + u"\n";
    RECT row{};
    g_MugStage.GetObjectRect(kCommonScene, kBaseListsCommonGroup, kBaseListsFirstTextRow, &row);
    WrapTextToList(list, joined.c_str(), kBaseListsDetailFontSize, row.right - row.left);
    g_MugStage.BindListControl(list, kCommonScene, kBaseListsCommonGroup, 1, 4, kBaseListsVertical);
    FillCommonListPage(list);
}

void MenuBase::ResetCommonList()
{
    g_MugStage.StopAllMarquees();
    g_MugStage.SetMainSceneVisible(TRUE);
    g_MugStage.SetGroupRangeVisible(kCommonScene, 0, 2, FALSE);
    g_MugStage.SetObjectText(kCommonScene, kBaseListsCommonGroup, 5, kDirectGuideCaption);
}

void MenuBase::SetTabCounts(const char16_t* scene, int group, CCtrlList* list, int cursorRow, const int counts[8],
                            BOOL clear, const char16_t* const names[8])
{
    if (!list || !scene || !names || !counts)
        return;
    if (clear)
        list->ResetContent();
    g_MugStage.BindListControl(list, scene, group, group, 0, 0);
    for (int i = 0; i < 8 && names[i] && names[i][0]; ++i) {
        char16_t item[64];
        u16snprintf(item, 64, u"%s\n(%d)", names[i], counts[i]);
        list->AddItem(item, 0);
    }
    g_MugStage.SetListItemCount(scene, list, list->GetItemCount());
    g_MugStage.FillList(scene, group, 0);
    g_MugStage.SetListCursor(scene, group, cursorRow);
}

void MenuBase::SetListHeader(const char16_t* t1, const char16_t* t2, const char16_t* t3, const char16_t* t4)
{
    g_MugStage.SetTitlePath(m_szScene, m_nListGroup, t1, t2, t3, t4);
    g_MugStage.SetGroupVisible(m_szScene, m_nListGroup, TRUE);
}

void MenuBase::SetCommonButtonState(BOOL on)
{
    g_MugStage.SetObjectImageIndex(kCommonScene, kBaseListsCommonGroup, 4, on ? 3 : 0);
}

void MenuBase::SetObjectPressed(const char16_t* scene, int group, int object, BOOL on)
{
    g_MugStage.SetObjectCheck(scene, group, object, on);
    Redraw();
}

void MenuBase::SetListRowPressed(const char16_t* scene, int group, int item, BOOL on)
{
    MugGroup* g = g_MugStage.GetGroup(scene, group);
    CCtrlList* list = g ? g->m_pList : nullptr;
    if (!list)
        return;
    list->SetItemCheck(item, on ? 1 : 0);
    g_MugStage.SetObjectCheck(scene, group, item - static_cast<int>(list->GetTopIndex()), on);
}

void MenuBase::FreeFirstListItems(void (*deleteRecord)(DWORD_PTR data))
{
    auto* list = m_nWidgets > 0 ? dynamic_cast<CCtrlList*>(m_pWidgets[0]) : nullptr;
    if (!list || list->GetItemCount() == 0)
        return;
    for (int i = 0; i < list->GetItemCount(); ++i)
        deleteRecord(list->GetItemData(i));
    list->ResetContent();
}
