#include "menus/route/CMenuLearnRoute.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "menus/route/RouteMenuCommon.h"
#include "menus/route/RouteTextLook.h"
#include "modules/CModules.h"
#include "modules/TextFit.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "mug/controls/CCtrlList.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr DWORD kStateMarked = 64;

// The heading's buttons: black while pressed or marked, grey while disabled.
constexpr RouteTextLook kButtonLooks[] = {
    {CMenuLearnRoute::kHeadGroup, 2, 2, 0xF4E8CC, 0x000000, 0xAEAEAE, 23, 17},
    {CMenuLearnRoute::kHeadGroup, 3, 3, 0xFFFFFF, 0x000000, 0xAEAEAE, 23, 17},
};

} // namespace

CMenuLearnRoute::CMenuLearnRoute()
{
    m_nMenuId = MENUID_LEARN_ROUTE;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = kTitleGroup;
}

void CMenuLearnRoute::Post(int command, LPARAM lParam)
{
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(command), lParam);
}

void CMenuLearnRoute::Release()
{
    m_All.clear();
    if (m_pShown)
        m_pShown->ResetContent();
}

void CMenuLearnRoute::CreateWidgets()
{
    m_pShown = CreateListControl(kRowsPerPage);
}

CCtrlList* CMenuLearnRoute::ShownList() const
{
    return m_pShown;
}

int CMenuLearnRoute::ShownCount() const
{
    return m_pShown ? m_pShown->GetItemCount() : 0;
}

void CMenuLearnRoute::Enter(LPARAM param)
{
    CreateWidgets();
    MenuBase::Enter(param);
    // Reached from the settings' 경로설정 page, and its title bar leads back to the settings hub:
    // the crumbs are the way the driver came.
    SetListHeader(u"설정", u"경로설정", u"학습경로편집", u"");
    m_Marks.clear();
    m_MarkedRoutes.clear();
    m_nTicked = 0;
    m_bSelectAll = 0;
    g_MugStage.SetGroupRangeVisible(m_szScene, kHeadGroup, kScrollGroup, TRUE);
    // The title bar leads to the settings hub, not to the route hub.
    g_MugStage.SetObjectVisible(m_szScene, kTitleGroup, 13, FALSE);
    g_MugStage.SetObjectVisible(m_szScene, kTitleGroup, 14, TRUE);
    g_MugStage.SetObjectText(m_szScene, kHeadGroup, 1, kCaption);
    SetSelectAllLook();
    Redraw();
    LoadList();
}

void CMenuLearnRoute::Leave()
{
    m_All.clear();
    MenuBase::Leave();
    m_pShown = nullptr;
}

std::u16string CMenuLearnRoute::DateText(DWORD word)
{
    char16_t text[16] = {};
    u16snprintf(text, std::size(text), u"%02d/%02d/%02d", static_cast<int>((word >> 17) & 0x3FF),
                static_cast<int>((word >> 13) & 0xF), static_cast<int>((word >> 8) & 0x1F));
    return text;
}

void CMenuLearnRoute::LoadList()
{
    m_All.clear();
    DWORD count = 0;
    const LearnedRouteRecord* table = g_RP.GetLearnedRoutes(&count);
    count = table ? std::min<DWORD>(count, kMaxLearnedRoutes) : 0;
    for (DWORD i = 0; i < count; ++i) {
        const LearnedRouteRecord& r = table[i];
        if (r.bySaved & 1)
            DebugLog(u"[%2d:%2d:%2d][ %8d : %8d ][ %8d : %8d ]\n", static_cast<int>(i + 1), r.byCountClass & 0x1F,
                     r.byCountClass >> 5, r.point[0].lon, r.point[0].lat, r.point[1].lon, r.point[1].lat);
    }
    for (DWORD i = 0; i < count; ++i) {
        const LearnedRouteRecord& r = table[i];
        if (!(r.bySaved & 1))
            continue;
        char16_t from[kAdminNameUnits] = {}, to[kAdminNameUnits] = {};
        if (!g_Modules.GetAddressOfPos(LonLat{r.point[0].lon, r.point[0].lat}, from, std::size(from)) ||
            !g_Modules.GetAddressOfPos(LonLat{r.point[1].lon, r.point[1].lat}, to, std::size(to)))
            continue;
        char16_t route[2 * kAdminNameUnits + 4] = {};
        u16snprintf(route, std::size(route), u"%s~%s", from, to);
        char16_t shortened[std::size(route)] = {};
        const bool cut = EllipsizeText(g_Modules.Graphics(), kRouteTextSize, 0, kRouteTextWidth, shortened,
                                       std::size(shortened), route, 0) == 1;
        m_All.push_back({cut ? shortened : route, DateText(r.dwTime), static_cast<int>(i), KeyOf(r)});
    }
    RebuildList(0);
}

