// Rows of list groups: columns, texts and row buttons from a row description, the focus row,
// one-object-per-row, drop-down and line lists.
#include <algorithm>
#include <string>

#include "base/DebugLog.h"
#include "base/TextUtil.h"
#include "mug/IMugOwner.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugListRow.h"
#include "mug/MugObject.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Window.h"

namespace {

// The width of the ring a focused list row is drawn with (tools/mugc, the row pictures' selected frame).
constexpr LONG kRowRing = 3;


constexpr COLORREF kShadeFocus = 0x3EC6AB;
constexpr COLORREF kShadeOther = 0xACC9C3;
constexpr COLORREF kLineText = 0x313131;
constexpr int kRowFontSize = 24;

struct ButtonIcon {
    int code;
    const char16_t* resource;
};
constexpr ButtonIcon kButtonIcons[] = {
    {2, u"btn_search_delete"}, {3, u"btn_userpoint_edit"}, {4, u"btn_info"},      {5, u"btn_poiopen"},
    {6, u"btn_unfold"},        {7, u"btn_restarea"},       {9, u"btn_didazaz_flame_check"},
    {-9, u"btn_didazaz_flame_check"}, {10, u"btn_poiclose"}, {11, u"btn_fold"}, {12, u"btn_unfold2"},
    {13, u"btn_fold2"},        {14, u"btn_route_listup"},  {15, u"btn_route_listdown"},
};

std::u16string Converted(const char16_t* text, int convert)
{
    if (!text)
        return {};
    if (!convert)
        return text;
    std::u16string out(std::char_traits<char16_t>::length(text) + 1, u'\0');
    JamoToCompat(text, out.data(), out.size());
    out.resize(std::char_traits<char16_t>::length(out.c_str()));
    return out;
}

RECT RowRectOf(MugObject* o)
{
    RECT rc = {};
    if (o)
        o->GetRect(&rc);
    return rc;
}

int PerRow(const MugGroup* g) { return g->m_nColumns + g->m_nGapObjects + 1; }

void SetColumnImage(MugObject* column, const MugListRowDesc* desc, int c)
{
    if (desc->columnImageIsIcon[c])
        column->SetModuleIcon(desc->columnImage[c], 0);
    else if (desc->columnImage[c] != 255)
        column->SetImageIndex(static_cast<BYTE>(desc->columnImage[c]));
}

int RowsOf(const MugGroup* g, const CCtrlList* list)
{
    return g->m_nRows ? g->m_nRows : static_cast<int>(list->GetRowsPerPage());
}

} // namespace

// The row object of a kind-2 list group for the caller's row (header lists skip their first row
// and say so in the caller's record).
static MugImageObject* RowObject(MugStage& stage, const MugListRowDesc* desc, MugListRowRecord* row, MugGroup** out)
{
    if (!desc || !row)
        return nullptr;
    MugGroup* g = stage.GetGroup(desc->scene, desc->group & 0xFF);
    if (!g || g->m_nKind != MUG_GROUP_LIST)
        return nullptr;
    if (g->m_nListType == 2)
        ++row->row;
    *out = g;
    return dynamic_cast<MugImageObject*>(g->GetObject(row->row * PerRow(g)));
}

