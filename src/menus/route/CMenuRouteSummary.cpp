#include "menus/route/CMenuRouteSummary.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "menus/route/RouteMenuCommon.h"
#include "menus/route/RouteTextLook.h"
#include "mug/MugStage.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <iterator>

namespace {

constexpr int kRouteSummaryPreviewInfoMode = 2;
constexpr int kRouteSummaryTrafficModeNone99 = 99;

// Owner-drawn texts of the summary and the departure table.
constexpr RouteTextLook kRouteSummaryTextLooks[] = {
    {CMenuRouteSummary::kSummaryGroup, 3, 3, 0xF4E8CC, 0x000000, 0xAEAEAE, 23, 17},
    {CMenuRouteSummary::kSummaryGroup, 4, 4, 0xFFFFFF, 0x000000, 0xAEAEAE, 23, 17},
    {CMenuRouteSummary::kSummaryGroup, 5, 5, 0x313131, 0x313131, 0x313131, 22, 17},
    {CMenuRouteSummary::kSummaryGroup, 7, 7, 0x313131, 0x313131, 0x313131, 22, 17},
    {CMenuRouteSummary::kSummaryGroup, 9, 9, 0x313131, 0x313131, 0x313131, 22, 17},
    {CMenuRouteSummary::kSummaryGroup, 11, 11, 0x313131, 0x313131, 0x313131, 22, 17},
    {CMenuRouteSummary::kSummaryGroup, 6, 6, 0x313131, 0x313131, 0x313131, 20, 17},
    {CMenuRouteSummary::kSummaryGroup, 8, 8, 0x313131, 0x313131, 0x313131, 20, 17},
    {CMenuRouteSummary::kSummaryGroup, 10, 10, 0x313131, 0x313131, 0x313131, 20, 17},
    {CMenuRouteSummary::kSummaryGroup, 12, 12, 0x313131, 0x313131, 0x313131, 20, 17},
    {CMenuRouteSummary::kSummaryGroup, 13, 13, 0x313131, 0x000000, 0xAEAEAE, 20, 273},
    {CMenuRouteSummary::kSummaryGroup, 15, 15, 0x00CCFF, 0x000000, 0xAEAEAE, 16, 273},
    {CMenuRouteSummary::kSummaryGroup, 18, 18, 0x00CCFF, 0x000000, 0xAEAEAE, 16, 273},
    {CMenuRouteSummary::kSummaryGroup, 21, 21, 0x00CCFF, 0x000000, 0xAEAEAE, 16, 273},
    {CMenuRouteSummary::kSummaryGroup, 16, 16, 0xFFFFFF, 0x000000, 0xAEAEAE, 20, 17},
    {CMenuRouteSummary::kSummaryGroup, 19, 19, 0xFFFFFF, 0x000000, 0xAEAEAE, 20, 17},
    {CMenuRouteSummary::kSummaryGroup, 22, 22, 0xFFFFFF, 0x000000, 0xAEAEAE, 20, 17},
    {CMenuRouteSummary::kDepartureGroup, 2, 2, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 28, 16},
    {CMenuRouteSummary::kDepartureGroup, 4, 4, 0xB5B5B5, 0xB5B5B5, 0xB5B5B5, 20, 17},
    {CMenuRouteSummary::kDepartureGroup, 5, 8, 0xF4E8CC, 0xF4E8CC, 0x000000, 16, 16},
    {CMenuRouteSummary::kDepartureGroup, 9, 26, 0x313131, 0x313131, 0x313131, 24, 17},
};

int RouteSummaryTrafficMode()
{
    return g_pFrame ? g_pFrame->m_nTrafficMode : kRouteSummaryTrafficModeNone99;
}

} // namespace

CMenuRouteSummary::CMenuRouteSummary()
{
    m_nMenuId = MENUID_ROUTE_SUMMARY;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = kTitleGroup;
    m_pMapPreview = &m_MapPreview;
}

void CMenuRouteSummary::Post(int command, LPARAM lParam)
{
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(command), lParam);
}

void CMenuRouteSummary::Release()
{
    m_Items.clear();
}

void CMenuRouteSummary::ClearSections()
{
    m_Records.clear();
    m_Items.clear();
    m_bRecordsTaken = false;
    m_nTop = 0;
}

