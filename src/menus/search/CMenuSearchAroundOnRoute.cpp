#include "menus/search/CMenuSearchAroundOnRoute.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "base/PoiFormat.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "base/SearchRecords.h"
#include "base/SearchRows.h"
#include "base/TextUtil.h"
#include "menus/base/MenuTrafficEngine.h"
#include "menus/search/AroundMenuParts.h"
#include "menus/search/CMenuSearchAround.h"
#include "modules/CModules.h"
#include "modules/IMapDisplay.h"
#include "modules/IRouteGuide.h"
#include "modules/ISearch.h"
#include "modules/ITpeg.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr DWORD kOnRouteOpenMask = 0x2C, kOilMask = 0x4000, kOnRouteCloseMask = 0x7CFF;
constexpr DWORD kOnRouteListOffset = 36; // the three on-route tabs in the SearchAround section
constexpr DWORD kOnRouteNoCategory = 0xFFFFFFFF;
constexpr int kOnRouteNoIcon = 100;
constexpr int kOnRouteObjectsPerRow = 5; // row, icon, direction, destination cell, detail cell
constexpr int kOnRouteGoalCell = 3;

using OnRoute = CMenuSearchAroundOnRoute;

ISearch* OnRouteEngine() { return g_Modules.Search(); }

bool OilService() { return g_Modules.m_nOilState != 0; }

// The tabs of the fixed codes: kind, category, caption, fuel type.
struct OnRouteFixedTab {
    int code, kind, category;
    const char16_t* caption;
    BYTE fuel;
};
constexpr OnRouteFixedTab kOnRouteFixedTabs[] = {
    {1, 1, -1, u"충전소", OnRoute::FUEL_LPG},
    {2, 2, -1, u"주차장", OnRoute::FUEL_NONE},
    {3, 3, -1, u"병원", OnRoute::FUEL_NONE},
    {4, OnRoute::KIND_AROUND_DB, 0, u"테마", OnRoute::FUEL_NONE},
    {6, OnRoute::KIND_CCTV, static_cast<int>(OnRoute::kCctvCode), u"CCTV", OnRoute::FUEL_NONE},
    {7, OnRoute::KIND_VMS, static_cast<int>(OnRoute::kVmsCode), u"VMS", OnRoute::FUEL_NONE},
};

OnRoute::OnRouteTab Tab(int kind, int category, const char16_t* caption, BYTE fuel)
{
    OnRoute::OnRouteTab tab{};
    tab.nKind = kind;
    tab.nCategory = category;
    tab.byFuelType = fuel;
    u16cpy(tab.szCaption, std::size(tab.szCaption), caption);
    return tab;
}

} // namespace

CMenuSearchAroundOnRoute::CMenuSearchAroundOnRoute()
    : AroundListMenu(MENUID_SEARCH_ONROUTE, kScene, u"경로주변", kTitleGroup, kGroundGroup, kRowGroup, kPageGroup)
{
}

void CMenuSearchAroundOnRoute::ClearRows()
{
    for (auto& rows : m_aRows)
        rows.clear();
}

// ---- Tabs ----

bool CMenuSearchAroundOnRoute::IsFuelPriceTab(int kind) const
{
    return g_Modules.m_nTpegMode != 1 && OilService() && g_pFrame && g_pFrame->m_bOilOnMap && (kind == 0 || kind == 1);
}

void CMenuSearchAroundOnRoute::AddTabs(int code)
{
    if (m_nTabCount >= kMaxTabs)
        return;
    if (code == 0) {
        if (IsFuelPriceTab(0)) {
            m_aTabs[m_nTabCount++] = Tab(0, -1, u"휘발유", FUEL_GASOLINE);
            if (m_nTabCount < kMaxTabs)
                m_aTabs[m_nTabCount++] = Tab(0, -1, u"경유", FUEL_DIESEL);
        } else {
            m_aTabs[m_nTabCount++] = Tab(0, -1, u"주유소", FUEL_NONE);
        }
        return;
    }
    for (const OnRouteFixedTab& f : kOnRouteFixedTabs)
        if (f.code == code) {
            m_aTabs[m_nTabCount++] = Tab(f.kind, f.category, f.caption, f.fuel);
            return;
        }
    PoiCategoryRecord record{};
    if (ISearch* s = OnRouteEngine(); s && g_Modules.m_hPoiDb)
        s->PoiGetCategoryName(g_Modules.m_hPoiDb, &record, kPoiCategoryNameUnits, static_cast<DWORD>(code));
    char16_t caption[32] = {};
    u16snprintf(caption, std::size(caption), u"%s", record.szName);
    m_aTabs[m_nTabCount++] = Tab(KIND_OTHER, code, caption, FUEL_NONE);
}

