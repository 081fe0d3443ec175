// List groups bound to a CCtrlList: binding, paging, the thumb and the scroll buttons, the page
// popup and the list redraw.
#include <algorithm>
#include <cstdio>
#include <string>

#include "base/DebugLog.h"
#include "mug/IMugOwner.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugListPaging.h"
#include "mug/MugObject.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "mug/MugWindowDC.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "platform/Window.h"

namespace {

constexpr char16_t kCommonControl[] = u"MENU_COMMON_CONTROL";
constexpr int kPopupGroup = 6;

struct ListParts {
    MugScene* scene = nullptr;
    MugGroup* group = nullptr;
    CCtrlList* list = nullptr;
    MugGroup* scrollGroup = nullptr;
    MugGroup* listGroup = nullptr;
    MugObject* thumb = nullptr;
};

ListParts Parts(MugStage& stage, const char16_t* scene, int group)
{
    ListParts p;
    p.scene = stage.FindLoadedScene(scene);
    p.group = p.scene ? p.scene->GetGroup(group) : nullptr;
    p.list = p.group ? p.group->m_pList : nullptr;
    if (p.list) {
        p.scrollGroup = p.scene->GetGroup(p.list->m_nScrollGroup);
        p.listGroup = p.scene->GetGroup(p.list->m_nListGroup);
        if (p.scrollGroup && p.list->m_nThumbObject)
            p.thumb = p.scrollGroup->GetObject(p.list->m_nThumbObject);
    }
    return p;
}

DWORD TrackLength(const CCtrlList* list) { return list->m_dTrackLength > 0 ? static_cast<DWORD>(list->m_dTrackLength) : 0; }

RECT RectOf(MugObject* o)
{
    RECT rc = {};
    if (o)
        o->GetRect(&rc);
    return rc;
}

// The box around a group's objects that have an area; empty when none has.
RECT GroupBounds(MugGroup* g)
{
    RECT box = {};
    bool any = false;
    g->ForRange(0, g->m_nObjectCount - 1, [&](MugObject* o) {
        const RECT r = RectOf(o);
        if (r.right <= r.left || r.bottom <= r.top)
            return;
        box = any ? RECT{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                         std::max(box.bottom, r.bottom)}
                  : r;
        any = true;
    });
    return box;
}

} // namespace

// The focus row of a list group loses its highlight and its scrolling text; the row index stays.
static void LoseRowHighlight(MugStage& stage, MugGroup* listGroup)
{
    if (!listGroup || listGroup->m_nFocusRow == -1)
        return;
    MugObject* o = listGroup->GetObject(listGroup->GetRowFirstObject(listGroup->m_nFocusRow));
    if (!o)
        return;
    o->SetSelect(0);
    if (o->GetMarqueeSlot() != MUG_NONE)
        stage.StopMarquee(o->GetMarqueeSlot());
}