void CMenuRouteSummary::Enter(LPARAM param)
{
    CreateWidgets();
    MenuBase::Enter(param);
    m_bRecompute = 1;
    m_nAvoidCount = 0;
    const int mode = RouteSummaryTrafficMode();
    const SYSTEMTIME& t = g_RP.m_TrafficTime;
    if (mode >= 1 && mode <= 3) {
        m_bTrafficModeFlag = 1;
        m_bDepartureSet = (t.wYear || t.wMonth || t.wDay || t.wHour || t.wMinute) ? 1 : 0;
    } else {
        m_bTrafficModeFlag = m_bDepartureSet = 0;
    }
    for (int k = 0; k < kDepartures; ++k) {
        m_szDepart[k][0] = m_szTravel[k][0] = m_szArrive[k][0] = 0;
        m_adwTravel[k] = 0;
    }
    for (int j = 0; j < kLegs; ++j) {
        m_abFold[j] = 0;
        m_anLegEnds[j] = -1;
    }
    m_nLegCount = 0;
    ClearSections();
    m_bFirstBuild = 1;
    SetListHeader(u"경로", u"경로정보", u"", u"");
    UpdateView();
    LayoutByTrafficMode();
    FillSummary();
    BuildSectionList(false);
    FillSectionRows(true);
    m_MapPreview.Show(m_szScene, 0, 0);
    m_MapPreview.SetInfoMode(kRouteSummaryPreviewInfoMode);
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
    m_MapPreview.ShowInfo();
}

void CMenuRouteSummary::OnReturn(LPARAM param)
{
    MenuBase::OnReturn(param);
    SetListHeader(u"경로", u"경로정보", u"", u"");
    UpdateView();
    LayoutByTrafficMode();
    FillSummary();
    FillSectionRows(true);
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
    m_MapPreview.ShowInfo();
}

void CMenuRouteSummary::Leave()
{
    ClearSections();
    m_bShowAll = 0;
    MenuBase::Leave();
    m_MapPreview.Hide();
    m_nSelected = 0;
}

void CMenuRouteSummary::UpdateView()
{
    g_MugStage.SetGroupRangeVisible(m_szScene, kSummaryGroup, kScrollGroup, TRUE);
    g_MugStage.SetObjectDraggable(m_szScene, kScrollGroup, 4, TRUE);
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
    Redraw();
}

void CMenuRouteSummary::LayoutByTrafficMode()
{
    const int mode = RouteSummaryTrafficMode();
    if (mode != 0 && mode != kRouteSummaryTrafficModeNone99) {
        g_MugStage.SetObjectVisible(m_szScene, kSummaryGroup, 1, FALSE);
        g_MugStage.SetObjectVisible(m_szScene, kSummaryGroup, 2, TRUE);
        g_MugStage.SetObjectVisible(m_szScene, kSummaryGroup, 13, TRUE);
        return;
    }
    // Without the departure cell the three figures stand at 29, 203 and 378; the third reaches past
    // the panel (x 440), where the band behind them (object 1) widens the summary over the map's edge.
    constexpr int kLeftEdge = 0;
    const struct {
        int object, x;
    } moves[] = {{7, 29}, {8, 29}, {9, 203}, {10, 203}, {11, 378}, {12, 378}};
    for (const auto& m : moves)
        g_MugStage.MoveObjectEdgeTo(m_szScene, kSummaryGroup, m.object, kLeftEdge, m.x);
    g_MugStage.SetObjectVisible(m_szScene, kSummaryGroup, 1, TRUE);
    for (int object : {2, 13, 5, 6})
        g_MugStage.SetObjectVisible(m_szScene, kSummaryGroup, object, FALSE);
}

void CMenuRouteSummary::FillSummary()
{
    char16_t depart[16] = {};
    if (m_bDepartureSet)
        u16snprintf(depart, std::size(depart), u"출발\n%02d:%02d", g_RP.m_TrafficTime.wHour, g_RP.m_TrafficTime.wMinute);
    else
        u16cpy(depart, std::size(depart), u"출발\n--:--");
    g_MugStage.SetObjectText(m_szScene, kSummaryGroup, 13, depart);
    g_MugStage.SetObjectRangeVisible(m_szScene, kSummaryGroup, 5, 6, FALSE);
    char16_t length[64] = {}, length2[64] = {}, time[64] = {}, road1[64] = {}, road2[64] = {}, toll[64] = {},
             entry[64] = {}, exit[64] = {};
    const BYTE active = g_RP.m_nActiveRoute;
    const int route = active < 3 ? active : 0;
    g_RP.GetRouteSummary(route, length, length2, time, road1, road2, toll, entry, exit);
    g_MugStage.SetObjectText(m_szScene, kSummaryGroup, 8, length);
    g_MugStage.SetObjectText(m_szScene, kSummaryGroup, 10, time);
    g_MugStage.SetObjectText(m_szScene, kSummaryGroup, 12, toll);
    char16_t roads[140] = {};
    if (road1[0] && road2[0])
        u16snprintf(roads, std::size(roads), u"%s ~ %s", road1, road2);
    else
        u16cpy(roads, std::size(roads), road1[0] ? road1 : road2);
    if (!entry[0] && !exit[0]) {
        g_MugStage.SetObjectRangeVisible(m_szScene, kSummaryGroup, 14, 16, TRUE);
        g_MugStage.SetObjectText(m_szScene, kSummaryGroup, 15, u"도로");
        g_MugStage.SetObjectText(m_szScene, kSummaryGroup, 16, roads);
        g_MugStage.SetObjectRangeVisible(m_szScene, kSummaryGroup, 17, 22, FALSE);
        return;
    }
    char16_t ic[140] = {};
    if (entry[0] && exit[0])
        u16snprintf(ic, std::size(ic), u"%s → %s", entry, exit);
    else if (entry[0])
        u16snprintf(ic, std::size(ic), u"진입: %s", entry);
    else
        u16snprintf(ic, std::size(ic), u"진출: %s", exit);
    g_MugStage.SetObjectRangeVisible(m_szScene, kSummaryGroup, 17, 22, TRUE);
    g_MugStage.SetObjectVisible(m_szScene, kSummaryGroup, 20, FALSE);
    g_MugStage.SetObjectText(m_szScene, kSummaryGroup, 18, u"도로");
    g_MugStage.SetObjectText(m_szScene, kSummaryGroup, 19, roads);
    g_MugStage.SetObjectText(m_szScene, kSummaryGroup, 21, u"진출입\nIC");
    g_MugStage.SetObjectText(m_szScene, kSummaryGroup, 22, ic);
    g_MugStage.SetObjectRangeVisible(m_szScene, kSummaryGroup, 14, 16, FALSE);
}

