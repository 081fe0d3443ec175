// Fuel prices on the map: the price database named by the traffic engine, the prices of the
// selected search result, the cheapest station of each fuel kind along the route (with and
// without the brand filter of the Function section) and the price row selected in the popup.
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "modules/IMapDisplay.h"
#include "modules/ISearch.h"
#include "modules/ITpeg.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr std::size_t kOilPathUnits = 260;

bool OilRefused(int mode)
{
    return mode == 99 || mode == 1 || mode == 90 || mode == 91;
}

void CloseOilDb()
{
    if (g_Modules.m_hOilPriceDb == 0)
        return;
    if (ISearch* search = g_Modules.Search())
        search->CloseOilPriceDb(g_Modules.m_hOilPriceDb);
    g_Modules.m_hOilPriceDb = 0;
}

} // namespace

int CMainFrame::CollectBrandCodes(DWORD codes[14])
{
    // Brand bytes of the Function section and their codes, in the order they are appended.
    static constexpr struct {
        DWORD offset;
        DWORD codes[3];
        int count;
    } kBrands[] = {{9, {50301, 50302, 50321}, 3}, {10, {50303, 50304, 50325}, 3}, {12, {50307, 50308, 50324}, 3},
                   {11, {50305, 50306, 50323}, 3}, {13, {50322}, 1},                {14, {50340}, 1}};
    int n = 0;
    for (const auto& b : kBrands)
        if (g_Profile.Byte(PS_FUNCTION, b.offset))
            for (int i = 0; i < b.count && n < 14; ++i)
                codes[n++] = b.codes[i];
    return n;
}

int CMainFrame::OpenOilPriceData()
{
    if (OilRefused(m_nTrafficMode))
        return 0;
    if (g_Modules.m_hOilPriceDb != 0)
        return 1;
    ISearch* search = g_Modules.Search();
    ITpeg* tpeg = g_Modules.Tpeg();
    const char16_t* source = tpeg ? tpeg->GetDataPath(21) : nullptr;
    // The path goes into a buffer of 260 units; a longer one names no file this program can open.
    char16_t path[kOilPathUnits] = {};
    if (source && u16len(source) < kOilPathUnits)
        u16cpy(path, kOilPathUnits, source);
    const DWORD handle = search && path[0] ? search->OpenOilPriceDb(path, 0) : 0;
    if (!handle) {
        DebugLog(u"TPEG OIL Init실패\n");
        return 0;
    }
    g_Modules.m_hOilPriceDb = handle;
    return 1;
}

namespace {

// What the price look-ups share: a fuel-price mode in which prices may be fetched now.
bool OilGuards(const CMainFrame& f)
{
    if (OilRefused(f.m_nTrafficMode) || !g_Modules.m_nOilState || !f.m_bOilOnMap)
        return false;
    if (f.m_nSearchMode == 1 && f.m_nAlongRouteCategory != 0 && f.m_nAlongRouteCategory != 1)
        return false;
    return f.m_nSearchMode != 3;
}

int RouteSearchKind()
{
    return g_Modules.m_byBSType == 20 ? 2 : 1;
}

} // namespace

int CMainFrame::GetSelectedResultOilPrice()
{
    m_SelectedOil = SelectedOilState{};
    ISearch* search = g_Modules.Search();
    if (!OilGuards(*this) || !search || !OpenOilPriceData())
        return 0;
    const int row = m_nSearchListSel != -1 ? m_nSearchListSel : m_nSearchMarkerSel;
    if (!m_pSearchResults || row < 0 || row >= m_nSearchCount) {
        CloseOilDb();
        return 0;
    }
    DWORD station = 0;
    search->SearchAlongRoute(g_Modules.m_hPoiDb, &station, RouteSearchKind(), &m_pSearchResults[row], 1);
    OilStationRecord record{};
    LonLat cursor{};
    if (IMapDisplay* display = g_Modules.Display())
        display->GetCursorPos(0, &cursor);
    if (station == 0 || !search->OilSearchAlongRoute(g_Modules.m_hOilPriceDb, &record, cursor.lon, cursor.lat,
                                                     &station, 1)) {
        CloseOilDb();
        return 0;
    }
    // The search row's name, position and distance stand for the station.
    const PoiSearchRecord& r = m_pSearchResults[row];
    u16ncpy(m_SelectedOil.name, std::size(m_SelectedOil.name), r.szName, 32);
    std::memcpy(m_SelectedOil.price, record.wPrice, sizeof m_SelectedOil.price);
    m_SelectedOil.lon = r.lon;
    m_SelectedOil.lat = r.lat;
    m_SelectedOil.distance = r.dwDistance;
    m_SelectedOil.telArea = record.nTelArea;
    m_SelectedOil.telExchange = record.wTelExchange;
    m_SelectedOil.telLine = record.wTelLine;
    m_bOilShown = 1;
    DebugLog(u"{Places} %s 가격 %d/%d/%d/%d/%d\n", m_SelectedOil.name, m_SelectedOil.price[0], m_SelectedOil.price[1],
             m_SelectedOil.price[2], m_SelectedOil.price[3], m_SelectedOil.price[4]);
    if (!m_bOilKeepOpen)
        CloseOilDb();
    return 1;
}