int MugStage::SetListRowColumns(const MugListRowDesc* desc, const char16_t* const* texts, MugListRowRecord* row,
                                const BYTE*, int convert)
{
    MugGroup* g = nullptr;
    MugImageObject* o = RowObject(*this, desc, row, &g);
    if (!o)
        return 0;
    const int first = row->row * PerRow(g);
    o->ClearTexts();
    MugRowData& rd = o->GetRowData();
    rd.Clear();
    const RECT rc = RowRectOf(o);
    o->SetEnable(desc->disabled ? 0 : 1);
    const int n = std::clamp(desc->textCount, 0, 4);
    for (int i = 0; i < n; ++i)
        rd.texts[i] = Converted(texts ? texts[i] : nullptr, convert);
    rd.count = n;
    // The texts keep clear of the row's edge, where a focused row draws its ring (kRowRing): a
    // second line laid to the very bottom had its foot hidden under the ring.
    const LONG third = (rc.bottom - rc.top) / 3, mid = rc.top + 2 * third - 1;
    const LONG top = rc.top + kRowRing, bottom = rc.bottom - kRowRing;
    rd.textRects[0] = RECT{rc.left, top, rc.right - 97, mid};
    rd.textRects[1] = RECT{rc.left, mid, rc.right - 97, bottom};
    rd.textRects[2] = RECT{rc.right - 91, top, rc.right - 5, mid};
    rd.textRects[3] = RECT{rc.right - 91, mid, rc.right - 5, bottom};
    for (int c = 0; c < g->m_nColumns; ++c) {
        MugObject* column = g->GetObject(first + 1 + c);
        if (!column)
            continue;
        if (c >= desc->imageColumnCount || c >= MUG_ROW_COLUMNS) {
            column->SetVisible(0);
            continue;
        }
        column->SetVisible(1);
        SetColumnImage(column, desc, c);
        const BYTE layout = desc->columnLayout[c];
        rd.layout[c] = layout;
        const LONG right = RowRectOf(column).right;
        if (rd.texts[c].empty() || layout == 255)
            continue;
        if (c < 2) {
            rd.textRects[1].left = right + 10;
            if (layout == 0)
                rd.textRects[0].left = right + 10;
        } else if (layout != 0) {
            rd.textRects[3].left = right + 5;
        } else {
            rd.textRects[2].left = rd.textRects[3].left = right + 10;
        }
    }
    g->SetRangeVisible(first + 1 + g->m_nColumns, first + g->m_nColumns + g->m_nGapObjects, 0);
    return 1;
}

int MugStage::SetListRowText(const MugListRowDesc* desc, const char16_t* const* texts, MugListRowRecord* row,
                             const BYTE* attrs, int convert)
{
    MugGroup* g = nullptr;
    MugImageObject* o = RowObject(*this, desc, row, &g);
    if (!o)
        return 0;
    const int first = row->row * PerRow(g);
    const RECT rc = RowRectOf(o);
    o->SetEnable(desc->disabled ? 0 : 1);
    const std::u16string text = Converted(texts ? texts[0] : nullptr, convert);
    if (attrs)
        o->SetTextAttr(text.c_str(), attrs);
    else
        o->SetText(text.c_str());
    if (desc->textCount == 2) {
        if (texts && texts[1])
            o->SetSubText(Converted(texts[1], convert).c_str());
    } else {
        o->SetSubText(u"");
    }
    LONG extent = -1;
    for (int c = 0; c < g->m_nColumns; ++c) {
        MugObject* column = g->GetObject(first + 1 + c);
        if (!column)
            continue;
        if (g->m_nListType == 1) {
            column->SetVisible(1);
        } else if (c < desc->imageColumnCount && c < MUG_ROW_COLUMNS) {
            column->SetVisible(1);
            SetColumnImage(column, desc, c);
        } else {
            column->SetVisible(0);
            continue;
        }
        extent = RowRectOf(column).right - rc.left;
    }
    o->SetTextOffsetX(extent == -1 ? 10 : extent + 10);
    const char16_t* scene = desc->scene;
    for (int k = 0; k < g->m_nGapObjects; ++k) {
        const int index = first + 1 + g->m_nColumns + k;
        const int code = k < MUG_ROW_BUTTONS ? row->buttons[k] : 0;
        if (row->buttonsShown && code != 0) {
            g->SetRangeVisible(index, index, 1);
            SetObjectButtonIcon(scene, desc->group & 0xFF, index, code);
        } else {
            g->SetRangeVisible(index, index, 0);
        }
    }
    return 1;
}

int MugStage::SetObjectButtonIcon(const char16_t* scene, int group, int object, int code)
{
    MugObject* o = GetObject(scene, group, object);
    if (!o)
        return 0;
    for (const ButtonIcon& icon : kButtonIcons)
        if (icon.code == code) {
            if (const MugResource* r = FindResource(icon.resource))
                o->SetResource(r);
            break;
        }
    o->SetUserData(static_cast<DWORD>(code));
    o->SetUserValue(2, static_cast<WORD>(code == -9 ? 9 : code));
    if (code == -9)
        o->SetFlags(MUG_FLAG_CHECKED, MUG_FLAG_CHECKED);
    else if (code == 9)
        o->SetFlags(MUG_FLAG_CHECKED, 0);
    return 1;
}

