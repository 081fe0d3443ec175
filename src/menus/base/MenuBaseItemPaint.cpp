// The menu base's default item painter: the stage's owner draw hands it the items of the menu's
// scene; the look is chosen by the object's stage type, then by the kind of its group.
#include "menus/base/MenuBase.h"

#include "app/CMainFrame.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

namespace {

constexpr DWORD kItemPaintStatePressed = 1;
constexpr DWORD kItemPaintStateDisabled = 16;
constexpr DWORD kStateChecked = 64;

constexpr COLORREF kText = 0x313131;
constexpr COLORREF kItemPaintBlack = 0x000000;

struct ItemLook {
    bool fit;
    COLORREF color;
    int size;
    UINT flags;
    int leftInset;
    int rightInset = 0;
};

// A kind-6 group that keeps a right margin paints its texts this far in from the right edge.
constexpr int kRightMargin = 20;

// Sizes of the option menus' kind-5 groups: scene, first and last group, first and last object
// (-1 any), size.
struct SizeRow {
    const char16_t* scene;
    int firstGroup, lastGroup;
    int firstObject, lastObject;
    int size;
};
constexpr SizeRow kKind5Sizes[] = {
    {u"MENU_OPTION_GUIDE", 28, 31, -1, -1, 24},  {u"MENU_OPTION_ROUTE", 6, 6, 1, 2, 20},
    {u"MENU_OPTION_ROUTE", 24, 27, 0, 1, 20},    {u"MENU_OPTION_ROUTE", 24, 27, -1, -1, 24},
    {u"MENU_OPTION_ROUTE", 29, 32, 0, 1, 20},    {u"MENU_OPTION_ROUTE", 29, 32, -1, -1, 24},
};

int Kind5Size(const char16_t* scene, int group, int object)
{
    for (const SizeRow& row : kKind5Sizes)
        if (u16cmp(scene, row.scene) == 0 && group >= row.firstGroup && group <= row.lastGroup &&
            (row.firstObject < 0 || (object >= row.firstObject && object <= row.lastObject)))
            return row.size;
    return 30;
}

} // namespace

void MenuBase::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                            const char16_t* text, const char16_t* subText, COLORREF color, DWORD state, int reserved)
{
    if (!g_pFrame || !scene)
        return;
    if (PaintPageText(scene, group, object, text, RECT{left, top, right, bottom}))
        return;
    MugObject* o = g_MugStage.GetObject(scene, group, object);
    MugGroup* g = g_MugStage.GetGroup(scene, group);
    if (!o || !g)
        return;
    const bool pressed = (state & kItemPaintStatePressed) != 0;
    const bool disabled = (state & kItemPaintStateDisabled) != 0;
    const bool checked = (state & kStateChecked) != 0;
    const int kind = g->m_nKind;
    const DWORD type = o->GetType();
    if (!text && kind != 2)
        return;
    ItemLook look{};
    if (type == 10) {
        look = {true, kText, 18, 272, 0};
    } else if (type == 11) {
        look = kind == 3 ? ItemLook{true, 0x464646, 18, 274, 0} : ItemLook{true, 0x464646, 16, 272, 0};
    } else if (kind == 6) {
        look = {false, checked ? color : kText, 24, 273, 0, g->m_bFillToEnd ? kRightMargin : 0};
    } else if (kind == 3 && (m_nMenuId == 13 || m_nMenuId == 14)) {
        const bool special = (group == 7 && object == 2) || (group == 18 && object == 3);
        const COLORREF c = !special || pressed ? kItemPaintBlack : disabled ? COLORREF{0xAEAEAE} : COLORREF{0xF4E8CC};
        look = {true, c, 23, 17, 0};
    } else if (kind == 3) {
        look = {true, pressed || checked ? kItemPaintBlack : disabled ? COLORREF{0xDBDBDB} : kText, 22, 16, 15};
    } else if (kind == 5) {
        look = {true, pressed || checked ? kItemPaintBlack : kText, Kind5Size(scene, group, object), 17, 0};
    } else if (kind == 4 || kind == 9) {
        look = {true, disabled ? COLORREF{0x929292} : kText, 20, 272, 0};
    } else if (kind == 2) {
        DrawListRow(scene, group, object, RECT{left, top, right, bottom}, text, subText);
        return;
    } else if (kind == 7) {
        if (object == 0)
            DrawSearchTitle(text, subText, color);
        return;
    } else {
        if (u16cmp(scene, m_szScene) != 0 || group != m_nListGroup)
            return;
        look = {false, pressed ? COLORREF{0x3EC6AB} : COLORREF{0xFFFFFF}, 24, 16, 0};
    }
    if (look.fit)
        g_pFrame->DrawTextBoxFit(text, left + look.leftInset, top, right - look.rightInset, bottom, look.color, look.color, look.size, 0,
                                 look.flags, 0);
    else
        g_pFrame->DrawTextBox(text, left + look.leftInset, top, right - look.rightInset, bottom, look.color, look.color, look.size, 0,
                              look.flags, 0);
}

