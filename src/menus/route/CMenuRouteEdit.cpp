#include "menus/route/CMenuRouteEdit.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "menus/route/RouteTextLook.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "mug/controls/CCtrlList.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kListHeaderGroup = CMenuRouteEdit::kTitleGroup;
constexpr WPARAM kRouteRequestNew = 100, kRouteRequestAgain = 101;
constexpr int kPreviewKind = 1, kRouteEditPreviewInfoMode = 2;

bool HasText(const char16_t* text) { return text && text[0]; }

// The captions of the buttons group: the heading, then add, restore and search (black while
// pressed, grey while disabled).
constexpr RouteTextLook kRouteEditLooks[] = {
    {CMenuRouteEdit::kButtonsGroup, 1, 1, 0x313131, 0x313131, 0x313131, 26, 16},
    {CMenuRouteEdit::kButtonsGroup, 2, 4, 0xFFFFFF, 0x000000, 0xAEAEAE, 23, 17},
};

} // namespace

CMenuRouteEdit::CMenuRouteEdit()
{
    m_nMenuId = MENUID_ROUTE_EDIT;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = kListHeaderGroup;
    m_pMapPreview = &m_MapPreview;
}

// The point a row shows, or none when the row asks for one ("설정하여 주십시오"): one rule for what the
// row shows and for what a tap on it does. A drive course's hidden waypoints carry no mark and are
// not the user's to edit: their rows ask for a point.
RoutePoint* CMenuRouteEdit::RowPoint(int row)
{
    LonLat pos{};
    if (row == 0)
        return g_RP.GetStartPos(&pos) ? g_RP.GetStart() : nullptr;
    if (row == kGoalRow)
        return g_RP.GetGoalPos(&pos) ? g_RP.GetGoal() : nullptr;
    if (row > 0 && row < kGoalRow && g_RP.GetWaypointPos(row - 1, &pos)) {
        RoutePoint* point = g_RP.GetWaypoint(row - 1);
        return point && !point->byAutomatic ? point : nullptr;
    }
    return nullptr;
}

const char16_t* CMenuRouteEdit::RowText(int row, const RoutePoint* point)
{
    if (!point)
        return kUnset;
    if (HasText(point->szName))
        return point->szName;
    if (HasText(point->szAddr))
        return point->szAddr;
    return row == 0 ? u"출발지" : row == kGoalRow ? u"목적지" : u"경유지";
}

int CMenuRouteEdit::RowKind(int row, bool set)
{
    if (row == 0)
        return KIND_START;
    if (row == kGoalRow)
        return KIND_GOAL;
    return set ? KIND_WAYPOINT : KIND_WAYPOINT_UNSET;
}

void CMenuRouteEdit::CreateWidgets()
{
    m_pList = CreateListControl(kRows);
}

void CMenuRouteEdit::FillPointList()
{
    // The list holds the seven rows, so that the stage marks the focused one.
    if (m_pList)
        m_pList->ResetContent();
    MugListRowDesc desc;
    desc.textCount = 1;
    desc.group = kListGroup;
    desc.imageColumnCount = 1;
    u16cpy(desc.scene, std::size(desc.scene), m_szScene);
    for (int row = 0; row < kRows; ++row) {
        const RoutePoint* point = RowPoint(row);
        const char16_t* text = RowText(row, point);
        desc.columnImage[0] = RowKind(row, point != nullptr);
        MugListRowRecord record;
        record.row = row;
        record.buttonsShown = point ? 1 : 0;
        const bool waypoint = row > 0 && row < kGoalRow;
        record.buttons[0] = waypoint ? CELL_DELETE : 0;
        record.buttons[1] = CELL_UP;
        record.buttons[2] = CELL_DOWN;
        desc.disabled = point ? 0 : 1;
        const char16_t* texts[1] = {text};
        SetListRow(&desc, texts, &record, 0);
        if (m_pList)
            m_pList->AddItem(text, static_cast<DWORD_PTR>(row));
        DebugLog(u"{MenuRouteEdit} row %d %s\n", row, text);
    }
    // One page of seven rows: no scroll bar, no thumb.
    BindList(m_pList, kListGroup, kNoScrollGroup, 0, kRows);
    ClearListRows(m_szScene, kListGroup, kRows);
}

