// What the stage callbacks do for the main window: presses, clicks and held objects become the
// window's Mug messages (sent, except the held-button repeat and a thumb drag's page change, which
// are posted), a click plays its sound by group and object, a list thumb follows the pointer
// along its track, and a press held on the map becomes a long press that scrolls it.
//
// The messages, with value0..value2 the user values of the object:
//   WM_MUG_PRESS       object (low byte) | group << 16   value1 | value0 << 16   every press
//   WM_MUG_MAP_CLICK   object | group << 16              value1 | value0 << 16   map screen
//   WM_MUG_PANEL_CLICK object | 3 << 16                  value1 | value0 << 16   preview panel
//   WM_MUG_MENU_CLICK  value0 | value1 << 16             value2                  menus
//   WM_MUG_LIST_EVENT  value0 | MUG_EVENT_LIST_ROW << 16 value1                  held list row
//   WM_MUG_REPEAT      object | group << 16              value1 | value0 << 16   held button (posted)
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "mapscreen/StageCallbacks.h"
#include "modules/CModules.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char16_t* kStageMapScene = u"MapMenu";
constexpr const char16_t* kCommonScene = u"MENU_COMMON_CONTROL";
constexpr const char16_t* kUnityScene = u"MENU_SEARCH_UNITY";
constexpr int kPreviewPanelGroup = 3;
constexpr int kMsgBoxGroup = 4;
constexpr int kWaitPopupGroup = 5;
constexpr int kPageCounterGroup = 6;
constexpr int kStageArrowGroup = 13;
constexpr int kLongPressTicksMap = 3;   // 600 ms on the map screen
constexpr int kLongPressTicksMenu = 10; // 2 s over a menu
constexpr BYTE kDragGroupKind = 5;

bool Is(const char16_t* scene, const char16_t* name)
{
    return scene && u16cmp(scene, name) == 0;
}

WPARAM ObjectWord(int group, int object)
{
    return static_cast<WPARAM>(static_cast<DWORD>(object & 0xFF) | static_cast<DWORD>(group) << 16);
}

LPARAM ValuesWord(WORD value0, WORD value1)
{
    return static_cast<LPARAM>(static_cast<DWORD>(value1) | static_cast<DWORD>(value0) << 16);
}

WPARAM MenuWord(WORD value0, WORD value1)
{
    return static_cast<WPARAM>(static_cast<DWORD>(value0) | static_cast<DWORD>(value1) << 16);
}

RECT RectOf(MugObject* o)
{
    RECT rc{};
    if (o)
        o->GetRect(&rc);
    return rc;
}

} // namespace

// A click's sound by group and object, whatever the scene: 0 the default click, -1 none.
int CMainFrame::ClickSoundCue(int group, int object, bool simulation)
{
    if (group == 9) {
        if (object == 2)
            return kNoSoundCue;
        if (object == 3)
            return 221;
        if (object == 4 || object == 14)
            return simulation ? kNoSoundCue : 226;
        return 0;
    }
    if (group == 4)
        return object == 5 ? 227 : object == 6 ? 228 : 0;
    return 0;
}

void CMainFrame::OnStagePress(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD)
{
    // A press outside an open panel of the unified search closes it first, as a click on a
    // closing button would (user value 11, and 1).
    if (Is(scene, kUnityScene) && group != 7 && m_bUnityGroup7Open) {
        m_bUnityGroup7Open = 0;
        SendMessage(m_hWnd, WM_MUG_MENU_CLICK, 11, 0);
    }
    if (((Is(scene, kUnityScene) && group != 18) || (Is(scene, kCommonScene) && group == kPreviewPanelGroup)) &&
        m_bUnityGroup18Open) {
        m_bUnityGroup18Open = 0;
        SendMessage(m_hWnd, WM_MUG_MENU_CLICK, 1, 0);
    }
    SendMessage(m_hWnd, WM_MUG_PRESS, ObjectWord(group, object), ValuesWord(value0, value1));
}

