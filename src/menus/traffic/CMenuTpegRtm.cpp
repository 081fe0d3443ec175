#include "menus/traffic/CMenuTpegRtm.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "menus/traffic/TpegRtmText.h"
#include "modules/CModules.h"
#include "modules/IMapData.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

constexpr const char16_t* kPageNames[2] = {u"유 고", u"뉴 스"};
constexpr const char16_t* kIncidentTabNames[8] = {u"전 체", u"사 고", u"공 사", u"행 사", u"기 타", u"", u"", u""};
constexpr const char16_t* kNewsTabNames[8] = {u"전 체", u"시 사", u"경 제", u"과 학",
                                              u"방 송", u"스포츠", u"국 제", u"날 씨"};
constexpr int kTpegRtmThumbObject = 4, kTpegRtmVertical = 2;
constexpr int kTrafficHub = MENUID_TRAFFIC_MAIN;
constexpr LPARAM kTpegRtmHubParam = 1005;
// The icon frames of the rows: incidents by kind (3 other), news by tab.
constexpr int kOtherIncidentIcon = 3;
// Objects of the detail pages: the first row, the paging buttons and the page text.
struct DetailLayout {
    int group, firstRow, rows, previous, next, pageText, hidden;
};
constexpr DetailLayout kIncidentLayout{CMenuTpegRtm::kIncidentDetail, 7, 5, 12, 13, 15, 3};
constexpr DetailLayout kNewsLayout{CMenuTpegRtm::kNewsDetail, 3, 7, 10, 11, 13, 1};
// The detail texts wrap to the width of this object (both pages' rows are as wide).
constexpr int kWrapGroup = CMenuTpegRtm::kNewsDetail, kWrapObject = 3;
constexpr int kTpegRtmDetailFontSize = 19;
constexpr DWORD kTpegRtmStatePressed = 1, kTpegRtmStateDisabled = 16;
// A row's title starts where the row lays out its text (right of its icon).
constexpr int kRowTextInset = 4, kRowTextSize = 22;

const RtmRecord* RtmAt(CCtrlList& list, int position)
{
    if (position < 0 || position >= list.GetItemCount())
        return nullptr;
    return reinterpret_cast<const RtmRecord*>(list.GetItemData(position));
}

const NwsRecord* NwsAt(CCtrlList& list, int position)
{
    if (position < 0 || position >= list.GetItemCount())
        return nullptr;
    return reinterpret_cast<const NwsRecord*>(list.GetItemData(position));
}

} // namespace

CMenuTpegRtm::CMenuTpegRtm()
{
    m_nMenuId = MENUID_TPEG_RTM;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = kTitleGroup;
    m_pMapPreview = &m_MapPreview;
}

void CMenuTpegRtm::CreateWidgets()
{
    m_RtmList.SetRowsPerPage(kRowsPerPage);
    m_NwsList.SetRowsPerPage(kRowsPerPage);
    m_TabList.SetRowsPerPage(kTabRows);
}

void CMenuTpegRtm::SetMenuFlags(DWORD on)
{
    if (g_pFrame)
        g_pFrame->m_bRtmMenuOpened = g_pFrame->m_bNwsMenuOpened = on;
}

bool CMenuTpegRtm::WithinBounds(LONG lon, LONG lat, const MapCoordinateInfo& b)
{
    auto u = [](LONG v) { return static_cast<std::uint32_t>(v); };
    return u(b.minLon) <= u(lon) && u(lon) <= u(b.maxLon) && u(b.minLat) <= u(lat) && u(lat) <= u(b.maxLat);
}

// ---- Entering, returning, leaving ----

void CMenuTpegRtm::ShowPageGroups()
{
    const bool news = m_nPage == PAGE_NEWS;
    g_MugStage.SetGroupVisible(kScene, kTitleGroup, TRUE);
    g_MugStage.SetGroupVisible(kScene, kBothGroup, TRUE);
    g_MugStage.SetGroupVisible(kScene, kTabGroup, TRUE);
    for (int g = kIncidentScroll; g <= kIncidentDetail; ++g)
        g_MugStage.SetGroupVisible(kScene, g, news ? FALSE : TRUE);
    for (int g = kNewsScroll; g <= kNewsDetail; ++g)
        g_MugStage.SetGroupVisible(kScene, g, news ? TRUE : FALSE);
}