void MugStage::ClearListRowsFrom(const char16_t* scene, int group, int row)
{
    MugGroup* g = GetGroup(scene, group);
    if (!g || row < 0)
        return;
    for (int r = row; r < g->m_nRows; ++r) {
        const int first = r * PerRow(g);
        if (auto* o = dynamic_cast<MugImageObject*>(g->GetObject(first))) {
            o->ClearTexts();
            o->GetRowData().Clear();
        }
        g->SetRangeVisible(first + 1, first + PerRow(g) - 1, 0);
    }
    if (g->m_nFocusRow != -1)
        if (MugObject* focus = g->GetObject(g->GetRowFirstObject(g->m_nFocusRow)))
            if (focus->GetMarqueeSlot() != MUG_NONE)
                StopMarquee(focus->GetMarqueeSlot());
}

// Draws a row object onto the owner window at once, through its row range.
static void DrawNow(MugStage& stage, MugObject* o) { stage.DrawObjectRowNow(o); }

int MugStage::SetFocusListObject(const char16_t* scene, int group, int row, int redraw)
{
    MugGroup* g = GetGroup(scene, group);
    if (!g || g->m_nKind != MUG_GROUP_LIST || g->m_nListType == 1)
        return 0;
    if (row != -1 && g->m_nListType == 2)
        ++row;
    // Only rows the group has: a larger number (an unset row number of 0xFFFF) would wrap the
    // byte-sized object index onto some other object.
    MugObject* target = row >= 0 && row < g->m_nRows ? g->GetObject(g->GetRowFirstObject(row)) : nullptr;
    bool empty = true;
    if (target) {
        const char16_t* text = target->TextPtr();
        auto* image = dynamic_cast<MugImageObject*>(target);
        empty = (!text || !text[0]) && (!image || image->GetRowData().texts[0].empty());
    }
    if (g->m_nFocusRow != -1) {
        if (MugObject* old = g->GetObject(g->GetRowFirstObject(g->m_nFocusRow))) {
            old->SetSelect(0);
            if (old != target && old->GetMarqueeSlot() != MUG_NONE)
                StopMarquee(old->GetMarqueeSlot());
            if (redraw)
                DrawNow(*this, old);
        }
    }
    if (row == -1 || !target || empty)
        return 0;
    CCtrlList* list = g->m_pList;
    if (!list) {
        DebugLog(u"SetFocusListObject pwList is NULL\n");
        return 0;
    }
    if (list->GetItemCount() == 0)
        return 0;
    g->m_nFocusRow = row;
    g->m_nFocusTop = static_cast<int>(list->GetTopIndex());
    target->SetSelect(1);
    // The thumb belongs to the list's scroll group; 0 means the list has none.
    MugGroup* bar = list->m_nThumbObject ? GetGroup(scene, list->m_nScrollGroup) : nullptr;
    MugObject* thumb = bar ? bar->GetObject(list->m_nThumbObject) : nullptr;
    const bool dragging = thumb && thumb->IsDragging();
    if (!dragging && target->IsTextOverflowing(kRowFontSize, 1, 0)) {
        const RECT rc = RowRectOf(target);
        StartMarquee(target, rc.left + (rc.right - rc.left) / 2, 1, 30, kRowFontSize, 0, kShadeFocus,
                     target->GetTextLineHeight(), 1, 0);
    }
    return 1;
}

void MugStage::UnselectListRow(const char16_t* scene, int group, int redraw)
{
    MugGroup* g = GetGroup(scene, group);
    if (!g || g->m_nFocusRow == -1)
        return;
    MugObject* o = g->GetObject(g->GetRowFirstObject(g->m_nFocusRow));
    if (!o)
        return;
    o->SetSelect(0);
    if (o->GetMarqueeSlot() != MUG_NONE)
        StopMarquee(o->GetMarqueeSlot());
    if (redraw)
        DrawNow(*this, o);
}

