// Fuel prices: the price file the traffic engine names (TPEG\OIL.BIN of the demo), the station
// keys of search rows (the POI index + 1 of a fuel or charging station) and the cheapest station
// of each fuel kind.
#include "SearchEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "DemoTables.h"
#include "PlaceDistance.h"

namespace {

// Fuel stations 50301-50320, charging stations 50321-50345 (the "기타" brand reaches 50345).
bool IsStationCategory(std::uint32_t category)
{
    return (category >= 50301 && category <= 50345);
}

// The record of a station: the place's name, position, brand (its category) and phone, the
// prices, date and services of the price file; its distance measured from (lon, lat).
OilStationRecord StationOf(const DemoPoi& p, const DemoOilPrice& o, LONG lon, LONG lat)
{
    OilStationRecord record{};
    std::memcpy(record.szName, p.name, sizeof record.szName);
    std::memcpy(record.wPrice, o.price, sizeof record.wPrice);
    record.lon = p.lon;
    record.lat = p.lat;
    // The record's price date: day, month, then the year as 16 bits (the file keeps year - 2000,
    // month, day, hour).
    record.byDate[0] = o.date[2];
    record.byDate[1] = o.date[1];
    const unsigned year = 2000u + o.date[0];
    record.byDate[2] = static_cast<BYTE>(year & 0xFF);
    record.byDate[3] = static_cast<BYTE>(year >> 8);
    record.dwDistance = static_cast<DWORD>(std::lround(PlaceMetres(p.lon, p.lat, lon, lat)));
    record.dwBrand = p.category;
    record.nTelArea = static_cast<std::int16_t>(p.telArea);
    record.wTelExchange = p.telExchange;
    record.wTelLine = p.telLine;
    record.byServices = o.services;
    return record;
}

} // namespace

DWORD SearchEngine::OpenOilPriceDb(const char16_t* path, int)
{
    std::lock_guard lock(m_lock);
    if (!path)
        return 0;
    return OpenFile(path, "OIL1");
}

void SearchEngine::CloseOilPriceDb(DWORD db)
{
    std::lock_guard lock(m_lock);
    Drop(db, "OIL1");
}

int SearchEngine::SearchAlongRoute(DWORD db, DWORD* stations, int, const PoiSearchRecord* rows, int count)
{
    std::lock_guard lock(m_lock);
    const DemoFile* file = PoiFile();
    if (!Get(db, "GPI1") || !file || !stations || !rows || count <= 0)
        return 0;
    const PoiTable pois(file);
    int found = 0;
    for (int r = 0; r < count; ++r) {
        stations[r] = 0;
        for (std::uint32_t i = 0; i < pois.size(); ++i)
            if (pois[i].lon == rows[r].lon && pois[i].lat == rows[r].lat && IsStationCategory(pois[i].category) &&
                std::memcmp(pois[i].name, rows[r].szName, sizeof rows[r].szName) == 0) {
                stations[r] = i + 1;
                ++found;
                break;
            }
    }
    return found;
}

int SearchEngine::OilSearchAlongRoute(DWORD oilDb, OilStationRecord* record, LONG lon, LONG lat,
                                      const DWORD* stations, int count)
{
    std::lock_guard lock(m_lock);
    Db* prices = Get(oilDb, "OIL1");
    const DemoFile* file = PoiFile();
    if (!prices || !file || !record || !stations)
        return 0;
    const PoiTable pois(file);
    for (int r = 0; r < count; ++r) {
        if (stations[r] == 0 || stations[r] > pois.size())
            continue;
        for (const DemoOilPrice& o : DemoTable<DemoOilPrice>(prices->file, "OIL_")) {
            if (o.poi != stations[r] - 1)
                continue;
            *record = StationOf(pois[o.poi], o, lon, lat);
            return 1;
        }
    }
    return 0;
}