void CMenuLearnRoute::FillPage()
{
    routemenu::WriteTickRows(*this, m_pShown, kListGroup, 2);
}

void CMenuLearnRoute::RebuildList(int top)
{
    if (!m_pShown)
        return;
    m_pShown->ResetContent();
    for (const RouteItem& item : m_All)
        if (std::find(m_Marks.begin(), m_Marks.end(), item.record) == m_Marks.end())
            m_pShown->AddItem2(item.route.c_str(), item.date.c_str(), static_cast<DWORD_PTR>(item.record));
    BindList(m_pShown, kListGroup, kScrollGroup, kThumbObject, ShownCount());
    if (top > 0 && top < ShownCount())
        g_MugStage.SetListTopIndex(m_szScene, kListGroup, top - top % kRowsPerPage);
    FillPage();
    ShowBoundListPage(kListGroup);
}

CMenuLearnRoute::MarkedRoute CMenuLearnRoute::KeyOf(const LearnedRouteRecord& r)
{
    return {r.dwTime, r.point[0].lon, r.point[0].lat, r.point[1].lon, r.point[1].lat};
}

void CMenuLearnRoute::CommitDeletions()
{
    if (m_Marks.empty())
        return;
    // The marked routes where the table holds them now; one gone from it meanwhile is not looked for.
    DWORD count = 0;
    const LearnedRouteRecord* table = g_RP.GetLearnedRoutes(&count);
    count = table ? std::min<DWORD>(count, kMaxLearnedRoutes) : 0;
    std::vector<BYTE> indexes;
    for (DWORD i = 0; i < count; ++i) {
        const auto at = std::find(m_MarkedRoutes.begin(), m_MarkedRoutes.end(), KeyOf(table[i]));
        if ((table[i].bySaved & 1) && at != m_MarkedRoutes.end()) {
            // The table holds at most 256 records: every index fits the bytes route control takes.
            indexes.push_back(static_cast<BYTE>(i));
            m_MarkedRoutes.erase(at);
        }
    }
    if (!indexes.empty())
        g_RP.RewriteLearnedRoutes(indexes.data(), static_cast<int>(indexes.size()));
    m_Marks.clear();
    m_MarkedRoutes.clear();
    g_RP.LoadLearnedRoutes();
}

void CMenuLearnRoute::SetSelectAllLook()
{
    g_MugStage.SetObjectImageIndex(m_szScene, kHeadGroup, 2, m_bSelectAll ? 3 : 0);
}

void CMenuLearnRoute::OnRow(int row)
{
    const int item = m_pShown ? static_cast<int>(m_pShown->GetTopIndex()) + row : -1;
    if (row < 0 || item < 0 || item >= ShownCount())
        return;
    m_pShown->SetCurSel(item);
    const bool ticked = m_pShown->GetItemCheck(item) == 0;
    m_pShown->SetItemCheck(item, ticked ? 1 : 0);
    g_MugStage.SetObjectCheck(m_szScene, kListGroup, row * 2 + 1, ticked ? TRUE : FALSE);
    if (!ticked) {
        --m_nTicked;
        if (m_bSelectAll) {
            m_bSelectAll = 0;
            SetSelectAllLook();
        }
        return;
    }
    ++m_nTicked;
    if (m_nTicked == ShownCount()) {
        m_bSelectAll = 1;
        SetSelectAllLook();
    }
}