void CMenuTpegRtm::Enter(LPARAM param)
{
    CreateWidgets();
    MenuBase::Enter(param);
    SetMenuFlags(1);
    m_nPage = param == ENTER_NEWS || param == ENTER_TICKER_NEWS ? PAGE_NEWS : PAGE_INCIDENTS;
    u16snprintf(m_szCaption, std::size(m_szCaption), u"TPEG,%s", kPageNames[m_nPage]);
    SetListHeader(u"TPEG", kPageNames[m_nPage], u"", u"");
    g_MugStage.SetGroupVisible(kScene, kEmptyGroup, FALSE);
    ShowPageGroups();
    m_DetailList.SetRowsPerPage(m_nPage == PAGE_NEWS ? kNewsDetailRows : kIncidentDetailRows);

    m_nFirstDraw = 3;
    m_nTab = m_nTabTop = 0;
    m_bDetailMode = 1;
    m_CurRtm = RtmRecord{};
    m_CurNws = NwsRecord{};
    if (m_nPage == PAGE_NEWS)
        LoadNwsList();
    else
        LoadRtmList();
    Preselect(param);
    FillTabs();
    DrawGetvars();
    Redraw();
}

void CMenuTpegRtm::Preselect(LPARAM param)
{
    int position = -1;
    if (g_pFrame) {
        if (param == ENTER_TICKER_INCIDENT && m_nPage == PAGE_INCIDENTS)
            position = g_pFrame->GetSearchTickerRtmRecord(&m_CurRtm);
        else if (param == ENTER_MAP_INCIDENT && m_nPage == PAGE_INCIDENTS)
            position = g_pFrame->GetSearchRtmRecord(&m_CurRtm);
        else if (param == ENTER_TICKER_NEWS)
            position = g_pFrame->GetSearchTickerNwsRecord(&m_CurNws);
    }
    CCtrlList& list = PageList();
    const bool chosen = position >= 0 && position < m_nRecordCount;
    const int top = chosen && position >= kRowsPerPage ? position / kRowsPerPage * kRowsPerPage : 0;
    if (chosen) {
        list.SetTopIndex(top);
        list.m_nCursor = position;
    }
    DrawRows(0, true);
    if (!chosen)
        return;
    // Binding started the list over: its page and cursor again, and the indicator with them.
    list.SetTopIndex(top);
    list.m_nCursor = position;
    DrawRows(0, false);
    MovePageIndicator();
}

void CMenuTpegRtm::OnReturn(LPARAM result)
{
    MenuBase::OnReturn(result);
    SetMenuFlags(1);
    SetListHeader(u"TPEG", kPageNames[m_nPage], u"", u"");
    ShowPageGroups();
    if (!m_bDetailMode)
        g_MugStage.SetGroupVisible(kScene, DetailGroup(), FALSE);
    // The rows go back to the first tab, and the tab with them.
    m_nTab = m_nTabTop = 0;
    DrawRows(0, true);
    if (m_nPage == PAGE_INCIDENTS) {
        MovePageIndicator();
        DrawGetvars();
    }
    FillTabs();
}

void CMenuTpegRtm::Leave()
{
    m_RtmList.ResetContent();
    m_NwsList.ResetContent();
    MenuBase::Leave();
    m_MapPreview.Hide();
    m_Kinds.clear();
    m_Kinds.shrink_to_fit();
    // However the screen is left (a hardware key, the map), the frame may refresh its arrays again.
    SetMenuFlags(0);
    if (g_pFrame)
        g_pFrame->ResetTpegMenuRefresh();
}

// ---- Lists and tabs ----

namespace {

// Fills the page's list with the records in order (text: the title, data: the record's address)
// and the kind table: each record's tab and its number there, tab 0 for records listed under
// "전 체" only. counts[0] becomes the number of records, counts[t] the records of tab t.
template <class Record, class TabOf>
int FillRecords(CCtrlList& list, std::vector<CMenuTpegRtm::KindEntry>& kinds, int* counts, int tabs,
                const Record* records, int count, TabOf tabOf)
{
    list.ResetContent();
    list.SetTopIndex(0);
    kinds.clear();
    std::fill(counts, counts + tabs, 0);
    const int n = records ? std::max(count, 0) : 0;
    counts[0] = n;
    kinds.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Record& r = records[i];
        list.AddItem(tpegrtm::BoundedText(r.title).c_str(), reinterpret_cast<DWORD_PTR>(&r));
        const int tab = tabOf(r);
        if (tab == 0)
            kinds.push_back({0, static_cast<DWORD>(i)});
        else
            kinds.push_back({static_cast<DWORD>(tab), static_cast<DWORD>(counts[tab]++)});
    }
    list.SetPagingCount(n);
    list.m_nCursor = 0;
    return n;
}

} // namespace

