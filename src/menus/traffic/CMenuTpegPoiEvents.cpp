// The traffic places screen's events: the title bar, the rows of both lists, MyBox's ticks and
// deletion, the detail page's place buttons and text pages, and the overlay's full information.
#include "menus/traffic/CMenuTpegPoi.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Window.h"

#include <vector>

namespace {

constexpr int kSelectAll = 2;
constexpr LPARAM kTpegPoiEventsHubParam = 1005;

} // namespace

int CMenuTpegPoi::WidgetEvent(int index, int param, int group)
{
    MenuBase::WidgetEvent(index, param, group);
    ISearch* s = g_Modules.Search();
    switch (group) {
    case EV_FRAME:
        if (index == 0) {
            if (m_bFullInfo)
                LeaveFullInfo();
            else
                PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0);
        } else if (index == 1) {
            ResetCommonList();
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0);
        } else if (index == 2) {
            ResetCommonList();
            GoMenu(MENUID_MAIN, 0);
        } else if (index == 3) {
            ResetCommonList();
            GoMenu(MENUID_TRAFFIC_MAIN, kTpegPoiEventsHubParam);
        }
        return -1;
    case EV_ROW:
    case EV_BOX_ROW:
        if (group == EV_BOX_ROW && !IsMyBox())
            break;
        OnRowEvent(index, param);
        return -1;
    case EV_BOX_EDIT:
        if (!IsMyBox())
            break;
        if (index == 0) {
            ToggleAll();
        } else if (index == 1 && m_nCount > 0) {
            if (m_nTicked == 0)
                ShowMessage(0, 0, 3, 0, kNoneTicked, 0);
            else
                ShowMessage(1, 0, 1, 2, kAskDelete, 0);
        }
        return -1;
    case EV_DETAIL:
        if (index == 0) {
            if (!HasPosition()) {
                ShowNoPosition();
                DrawDetailInfo();
                break;
            }
            g_MugStage.SetGroupVisible(kScene, DetailGroup(), FALSE);
            m_bDetailMode = 0;
            m_MapPreview.ShowInfo();
        } else if (index == 1) {
            if (!HasPosition()) {
                ShowNoPosition();
                break;
            }
            RecordRecent();
            m_MapPreview.Hide();
            DebugLog(u"{MenuTpegPoi} goal %s\n", m_Place.szName);
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION), reinterpret_cast<LPARAM>(&m_Place));
        } else if (index == 2) {
            if (!HasPosition()) {
                ShowNoPosition();
                break;
            }
            RecordRecent();
            m_MapPreview.SetPlace(&m_Place);
            m_MapPreview.GoToPlace(1);
        }
        break;
    case EV_TEXT_PAGE: {
        const int moved = index == 0 ? m_DetailList.PageUp() : m_DetailList.PageDown();
        if (moved != -1) {
            UpdateDetailPaging();
            BlitGroupToScreen(kScene, DetailGroup());
        }
        return -1;
    }
    case EV_COMMON_SLOT:
        m_Pictures.ShowLarge(0);
        break;
    case EV_COMMON_MAP:
    case EV_COMMON_GOAL:
        ChooseEntry(m_nCursor);
        if (!HasPosition()) {
            ShowNoPosition();
            break;
        }
        ResetCommonList();
        g_MugStage.SetGroupVisible(kCommonScene, kCommonMyBoxGroup, FALSE);
        m_bFullInfo = 0;
        if (group == EV_COMMON_MAP) {
            m_MapPreview.SetPlace(&m_Place);
            m_MapPreview.GoToPlace(1);
        } else {
            m_MapPreview.Hide();
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION), reinterpret_cast<LPARAM>(&m_Place));
        }
        break;
    case EV_COMMON_MYBOX: {
        // A detail whose query failed is empty: there is nothing to keep.
        if (!m_Detail.szName[0]) {
            DebugLog(u"{MenuTpegPoi} MyBox: no detail to keep\n");
            return -1;
        }
        const int answer = s && g_Modules.m_hUserTpegPoiDb ? s->UserTpegPoiAdd(g_Modules.m_hUserTpegPoiDb, &m_Detail)
                                                           : USER_TPEG_POI_FULL;
        DebugLog(u"{MenuTpegPoi} MyBox %s answer %d\n", m_Detail.szName, answer);
        const char16_t* text = answer == USER_TPEG_POI_ADDED       ? kBoxAdded
                               : answer == USER_TPEG_POI_PRESENT   ? kBoxPresent
                               : answer == USER_TPEG_POI_NOT_SAVED ? kBoxNotSaved
                                                                   : kBoxFull;
        ShowMessage(3, 0, 3, 0, text, 0);
        return -1;
    }
    case EV_COMMON_LIST:
        if (index == EV_PAGE_UP)
            ListPageUp(&m_CommonList);
        else if (index == EV_PAGE_DOWN)
            ListPageDown(&m_CommonList);
        else if (index == EV_PAGE)
            ListGoToPage(&m_CommonList, param);
        return -1;
    default:
        break;
    }
    Redraw();
    return -1;
}

