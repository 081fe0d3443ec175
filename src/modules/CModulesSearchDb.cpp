// Search databases opened on demand (recent places, theme and driver-course files), the POI code
// groups of the map screen's shortcuts, and the region filter of the unified search.
//
// The region filter: the user restricts the keyword and telephone search to one of 17 regions. The
// chosen list position is kept in the Search section byte 0 of the profile; the search engine is
// told the region's own number on the telephone database handle. A stored position past the table
// (a damaged or foreign profile) is read as the first region, "서울", rather than indexing past it.
#include "modules/CModules.h"
#include "modules/TelProvinceTable.h"

#include "base/Profile.h"
#include "platform/Text.h"

namespace {

// Regions by list position (the order of the region buttons):
//   name, engine region number (Korean alphabetical order of the names), base code (the region's
//   two-digit code and six zeros, the form POI and address codes begin with), button id.
struct Region {
    const char16_t* name;
    BYTE number;
    DWORD baseCode;
    DWORD buttonId;
};
constexpr Region kRegions[] = {
    {u"서울", 9, 11000000, 2},   {u"경기", 2, 41000000, 31},  {u"인천", 12, 28000000, 32},
    {u"강원", 1, 42000000, 33},  {u"충남", 16, 44000000, 41}, {u"대전", 7, 30000000, 42},
    {u"충북", 17, 43000000, 43}, {u"세종", 10, 36000000, 44}, {u"부산", 8, 26000000, 51},
    {u"울산", 11, 31000000, 52}, {u"대구", 6, 27000000, 53},  {u"경북", 4, 47000000, 54},
    {u"경남", 3, 48000000, 55},  {u"전남", 13, 46000000, 61}, {u"광주", 5, 29000000, 62},
    {u"전북", 14, 45000000, 63}, {u"제주", 15, 50000000, 64},
};
constexpr DWORD kRegionCount = static_cast<DWORD>(std::size(kRegions));
static_assert(kRegionCount == kTelProvinceCount);

// Codes in use of each POI code group (group 0 counts only its first five codes).
constexpr BYTE kPoiCodeCounts[kPoiCodeGroups] = {5, 6, 2, 3};

BYTE& StoredRegion()
{
    return g_Profile.Byte(PS_SEARCH, 0);
}

// The list position of a code: the region whose base code is the greatest one not above the code.
// A code below every base code counts as "부산" (position 8), as the device's look-up gave it.
constexpr DWORD kBelowEveryRegion = 8;

DWORD RegionOfCode(DWORD code)
{
    DWORD best = kRegionCount;
    for (DWORD i = 0; i < kRegionCount; ++i)
        if (kRegions[i].baseCode <= code && (best == kRegionCount || kRegions[i].baseCode > kRegions[best].baseCode))
            best = i;
    return best == kRegionCount ? kBelowEveryRegion : best;
}

}  // namespace

void CModules::OpenRecentData()
{
    if (m_hRecentDb != 0)
        return;
    ISearch* ms = Search();
    if (!ms)
        return;
    const std::u16string path = u16format(u"%s\\RecentData.bin", g_Profile.UserDataFolder());
    m_hRecentDb = ms->OpenRecentDb(path.c_str());
}

void CModules::CloseRecentData()
{
    if (m_hRecentDb == 0)
        return;
    if (ISearch* ms = Search())
        ms->CloseRecentDb(m_hRecentDb);
    m_hRecentDb = 0;
}

DWORD CModules::OpenThemeSearch(const char16_t* path)
{
    ISearch* ms = Search();
    if (!ms)
        return 0;
    if (m_hThemeDb != 0) {
        ms->CloseThemeDb(m_hThemeDb);
        m_hThemeDb = 0;
    }
    m_hThemeDb = ms->OpenThemeDb(path, m_hPoiDb);
    return m_hThemeDb != 0 ? 1 : 0;
}

void CModules::CloseThemeSearch()
{
    if (ISearch* ms = Search())
        ms->CloseThemeDb(m_hThemeDb);
    m_hThemeDb = 0;
}

void CModules::GetPoiCodeGroup(DWORD group, DWORD codes[kPoiCodesPerGroup], BYTE* count)
{
    if (group >= kPoiCodeGroups) {
        *count = 0;
        return;
    }
    for (int i = 0; i < kPoiCodesPerGroup; ++i)
        codes[i] = m_dwPoiCodeGroup[group][i];
    *count = kPoiCodeCounts[group];
}

int CModules::SelectUnityCategoryByButton(DWORD buttonId)
{
    for (DWORD i = 0; i < kRegionCount; ++i) {
        if (kRegions[i].buttonId != buttonId)
            continue;
        StoredRegion() = static_cast<BYTE>(i);
        if (ISearch* ms = Search())
            ms->TelSetCategory(m_hTelDb, kRegions[i].number);
        return kRegions[i].number;
    }
    return -1;
}

int CModules::SelectUnityCategoryByIndex(DWORD position)
{
    const Region& r = kRegions[position < kRegionCount ? position : 0];
    if (ISearch* ms = Search())
        ms->TelSetCategory(m_hTelDb, r.number);
    return r.number;
}

DWORD CModules::SelectUnityCategoryByPoiCode(DWORD code, DWORD store)
{
    ISearch* ms = Search();
    if (code == 0) {
        SelectUnityCategoryByIndex(StoredRegion());
        if (ms)
            ms->TelSetCategory(m_hTelDb, 0);
        return 0;
    }
    const DWORD position = RegionOfCode(code);
    if (store)
        StoredRegion() = static_cast<BYTE>(position);
    if (ms)
        ms->TelSetCategory(m_hTelDb, kRegions[position].number);
    return kRegions[position].number;
}

DWORD CModules::GetUnityCategoryPoiCode(DWORD position, char16_t* name, std::size_t nameUnits)
{
    if (position >= kRegionCount)
        return 11000000;
    u16cpy(name, nameUnits, kRegions[position].name);
    return kRegions[position].baseCode;
}

int GetTelProvinceNumber(DWORD position)
{
    return position < kRegionCount ? static_cast<int>(kRegions[position].number) : -1;
}

int CModules::UnityCategoryToButton(DWORD regionNumber)
{
    for (const Region& r : kRegions)
        if (r.number == regionNumber)
            return static_cast<int>(r.buttonId);
    return -1;
}
