#include "menus/traffic/OilStations.h"

#include "base/TextUtil.h"
#include "modules/ISearch.h"
#include "platform/Text.h"

#include <algorithm>
#include <iterator>

const OilBrand OilStations::kBrandTable[kBrands] = {
    {0, {0, 0, 0}, u"전체", -1},
    {3, {50301, 50302, 50321}, u"SK", 68},
    {3, {50303, 50304, 50325}, u"GS", 69},
    {3, {50307, 50308, 50324}, u"현대오일뱅크", 71},
    {3, {50305, 50306, 50323}, u"S-OIL", 70},
    {1, {50322, 0, 0}, u"E1", 82},
    {3, {50319, 50320, 50340}, u"기타", 66},
};

int OilStations::Load(ISearch& search, DWORD db, const OilBrand& brand, LONG lon, LONG lat, WORD radius)
{
    Clear();
    const DWORD* codes = brand.dwCodeCount ? brand.adwCodes : nullptr;
    const int found = static_cast<WORD>(
        search.OilSearch(db, codes, lon, lat, radius, codes ? static_cast<int>(brand.dwCodeCount) : 1));
    search.OilMoveFirst(db);
    WORD counts[kOilKinds] = {};
    search.OilGetFuelCounts(db, counts);
    std::size_t sizes[kTabs] = {};
    for (int t = 0; t < kTabs; ++t) {
        sizes[t] = counts[kPriceField[t]];
        m_tabs[t].reserve(sizes[t]);
    }
    if (found <= 0)
        return 0;
    search.OilMoveFirst(db);
    for (int i = 0; i < found; ++i) {
        OilStationRecord station{};
        if (search.OilGetItem(db, &station))
            for (int t = 0; t < kTabs; ++t)
                if (station.wPrice[kPriceField[t]] != 0 && m_tabs[t].size() < sizes[t])
                    m_tabs[t].push_back(station);
        if (!search.OilNext(db))
            break;
    }
    return found;
}

void OilStations::Clear()
{
    for (auto& tab : m_tabs)
        tab.clear();
}

void OilStations::Sort(bool byPrice)
{
    for (int t = 0; t < kTabs; ++t) {
        const int field = kPriceField[t];
        if (byPrice)
            std::sort(m_tabs[t].begin(), m_tabs[t].end(), [field](const OilStationRecord& a, const OilStationRecord& b) {
                return a.wPrice[field] < b.wPrice[field];
            });
        else
            std::sort(m_tabs[t].begin(), m_tabs[t].end(), [](const OilStationRecord& a, const OilStationRecord& b) {
                return a.dwDistance < b.dwDistance;
            });
    }
}

int OilStations::Count(int tab) const
{
    return tab >= 0 && tab < kTabs ? static_cast<int>(m_tabs[tab].size()) : 0;
}

const OilStationRecord* OilStations::At(int tab, int index) const
{
    if (index < 0 || index >= Count(tab))
        return nullptr;
    return &m_tabs[tab][static_cast<std::size_t>(index)];
}

std::u16string OilStations::DistanceText(DWORD metres)
{
    char16_t text[24] = {};
    if (metres < 1000)
        u16snprintf(text, std::size(text), u"[%dm]", static_cast<int>(metres));
    else
        u16snprintf(text, std::size(text), u"[%.1fKm]", metres * 0.001);
    return text;
}

std::u16string OilStations::DateText(const OilStationRecord& station)
{
    const BYTE* d = station.byDate;
    if (d[0] == 0 && d[1] == 0 && d[2] == 0 && d[3] == 0)
        return u"[   --   ]";
    int year = d[2] | d[3] << 8;
    if (year >= 2000)
        year -= 2000;
    char16_t text[24] = {};
    u16snprintf(text, std::size(text), u"[%02d/%02d/%02d]", year, static_cast<int>(d[1]), static_cast<int>(d[0]));
    return text;
}

std::u16string OilStations::PriceText(const OilStationRecord& station, int tab)
{
    if (tab < 0 || tab >= kTabs)
        return {};
    return FormatThousands(station.wPrice[kPriceField[tab]]);
}

std::u16string OilStations::DetailPriceText(WORD price)
{
    if (price == 0)
        return u"0 원";
    char16_t text[24] = {};
    u16snprintf(text, std::size(text), u"%s 원", FormatThousands(price));
    return text;
}

std::u16string OilStations::PhoneText(const OilStationRecord& station)
{
    char16_t text[32] = {};
    if (station.nTelArea != 0)
        u16snprintf(text, std::size(text), u"0%d) %03d-%04d", static_cast<int>(station.nTelArea),
                    static_cast<int>(station.wTelExchange), static_cast<int>(station.wTelLine));
    else if (station.wTelExchange != 0)
        u16snprintf(text, std::size(text), u"%d-%04d", static_cast<int>(station.wTelExchange),
                    static_cast<int>(station.wTelLine));
    return text;
}