void CMenuSearchAroundOnRoute::BuildTabs(int single)
{
    m_nTabCount = 0;
    for (auto& rows : m_aRows)
        rows.clear();
    if (single) {
        AddTabs(static_cast<int>(GetLE32(g_Profile.Section(PS_MISC) + MISC_ONROUTE_POI_KIND)));
        return;
    }
    const BYTE* list = g_Profile.Section(PS_SEARCHAROUND) + kOnRouteListOffset;
    for (int i = 0; i < 3 && m_nTabCount < kMaxTabs; ++i) {
        const DWORD code = GetLE32(list + 4 * i);
        if (code == kOnRouteNoCategory)
            break;
        AddTabs(static_cast<int>(code));
    }
}

// ---- Searches ----

bool CMenuSearchAroundOnRoute::RouteStart(LonLat* from)
{
    BYTE block[CRGData::kBlockSize] = {};
    const int index = g_Navi.CurRGIndex();
    const bool valid = index >= 0 && index < kRGDataRing && g_Navi.RGData(index).CopyOut(block) == 1;
    const BYTE state = valid ? block[CRGData::RG_EVENT_KIND] : 0;
    if (valid && state == 11 && block[CRGData::RG_OFF_ROUTE] != 0) {
        ShowMessage(1, 2, 3, 0, u"차량이 경로상에 존재하지 않습니다.", 0);
        return false;
    }
    if (valid && state != 9 && state != 11) {
        std::memcpy(from, block + CRGData::RG_CAR_POS, sizeof *from);
        return true;
    }
    // No snapshot to go by: the route's own start.
    *from = LonLat{};
    if (g_RP.m_pRouteShape && g_RP.m_nRouteShapeCount > 0)
        *from = LonLat{g_RP.m_pRouteShape[0], g_RP.m_pRouteShape[1]};
    return true;
}

void CMenuSearchAroundOnRoute::StartPreSearch() { RunSearches(true); }

void CMenuSearchAroundOnRoute::StartSearch() { RunSearches(false); }

void CMenuSearchAroundOnRoute::RunSearches(bool all)
{
    BeginFrameWait();
    const DWORD start = GetTickCount();
    if (all) {
        m_bResearch = 1;
        for (int t = 0; t < m_nTabCount; ++t)
            if (t != m_nCurTab)
                SearchTab(t, true);
    }
    if (m_nCurTab < m_nTabCount)
        SearchTab(m_nCurTab, false);
    if (const OnRouteTab* tab = CurrentTab(); tab && tab->nCount > 0 && !m_aRows[m_nCurTab].empty())
        m_Place = m_aRows[m_nCurTab].front().place;
    EndFrameWait();
    DebugLog(all ? u"StartPreSearch(Type %d)(Time %d)\n" : u"StartSearch(Type %d)(Time %d)\n",
             CurrentTab() ? CurrentTab()->nKind : -1, static_cast<int>(GetTickCount() - start));
}

void CMenuSearchAroundOnRoute::SearchTab(int tab, bool pre)
{
    if (m_aTabs[tab].nKind == KIND_AROUND_DB)
        SearchAroundDbOnRoute(tab, pre);
    else
        SearchPoiOnRoute(tab, pre);
    DebugLog(u"{MenuSearchAroundOnRoute} tab %d %s %d\n", tab, m_aTabs[tab].szCaption,
             static_cast<int>(m_aTabs[tab].nCount));
}