void CMenuTpegRtm::LoadRtmList()
{
    int count = 0;
    const RtmRecord* records = g_pFrame ? g_pFrame->GetRtmData(&count) : nullptr;
    m_nRecordCount = FillRecords(m_RtmList, m_Kinds, m_anIncidentCounts, tpegrtm::kIncidentTabs, records, count,
                                 [](const RtmRecord& r) { return tpegrtm::IncidentTab(r.kind); });
    if (m_nRecordCount > 0)
        m_CurRtm = records[0];
}

void CMenuTpegRtm::LoadNwsList()
{
    int count = 0;
    const NwsRecord* records = g_pFrame ? g_pFrame->GetNwsData(&count) : nullptr;
    m_nRecordCount = FillRecords(m_NwsList, m_Kinds, m_anNewsCounts, tpegrtm::kNewsTabs, records, count,
                                 [](const NwsRecord& r) { return tpegrtm::NewsTab(r.category); });
    if (m_nRecordCount > 0)
        m_CurNws = records[0];
}

int CMenuTpegRtm::FindKindEntry(int tab, int n) const
{
    const int searched = std::min(m_nRecordCount, static_cast<int>(m_Kinds.size()));
    for (int i = 0; i < searched; ++i)
        if (static_cast<int>(m_Kinds[static_cast<std::size_t>(i)].tab) == tab &&
            static_cast<int>(m_Kinds[static_cast<std::size_t>(i)].index) == n)
            return i;
    return -1;
}

int CMenuTpegRtm::TabCount(int tab) const
{
    if (m_nPage == PAGE_NEWS)
        return tab >= 0 && tab < tpegrtm::kNewsTabs ? m_anNewsCounts[tab] : 0;
    return tab >= 0 && tab < tpegrtm::kIncidentTabs ? m_anIncidentCounts[tab] : 0;
}

void CMenuTpegRtm::FillTabs()
{
    int counts[8] = {};
    const bool news = m_nPage == PAGE_NEWS;
    const int tabs = news ? tpegrtm::kNewsTabs : tpegrtm::kIncidentTabs;
    for (int t = 0; t < tabs; ++t)
        counts[t] = TabCount(t);
    const char16_t* const* names = news ? kNewsTabNames : kIncidentTabNames;
    SetTabCounts(kScene, kTabGroup, &m_TabList, 0, counts, TRUE, names);
    for (int k = 0; k < m_nTabTop; ++k)
        g_MugStage.ScrollListLineDown(kScene, kTabGroup, 0);
    g_MugStage.SetListCursor(kScene, kTabGroup, m_nTab - static_cast<int>(m_TabList.GetTopIndex()));
    std::u16string line;
    for (int t = 0; t < tabs; ++t) {
        char16_t item[32];
        u16snprintf(item, std::size(item), u"%s%s(%d)", t ? u" " : u"", names[t], counts[t]);
        line += item;
    }
    DebugLog(u"(MenuTPEG) tabs %s\n", line.c_str());
}

void CMenuTpegRtm::DrawIncidentRows(int tab, bool bind)
{
    const int saved = m_nPage;
    m_nPage = PAGE_INCIDENTS;
    DrawRows(tab, bind);
    m_nPage = saved;
}

void CMenuTpegRtm::DrawNewsRows(int tab, bool bind)
{
    const int saved = m_nPage;
    m_nPage = PAGE_NEWS;
    DrawRows(tab, bind);
    m_nPage = saved;
}