int MugStage::BindListControl(CCtrlList* list, const char16_t* scene, int listGroup, int scrollGroup, int thumb,
                              int orientation)
{
    MugScene* s = FindLoadedScene(scene);
    MugGroup* lg = s ? s->GetGroup(listGroup) : nullptr;
    if (!lg || !list)
        return 0;
    MugGroup* sg = s->GetGroup(scrollGroup);
    if (lg->m_nKind == MUG_GROUP_LIST_VARIANT) {
        lg->m_pList = list;
        if (sg && sg != lg)
            sg->m_pList = list;
        return 0;
    }
    lg->m_pList = list;
    list->m_nThumbObject = static_cast<BYTE>(thumb);
    list->m_nScrollGroup = static_cast<BYTE>(scrollGroup);
    list->m_nListGroup = static_cast<BYTE>(listGroup);
    MugObject* t = sg ? sg->GetObject(thumb) : nullptr;
    if (sg)
        sg->m_pList = list;
    if (!t)
        return 0;
    t->SetDraggable(1);

    const char16_t* name = t->GetResourceName();
    if (!name || !name[0])
        return 0;
    const DWORD pages = list->GetPageCount();
    if (pages >= 2) {
        std::u16string family(name);
        family.back() = pages == 2 ? u'3' : pages == 3 ? u'2' : u'1';
        if (const MugResource* r = FindResource(family.c_str()))
            t->SetTextureResource(r);
    }

    const RECT track = RectOf(sg->GetObject(thumb - 1));
    RECT home = RectOf(t);
    if (orientation == 1) {
        list->m_nThumbLength = static_cast<BYTE>(home.right - home.left);
        const LONG w = home.right - home.left;
        home.left = track.left;
        home.right = track.left + w;
        list->m_dTrackLength = track.right - track.left;
    } else if (orientation == 2) {
        list->m_nThumbLength = static_cast<BYTE>(home.bottom - home.top);
        const LONG h = home.bottom - home.top;
        home.top = track.top;
        home.bottom = track.top + h;
        list->m_dTrackLength = track.bottom - track.top;
    }
    list->m_nOrientation = static_cast<DWORD>(orientation);
    list->m_rcThumbHome = home;
    SetListPage(scene, scrollGroup, 0, static_cast<int>(list->GetPageNumber()));
    UpdateListThumb(scene, scrollGroup);
    UpdateListScrollButtons(scene, scrollGroup);

    if (lg->m_nKind == MUG_GROUP_DROPDOWN) {
        const CCtrlListItem* item = list->GetItem(list->m_nCursor);
        if (MugObject* closed = lg->GetObject(lg->m_nRows))
            closed->SetText(item ? item->text.c_str() : nullptr);
        lg->SetRangeVisible(0, lg->m_nRows - 1, 0);
    }
    return 1;
}

void MugStage::UnbindListControl(const CCtrlList* list)
{
    if (!list)
        return;
    for (int i = 0; i < m_nSceneCount; ++i) {
        MugScene* s = m_pScenes[i];
        if (!s || !s->m_bLoaded)
            continue;
        for (MugGroup* g : s->m_pGroups) {
            if (!g || g->m_pList != list)
                continue;
            LoseRowHighlight(*this, g);
            g->m_nFocusRow = -1;
            g->m_pList = nullptr;
        }
    }
}

void MugStage::SetListItemCount(const char16_t* scene, CCtrlList* list, int count)
{
    if (!list)
        return;
    list->SetPagingCount(count);
    if (!scene || !list->m_nThumbObject || list->m_nListGroup == list->m_nScrollGroup)
        return;
    MugScene* s = FindLoadedScene(scene);
    MugGroup* sg = s ? s->GetGroup(list->m_nScrollGroup) : nullptr;
    if (sg && sg->GetObject(list->m_nThumbObject))
        BindListControl(list, scene, list->m_nListGroup, list->m_nScrollGroup, list->m_nThumbObject, 2);
}

void MugStage::AddListItem(const char16_t* scene, int group, const char16_t* text, DWORD_PTR data)
{
    MugGroup* g = GetGroup(scene, group);
    CCtrlList* list = g ? g->m_pList : nullptr;
    if (!list)
        return;
    ++list->m_nCursor;
    list->AddItem(text, data);
    list->SetPagingCount(list->GetItemCount());
}

int MugStage::AppendListItem(CCtrlList* list, const char16_t* text)
{
    if (list)
        list->AddItem(text, 0);
    return 1;
}

void MugStage::RemoveLastListItem(const char16_t* scene, int group)
{
    MugGroup* g = GetGroup(scene, group);
    CCtrlList* list = g ? g->m_pList : nullptr;
    if (!list)
        return;
    list->RemoveLastItem();
    list->SetPagingCount(list->GetItemCount());
}