void CMenuSearchAroundOnRoute::SearchPoiOnRoute(int tab, bool pre)
{
    ISearch* s = OnRouteEngine();
    const DWORD poi = g_Modules.m_hPoiDb;
    if (!s || !poi)
        return;
    const auto* shape = reinterpret_cast<const LonLat*>(g_RP.m_pRouteShape);
    if (m_bResearch) {
        // One route search serves every POI tab of the batch: each filters its result.
        m_bResearch = 0;
        if (!shape || g_RP.m_nRouteShapeCount == 0)
            return;
        LonLat from{};
        if (!RouteStart(&from))
            return;
        s->PoiSearchOnRoute(poi, from.lon, from.lat, shape, g_RP.m_nRouteShapeCount, kCorridor);
    }
    OnRouteTab& t = m_aTabs[tab];
    s->PoiClearCategories(poi);
    if (t.nCategory == -1) {
        DWORD codes[kPoiCodesPerGroup] = {};
        BYTE count = 0;
        g_Modules.GetPoiCodeGroup(static_cast<DWORD>(t.nKind), codes, &count);
        // Every non-zero code of the group, whatever its count names.
        for (const DWORD code : codes)
            if (code != 0)
                s->PoiAddCategory(poi, code);
    } else {
        s->PoiAddCategory(poi, static_cast<DWORD>(t.nCategory));
    }
    t.nCount = static_cast<WORD>(std::max(0, s->PoiGetCount(poi, 0)));
    m_aRows[tab].clear();
    m_anTop[tab] = 0;
    if (!pre)
        FillTabPage(tab);
}

void CMenuSearchAroundOnRoute::SearchAroundDbOnRoute(int tab, bool pre)
{
    ISearch* s = OnRouteEngine();
    const DWORD around = g_Modules.m_hAroundDb;
    if (!s || !around)
        return;
    LonLat from{};
    if (!RouteStart(&from))
        return;
    const auto* shape = reinterpret_cast<const LonLat*>(g_RP.m_pRouteShape);
    s->AroundSearchOnRoute(around, from.lon, from.lat, shape, shape ? g_RP.m_nRouteShapeCount : 0, kCorridor);
    OnRouteTab& t = m_aTabs[tab];
    const auto category = static_cast<DWORD>(t.nCategory);
    s->AroundReset(around);
    s->AroundSetCategory(around, category);
    s->AroundBegin(around);
    s->AroundReset(around);
    s->AroundSetCategory(around, category);
    t.nCount = static_cast<WORD>(std::max(0, s->AroundSetPageSize(around, 0)));
    m_aRows[tab].clear();
    m_anTop[tab] = 0;
    if (!pre)
        FillTabPage(tab);
}

void CMenuSearchAroundOnRoute::FillTabPage(int tab)
{
    m_aRows[tab].clear();
    ISearch* s = OnRouteEngine();
    const bool around = m_aTabs[tab].nKind == KIND_AROUND_DB;
    const DWORD db = around ? g_Modules.m_hAroundDb : g_Modules.m_hPoiDb;
    if (!s || !db || m_anTop[tab] >= m_aTabs[tab].nCount)
        return;
    if (!(around ? s->AroundSeek(db, m_anTop[tab], 0) : s->PoiSeek(db, m_anTop[tab], 0)))
        return;
    if (IsFuelPriceTab(m_aTabs[tab].nKind))
        GetNextSearchW(tab, m_anTop[tab]);
    else
        FillPage(tab);
}

void CMenuSearchAroundOnRoute::FillPage(int tab)
{
    std::vector<FuelRouteRow>& rows = m_aRows[tab];
    ISearch* s = OnRouteEngine();
    const bool around = m_aTabs[tab].nKind == KIND_AROUND_DB;
    const DWORD db = around ? g_Modules.m_hAroundDb : g_Modules.m_hPoiDb;
    const int want = std::min(kRowsPerPage, m_aTabs[tab].nCount - m_anTop[tab]);
    while (static_cast<int>(rows.size()) < want) {
        PoiSearchRecord record{};
        record.byAddrKind = 2;
        if (around ? s->AroundGetItem(db, &record, 0) : s->PoiGetItem(db, &record, 0)) {
            FuelRouteRow row{};
            FormatPoiRecord(&row.place, &record);
            if (around)
                FormatPoiPhone(&row.place, &record);
            rows.push_back(row);
        }
        if (!(around ? s->AroundMoveNext(db, 0) : s->PoiMoveNext(db, 0)))
            break;
    }
}

// ---- Rows ----