void CMenuRouteSummary::ShowMessage(int kind, int, int button1, int button2, const char16_t* text, int timeout)
{
    routemenu::Message(text, timeout, button1, button2, kind == 0);
}

void CMenuRouteSummary::PreviewItem(int item)
{
    if (item >= 0 && item < static_cast<int>(m_Items.size()))
        m_MapPreview.SetPlace(&m_Items[static_cast<std::size_t>(item)].place);
}

void CMenuRouteSummary::OnRow(int row, int cell)
{
    const int item = m_nTop + row;
    if (row < 0 || item >= static_cast<int>(m_Items.size()))
        return;
    SectionItem& it = m_Items[static_cast<std::size_t>(item)];
    m_nSelected = item;
    switch (cell) {
    case CELL_AVOID:
        if (it.section >= 0 && it.section < static_cast<int>(m_Records.size())) {
            BYTE& mark = m_Records[static_cast<std::size_t>(it.section)].byAvoid;
            mark = mark ? 0 : 1;
        }
        FillSectionRows(false);
        break;
    case CELL_FOLDED:
    case CELL_OPEN: {
        const int f = FoldIndex(it.kind, it.waypoint);
        if (f >= 0)
            m_abFold[f] = m_abFold[f] ? 0 : 1;
        BuildSectionList(m_bShowAll != 0);
        FillSectionRows(false);
        break;
    }
    default:
        PreviewItem(item);
        FillSectionRows(false);
        break;
    }
}

void CMenuRouteSummary::OnPage(int index, int param)
{
    const int count = static_cast<int>(m_Items.size());
    if (index == 10000) {
        if (m_nTop < kRowsPerPage)
            return;
        m_nTop -= kRowsPerPage;
        FillSectionRows(false);
    } else if (index == 10001) {
        if (m_nTop + kRowsPerPage >= count)
            return;
        m_nTop += kRowsPerPage;
        FillSectionRows(false);
    } else {
        const int top = (param - 1) * kRowsPerPage;
        if (top < 0 || top >= count)
            return;
        m_nTop = top;
        FillSectionRows(true);
    }
}

int CMenuRouteSummary::WidgetEvent(int index, int param, int code)
{
    MenuBase::WidgetEvent(index, param, code);
    switch (code) {
    case CODE_FRAME:
        routemenu::TitleEvent(*this, m_hOwner, index, MENUID_ROUTE_MAIN);
        break;
    case CODE_LIST:
        if (index >= 10000 && index <= 10003) {
            OnPage(index, param);
            return 0;
        }
        OnRow(index, param);
        break;
    case CODE_DEPARTURES:
        ShowDepartureTable(1);
        m_MapPreview.GoToPlace(0);
        break;
    case CODE_CLOSE:
        ShowDepartureTable(0);
        m_MapPreview.ShowInfo();
        break;
    case CODE_SLICE: {
        constexpr DWORD kSlices[4] = {900, 1800, 3600, 7200};
        if (index >= 0 && index < 4)
            m_nSlice = kSlices[index];
        m_bRecompute = 1;
        ShowDepartureTable(1);
        break;
    }
    case CODE_BUTTON:
        if (index == 0) {
            m_bShowAll = m_bShowAll ? 0 : 1;
            g_MugStage.SetObjectImageIndex(m_szScene, kSummaryGroup, 3, m_bShowAll ? 3 : 0);
            BuildSectionList(m_bShowAll != 0);
            FillSectionRows(false);
            UpdateRowButtons();
        } else if (index == 1) {
            AvoidSections();
        }
        break;
    default:
        return -1;
    }
    Redraw();
    return 0;
}

void CMenuRouteSummary::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                     int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                     DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!scene || u16cmp(scene, m_szScene) != 0)
        return;
    routetext::Paint(kRouteSummaryTextLooks, std::size(kRouteSummaryTextLooks), group, object, text,
                     RECT{left, top, right, bottom}, state);
}