int MugStage::SetListPage(const char16_t* scene, int group, int offset, int page)
{
    ListParts p = Parts(*this, scene, group);
    if (!p.group || !p.list || !p.scrollGroup)
        return 0;
    const DWORD pages = p.list->GetPageCount();
    const DWORD track = TrackLength(p.list);
    const DWORD thumb = p.list->m_nThumbLength;
    if (page == -1)
        page = static_cast<int>(offset >= 0 ? MugListPaging::PageAtTrackOffset(pages, track, static_cast<DWORD>(offset))
                                            : MugListPaging::PageAtThumbOffset(pages, track, thumb, p.list->m_nThumbOffset));
    if (p.list->m_nThumbObject) {
        p.scrollGroup->ForRange(p.list->m_nThumbObject - 1, p.list->m_nThumbObject,
                                [&](MugObject* o) { o->SetUserValue(2, static_cast<WORD>(page)); });
    }
    p.list->m_nThumbOffset = MugListPaging::ThumbOffset(pages, track, thumb, static_cast<DWORD>(std::max(page, 1)));
    LoseRowHighlight(*this, p.listGroup);
    return 1;
}

void MugStage::SetListTopIndex(const char16_t* scene, int group, int index)
{
    ListParts p = Parts(*this, scene, group);
    if (!p.list)
        return;
    p.list->SetTopIndex(index);
    LoseRowHighlight(*this, p.listGroup);
}

int MugStage::PageDown(const char16_t* scene, int group)
{
    ListParts p = Parts(*this, scene, group);
    if (!p.group)
        return 0;
    if (!p.list) {
        DebugLog(u"PageDown pwList is NULL\n");
        return 0;
    }
    const int top = p.list->PageDown();
    LoseRowHighlight(*this, p.listGroup);
    return top;
}

int MugStage::PageUp(const char16_t* scene, int group)
{
    ListParts p = Parts(*this, scene, group);
    if (!p.group)
        return 0;
    if (!p.list) {
        DebugLog(u"PageUp pwList is NULL\n");
        return 0;
    }
    const int top = p.list->PageUp();
    LoseRowHighlight(*this, p.listGroup);
    return top;
}

int MugStage::UpdateListThumb(const char16_t* scene, int group)
{
    ListParts p = Parts(*this, scene, group);
    if (!p.list || !p.thumb)
        return 0;
    const RECT& home = p.list->m_rcThumbHome;
    const int o = static_cast<int>(p.list->m_nThumbOffset);
    const RECT rc = RectOf(p.thumb);
    if (p.list->m_nOrientation == 1) {
        p.thumb->MoveBy(home.left + o - rc.left, 0);
        MugObject* fill = p.scrollGroup->GetObject(p.list->m_nThumbObject - 4);
        if (fill && fill->GetType() == 0) {
            const RECT f = RectOf(fill);
            fill->SetRect(f.left, f.top, f.left + o + 10, f.bottom);
            static_cast<MugImageObject*>(fill)->SetFrameWidth(static_cast<WORD>(o + 10));
        }
        return 1;
    }
    if (p.list->m_nOrientation == 2) {
        if (rc.top == home.top + o)
            return 0;
        p.thumb->MoveBy(0, home.top + o - rc.top);
        return 1;
    }
    return 1;
}

void MugStage::UpdateListScrollButtons(const char16_t* scene, int scrollGroup)
{
    MugGroup* sg = GetGroup(scene, scrollGroup);
    CCtrlList* list = sg ? sg->m_pList : nullptr;
    if (!list)
        return;
    const DWORD pages = list->GetPageCount();
    if (pages < 2) {
        sg->SetRangeEnable(1, 2, 0);
        sg->SetRangeVisible(3, 4, 0);
        return;
    }
    sg->SetRangeEnable(1, 2, 1);
    sg->SetRangeVisible(3, 4, 1);
    if (list->GetPageNumber() == 1)
        sg->SetEnable(1, 0);
    else if (list->GetPageNumber() == pages)
        sg->SetEnable(2, 0);
}

void MugStage::UpdateListScroll(const char16_t* scene, int group, int page)
{
    SetListPage(scene, group, 0, page);
    UpdateListThumb(scene, group);
    ListParts p = Parts(*this, scene, group);
    if (p.list)
        UpdateListScrollButtons(scene, p.list->m_nScrollGroup);
}