void CMenuSearchAroundOnRoute::ShowListPage(int tab, int pageFlag, int redraw)
{
    if (tab < 0 || tab >= m_nTabCount)
        return;
    const OnRouteTab& t = m_aTabs[tab];
    const bool fuel = IsFuelPriceTab(t.nKind);
    const std::vector<FuelRouteRow>& rows = m_aRows[tab];
    const int top = m_anTop[tab];
    const int visible = std::min<int>({kRowsPerPage, t.nCount - top, static_cast<int>(rows.size())});
    std::vector<const char16_t*> names;
    for (int i = 0; i < visible; ++i)
        names.push_back(rows[static_cast<std::size_t>(i)].place.szName);
    BeginListPage(t.nCount, top, names, m_nFocus);
    int written = 0;
    for (int i = 0; i < visible; ++i) {
        const FuelRouteRow& row = rows[static_cast<std::size_t>(i)];
        const PlaceRecord& place = row.place;
        MugListRowDesc desc = PlaceRowDesc(
            place, kOnRouteNoIcon,
            CMenuSearchAround::SectorFrom(m_lCenterLon, m_lCenterLat, m_nHeading, place.lon, place.lat));
        const std::u16string distance = CMenuSearchAround::DistanceText(place.dwDistance);
        MugListRowRecord record;
        record.row = i;
        record.buttonsShown = 1;
        record.buttons[0] = EV_DESTINATION;
        const bool detail = t.nKind == KIND_AROUND_DB && place.byPlainPoint == 0;
        record.buttons[1] = detail ? EV_DETAIL : 0;
        std::u16string price;
        if (fuel) {
            const std::u16string date = FuelDateText(row.dwDate);
            price = FuelPriceText(row, t.byFuelType);
            const char16_t* texts[4] = {place.szName, distance.c_str(), date.c_str(), price.c_str()};
            desc.textCount = 4;
            // The name and the distance start right of the icon and direction columns.
            desc.columnLayout[0] = desc.columnLayout[1] = 0;
            SetListRow(&desc, texts, &record, 0);
            // The column layout hides the row's cells: the destination cell stays.
            g_MugStage.SetObjectVisible(m_szScene, kRowGroup, i * kOnRouteObjectsPerRow + kOnRouteGoalCell, TRUE);
        } else {
            const char16_t* texts[2] = {place.szName, distance.c_str()};
            desc.textCount = 2;
            SetListRow(&desc, texts, &record, 0);
        }
        DebugLog(u"{MenuSearchAroundOnRoute} row %d %s %s\n", top + i, place.szName,
                 fuel ? price.c_str() : distance.c_str());
        ++written;
    }
    EndListPage(written, redraw);
    (void)pageFlag;
}

void CMenuSearchAroundOnRoute::ShowTabs(int rebuild)
{
    aroundmenu::ShowTabs(m_szScene, kTabGroup, m_aTabs, kMaxTabs, m_nTabCount, m_nCurTab, rebuild != 0);
}

void CMenuSearchAroundOnRoute::ShowCurrentPlace()
{
    const OnRouteTab* tab = CurrentTab();
    if (!tab || tab->nCount == 0) {
        m_nFocus = -1;
        SetFocusListObject(m_szScene, kRowGroup, -1);
        g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
        g_MugStage.SetGroupVisible(m_szScene, kFuelGroup, FALSE);
        m_MapPreview.GoToPlace(0);
        m_MapPreview.ClearPlace();
        m_nPreviewFlags = kPreviewFirstRow;
        return;
    }
    const bool fuel = IsFuelPriceTab(tab->nKind);
    const std::vector<FuelRouteRow>& rows = m_aRows[m_nCurTab];
    if (!(m_nPreviewFlags & kPreviewFirstRow)) {
        SetFocusListObject(m_szScene, kRowGroup, m_nFocus - m_anTop[m_nCurTab]);
        m_MapPreview.SetPlace(&m_Place);
    } else {
        m_nFocus = m_anTop[m_nCurTab];
        if (!rows.empty()) {
            if (fuel) {
                ChooseFuelRow(rows.front());
            } else {
                m_Place = rows.front().place;
                m_MapPreview.SetPlace(&m_Place);
            }
        }
        SetFocusListObject(m_szScene, kRowGroup, 0);
    }
    if (fuel) {
        m_MapPreview.SetInfoMode(1);
        if (m_bDetailMode && m_nView == 1)
            DrawDetailInfo();
        else
            DrawFuelDetail();
        Redraw();
        m_nPreviewFlags = kPreviewFirstRow;
        return;
    }
    m_MapPreview.SetInfoMode(m_nEntryMode == 1 ? 4 : 0);
    g_MugStage.SetGroupVisible(m_szScene, kFuelGroup, FALSE);
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
    m_MapPreview.ShowInfo();
    m_nPreviewFlags = kPreviewFirstRow;
}

// ---- Paging ----