void CMenuTpegPoi::OnRowEvent(int index, int param)
{
    const int top = static_cast<int>(m_List.GetTopIndex());
    if (index == EV_PAGE_UP) {
        PageUp();
        return;
    }
    if (index == EV_PAGE_DOWN) {
        PageDown();
        return;
    }
    if (index == EV_PAGE || index == EV_PAGE_DRAG) {
        GoToTop((param - 1) * PageRows());
        return;
    }
    if (index == EV_HELD || param == EV_HELD) {
        // A list's hold names the row in its parameter; a row's destination cell hands the code as
        // the parameter of the row's event.
        if (!ChooseEntry(top + (index == EV_HELD ? param : index)))
            return;
        DebugLog(u"{MenuTpegPoi} held %d %s\n", m_nCursor, m_Place.szName);
        if (!HasPosition()) {
            ShowNoPosition();
            PostMessage(m_hOwner, WM_LBUTTONUP, 0, 0);
            return;
        }
        if (g_pFrame)
            g_pFrame->PlaySoundCue(kCueDestination);
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION), reinterpret_cast<LPARAM>(&m_Place));
        return;
    }
    if (IsMyBox() && param == P_TICK) {
        ToggleTick(top + index);
        return;
    }
    if (param == P_INFO) {
        if (!ChooseEntry(top + index))
            return;
        DebugLog(u"{MenuTpegPoi} information %d %s\n", m_nCursor, m_Place.szName);
        m_bFullInfo = 1;
        m_bNoPosition = m_bDetailMode;
        m_MapPreview.GoToPlace(0);
        m_MapPreview.SetPlace(&m_Place);
        LoadDetail(m_nCursor);
        UpdateView(0);
        return;
    }
    OnRowChosen(top + index);
}

void CMenuTpegPoi::OnRowChosen(int entry)
{
    if (!ChooseEntry(entry))
        return;
    DebugLog(u"{MenuTpegPoi} row %d %s\n", m_nCursor, m_Place.szName);
    const int row = m_nCursor - static_cast<int>(m_List.GetTopIndex());
    SetFocusListObject(kScene, ListGroup(), row);
    if (m_bDetailMode) {
        m_MapPreview.SetPlace(&m_Place);
        LoadDetail(m_nCursor);
        DrawDetailInfo();
        return;
    }
    if (!HasPosition()) {
        ShowNoPosition();
        m_bNoPosition = 1;
        LoadDetail(m_nCursor);
        DrawDetailInfo();
        return;
    }
    if (m_bNoPosition) {
        m_bNoPosition = 0;
        g_MugStage.SetGroupVisible(kScene, DetailGroup(), FALSE);
        m_MapPreview.ShowInfo();
    }
    m_MapPreview.SetPlace(&m_Place);
    LoadDetail(m_nCursor);
    Redraw();
}

void CMenuTpegPoi::LeaveFullInfo()
{
    ResetCommonList();
    g_MugStage.SetGroupVisible(kCommonScene, kCommonMyBoxGroup, FALSE);
    m_bFullInfo = 0;
    DebugLog(u"{MenuTpegPoi} information closed\n");
    m_byFirstDraw = kFirstReturn;
    UpdateView(1);
    DrawRows();
    if (!m_bNoPosition) {
        g_MugStage.SetGroupVisible(kScene, DetailGroup(), FALSE);
        m_MapPreview.ShowInfo();
    } else {
        DrawDetailInfo();
    }
    Redraw();
}