void CMenuTpegRtm::DrawRows(int tab, bool bind)
{
    const bool news = m_nPage == PAGE_NEWS;
    CCtrlList& list = PageList();
    const int group = RowsGroup();
    g_MugStage.SetFocusObject(kScene, 255, 255);
    const int inTab = tab == 0 ? m_nRecordCount : TabCount(tab);
    if (bind) {
        g_MugStage.BindListControl(&list, kScene, group, ScrollGroup(), kTpegRtmThumbObject, kTpegRtmVertical);
        SetListItemCount(&list, std::max(inTab, 1), kScene);
        g_MugStage.UpdateListScrollButtons(kScene, ScrollGroup());
        g_MugStage.SetGroupVisible(kScene, kEmptyGroup, inTab == 0 ? TRUE : FALSE);
    }
    const int top = static_cast<int>(list.GetTopIndex());
    MugListRowDesc desc;
    desc.textCount = 1;
    desc.imageColumnCount = 1;
    desc.group = group;
    u16cpy(desc.scene, std::size(desc.scene), kScene);
    int row = 0;
    int focus = -1;
    for (int position = 0; position < m_nRecordCount && row < kRowsPerPage; ++position) {
        const KindEntry& kind = m_Kinds[static_cast<std::size_t>(position)];
        if (tab == 0 ? position < top : (static_cast<int>(kind.tab) != tab || static_cast<int>(kind.index) < top))
            continue;
        std::u16string title;
        if (news) {
            const NwsRecord* r = NwsAt(list, position);
            title = tpegrtm::RowTitle(r ? r->title : nullptr);
            desc.columnImage[0] = std::max(tpegrtm::NewsTab(r ? r->category : 0) - 1, 0);
        } else {
            const RtmRecord* r = RtmAt(list, position);
            const int t = tpegrtm::IncidentTab(r ? r->kind : 0);
            title = tpegrtm::RowTitle(r ? r->title : nullptr);
            desc.columnImage[0] = t >= 1 && t <= 3 ? t - 1 : kOtherIncidentIcon;
        }
        MugListRowRecord record;
        record.row = row;
        const char16_t* texts[1] = {title.c_str()};
        SetListRow(&desc, texts, &record, 1);
        if (position == list.m_nCursor)
            focus = row;
        ++row;
    }
    ClearListRows(kScene, group, row);
    if (focus >= 0)
        g_MugStage.SetFocusListObject(kScene, group, focus, 0);
}

void CMenuTpegRtm::MovePageIndicator()
{
    CCtrlList& list = PageList();
    const int group = RowsGroup();
    g_MugStage.SetListPage(kScene, group, 0, static_cast<int>(list.GetTopIndex()) / kRowsPerPage + 1);
    g_MugStage.UpdateListThumb(kScene, group);
    g_MugStage.UpdateListScrollButtons(kScene, ScrollGroup());
}

// ---- The selection and the detail pages ----

void CMenuTpegRtm::DrawGetvars()
{
    g_MugStage.SetGroupVisible(kScene, kGroundGroup, TRUE);
    if (m_nFirstDraw == 3 && m_nPage == PAGE_INCIDENTS) {
        m_MapPreview.Show(kScene, 0, 3);
        m_MapPreview.SetInfoMode(3);
    }
    ShowSelection();
}

void CMenuTpegRtm::ShowSelection()
{
    CCtrlList& list = PageList();
    const bool none = TabCount(m_nTab) == 0;
    if (m_nPage == PAGE_NEWS) {
        const NwsRecord* r = none ? nullptr : NwsAt(list, list.m_nCursor);
        if (!r) {
            list.m_nCursor = -1;
        } else {
            m_CurNws = *r;
            DrawDetailPage();
        }
    } else {
        const RtmRecord* r = none ? nullptr : RtmAt(list, list.m_nCursor);
        if (!r) {
            list.m_nCursor = -1;
            g_MugStage.SetGroupVisible(kScene, kGroundGroup, TRUE);
            m_MapPreview.GoToPlace(0);
            m_MapPreview.ClearPlace();
        } else {
            m_CurRtm = *r;
            m_MapPreview.SetPlaceFromRtm(&m_CurRtm);
            if (m_bDetailMode) {
                DrawDetailPage();
            } else {
                g_MugStage.SetGroupVisible(kScene, kGroundGroup, FALSE);
                m_MapPreview.ShowInfo();
            }
        }
    }
    m_nFirstDraw = 2;
}

void CMenuTpegRtm::DrawDetailPage()
{
    if (TabCount(m_nTab) == 0)
        return;
    const DetailLayout& l = m_nPage == PAGE_NEWS ? kNewsLayout : kIncidentLayout;
    g_MugStage.SetGroupVisible(kScene, l.group, TRUE);
    g_MugStage.SetObjectVisible(kScene, l.group, l.hidden, FALSE);
    if (m_nPage == PAGE_NEWS) {
        DrawNewsDetail();
    } else {
        g_MugStage.SetGroupVisible(kScene, kGroundGroup, TRUE);
        DrawIncidentDetail();
    }
    Redraw();
}