void CMenuSearchAroundOnRoute::GoToIndex(int index)
{
    const OnRouteTab* tab = CurrentTab();
    if (!tab || index < 0 || index >= tab->nCount)
        return;
    m_anTop[m_nCurTab] = index - index % kRowsPerPage;
    FillTabPage(m_nCurTab);
    ShowListPage(m_nCurTab, 0, 1);
}

// ---- Life ----

void CMenuSearchAroundOnRoute::Enter(LPARAM param)
{
    if (OilService())
        if (ITpeg* tpeg = MenuTrafficEngine())
            tpeg->SetOnRouteTraffic(1);
    CreateWidgets();
    MenuBase::Enter(param);
    OpenUserData(kOnRouteOpenMask);
    if (OilService())
        OpenUserData(kOilMask);
    EnterList(param);
}

void CMenuSearchAroundOnRoute::ResetEntry()
{
    m_nFocus = 0;
    m_bResearch = 1;
    m_FuelRow = FuelRouteRow{};
    if (OilService())
        m_byFuelSearchMode = g_Modules.m_byBSType == 20 ? 2 : 1;
}

void CMenuSearchAroundOnRoute::Leave()
{
    if (OilService())
        if (ITpeg* tpeg = MenuTrafficEngine())
            tpeg->SetOnRouteTraffic(0);
    LeaveList(kOnRouteCloseMask);
}

void CMenuSearchAroundOnRoute::ResearchOnRoute(int again)
{
    m_bResearch = again ? 1 : 0;
    if (g_RP.m_nActiveRoute == kNoRoute) {
        ShowMessage(0, 2, 3, 0, u"경로가 존재하지\n않습니다.", 0);
        return;
    }
    m_nCurTab = 0;
    BuildTabs(m_bSingle);
    StartPreSearch();
    ShowListPage(0, 0, 0);
    ShowTabs(1);
    ShowCurrentPlace();
}

void CMenuSearchAroundOnRoute::UpdateView(int full)
{
    if (full) {
        g_MugStage.SetGroupRangeVisible(m_szScene, kOptionGroup, kPageGroup, TRUE);
        g_MugStage.SetGroupVisible(m_szScene, kTitleGroup, TRUE);
    }
    const OnRouteTab* tab = CurrentTab();
    g_MugStage.SetObjectVisible(m_szScene, kOptionGroup, 2, tab && IsFuelPriceTab(tab->nKind) ? TRUE : FALSE);
    Redraw();
}

void CMenuSearchAroundOnRoute::SetDetailMode(int on)
{
    m_bDetailMode = on ? 1 : 0;
    const OnRouteTab* tab = CurrentTab();
    if (!tab || tab->nCount == 0) {
        g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
        m_MapPreview.GoToPlace(0);
        m_MapPreview.ClearPlace();
    } else {
        m_MapPreview.SetInfoMode(1);
    }
}

void CMenuSearchAroundOnRoute::DrawDetailInfo()
{
    const OnRouteTab* tab = CurrentTab();
    if (m_nView == 1)
        m_Detail.Show(*this, u"경로주변");
    else if (tab && IsFuelPriceTab(tab->nKind))
        DrawFuelDetail();
    Redraw();
}

void CMenuSearchAroundOnRoute::OpenDetail(int row)
{
    if (!m_Detail.Load(m_anTop[m_nCurTab] + row))
        return;
    m_nView = 1;
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
    m_MapPreview.GoToPlace(0);
    UpdateView(1);
    DrawDetailInfo();
    m_Place = m_aRows[m_nCurTab][static_cast<std::size_t>(row)].place;
}

void CMenuSearchAroundOnRoute::ShowMessage(int kind, int, int button1, int, const char16_t* text, int timeout)
{
    aroundmenu::ShowNotice(kind, 4, button1, text, timeout);
}