int MugStage::GetListThumbOffset(const char16_t* scene, int group, int page)
{
    ListParts p = Parts(*this, scene, group);
    if (!p.list)
        return 0;
    return static_cast<int>(MugListPaging::ThumbOffset(p.list->GetPageCount(), TrackLength(p.list),
                                                       p.list->m_nThumbLength, static_cast<DWORD>(std::max(page, 1))));
}

int MugStage::SyncListPageToThumb(const char16_t* scene, int group)
{
    ListParts p = Parts(*this, scene, group);
    if (!p.list || !p.scrollGroup)
        return 0;
    const DWORD page = MugListPaging::PageAtThumbOffset(p.list->GetPageCount(), TrackLength(p.list),
                                                        p.list->m_nThumbLength, p.list->m_nThumbOffset);
    if (page == p.list->GetPageNumber())
        return 0;
    if (p.list->m_nThumbObject)
        p.scrollGroup->ForRange(p.list->m_nThumbObject - 1, p.list->m_nThumbObject,
                                [&](MugObject* o) { o->SetUserValue(2, static_cast<WORD>(page)); });
    LoseRowHighlight(*this, p.listGroup);
    return 1;
}

// The thumb glides from where it is to the position of the list's current page, which becomes the
// list's thumb offset; a horizontal bar sizes its fill bar to the new offset first.
static void GlideThumb(MugStage& stage, HDC hdc, const char16_t* scene, CCtrlList* list, MugGroup* sg,
                       MugObject* thumb)
{
    list->m_nThumbOffset = MugListPaging::ThumbOffset(list->GetPageCount(), TrackLength(list), list->m_nThumbLength,
                                                      list->GetPageNumber());
    const RECT from = RectOf(thumb);
    RECT to = from;
    const RECT& home = list->m_rcThumbHome;
    const LONG o = static_cast<LONG>(list->m_nThumbOffset);
    if (list->m_nOrientation == 1) {
        OffsetRect(&to, home.left + o - from.left, 0);
        if (MugObject* fill = sg->GetObject(list->m_nThumbObject - 4); fill && fill->GetType() == 0) {
            const RECT f = RectOf(fill);
            fill->SetRect(f.left, f.top, f.left + o + 10, f.bottom);
            static_cast<MugImageObject*>(fill)->SetFrameWidth(static_cast<WORD>(o + 10));
        }
        stage.AnimateGroup(hdc, 2, scene, list->m_nScrollGroup, from, to, list->m_nThumbObject,
                           list->m_nThumbObject, 0, 0, to.left - from.left);
    } else {
        OffsetRect(&to, 0, home.top + o - from.top);
        stage.AnimateGroup(hdc, 3, scene, list->m_nScrollGroup, from, to, list->m_nThumbObject,
                           list->m_nThumbObject, 0, 0, to.top - from.top);
    }
    // The thumb rests at its page position after the glide.
    stage.UpdateListThumb(scene, list->m_nScrollGroup);
}

int MugStage::GlideListThumb(const char16_t* scene, int group)
{
    ListParts p = Parts(*this, scene, group);
    if (!p.list || !p.thumb)
        return 0;
    HWND hwnd = m_pWnd ? m_pWnd->GetMugWindow() : nullptr;
    HDC hdc = GetDC(hwnd);
    GlideThumb(*this, hdc, scene, p.list, p.scrollGroup, p.thumb);
    if (hdc)
        ReleaseDC(hwnd, hdc);
    return 1;
}