void CMenuTpegRtm::WriteDetailRows()
{
    const DetailLayout& l = m_nPage == PAGE_NEWS ? kNewsLayout : kIncidentLayout;
    for (int k = 0; k < l.rows; ++k)
        g_MugStage.SetObjectText(kScene, l.group, l.firstRow + k, u"");
    const int top = static_cast<int>(m_DetailList.GetTopIndex());
    for (int k = 0; k < l.rows && top + k < m_DetailList.GetItemCount(); ++k) {
        const CCtrlListItem* item = m_DetailList.GetItem(top + k);
        g_MugStage.SetObjectText(kScene, l.group, l.firstRow + k, item ? item->text.c_str() : u"");
    }
    const int pages = std::max<int>(static_cast<int>(m_DetailList.GetPageCount()), 1);
    const int page = std::clamp<int>(static_cast<int>(m_DetailList.GetPageNumber()), 1, pages);
    g_MugStage.SetObjectEnable(kScene, l.group, l.previous, page > 1 ? TRUE : FALSE);
    g_MugStage.SetObjectEnable(kScene, l.group, l.next, page < pages ? TRUE : FALSE);
    char16_t text[16];
    u16snprintf(text, std::size(text), u"%d/%d", page, pages);
    g_MugStage.SetObjectText(kScene, l.group, l.pageText, text);
}

void CMenuTpegRtm::DrawIncidentDetail()
{
    g_MugStage.SetObjectText(kScene, kIncidentDetail, 5, tpegrtm::StartTimeText(m_CurRtm.startTime).c_str());
    g_MugStage.SetObjectText(kScene, kIncidentDetail, 6, tpegrtm::EndTimeText(m_CurRtm.endTime).c_str());
    m_DetailList.ResetContent();
    m_DetailList.SetRowsPerPage(kIncidentDetailRows);
    RECT wrap{};
    g_MugStage.GetObjectRect(kScene, kWrapGroup, kWrapObject, &wrap);
    WrapTextToList(&m_DetailList, tpegrtm::BoundedText(m_CurRtm.message).c_str(), kTpegRtmDetailFontSize,
                   wrap.right - wrap.left);
    m_DetailList.SetPagingCount(m_DetailList.GetItemCount());
    WriteDetailRows();
}

void CMenuTpegRtm::DrawNewsDetail()
{
    g_MugStage.SetObjectText(kScene, kNewsDetail, 2, tpegrtm::BoundedText(m_CurNws.title).c_str());
    const tpegrtm::NewsDetail detail = tpegrtm::NewsDetailText(m_CurNws, g_Modules.m_byBSType);
    m_DetailList.ResetContent();
    m_DetailList.SetRowsPerPage(kNewsDetailRows);
    RECT wrap{};
    g_MugStage.GetObjectRect(kScene, kWrapGroup, kWrapObject, &wrap);
    WrapTextToList(&m_DetailList, detail.body.c_str(), kTpegRtmDetailFontSize, wrap.right - wrap.left);
    for (const std::u16string& row : detail.rows)
        m_DetailList.AddItem(row.c_str(), 0);
    m_DetailList.SetPagingCount(m_DetailList.GetItemCount());
    WriteDetailRows();
}

// ---- Events ----

void CMenuTpegRtm::ShowMessage(int, int, int button1, int button2, const char16_t* text, int timeout)
{
    MsgBoxDoModal(g_pMsgBox, text, nullptr, button1, button2, timeout ? static_cast<DWORD>(timeout) : 0);
}

void CMenuTpegRtm::LeaveTo(int event)
{
    SetMenuFlags(0);
    switch (event) {
    case 0: PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0); break;
    case 1: PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0); break;
    case 2: GoMenu(MENUID_MAIN, 0); break;
    case 3: GoMenu(kTrafficHub, kTpegRtmHubParam); break;
    default: break;
    }
}