void CMenuRouteEdit::Preview(LONG lon, LONG lat, const char16_t* name)
{
    PlaceRecord place{};
    place.lon = lon;
    place.lat = lat;
    u16cpy(place.szName, std::size(place.szName), name ? name : u"");
    m_MapPreview.SetPlace(&place);
}

void CMenuRouteEdit::PreviewRow(int row, bool searchPosition)
{
    const RoutePoint* point = RowPoint(row);
    if (!point)
        return;
    Preview(searchPosition ? point->searchLon : point->markLon, searchPosition ? point->searchLat : point->markLat,
            RowText(row, point));
}

void CMenuRouteEdit::Enter(LPARAM param)
{
    CreateWidgets();
    MenuBase::Enter(param);
    SetListHeader(u"경로", u"경로편집", u"", u"");
    m_nSelected = 0;
    UpdateView();
    FillPointList();
    SetFocusListObject(m_szScene, kListGroup, 0);
    // The points the screen was entered with, every used waypoint among them.
    m_SnapStart = *g_RP.GetStart();
    m_nSnapCount = std::min<DWORD>(g_RP.m_nWaypointCount, kSnapshotWaypoints);
    for (int i = 0; i < kSnapshotWaypoints; ++i)
        m_SnapWaypoints[i] = *g_RP.GetWaypoint(i);
    m_SnapGoal = *g_RP.GetGoal();
    int shown = -1;
    for (int row : {0, 1, kGoalRow})
        if (RowPoint(row)) {
            shown = row;
            break;
        }
    m_MapPreview.Show(m_szScene, 0, kPreviewKind);
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
    if (shown >= 0) {
        m_nSelected = shown;
        PreviewRow(shown, false);
    } else {
        PlaceRecord empty{};
        m_MapPreview.SetPlace(&empty);
    }
    m_MapPreview.SetInfoMode(kRouteEditPreviewInfoMode);
    m_MapPreview.ShowInfo();
}

void CMenuRouteEdit::OnReturn(LPARAM result)
{
    MenuBase::OnReturn(result);
    SetListHeader(u"경로", u"경로편집", u"", u"");
    UpdateView();
    FillPointList();
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
    m_MapPreview.ShowInfo();
    SetFocusListObject(m_szScene, kListGroup, m_nSelected);
}

void CMenuRouteEdit::Leave()
{
    MenuBase::Leave();
    m_pList = nullptr;
    m_MapPreview.Hide();
}

void CMenuRouteEdit::UpdateView()
{
    g_MugStage.SetGroupRangeVisible(m_szScene, 1, 2, TRUE);
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
    g_MugStage.SetGroupVisible(m_szScene, kTitleGroup, TRUE);
    Redraw();
}

// The screen asks nothing itself: a message it is handed is not shown (and changes nothing of the
// shared box, which may be showing another one).
void CMenuRouteEdit::ShowMessage(int, int, int, int, const char16_t*, int) {}

// ---- Editing ----

void CMenuRouteEdit::SetRow(int row, const RoutePoint& point)
{
    if (row == 0)
        g_RP.SetStartFromPoint(&point, 1);
    else if (row == kGoalRow)
        g_RP.RPSetGoalFromStruct(&point);
    else
        g_RP.SetWaypointFromPoint(row - 1, &point);
}

void CMenuRouteEdit::Trade(int a, int b)
{
    const auto record = [](int row) {
        return row == 0 ? *g_RP.GetStart() : row == kGoalRow ? *g_RP.GetGoal() : *g_RP.GetWaypoint(row - 1);
    };
    const RoutePoint first = record(a);
    SetRow(a, record(b));
    SetRow(b, first);
}

void CMenuRouteEdit::MoveUp(int row)
{
    if (row == 0) {
        if (RowPoint(kGoalRow))
            Trade(0, kGoalRow);
    } else if (row == kGoalRow) {
        const int count = g_RP.m_nWaypointCount;
        Trade(kGoalRow, count == 0 ? 0 : std::min(count, kGoalRow - 1));
    } else {
        Trade(row, row - 1);
    }
}

