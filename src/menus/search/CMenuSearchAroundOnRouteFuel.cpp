// The fuel side of the search along the route: the fuel rows with their stations' prices, the
// fuel panel, the jump to the cheapest station of a fuel type, and the POI of interest.
#include "menus/search/CMenuSearchAroundOnRoute.h"

#include "app/CMainFrame.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/PoiFormat.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "base/SearchRows.h"
#include "base/TextUtil.h"
#include "modules/CModules.h"
#include "modules/IMapDisplay.h"
#include "modules/IRouteGuide.h"
#include "modules/ISearch.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using OnRoute = CMenuSearchAroundOnRoute;

ISearch* OnRouteFuelEngine() { return g_Modules.Search(); }

// The brand flags of the fuel-price settings (Function section bytes 9-14) in the order their codes
// are appended, with their codes.
struct BrandFlag {
    DWORD offset;
    DWORD codes[3];
    int count;
};
constexpr BrandFlag kBrandFlags[] = {
    {9, {50301, 50302, 50321}, 3},  // flag 1
    {10, {50303, 50304, 50325}, 3}, // flag 2
    {12, {50307, 50308, 50324}, 3}, // flag 4
    {11, {50305, 50306, 50323}, 3}, // flag 3
    {13, {50322}, 1},               // flag 5
    {14, {50340, 50341, 50345}, 3}, // flag 6
};
constexpr int kMaxBrands = 16;

int FuelPriceIndex(BYTE fuelType)
{
    switch (fuelType) {
    case OnRoute::FUEL_GASOLINE: return 1;
    case OnRoute::FUEL_DIESEL: return 2;
    case OnRoute::FUEL_LPG: return 4;
    default: return -1;
    }
}

} // namespace

void CMenuSearchAroundOnRoute::GetNextSearchW(int tab, int first)
{
    if (tab < 0 || tab >= m_nTabCount || m_aTabs[tab].nCount == 0) {
        DebugLog(u"{MenuSearchAroundOnRoute} GetNextSearchW Error CurTabMode _%d, SearchCount _%d\n", tab,
                 tab >= 0 && tab < m_nTabCount ? static_cast<int>(m_aTabs[tab].nCount) : 0);
        return;
    }
    ISearch* s = OnRouteFuelEngine();
    const DWORD poi = g_Modules.m_hPoiDb;
    std::vector<FuelRouteRow>& rows = m_aRows[tab];
    const int want = std::min(kRowsPerPage, m_aTabs[tab].nCount - first);
    LonLat at{};
    if (IMapDisplay* display = g_Modules.Display())
        display->GetCursorPos(0, &at);
    while (static_cast<int>(rows.size()) < want) {
        PoiSearchRecord record{};
        record.byAddrKind = 2;
        if (s->PoiGetItem(poi, &record, 0)) {
            FuelRouteRow row{};
            FormatPoiRecord(&row.place, &record);
            DWORD station = 0;
            s->SearchAlongRoute(poi, &station, m_byFuelSearchMode, &record, 1);
            OilStationRecord oil{};
            if (station != 0 && g_Modules.m_hOilPriceDb &&
                s->OilSearchAlongRoute(g_Modules.m_hOilPriceDb, &oil, at.lon, at.lat, &station, 1)) {
                std::copy(std::begin(oil.wPrice), std::end(oil.wPrice), row.wPrice);
                row.dwDate = GetLE32(oil.byDate);
                row.byService = oil.byServices;
            }
            row.dwStation = station;
            rows.push_back(row);
        }
        if (!s->PoiMoveNext(poi, 0))
            break;
    }
}

std::u16string CMenuSearchAroundOnRoute::FuelDateText(DWORD date)
{
    if (date == 0)
        return u"[   --   ]";
    int year = static_cast<int>(date >> 16);
    if (year >= 2000)
        year -= 2000;
    char16_t text[24] = {};
    u16snprintf(text, std::size(text), u"[%02d/%02d/%02d]", year, static_cast<int>((date >> 8) & 0xFF),
                static_cast<int>(date & 0xFF));
    return text;
}

std::u16string CMenuSearchAroundOnRoute::FuelPriceText(const FuelRouteRow& row, BYTE fuelType)
{
    const int index = FuelPriceIndex(fuelType);
    if (index < 0 || row.wPrice[index] == 0)
        return u" -- ";
    return FormatThousands(row.wPrice[index]);
}

void CMenuSearchAroundOnRoute::ChooseFuelRow(const FuelRouteRow& row)
{
    m_Place = row.place;
    m_MapPreview.SetPlace(&m_Place);
    m_FuelRow = row;
}

void CMenuSearchAroundOnRoute::FollowFuelRow()
{
    if (m_bDetailMode)
        DrawDetailInfo();
    else if (m_nView != 1)
        // The fuel panel beside the list names the station chosen: left as it was, it kept the
        // name, telephone and prices of the row focused before.
        DrawFuelDetail();
}