void CMainFrame::OnStageClick(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD value2)
{
    if (Is(scene, kUnityScene)) {
        if (group == 7)
            m_bUnityGroup7Open = !m_bUnityGroup7Open;
        else if (group == 18)
            m_bUnityGroup18Open = !m_bUnityGroup18Open;
    }
    // The message box's and the wait popup's own texts report nothing.
    if (Is(scene, kCommonScene) && (group == kMsgBoxGroup || group == kWaitPopupGroup))
        return;
    if (!m_pCurMenu || m_nScreenState == 0) {
        DebugLog(u"{MapMenu} click (%d, %d)\n", group, object);
        SendMessage(m_hWnd, WM_MUG_MAP_CLICK, static_cast<WPARAM>(object | group << 16), ValuesWord(value0, value1));
    } else if (Is(scene, kCommonScene) && group == kPreviewPanelGroup) {
        SendMessage(m_hWnd, WM_MUG_PANEL_CLICK, static_cast<WPARAM>(object | kPreviewPanelGroup << 16),
                    ValuesWord(value0, value1));
    } else {
        SendMessage(m_hWnd, WM_MUG_MENU_CLICK, MenuWord(value0, value1), static_cast<LPARAM>(value2));
    }
}

void CMainFrame::OnStageSound(const char16_t* scene, int group, int object, WORD, WORD, WORD)
{
    // Menus play their own click sounds.
    if (m_nScreenState != 0)
        return;
    const int cue = ClickSoundCue(group, object, m_bSimulationStart != 0);
    MugGroup* g = g_MugStage.GetGroup(scene, group);
    if (!g || g->m_nKind == kDragGroupKind || cue == kNoSoundCue)
        return;
    PlaySoundCueDirect(cue);
}

int CMainFrame::OnStageDragMove(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD, int x,
                                int y)
{
    MugGroup* g = g_MugStage.GetGroup(scene, group);
    CCtrlList* list = g ? g->m_pList : nullptr;
    if (!list)
        return 0;
    MugObject* thumbObject = g->GetObject(object);
    const RECT thumb = RectOf(thumbObject);
    const RECT track = RectOf(g->GetObject(object - 1));
    const bool horizontal = list->m_nOrientation == 1;
    int delta = horizontal ? x - m_ptDragLast.x : list->m_nOrientation == 2 ? y - m_ptDragLast.y : 0;
    const LONG thumbStart = horizontal ? thumb.left : thumb.top;
    const LONG thumbEnd = horizontal ? thumb.right : thumb.bottom;
    const LONG trackStart = horizontal ? track.left : track.top;
    const LONG trackEnd = horizontal ? track.right : track.bottom;
    // The thumb stays on its track.
    if (thumbStart + delta < trackStart)
        delta = trackStart - thumbStart;
    if (thumbEnd + delta > trackEnd)
        delta = trackEnd - thumbEnd;
    if (delta == 0 || thumbStart + delta < trackStart || thumbEnd + delta > trackEnd)
        return 0;

    list->m_nThumbOffset = static_cast<DWORD>(static_cast<int>(list->m_nThumbOffset) + delta);
    if (thumbObject)
        thumbObject->MoveBy(horizontal ? delta : 0, horizontal ? 0 : delta);
    if (horizontal) {
        // The fill bar four places before the thumb ends 10 px past the thumb's offset.
        if (MugObject* fill = g->GetObject(object - 4)) {
            const RECT f = RectOf(fill);
            const LONG right = f.left + static_cast<LONG>(list->m_nThumbOffset) + 10;
            fill->SetRect(f.left, f.top, right, f.bottom);
            if (fill->GetType() == 0)
                static_cast<MugImageObject*>(fill)->SetFrameWidth(static_cast<WORD>(right - f.left));
        }
    }
    m_ptDragLast = POINT{x, y};

    if (g_MugStage.SyncListPageToThumb(scene, group)) {
        // The menu pages its list on this event.
        const WORD page = thumbObject ? thumbObject->GetUserValue(2) : 0;
        PostMessage(m_hWnd, WM_MUG_MENU_CLICK, MenuWord(value0, value1), static_cast<LPARAM>(page));
        return 0;
    }
    RepaintListThumb(scene, *g, *list, object);
    return 0;
}