void CMenuSearchAroundOnRoute::DrawListItem(const char16_t* scene, int group, int object, int left, int top,
                                            int right, int bottom, const char16_t* text, const char16_t* subText,
                                            COLORREF color, DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!g_pFrame || !scene || u16cmp(scene, m_szScene) != 0 || !text || !text[0])
        return;
    constexpr DWORD kPressed = 1, kDisabled = 16;
    const COLORREF c = (state & kDisabled) ? COLORREF{0xAEAEAE} : (state & kPressed) ? COLORREF{0} : COLORREF{0xFFFFFF};
    const COLORREF tab = (state & kDisabled) ? COLORREF{0xAEAEAE} : COLORREF{0xFFFFFF};
    const auto box = [&](COLORREF colour, int size, int format, int font) {
        g_pFrame->DrawTextBox(text, left, top, right, bottom, colour, colour, size, 0, format, font);
    };
    if (group == kOptionGroup && object == 1)
        box(0xFFFFFF, 20, 17, 0);
    else if (group == kOptionGroup && object >= 2 && object <= 4)
        box(c, 23, 273, 1);
    else if (group == kTabGroup)
        // The caption's two lines (name, count) a few pixels down from the tab's top: drawn from
        // its very top, the focus ring crossed the name's first strokes.
        // White while pressed too: the tab faces are dark in every frame but the disabled one.
        g_pFrame->DrawTextBox(text, left, top + aroundmenu::kTabCaptionInset, right, bottom, tab, tab, 18, 0, 17, 0);
    else if (group == kFuelGroup && object == 6)
        box(0xFFFFFF, 24, 16, 0);
    else if (group == kFuelGroup && object == 7)
        box(0xD8DDE2, 20, 272, 0);
    else if (group == kFuelGroup && object >= 8 && object <= 12)
        box(0xD8DDE2, 16, 272, 0);
    else if (group == kFuelGroup && object >= 13 && object <= 17)
        box(0xFFFFFF, 17, 274, 0);
}

// ---- Events ----

void CMenuSearchAroundOnRoute::Back()
{
    if (m_nEntryMode != 6) {
        AroundListMenu::Back();
        return;
    }
    if (g_pFrame)
        g_pFrame->SetPoiDisplayMode(1, 3);
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 6);
}

void CMenuSearchAroundOnRoute::ShowPlaceOrFuelRow(int position)
{
    const std::vector<FuelRouteRow>& rows = m_aRows[m_nCurTab];
    const FuelRouteRow& row = rows[static_cast<std::size_t>(position)];
    if (IsFuelPriceTab(m_aTabs[m_nCurTab].nKind)) {
        ChooseFuelRow(row);
        FollowFuelRow();
    } else {
        m_Place = row.place;
        m_MapPreview.SetPlace(&m_Place);
    }
    DebugLog(u"{MenuSearchAroundOnRoute} chosen %d %s\n", m_nFocus, row.place.szName);
}

int CMenuSearchAroundOnRoute::WidgetEvent(int index, int param, int group)
{
    MenuBase::WidgetEvent(index, param, group);
    switch (group) {
    case EV_FRAME: FrameEvent(index); break;
    case EV_TAB: ChooseTab(index); break;
    case EV_OPTION:
        if (index == OPT_CLASS) {
            m_nView = 2;
            g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
            g_MugStage.SetGroupVisible(m_szScene, kFuelGroup, FALSE);
            m_MapPreview.Hide();
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, MENUID_SEARCH_AROUND_CLASS), 1);
        } else if (index == OPT_FUEL_JUMP) {
            FuelJump();
        } else if (index == OPT_ROUTE_POI) {
            SetRoutePoi();
        }
        break;
    case EV_ROW:
        if (!PageEvent(index, param) && CurrentTab() && index >= 0 &&
            index < static_cast<int>(m_aRows[m_nCurTab].size())) {
            m_nFocus = m_anTop[m_nCurTab] + index;
            if (param == EV_DESTINATION) {
                aroundmenu::PostDestination(m_hOwner, &m_Destination,
                                            m_aRows[m_nCurTab][static_cast<std::size_t>(index)].place,
                                            u"MenuSearchAroundOnRoute");
            } else if (param == EV_DETAIL) {
                SetFocusListObject(m_szScene, kRowGroup, index);
                OpenDetail(index);
            } else {
                SetFocusListObject(m_szScene, kRowGroup, index);
                ShowPlaceOrFuelRow(index);
            }
        }
        break;
    default: {
        if (group == EV_PREVIEW && index == 0)
            m_bDetailMode = 0;
        const int row = CurrentTab() ? m_nFocus - m_anTop[m_nCurTab] : -1;
        const bool focused = row >= 0 && row < static_cast<int>(m_aRows[m_nCurTab].size());
        m_Detail.OnEvent({*this, m_MapPreview, m_Place, focused ? &m_aRows[m_nCurTab][static_cast<std::size_t>(row)].place : nullptr,
                          m_szScene, kFuelGroup, 3},
                         index, param, group);
        break;
    }
    }
    Redraw();
    return -1;
}