void CMenuRouteEdit::MoveDown(int row)
{
    if (row == 0) {
        Trade(0, RowPoint(1) ? 1 : kGoalRow);
    } else if (row == kGoalRow) {
        if (RowPoint(0))
            Trade(kGoalRow, 0);
    } else {
        Trade(row, row < kGoalRow - 1 && RowPoint(row + 1) ? row + 1 : kGoalRow);
    }
}

void CMenuRouteEdit::AddAtCursor()
{
    const int before = g_RP.m_nWaypointCount;
    const LonLat cursor = g_pFrame ? LonLat{g_pFrame->m_ptMapCursor.x, g_pFrame->m_ptMapCursor.y} : LonLat{};
    g_RP.AddWaypointPos(&cursor, 1, 0, 0);
    const int count = g_RP.m_nWaypointCount;
    if (count == before)
        return;
    FillPointList();
    PreviewRow(count, false);
    m_nSelected = count;
    SetFocusListObject(m_szScene, kListGroup, count);
}

void CMenuRouteEdit::Restore()
{
    g_RP.m_bTrafficRoute = 0;
    g_RP.SetStartFromPoint(&m_SnapStart, 0);
    g_RP.ClearWaypoints();
    for (DWORD i = 0; i < m_nSnapCount; ++i) {
        const RoutePoint& w = m_SnapWaypoints[i];
        const LonLat mark{w.markLon, w.markLat};
        // A named place comes back by its name; a point set by position (its address is its
        // district's, set again as it is added) with its highway answer and hidden flag.
        if (HasText(w.szName)) {
            PlaceRecord place{};
            place.lon = w.markLon;
            place.lat = w.markLat;
            u16cpy(place.szName, std::size(place.szName), w.szName);
            g_RP.AddWaypointFromPlace(&place);
        } else {
            g_RP.AddWaypointPos(&mark, 0, w.byHighway, w.byAutomatic);
        }
    }
    g_RP.RPSetGoalFromStruct(&m_SnapGoal);
    FillPointList();
    LonLat start{};
    if (g_RP.GetStartPos(&start))
        Preview(g_RP.GetStart()->markLon, g_RP.GetStart()->markLat, nullptr);
    m_nSelected = 0;
    SetFocusListObject(m_szScene, kListGroup, 0);
}

void CMenuRouteEdit::SearchRoute()
{
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0);
    const bool none = g_pFrame && g_pFrame->GetNaviState() == -1;
    PostMessage(m_hOwner, WM_USER_ROUTE_SEARCH, none ? kRouteRequestNew : kRouteRequestAgain, 0);
}

int CMenuRouteEdit::WidgetEvent(int index, int param, int group)
{
    MenuBase::WidgetEvent(index, param, group);
    if (group == 0) {
        switch (index) {
        case 0: PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0); break;
        case 1: PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0); break;
        case 2: GoMenu(MENUID_MAIN, 0); break;
        case 3: GoMenu(MENUID_ROUTE_MAIN, 1005); break;
        default: break;
        }
    } else if (group == 1) {
        switch (index) {
        case 0: AddAtCursor(); break;
        case 1: Restore(); break;
        case 2: SearchRoute(); break;
        default: break;
        }
    } else if (group == 2 && RowPoint(index)) {
        switch (param) {
        case CELL_SELECT:
            m_nSelected = index;
            PreviewRow(index, true);
            break;
        case CELL_DELETE:
            if (index > 0 && index < kGoalRow) {
                g_RP.DeleteWaypoint(index - 1);
                FillPointList();
                if (const RoutePoint* above = RowPoint(index - 1))
                    Preview(above->searchLon, above->searchLat, nullptr);
                SetFocusListObject(m_szScene, kListGroup, index - 1);
            }
            break;
        case CELL_UP:
            MoveUp(index);
            FillPointList();
            break;
        case CELL_DOWN:
            MoveDown(index);
            FillPointList();
            break;
        default:
            break;
        }
    }
    Redraw();
    return -1;
}

void CMenuRouteEdit::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                  int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                  DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!scene || u16cmp(scene, m_szScene) != 0 || group != kButtonsGroup)
        return;
    routetext::Paint(kRouteEditLooks, std::size(kRouteEditLooks), group, object, text, RECT{left, top, right, bottom},
                     state);
}