void CMenuLearnRoute::SelectAll()
{
    if (ShownCount() == 0)
        return;
    m_bSelectAll = m_bSelectAll ? 0 : 1;
    for (int i = 0; i < ShownCount(); ++i)
        m_pShown->SetItemCheck(i, m_bSelectAll ? 1 : 0);
    m_nTicked = m_bSelectAll ? ShownCount() : 0;
    SetSelectAllLook();
    FillPage();
}

void CMenuLearnRoute::Delete()
{
    if (ShownCount() == 0)
        return;
    if (m_nTicked > 0)
        ShowMessage(MSG_DELETE, 0, MSGBOX_BTN_YES, MSGBOX_BTN_NO, kDeleteQuestion, kMessageTimeout);
    else
        ShowMessage(MSG_NOTHING_TICKED, 0, MSGBOX_BTN_CONFIRM, 0, kNothingTicked, kMessageTimeout);
}

void CMenuLearnRoute::ShowMessage(int kind, int, int button1, int button2, const char16_t* text, int timeout)
{
    const int answer = routemenu::Message(text, timeout, button1, button2);
    if (kind != MSG_DELETE || answer != MSGBOX_BTN_YES)
        return;
    // The box's loop may have let the screen go (its lists with it).
    if (!m_bEntered || !m_pShown)
        return;
    for (int i = 0; i < ShownCount(); ++i) {
        const int record = static_cast<int>(m_pShown->GetItemData(i));
        if (m_pShown->GetItemCheck(i) && static_cast<int>(m_Marks.size()) < kMaxMarks &&
            std::find(m_Marks.begin(), m_Marks.end(), record) == m_Marks.end()) {
            m_Marks.push_back(record);
            const auto it = std::find_if(m_All.begin(), m_All.end(), [&](const RouteItem& r) { return r.record == record; });
            if (it != m_All.end())
                m_MarkedRoutes.push_back(it->key);
        }
    }
    RebuildList(m_pShown ? static_cast<int>(m_pShown->GetTopIndex()) : 0);
    m_nTicked = 0;
    m_bSelectAll = 0;
    SetSelectAllLook();
    Redraw();
}

int CMenuLearnRoute::WidgetEvent(int index, int param, int code)
{
    MenuBase::WidgetEvent(index, param, code);
    switch (code) {
    case CODE_FRAME:
        if (index == 0 || index == 4) {
            CommitDeletions();
            Post(CMD_MENU_BACK, 0);
        } else if (index == 1) {
            CommitDeletions();
            Post(CMD_MENU_EXIT, 0);
        } else {
            routemenu::TitleEvent(*this, m_hOwner, index, MENUID_SETUP_MAIN);
        }
        return 0;
    case CODE_LIST:
        if (IsPageEvent(index)) {
            if (PageBoundList(kListGroup, index, param) >= 0) {
                FillPage();
                ShowBoundListPage(kListGroup);
            }
            return 0;
        }
        if (param == 0 || param == CELL_CHECK)
            OnRow(index);
        break;
    case CODE_HEAD:
        if (index == 0)
            SelectAll();
        else if (index == 1)
            Delete();
        break;
    default:
        return -1;
    }
    Redraw();
    return 0;
}

void CMenuLearnRoute::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                   int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                   DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!g_pFrame || !scene || u16cmp(scene, m_szScene) != 0 || group != kHeadGroup || !text)
        return;
    if (object == 1) {
        g_pFrame->DrawTextBoxFit(text, left, top, right, bottom, 0x313131, 0x313131, 26, 0, 16, 0);
        return;
    }
    // A marked select-all button reads as pressed.
    const DWORD look = (state & kStateMarked) ? (state | routetext::kPressed) : state;
    routetext::Paint(kButtonLooks, std::size(kButtonLooks), group, object, text, RECT{left, top, right, bottom}, look);
}