// ---- MyBox ----

void CMenuTpegPoi::ToggleTick(int entry)
{
    if (entry < 0 || entry >= m_nCount)
        return;
    const bool tick = m_List.GetItemCheck(entry) == 0;
    m_List.SetItemCheck(entry, tick ? 1 : 0);
    if (!tick) {
        --m_nTicked;
        if (m_bAllTicked) {
            m_bAllTicked = 0;
            SetObjectPressed(kScene, G_BOX_BAR, kSelectAll, FALSE);
        }
    } else if (++m_nTicked == m_nCount) {
        m_bAllTicked = 1;
        SetObjectPressed(kScene, G_BOX_BAR, kSelectAll, TRUE);
    }
    DrawMyBoxRows();
    Redraw();
}

void CMenuTpegPoi::ToggleAll()
{
    if (m_nCount == 0) {
        ShowMessage(4, 0, 3, 0, kBoxEmpty, 0);
        SetObjectPressed(kScene, G_BOX_BAR, kSelectAll, FALSE);
        return;
    }
    m_bAllTicked = m_bAllTicked ? 0 : 1;
    // Every entry's tick; the page's check cells show them when the rows are written again.
    for (int i = 0; i < m_nCount; ++i)
        m_List.SetItemCheck(i, m_bAllTicked);
    m_nTicked = m_bAllTicked ? m_nCount : 0;
    SetObjectPressed(kScene, G_BOX_BAR, kSelectAll, m_bAllTicked ? TRUE : FALSE);
    DrawMyBoxRows();
    Redraw();
}

void CMenuTpegPoi::DeleteTicked()
{
    ISearch* s = g_Modules.Search();
    std::vector<WORD> indexes;
    for (int i = 0; i < m_nCount; ++i)
        if (m_List.GetItemCheck(i)) {
            indexes.push_back(static_cast<WORD>(i));
            m_List.SetItemCheck(i, 0);
        }
    const bool deleted = s && g_Modules.m_hUserTpegPoiDb && !indexes.empty() &&
                         s->UserTpegPoiDelete(g_Modules.m_hUserTpegPoiDb, indexes.data(), static_cast<int>(indexes.size()));
    DebugLog(u"{MenuTpegPoi} deleted %d\n", deleted ? static_cast<int>(indexes.size()) : 0);
    if (!deleted && !indexes.empty())
        ShowMessage(3, 0, 3, 0, kBoxDeleteFailed, 0);
    LoadMyBoxList();
    SetListItemCount(&m_List, m_nCount, kScene);
    m_List.SetPagingCount(m_nCount);
    m_List.SetTopIndex(0);
    m_nTicked = 0;
    m_bAllTicked = 0;
    SetObjectPressed(kScene, G_BOX_BAR, kSelectAll, FALSE);
    if (m_nCount == 0) {
        m_nCursor = -1;
        DrawMyBoxRows();
        SetFocusListObject(kScene, G_BOX_ROWS, -1);
        m_MapPreview.GoToPlace(0);
        m_MapPreview.ClearPlace();
        ClearDetail();
        SetButtonState(-1);
        Redraw();
        return;
    }
    m_nCursor = 0;
    DrawMyBoxRows();
    OnRowChosen(0);
}

void CMenuTpegPoi::ShowMessage(int kind, int, int button1, int button2, const char16_t* text, int timeout)
{
    const int answer = MsgBoxDoModal(g_pMsgBox, text, nullptr, button1, button2, timeout ? static_cast<DWORD>(timeout) : 0);
    DebugLog(u"{MenuTpegPoi} message %d answered %d\n", kind, answer);
    // A screen left while the box was up: its ticked rows are gone with its list.
    if (!m_bEntered)
        return;
    if (kind == 1 && answer == 1)
        DeleteTicked();
    if (kind >= 2 && kind <= 4)
        Redraw();
}