int MugStage::RedrawList(const char16_t* scene, int group, int first, int last, int animate)
{
    if (!m_pMainScene)
        return 0;
    MugScene* s = FindLoadedScene(scene);
    MugGroup* g = s ? s->GetGroup(group) : nullptr;
    if (!g) {
        DebugLog(u"{MugStage} RedrawList pGroup is NULL\n");
        return 0;
    }
    CCtrlList* list = g->m_pList;
    if (!list)
        return 0;
    MugGroup* sg = s->GetGroup(list->m_nScrollGroup);
    if (!sg) {
        DebugLog(u"{MugStage} RedrawList pScrollGroup is NULL\n");
        return 0;
    }
    const DWORD pages = list->GetPageCount();
    if (sg->m_nKind == MUG_GROUP_SLIDER) {
        if (MugObject* t = sg->GetObject(list->m_nThumbObject)) {
            const CCtrlListItem* item = list->GetItem(list->m_nCursor);
            t->SetText(item ? item->text.c_str() : nullptr);
        }
    } else if (pages > 1) {
        sg->SetRangeEnable(1, 2, 1);
        if (list->GetPageNumber() == pages)
            sg->SetEnable(2, 0);
        else if (list->GetPageNumber() == 1)
            sg->SetEnable(1, 0);
    } else {
        sg->SetRangeEnable(1, 2, 0);
    }

    MugWindowDC dc(m_pWnd);
    HDC hdc = dc.Dc(), memdc = dc.MemDc();
    int stayed = 0;
    if (!animate)
        stayed = UpdateListThumb(scene, list->m_nScrollGroup) == 0;
    MugObject* thumb = sg->GetObject(list->m_nThumbObject);
    MugGroup* lg = s->GetGroup(list->m_nListGroup);
    if (!lg) {
        DebugLog(u"{MugStage} RedrawList pListGroup is NULL\n");
    } else if (!animate && stayed && lg->m_nKind == MUG_GROUP_LIST && thumb) {
        MugScene* common = FindLoadedScene(kCommonControl);
        MugGroup* pg = common ? common->GetGroup(kPopupGroup) : nullptr;
        MugObject* popup = pg ? pg->GetObject(0) : nullptr;
        RECT placed = {};
        if (popup) {
            const RECT pr = RectOf(popup), tr = RectOf(thumb);
            const LONG w = pr.right - pr.left, h = pr.bottom - pr.top;
            placed = RECT{tr.left - 2 - w, tr.top + 5, tr.left - 2, tr.top + 5 + h};
        }
        lg->Draw(hdc, memdc, 0, 0);
        if (sg != lg)
            sg->Draw(hdc, memdc, 0, 0);
        if (popup && thumb->IsDragging()) {
            char text[32];
            std::snprintf(text, sizeof text, pages >= 1000 ? "%u\n/ %u" : "%u/%u", list->GetPageNumber(), pages);
            popup->SetText(Utf8ToUtf16(text).c_str());
            popup->SetRect(placed.left, placed.top, placed.right, placed.bottom);
            popup->SetVisible(1);
            popup->Draw(hdc, memdc, 0, 0);
        }
    } else {
        if (lg != sg)
            lg->Draw(hdc, memdc, 0, 0);
        sg->Draw(hdc, memdc, 0, 0);
    }

    RECT a = RectOf(sg->GetObject(first)), b = RectOf(sg->GetObject(last));
    if (!sg->GetObject(first) || !sg->GetObject(last)) {
        // A caller that names its rows, not the scroll group's page keys: the band from the top
        // to the bottom of the list and its scroll group, which would otherwise be drawn and never
        // copied onto the window (the new page showed only with the next paint).
        a = b = GroupBounds(sg);
        if (lg) {
            const RECT rows = GroupBounds(lg);
            if (rows.bottom > rows.top) {
                a.top = a.bottom > a.top ? std::min(a.top, rows.top) : rows.top;
                b.bottom = b.bottom > b.top ? std::max(b.bottom, rows.bottom) : rows.bottom;
                a.left = std::min(a.left, rows.left);
                b.right = std::max(b.right, rows.right);
            }
        }
    }
    if (g_pMugDraw) {
        if (list->m_nOrientation == 1)
            g_pMugDraw->StretchImage(hdc, b.left, a.top, a.right - b.left, b.bottom - a.top, SRCCOPY);
        else
            g_pMugDraw->StretchImage(hdc, 0, a.top, RectOf(thumb).right, b.bottom - a.top, SRCCOPY);
    }

    // The glide makes its own memory context; ours is given back first.
    dc.ReleaseMemDC();
    if (animate && thumb)
        GlideThumb(*this, hdc, scene, list, sg, thumb);
    return 1;
}