// A row of a list group: the texts given (the first in the row's title area, highlighted where the
// row carries attributes, the second in its sub-text area), or without texts the row's own: its
// title, two sub-texts and the right-hand text, each in its own area. A row without a second text
// is a single-line row: its text is shortened to fit. The title area is the item's rectangle when
// the row lays out none.
void MenuBase::DrawListRow(const char16_t* scene, int group, int object, const RECT& item, const char16_t* text,
                           const char16_t* subText)
{
    constexpr COLORREF kHighlight = 0x003265;
    constexpr UINT kFlags = 16;
    // Rows whose line their screens write themselves, in the middle of the row: the address
    // search's levels and recent addresses, the theme search's category popup.
    static constexpr struct {
        const char16_t* scene;
        int group;
    } kOwnRows[] = {{u"MENU_SEARCH_ADDR", 4}, {u"MENU_SEARCH_ADDR", 23}, {u"MENU_SEARCH_THEME", 16}};
    for (const auto& own : kOwnRows)
        if (u16cmp(scene, own.scene) == 0 && group == own.group)
            return;
    MugObject* o = g_MugStage.GetObject(scene, group, object);
    if (!o)
        return;
    auto* image = dynamic_cast<MugImageObject*>(o);
    static const MugRowData kNoRow;
    const MugRowData& row = image ? image->GetRowData() : kNoRow;
    const BYTE* attrs = !row.attrs.empty() ? row.attrs.data() : o->GetTextAttr();
    auto empty = [](const RECT& r) { return r.right <= r.left || r.bottom <= r.top; };
    RECT title = row.textRects[0], sub = row.textRects[1];
    if (empty(title))
        o->GetTextRect(&title);
    if (empty(title))
        title = item;
    if (empty(sub))
        o->GetSubTextRect(&sub);
    auto paint = [&](const char16_t* t, const RECT& r, int size, bool fit, const BYTE* highlight) {
        if (!t || !t[0] || empty(r))
            return;
        if (highlight)
            g_pFrame->DrawHighlightedText(t, r.left, r.top, r.right, r.bottom, kText, kHighlight, kText, size, 0,
                                          highlight, kFlags, 0);
        else if (fit)
            g_pFrame->DrawTextBoxFit(t, r.left, r.top, r.right, r.bottom, kText, kText, size, 0, kFlags, 0);
        else
            g_pFrame->DrawTextBox(t, r.left, r.top, r.right, r.bottom, kText, kText, size, 0, kFlags, 0);
    };
    if (text && text[0]) {
        const bool singleLine = !subText || !subText[0];
        paint(text, title, 24, singleLine, attrs);
        paint(subText, sub, 15, false, nullptr);
        return;
    }
    static constexpr int kSizes[4] = {24, 15, 15, 17};
    for (int i = 0; i < 4; ++i) {
        const RECT& r = i == 0 ? title : row.textRects[i];
        paint(row.texts[i].c_str(), r, kSizes[i], false, i == 0 ? attrs : nullptr);
    }
}