int CMainFrame::GetOilPricesOnRoute(DWORD keepOpen, int* record, DWORD single)
{
    ISearch* search = g_Modules.Search();
    if (!single)
        for (int& k : m_anCheapestOil)
            k = -1;
    if (!OilGuards(*this) || !search || !OpenOilPriceData())
        return 0;
    const int count = m_pSearchResults ? m_nSearchCount : 0;
    std::vector<DWORD> stations;
    try {
        stations.assign(static_cast<std::size_t>(count > 0 ? count : 1), 0);
    } catch (const std::bad_alloc&) {
        CloseOilDb();
        return 0;
    }
    if (count > 0)
        search->SearchAlongRoute(g_Modules.m_hPoiDb, stations.data(), RouteSearchKind(), m_pSearchResults, count);
    if (single && record) {
        search->OilGetRouteItem(g_Modules.m_hOilPriceDb, record, nullptr, 1, stations.data(), count);
    } else if (!single) {
        DWORD codes[14] = {};
        const int n = CollectBrandCodes(codes);
        search->OilGetRouteItem(g_Modules.m_hOilPriceDb, m_anCheapestOil, n ? codes : nullptr, n ? n : 1,
                                stations.data(), count);
    }
    if (!keepOpen)
        CloseOilDb();
    return 1;
}

int CMainFrame::SelectOilMarker(int station)
{
    if (station == -1)
        return 0;
    // The row of fuel kind k in the popup: the kinds before it that have a price come first.
    auto select = [this, station](const int* cheapest) {
        bool any = false;
        int shown = 0;
        for (int k = 0; k < 5; ++k) {
            if (cheapest[k] == station) {
                g_MugStage.SetObjectSelect(kMapMenu, 18, 42 + shown, TRUE);
                any = true;
            }
            if (m_SelectedOil.price[k] != 0)
                ++shown;
        }
        return any;
    };
    if (select(m_anCheapestOil))
        return 1;
    bool none = true;
    for (int k : m_anCheapestOil)
        none = none && k == -1;
    DWORD codes[14] = {};
    if (none && CollectBrandCodes(codes) > 0) {
        GetOilPricesOnRoute(!m_bOilKeepOpen, m_anCheapestOilAll, 1);
        return select(m_anCheapestOilAll) ? 1 : 0;
    }
    return 0;
}

int CMainFrame::ShowFuelStationRow(int kind, int index)
{
    if (index < 0 || index >= m_nSearchCount)
        return 0;
    m_nSearchListSel = index;
    if (!GetSelectedResultOilPrice())
        return 1;
    UpdateMapMenu(32);
    g_MugStage.SetObjectRangeSelect(kMapMenu, 18, 42, 46, FALSE);
    for (int row = 0; row < m_SelectedOil.count && row < 5; ++row)
        if (m_SelectedOil.order[row] == kind)
            g_MugStage.SetObjectSelect(kMapMenu, 18, 42 + row, TRUE);
    if (IMapDisplay* display = g_Modules.Display())
        display->SetCenter(0, m_SelectedOil.lon, m_SelectedOil.lat, 16);
    SetCarSync(0);
    StartMapReturnCountdown();
    RedrawMap(0);
    return 1;
}

// A fuel-row button of the result popup: the n-th row shown (the n-th fuel kind with a price)
// moves the selection to the cheapest station of that kind along the route, with the brand filter
// when it found one, else without.
void CMainFrame::SelectSearchCategory(int n)
{
    const int mode = m_nTrafficMode;
    if (n < 0 || n >= 5 || mode == 1 || mode == 90 || mode == 91 || !m_bOilOnMap || !m_bFuelPriceService ||
        m_nSearchMode != 1 || n >= m_SelectedOil.count)
        return;
    const int kind = m_SelectedOil.order[n];
    if (kind > 4)
        return;
    int index = m_anCheapestOil[kind];
    if (index == -1) {
        GetOilPricesOnRoute(m_bOilKeepOpen, m_anCheapestOilAll, 1);
        index = m_anCheapestOilAll[kind];
    }
    ShowFuelStationRow(kind, index);
}