void CMenuTpegRtm::OnTabList(int index)
{
    if (index == static_cast<int>(CTRL_CMD_PAGE_DOWN))
        g_MugStage.ScrollListLineUp(kScene, kTabGroup, 0);
    else if (index == static_cast<int>(CTRL_CMD_PAGE_UP))
        g_MugStage.ScrollListLineDown(kScene, kTabGroup, 0);
    else
        g_MugStage.SetListCursor(kScene, kTabGroup, index);
    m_nTab = m_TabList.m_nCursor;
    m_nTabTop = static_cast<int>(m_TabList.GetTopIndex());
    CCtrlList& list = PageList();
    list.SetTopIndex(0);
    if (TabCount(m_nTab) > 0)
        list.m_nCursor = m_nTab == 0 ? 0 : FindKindEntry(m_nTab, 0);
    DrawRows(m_nTab, true);
    MovePageIndicator();
    ShowSelection();
    Redraw();
}

void CMenuTpegRtm::OnTab(int tab, int top)
{
    m_nTab = tab;
    m_nTabTop = top;
    FillTabs();
    if (TabCount(m_nTab) > 0) {
        CCtrlList& list = PageList();
        list.SetTopIndex(0);
        list.m_nCursor = m_nTab == 0 ? 0 : FindKindEntry(m_nTab, 0);
        DrawRows(m_nTab, true);
        ShowSelection();
    }
}

void CMenuTpegRtm::OnRow(int index, int param)
{
    CCtrlList& list = PageList();
    const int group = RowsGroup();
    if (index == static_cast<int>(CTRL_CMD_PAGE_UP) || index == static_cast<int>(CTRL_CMD_PAGE_DOWN) ||
        index == static_cast<int>(CTRL_CMD_GO_TO_PAGE)) {
        int moved = 0;
        if (index == static_cast<int>(CTRL_CMD_PAGE_UP))
            moved = g_MugStage.PageUp(kScene, group) >= 0;
        else if (index == static_cast<int>(CTRL_CMD_PAGE_DOWN))
            moved = g_MugStage.PageDown(kScene, group) >= 0;
        else
            moved = list.SetTopIndex(std::max(param - 1, 0) * kRowsPerPage) > 0;
        if (!moved)
            return;
        DrawRows(m_nTab, false);
        MovePageIndicator();
        g_MugStage.RedrawList(kScene, group, 0, kRowsPerPage - 1, 0);
        Redraw();
        return;
    }
    if (index < 0 || index >= kRowsPerPage)
        return;
    const int n = static_cast<int>(list.GetTopIndex()) + index;
    if (n >= TabCount(m_nTab))
        return;
    const int position = m_nTab == 0 ? n : FindKindEntry(m_nTab, n);
    if (position < 0 || position >= m_nRecordCount)
        return;
    list.m_nCursor = position;
    g_MugStage.SetFocusListObject(kScene, group, index, 0);
    if (m_nPage == PAGE_NEWS) {
        if (const NwsRecord* r = NwsAt(list, position))
            m_CurNws = *r;
        DrawDetailPage();
        return;
    }
    if (const RtmRecord* r = RtmAt(list, position))
        m_CurRtm = *r;
    m_MapPreview.SetPlaceFromRtm(&m_CurRtm);
    if (m_bDetailMode)
        DrawDetailPage();
    else
        m_MapPreview.ShowInfo();
    Redraw();
}

void CMenuTpegRtm::OnPlace(int index)
{
    const LONG lon = m_CurRtm.lon, lat = m_CurRtm.lat;
    MapCoordinateInfo bounds{};
    if (IMapData* map = g_Modules.MapData())
        map->GetCoordinateInfo(&bounds);
    const bool inside = WithinBounds(lon, lat, bounds);
    if (index == 0) {
        if (lon == 0 && lat == 0) {
            ShowMessage(2, 0, 3, 0, kNoPositionText, 0);
        } else if (inside) {
            g_MugStage.SetGroupVisible(kScene, DetailGroup(), FALSE);
            m_bDetailMode = 0;
            Redraw();
            g_MugStage.SetGroupVisible(kScene, kGroundGroup, FALSE);
            m_MapPreview.ShowInfo();
        } else {
            ShowMessage(3, 0, 3, 0, kOutOfRangeText, 0);
        }
        Redraw();
        return;
    }
    if (index != 1)
        return;
    if (lon <= 0 || lat <= 0) {
        ShowMessage(2, 0, 3, 0, kNoPositionText, 0);
        Redraw();
        return;
    }
    if (!inside) {
        ShowMessage(3, 0, 3, 0, kOutOfRangeText, 0);
        Redraw();
        return;
    }
    m_Place = PlaceRecord{};
    m_Place.lon = lon;
    m_Place.lat = lat;
    tpegrtm::PlaceName(m_CurRtm.title, m_Place.szName, PlaceRecord::NAME_UNITS);
    DebugLog(u"(MenuTPEG)LinkName: %s, Lon: %d, Lat: %d\n", m_Place.szName, static_cast<int>(lon),
             static_cast<int>(lat));
    m_MapPreview.SetPlace(&m_Place);
    m_MapPreview.GoToPlace(1);
}