void MugStage::ResetListSelection(const char16_t* scene, int group)
{
    MugGroup* g = GetGroup(scene, group);
    if (!g || g->m_nFocusRow == -1)
        return;
    if (MugObject* o = g->GetObject(g->GetRowFirstObject(g->m_nFocusRow)))
        o->SetSelect(0);
    g->m_nFocusRow = -1;
}

void MugStage::RefreshListTexts(const char16_t* scene, int group)
{
    MugGroup* g = GetGroup(scene, group);
    CCtrlList* list = g ? g->m_pList : nullptr;
    if (!list)
        return;
    const int rows = RowsOf(g, list);
    const int top = static_cast<int>(list->GetTopIndex());
    for (int k = 0; k < rows; ++k) {
        MugObject* o = g->GetObject(k);
        if (!o)
            continue;
        o->ClearTexts();
        if (const CCtrlListItem* item = list->GetItem(top + k))
            o->SetText(item->text.c_str());
        o->SetSelect(0);
    }
    const int cur = list->m_nCursor;
    if (rows > 0 && cur >= top && cur < top + rows)
        if (MugObject* o = g->GetObject(cur % rows))
            o->SetSelect(1);
}

void MugStage::SetRadioSelection(const char16_t* scene, int group, int index)
{
    MugGroup* g = GetGroup(scene, group);
    if (!g || (g->m_nKind != MUG_GROUP_TOGGLE && g->m_nKind != MUG_GROUP_RADIO))
        return;
    const int count = g->m_nRadioCount;
    if (index < 0 || index >= count)
        return;
    const int first = g->m_nObjectCount - count;
    g->SetRangeSelect(first, g->m_nObjectCount - 1, 0);
    g->SetSelect(first + index, 1);
}

void MugStage::ExpandList(const char16_t* scene, int group)
{
    MugGroup* g = GetGroup(scene, group);
    CCtrlList* list = g ? g->m_pList : nullptr;
    if (!list)
        return;
    const int rows = RowsOf(g, list);
    const int cur = std::max(list->m_nCursor, 0);
    if (list->GetPageCount() > 1 && rows > 0) {
        SetGroupVisible(scene, list->m_nScrollGroup, 1);
        SetListPage(scene, group, 0, cur / rows + 1);
        list->SetTopIndex(cur / rows * rows);
        UpdateListThumb(scene, group);
        UpdateListScrollButtons(scene, list->m_nScrollGroup);
    }
    RefreshListTexts(scene, group);
    if (MugObject* o = g->GetObject(4))
        o->SetImageIndex(1);
    const int last = list->GetPageCount() > 1 ? rows : list->GetItemCount();
    g->SetRangeVisible(0, last, 1);
    if (m_pMainScene) {
        HWND hwnd = m_pWnd ? m_pWnd->GetMugWindow() : nullptr;
        HDC hdc = GetDC(hwnd);
        AnimateGroup(hdc, 4, scene, group, RowRectOf(g->GetObject(0)), RowRectOf(g->GetObject(std::max(last - 1, 0))), 0,
                     last, 0, 0, 0);
        if (hdc)
            ReleaseDC(hwnd, hdc);
    }
    StopAllMarquees();
}

void MugStage::CollapseList(const char16_t* scene, int group)
{
    MugGroup* g = GetGroup(scene, group);
    CCtrlList* list = g ? g->m_pList : nullptr;
    if (!list)
        return;
    const int rows = RowsOf(g, list);
    g->ForRange(0, rows - 1, [](MugObject* o) { o->ClearTexts(); });
    g->SetRangeVisible(0, rows - 1, 0);
    if (MugObject* closed = g->GetObject(rows)) {
        closed->SetImageIndex(0);
        const CCtrlListItem* item = list->GetItem(list->m_nCursor);
        closed->SetText(item ? item->text.c_str() : nullptr);
    }
    if (list->m_nScrollGroup != group)
        SetGroupVisible(scene, list->m_nScrollGroup, 0);
}

