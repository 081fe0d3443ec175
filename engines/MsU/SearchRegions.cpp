// The region filters of the unified search: each POI and telephone handle keeps a list of
// administrative codes; a place passes when one of them covers its code. Codes have 8 digits (2
// province, 3 district, 3 sub-district); the demo places carry the 10-digit codes of the map data,
// whose last two digits are always 0 and are dropped before they are compared.
#include "SearchEngine.h"

namespace {

constexpr std::uint32_t kNoRegion = 0xFFFFFFFFu;
constexpr std::uint32_t kProvinceUnit = 1000000, kDistrictUnit = 1000, kTenDigits = 100000000;

std::uint32_t EightDigits(std::uint32_t code) { return code >= kTenDigits ? code / 100 : code; }

bool Covers(std::uint32_t region, std::uint32_t place)
{
    place = EightDigits(place);
    if (region % kProvinceUnit == 0)
        return place / kProvinceUnit == region / kProvinceUnit;
    if (region % kDistrictUnit == 0)
        return place / kDistrictUnit == region / kDistrictUnit;
    return place == region;
}

} // namespace

bool SearchEngine::InRegion(DWORD db, std::uint32_t adminCode) const
{
    auto it = m_regions.find(db);
    if (it == m_regions.end() || it->second.empty())
        return true;
    for (std::uint32_t region : it->second)
        if (Covers(region, adminCode))
            return true;
    return false;
}

void SearchEngine::PoiSetRegion(DWORD db, DWORD code)
{
    std::lock_guard lock(m_lock);
    m_regions.erase(db);
    if (code != 0 && code != kNoRegion)
        m_regions[db].push_back(EightDigits(code));
}

void SearchEngine::PoiAddRegion(DWORD db, DWORD code, int add)
{
    std::lock_guard lock(m_lock);
    if (add && code != 0 && code != kNoRegion)
        m_regions[db].push_back(EightDigits(code));
}

int SearchEngine::PoiUnitySetFilter(DWORD db, int, const char16_t* keyword)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    if (!Get(db, "GPI1"))
        return 0;
    return KeepSet(db, 0, NameMatches(keyword, true));
}

int SearchEngine::PoiUnitySetRegion(DWORD db, int, const char16_t* keyword)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    if (!Get(db, "GPI1"))
        return 0;
    return KeepSet(db, 0, RegionMatches(keyword));
}

void SearchEngine::TelSetRegion(DWORD db, DWORD code)
{
    PoiSetRegion(db, code);
}

void SearchEngine::TelAddRegion(DWORD db, DWORD code, int add)
{
    PoiAddRegion(db, code, add);
}

// ---- The telephone genre and the theme tab's regions ----

void SearchEngine::TelAddCategory(DWORD db, DWORD category)
{
    std::lock_guard lock(m_lock);
    m_filters[db].push_back(category);
}

void SearchEngine::AroundSetRegion(DWORD db, DWORD code) { PoiSetRegion(db, code); }

void SearchEngine::AroundAddRegion(DWORD db, DWORD code, int add) { PoiAddRegion(db, code, add); }