// The list and its scroll bar drawn again at once, with the page counter beside the thumb, and
// copied to the window (from x = 0 to the track's right edge over the track's height).
void CMainFrame::RepaintListThumb(const char16_t* scene, MugGroup& scrollGroup, CCtrlList& list, int thumbIndex)
{
    MugGroup* listGroup = g_MugStage.GetGroup(scene, list.m_nListGroup);
    if (!listGroup)
        return;
    const RECT thumb = RectOf(scrollGroup.GetObject(thumbIndex));
    const RECT track = RectOf(scrollGroup.GetObject(thumbIndex - 1));
    IGraphics* g = g_Modules.Graphics();
    HDC window = GetDC(m_hWnd);
    HDC memdc = CreateCompatibleDC(window);
    RECT copy = track;
    if (listGroup->m_nKind == MUG_GROUP_LIST) {
        listGroup->Draw(window, memdc, 0, 0);
        scrollGroup.Draw(window, memdc, 0, 0);
        if (MugObject* counter = g_MugStage.GetObject(kCommonScene, kPageCounterGroup, 0)) {
            const RECT c = RectOf(counter);
            const LONG right = thumb.left - 2, top = thumb.top + 5;
            counter->SetRect(right - (c.right - c.left), top, right, top + (c.bottom - c.top));
            char16_t text[40];
            const int page = static_cast<int>(list.GetPageNumber());
            const int pages = static_cast<int>(list.GetPageCount());
            u16snprintf(text, std::size(text), pages >= 1000 ? u"%d\n/ %d" : u"%d/%d", page, pages);
            counter->SetText(text);
            counter->SetVisible(TRUE);
            counter->Draw(window, memdc, 0, 0);
        }
        copy = RECT{0, track.top, track.right, track.bottom};
    } else {
        scrollGroup.Draw(window, memdc, 0, 0);
    }
    if (g)
        g->StretchImage(window, copy.left, copy.top, copy.right - copy.left, copy.bottom - copy.top, SRCCOPY);
    DeleteDC(memdc);
    ReleaseDC(m_hWnd, window);
}

void CMainFrame::OnStageDragEnd(const char16_t* scene, int group, int object, int left, int top, int right,
                                int bottom)
{
    if (Is(scene, kStageMapScene))
        OnMugDragEnd(group, object, left, top, right, bottom);
}

void CMainFrame::OnStageObjectEvent(const char16_t* scene, int group, int object, WORD value0, WORD value1,
                                    WORD value2)
{
    MugGroup* g = g_MugStage.GetGroup(scene, group);
    if (g && g->m_nKind == MUG_GROUP_LIST) {
        SendMessage(m_hWnd, WM_MUG_LIST_EVENT, MenuWord(value0, value1), static_cast<LPARAM>(value2));
        return;
    }
    // Posted: the held zoom buttons' repeat step runs after the stage call has returned.
    PostMessage(m_hWnd, WM_MUG_REPEAT, static_cast<WPARAM>(object | group << 16), ValuesWord(value0, value1));
}

void CMainFrame::CountLongPressHeld(DWORD heldMs)
{
    // A press is long by when it was made and let go, not by how many ticks the window's thread
    // got to count in between: a press held through slow work or a stopped program is still long.
    // The count stops where the press becomes long (no auto-scroll steps after the release).
    const DWORD ticks = std::min<DWORD>(heldMs / kLongPressPeriod, kLongPressTicksMenu);
    for (DWORD counted = g_nLongPressTicks; counted < ticks && !g_bLongPress; ++counted)
        OnLongPressTick();
}

void CMainFrame::OnLongPressTick()
{
    if (m_nScreenState == 0) {
        // A map-screen popup keeps a held press from becoming a long press.
        if (g_MugStage.HasExclusiveGroup(kStageMapScene))
            return;
    } else if (m_nScreenState != 1) {
        return;
    }
    if (!g_bLongPress) {
        ++g_nLongPressTicks;
        const int needed = m_nScreenState == 0 ? kLongPressTicksMap : kLongPressTicksMenu;
        if (g_nLongPressTicks < needed)
            return;
        g_bLongPress = 1;
        if (m_bMapPress) {
            IMapDisplay* display = g_Modules.Display();
            const bool second = display && display->IsAnimating(0) == 1;
            g_MugStage.SetGroupVisible(kStageMapScene, kStageArrowGroup, TRUE);
            g_MugStage.SetObjectRangeVisible(kStageMapScene, kStageArrowGroup, 0, 7, second ? FALSE : TRUE);
            g_MugStage.SetObjectRangeVisible(kStageMapScene, kStageArrowGroup, 8, 15, second ? TRUE : FALSE);
        }
        return;
    }
    PostMessage(m_hWnd, WM_USER_MAP_AUTOSCROLL, 0, 0);
}