// Rows of a line list from the list's top index (objects 2 on), as FillList and the line scrolls
// show them.
static void FillLineRows(MugStage& stage, MugGroup* g, CCtrlList* list, int expanded)
{
    const int rows = RowsOf(g, list);
    const int top = static_cast<int>(list->GetTopIndex());
    const int n = list->GetItemCount();
    for (int k = 0; k < rows && top + k < n; ++k) {
        MugObject* o = g->GetObject(k + 2);
        if (!o)
            continue;
        o->SetText(list->GetItem(top + k)->text.c_str());
        o->SetVisible(1);
        if (expanded) {
            o->SetImageIndex(top + k == list->m_nCursor ? 2 : 0);
            if (o->GetMarqueeSlot() != MUG_NONE)
                stage.StopMarquee(o->GetMarqueeSlot());
            if (o->IsTextOverflowing(kRowFontSize, 0, 0)) {
                const RECT rc = RowRectOf(o);
                stage.StartMarquee(o, rc.left + (rc.right - rc.left) / 2, 5, 6, kRowFontSize, kLineText,
                                   top + k == n - 1 ? kShadeFocus : kShadeOther, 16, 0, 0);
            }
            o->SetTextColor(kLineText);
        } else {
            if (top + k == list->m_nCursor)
                o->SetEnable(0);
            o->SetTextColor(0xFFFFFF);
        }
    }
}

void MugStage::FillList(const char16_t* scene, int group, int expanded)
{
    MugGroup* g = GetGroup(scene, group);
    CCtrlList* list = g ? g->m_pList : nullptr;
    if (!list)
        return;
    g->m_bFillToEnd = expanded ? 1 : 0;
    SetGroupVisible(scene, group, 1);
    g->SetRangeVisible(0, g->m_nObjectCount - 1, 0);
    const int rows = RowsOf(g, list);
    const int n = list->GetItemCount();
    if (expanded) {
        list->m_nCursor = n - 1;
        for (int k = rows; k < n; ++k)
            list->LineDown();
    } else {
        list->m_nCursor = 0;
        g->SetRangeEnable(0, g->m_nObjectCount - 1, 1);
    }
    FillLineRows(*this, g, list, expanded);
    if (n <= rows) {
        g->SetRangeVisible(0, 1, 0);
        return;
    }
    g->SetRangeVisible(0, 1, 1);
    g->SetEnable(expanded ? 1 : 0, 0);
}

static void ScrollLine(MugStage& stage, const char16_t* scene, int group, int expanded, int delta)
{
    MugGroup* g = stage.GetGroup(scene, group);
    CCtrlList* list = g ? g->m_pList : nullptr;
    if (!list)
        return;
    const int rows = RowsOf(g, list);
    const int n = list->GetItemCount();
    const int top = static_cast<int>(list->GetTopIndex());
    // Only while there is a line to show in that direction.
    if ((delta < 0 && top <= 0) || (delta > 0 && top + rows >= n))
        return;
    if (!expanded) {
        if (delta < 0 && list->m_nCursor == top + rows - 1)
            --list->m_nCursor;
        else if (delta > 0 && list->m_nCursor == top)
            ++list->m_nCursor;
    }
    if (delta < 0)
        list->LineUp();
    else
        list->LineDown();
    if (expanded)
        g->SetRangeEnable(0, 1, 1);
    else
        g->SetRangeEnable(0, g->m_nObjectCount - 1, 1);
    FillLineRows(stage, g, list, expanded);
    const int now = static_cast<int>(list->GetTopIndex());
    if (now == 0)
        g->SetEnable(0, 0);
    if (now + rows == n)
        g->SetEnable(1, 0);
}

void MugStage::ScrollListLineUp(const char16_t* scene, int group, int expanded)
{
    ScrollLine(*this, scene, group, expanded, -1);
}

void MugStage::ScrollListLineDown(const char16_t* scene, int group, int expanded)
{
    ScrollLine(*this, scene, group, expanded, 1);
}

void MugStage::SetListCursor(const char16_t* scene, int group, int row)
{
    MugGroup* g = GetGroup(scene, group);
    CCtrlList* list = g ? g->m_pList : nullptr;
    if (!list)
        return;
    const int top = static_cast<int>(list->GetTopIndex());
    list->m_nCursor = top + row;
    g->SetRangeEnable(2, RowsOf(g, list) + 1, 1);
    g->SetEnable(list->m_nCursor - top + 2, 0);
}
