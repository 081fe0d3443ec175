#pragma once
// OilStations: the fuel stations of the fuel-price screen, one array per fuel tab (gasoline,
// diesel, LPG), as the search engine's fuel-price result gives them, with their sorts and the
// texts of a station's row and detail page.
//
// The engine counts the stations that sell each fuel; every tab's array is sized by that count
// and filled with the stations whose price of the tab's fuel is not 0. An engine whose counts and
// prices disagree (a count short of the stations priced) fills an array only up to its size; a
// count beyond the stations priced leaves the tab with the stations it holds.

#include "base/SearchRows.h"
#include "platform/Types.h"

#include <cstddef>
#include <string>
#include <vector>

class ISearch;

// A brand of the brand popup: its codes (none for every brand), its name and its icon (-1 none).
struct OilBrand {
    DWORD dwCodeCount;
    DWORD adwCodes[3];
    char16_t szName[20];
    int nIcon;
};

class OilStations {
public:
    static constexpr int kTabs = 3;
    static constexpr int kBrands = 7;
    // The price field (OilStationRecord::wPrice) of each tab's fuel.
    static constexpr int kPriceField[kTabs] = {1, 2, 4};
    static constexpr WORD kRadius[3] = {3000, 5000, 10000};
    static const OilBrand kBrandTable[kBrands];

    // Searches the stations within radius metres of (lon, lat), of the brand's codes (every brand
    // without codes), and fills the three tabs. The number of stations the engine found.
    int Load(ISearch& search, DWORD db, const OilBrand& brand, LONG lon, LONG lat, WORD radius);
    void Clear();
    // Every tab by its own fuel's price (byPrice), or every tab by distance; ascending.
    void Sort(bool byPrice);

    int Count(int tab) const;
    // The station at index of the tab, or null.
    const OilStationRecord* At(int tab, int index) const;

    // The texts of a row: the distance ("[%dm]" below 1000 m, else "[%.1fKm]"), the price date
    // ("[yy/mm/dd]" or "[   --   ]" without one) and the price of the tab's fuel.
    static std::u16string DistanceText(DWORD metres);
    static std::u16string DateText(const OilStationRecord& station);
    static std::u16string PriceText(const OilStationRecord& station, int tab);
    // A price of the detail page: "%s 원", or "0 원".
    static std::u16string DetailPriceText(WORD price);
    // The phone: "0<area>) <prefix>-<number>"; without an area "<prefix>-<number>", nothing without a
    // prefix either.
    static std::u16string PhoneText(const OilStationRecord& station);

private:
    std::vector<OilStationRecord> m_tabs[kTabs];
};