void CMenuTpegRtm::OnDetailPage(int index)
{
    const int moved = index == 0 ? m_DetailList.PageUp() : index == 1 ? m_DetailList.PageDown() : -1;
    if (moved < 0)
        return;
    WriteDetailRows();
    BlitGroupToScreen(kScene, DetailGroup());
}

int CMenuTpegRtm::WidgetEvent(int index, int param, int group)
{
    MenuBase::WidgetEvent(index, param, group);
    switch (group) {
    case EV_FRAME: LeaveTo(index); return 0;
    case EV_TAB_LIST: OnTabList(index); return 0;
    case EV_INCIDENT_ROW:
        if (m_nPage == PAGE_INCIDENTS)
            OnRow(index, param);
        return 0;
    case EV_NEWS_ROW:
        if (m_nPage == PAGE_NEWS)
            OnRow(index, param);
        return 0;
    case EV_PLACE: OnPlace(index); return 0;
    case EV_TAB: OnTab(index, param); return 0;
    case EV_DETAIL_PAGE: OnDetailPage(index); return 0;
    case EV_REDRAW: Redraw(); return 0;
    default: return -1;
    }
}

// ---- Drawing ----

void CMenuTpegRtm::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                DWORD state, int reserved)
{
    if (!g_pFrame || !scene || u16cmp(scene, kScene) != 0) {
        MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
        return;
    }
    if (group == kTabGroup) {
        // The tabs: name and count on two lines, centred.
        if (object >= 2 && text && text[0])
            g_pFrame->DrawTextBox(text, left, top + 8, right, bottom, 0xFFFFFF, 0xFFFFFF, 20, 0, 17, 0);
        return;
    }
    if (group == kIncidentRows || group == kNewsRows) {
        // A row's title beside its icon, in the middle of the row's height.
        if (object % 2 == 0 && text && text[0])
            g_pFrame->DrawTextBoxFit(text, left + kRowTextInset, top + (bottom - top - kRowTextSize) / 2 - 2,
                                     right - 6, bottom, 0x313131, 0x313131, kRowTextSize, 0, 16, 0);
        return;
    }
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!text || !text[0])
        return;
    if (group == kIncidentDetail) {
        if (object == 2) {
            const COLORREF c = state & kTpegRtmStateDisabled  ? COLORREF{0xAEAEAE}
                               : state & kTpegRtmStatePressed ? COLORREF{0}
                                                              : COLORREF{0xFFFFFF};
            g_pFrame->DrawTextBox(text, left, top, right, bottom, c, c, 18, 0, 17, 0);
        } else if (object == 15) {
            g_pFrame->DrawTextBox(text, left, top, right, bottom, 0xFFFFFF, 0xFFFFFF, 20, 0, 17 | 4 | 32, 0);
        } else if (object == 1) {
            g_pFrame->DrawTextBox(text, left, top, right, bottom, 0xFFFFFF, 0, 16, 0, 16, 0);
        } else {
            g_pFrame->DrawTextBox(text, left, top, right, bottom, 0x313131, 0x313131, 19, 0, 16, 0);
        }
    } else if (group == kNewsDetail) {
        if (object == 13)
            g_pFrame->DrawTextBox(text, left, top, right, bottom, 0xFFFFFF, 0xFFFFFF, 20, 0, 17 | 4 | 32, 0);
        else if (object == 2)
            g_pFrame->DrawTextBoxFit(text, left, top, right, bottom, 0, 0, 20, 0, 16, 0);
        else
            g_pFrame->DrawTextBox(text, left, top, right, bottom, 0x313131, 0x313131, 19, 0, 16, 0);
    } else if (group == kEmptyGroup) {
        g_pFrame->DrawTextBox(text, left, top, right, bottom, 0xFFFFFF, 0xFFFFFF, 22, 0, 1 | 4 | 32, 0);
    }
}