void CMenuSearchAroundOnRoute::DrawFuelDetail()
{
    g_MugStage.SetGroupVisible(m_szScene, kFuelGroup, TRUE);
    g_MugStage.SetObjectText(m_szScene, kFuelGroup, 6, m_FuelRow.place.szName);
    g_MugStage.SetObjectText(m_szScene, kFuelGroup, 7, m_FuelRow.place.szTel);
    static constexpr BYTE kServiceBits[4] = {8, 4, 2, 1};
    for (int i = 0; i < 4; ++i)
        g_MugStage.SetObjectEnable(m_szScene, kFuelGroup, 2 + i, (m_FuelRow.byService & kServiceBits[i]) ? TRUE : FALSE);
    for (int i = 0; i < 5; ++i) {
        char16_t text[24] = {};
        if (m_FuelRow.wPrice[i])
            u16snprintf(text, std::size(text), u"%s 원", FormatThousands(m_FuelRow.wPrice[i]));
        else
            u16cpy(text, std::size(text), u"0 원");
        g_MugStage.SetObjectText(m_szScene, kFuelGroup, 13 + i, text);
    }
}

int CMenuSearchAroundOnRoute::CollectBrands(DWORD* codes, int capacity)
{
    int n = 0;
    for (const BrandFlag& b : kBrandFlags)
        if (g_Profile.Byte(PS_FUNCTION, b.offset))
            for (int i = 0; i < b.count && n < capacity; ++i)
                codes[n++] = b.codes[i];
    return n;
}

int CMenuSearchAroundOnRoute::FindFuelTypeRow(BYTE fuelType)
{
    ISearch* s = OnRouteFuelEngine();
    const OnRouteTab* tab = CurrentTab();
    const int kind = FuelPriceIndex(fuelType);
    if (!s || !tab || kind < 0 || tab->nCount == 0)
        return -1;
    const DWORD poi = g_Modules.m_hPoiDb;
    // Every row of the tab's result, for the station key of each.
    const int count = tab->nCount;
    std::vector<PoiSearchRecord> records(static_cast<std::size_t>(count));
    std::vector<DWORD> stations(static_cast<std::size_t>(count), 0);
    int read = 0;
    if (s->PoiSeek(poi, 0, 0))
        while (read < count) {
            records[static_cast<std::size_t>(read)].byAddrKind = 2;
            s->PoiGetItem(poi, &records[static_cast<std::size_t>(read)], 0);
            ++read;
            if (!s->PoiMoveNext(poi, 0))
                break;
        }
    s->SearchAlongRoute(poi, stations.data(), m_byFuelSearchMode, records.data(), read);
    DWORD brands[kMaxBrands] = {};
    const int n = CollectBrands(brands, kMaxBrands);
    int cheapest[kOilKinds] = {-1, -1, -1, -1, -1};
    s->OilGetRouteItem(g_Modules.m_hOilPriceDb, cheapest, n ? brands : nullptr, n, stations.data(), read);
    // The cursor back on the page shown.
    s->PoiSeek(poi, m_anTop[m_nCurTab], 0);
    return cheapest[kind];
}

void CMenuSearchAroundOnRoute::FuelJump()
{
    const OnRouteTab* tab = CurrentTab();
    if (!tab || !IsFuelPriceTab(tab->nKind) || tab->nCount == 0)
        return;
    const int row = FindFuelTypeRow(tab->byFuelType);
    DebugLog(u"{MenuSearchAroundOnRoute} jump %d\n", row);
    if (row < 0 || row >= tab->nCount)
        return;
    const int first = row / kRowsPerPage * kRowsPerPage;
    GoToIndex(first);
    const int position = row - first;
    const std::vector<FuelRouteRow>& rows = m_aRows[m_nCurTab];
    m_nFocus = row;
    FocusListItem(kRowGroup, row);
    if (position < static_cast<int>(rows.size()))
        ChooseFuelRow(rows[static_cast<std::size_t>(position)]);
    FollowFuelRow();
}

void CMenuSearchAroundOnRoute::SetRoutePoi()
{
    const OnRouteTab* tab = CurrentTab();
    const int position = m_nFocus - (tab ? m_anTop[m_nCurTab] : 0);
    if (!tab || m_nFocus < 0 || position < 0 || position >= static_cast<int>(m_aRows[m_nCurTab].size())) {
        ShowMessage(4, 2, 3, 0, u"선택된 리스트가 없습니다.", 0);
        return;
    }
    ISearch* s = OnRouteFuelEngine();
    PoiSearchRecord item{};
    if (s) {
        if (tab->nKind == KIND_AROUND_DB)
            s->AroundGetRouteItem(g_Modules.m_hAroundDb, m_nFocus, &item);
        else
            s->PoiGetRouteItem(g_Modules.m_hPoiDb, m_nFocus, &item);
    }
    // The frame keeps the record: guidance gets it again after a simulated drive.
    if (g_pFrame) {
        g_pFrame->m_RoutePoi = item;
        g_pFrame->m_bRoutePoisRequested = 1;
    }
    if (IRouteGuide* rg = g_Modules.RouteGuide())
        rg->SetRoutePois(g_pFrame ? &g_pFrame->m_RoutePoi : &item);
    PutLE32(g_Profile.Section(PS_MISC) + MISC_ONROUTE_POI_KIND, static_cast<DWORD>(tab->nKind));
    const PlaceRecord& place = m_aRows[m_nCurTab][static_cast<std::size_t>(position)].place;
    const auto* head = reinterpret_cast<const BYTE*>(&item);
    if (g_pFrame)
        g_pFrame->SetOnRouteSearchParams(1, static_cast<DWORD>(tab->nKind), place.dwCategory, place.lon, place.lat,
                                         GetLE32(head), GetLE32(head + 4), GetLE32(head + 8), GetLE32(head + 12));
    ShowMessage(2, 2, 3, 0, u"경로주변 관심POI가\n설정되었습니다.", 0);
    g_MugStage.SetObjectVisible(u"MapMenu", 0, 27, TRUE);
}