int SearchEngine::OilGetRouteItem(DWORD oilDb, int cheapest[kOilKinds], const DWORD* codes, int codeCount,
                                  const DWORD* stations, int count)
{
    std::lock_guard lock(m_lock);
    Db* prices = Get(oilDb, "OIL1");
    const DemoFile* file = PoiFile();
    if (!cheapest)
        return 0;
    for (int k = 0; k < kOilKinds; ++k)
        cheapest[k] = -1;
    if (!prices || !file || !stations)
        return 0;
    const PoiTable pois(file);
    const std::vector<DemoOilPrice> table = DemoTable<DemoOilPrice>(prices->file, "OIL_");
    WORD best[kOilKinds] = {};
    int any = 0;
    for (int r = 0; r < count; ++r) {
        if (stations[r] == 0 || stations[r] > pois.size())
            continue;
        const std::uint32_t place = stations[r] - 1;
        if (codes && codeCount > 0) {
            bool brand = false;
            for (int c = 0; c < codeCount; ++c)
                brand = brand || codes[c] == pois[place].category;
            if (!brand)
                continue;
        }
        for (const DemoOilPrice& o : table) {
            if (o.poi != place)
                continue;
            for (int k = 0; k < kOilKinds; ++k)
                if (o.price[k] != 0 && (cheapest[k] == -1 || o.price[k] < best[k])) {
                    cheapest[k] = r;
                    best[k] = o.price[k];
                    any = 1;
                }
            break;
        }
    }
    return any;
}

int SearchEngine::OilSearch(DWORD oilDb, const DWORD* codes, LONG lon, LONG lat, WORD radius, int codeCount)
{
    std::lock_guard lock(m_lock);
    Db* prices = Get(oilDb, "OIL1");
    if (!prices)
        return 0;
    prices->oilStations.clear();
    prices->oilAt = 0;
    const DemoFile* file = PoiFile();
    if (!file)
        return 0;
    const PoiTable pois(file);
    for (const DemoOilPrice& o : DemoTable<DemoOilPrice>(prices->file, "OIL_")) {
        if (o.poi >= pois.size())
            continue;
        const DemoPoi& p = pois[o.poi];
        if (codes && std::find(codes, codes + std::max(codeCount, 0), p.category) == codes + std::max(codeCount, 0))
            continue;
        if (PlaceMetres(p.lon, p.lat, lon, lat) > radius)
            continue;
        prices->oilStations.push_back(StationOf(p, o, lon, lat));
    }
    std::stable_sort(prices->oilStations.begin(), prices->oilStations.end(),
                     [](const OilStationRecord& a, const OilStationRecord& b) { return a.dwDistance < b.dwDistance; });
    // Callers read the count as 16 bits.
    if (prices->oilStations.size() > 0xFFFF)
        prices->oilStations.resize(0xFFFF);
    return static_cast<int>(prices->oilStations.size());
}

int SearchEngine::OilMoveFirst(DWORD oilDb)
{
    std::lock_guard lock(m_lock);
    Db* prices = Get(oilDb, "OIL1");
    if (!prices)
        return 0;
    prices->oilAt = 0;
    return prices->oilStations.empty() ? 0 : 1;
}

int SearchEngine::OilGetFuelCounts(DWORD oilDb, WORD counts[kOilKinds])
{
    std::lock_guard lock(m_lock);
    Db* prices = Get(oilDb, "OIL1");
    if (!prices || !counts)
        return 0;
    for (int k = 0; k < kOilKinds; ++k)
        counts[k] = static_cast<WORD>(std::count_if(prices->oilStations.begin(), prices->oilStations.end(),
                                                    [k](const OilStationRecord& r) { return r.wPrice[k] != 0; }));
    return 1;
}

int SearchEngine::OilGetItem(DWORD oilDb, OilStationRecord* record)
{
    std::lock_guard lock(m_lock);
    Db* prices = Get(oilDb, "OIL1");
    if (!prices || !record || prices->oilAt >= prices->oilStations.size())
        return 0;
    *record = prices->oilStations[prices->oilAt];
    return 1;
}

int SearchEngine::OilNext(DWORD oilDb)
{
    std::lock_guard lock(m_lock);
    Db* prices = Get(oilDb, "OIL1");
    if (!prices || prices->oilAt >= prices->oilStations.size())
        return 0;
    ++prices->oilAt;
    return prices->oilAt < prices->oilStations.size() ? 1 : 0;
}
