// The name index of the category search (Korea.gpi "CINI" over "CTRE"): the detail categories
// (level 3) in the index's order (by initial consonant, then by name), filtered by the initial of
// their name as the address levels are; one filter and cursor per POI handle. And whether the
// telephone data hold a province.
#include "SearchEngine.h"

#include <algorithm>

#include "AddressTree.h"
#include "DemoSearchRecords.h"
#include "DemoTables.h"
#include "platform/Text.h"

namespace {

constexpr std::uint16_t kIndexDetailLevel = 3;

} // namespace

std::vector<PoiCategoryEntry> SearchEngine::IndexedCategories(const DemoFile& file, BYTE filter)
{
    std::vector<PoiCategoryEntry> out;
    const auto nodes = DemoTable<DemoCategoryNode>(file, "CTRE");
    for (const DemoCategoryInitial& i : DemoTable<DemoCategoryInitial>(file, "CINI")) {
        if (i.level != kIndexDetailLevel || i.node >= nodes.size())
            continue;
        const DemoCategoryNode& n = nodes[i.node];
        char16_t name[std::size(DemoCategoryNode{}.name) + 1] = {};
        std::copy(n.name, n.name + u16nlen(n.name, std::size(n.name)), name);
        if (filter != 0 && AddressTree::InitialOf(name) != filter)
            continue;
        PoiCategoryEntry e{};
        u16cpy(e.szName, std::size(e.szName), name);
        e.dwCode = n.code;
        e.dwPlaces = n.count;
        e.byShown = 1;
        out.push_back(e);
    }
    return out;
}

int SearchEngine::PoiSetCategoryInitialFilter(DWORD db, BYTE initial)
{
    std::lock_guard lock(m_lock);
    const Db* poi = Get(db, "GPI1");
    if (!poi)
        return 0;
    CategoryIndex& index = m_categoryIndex[db];
    index.filter = initial < kAddrInitials ? initial : 0;
    index.at = 0;
    return static_cast<int>(IndexedCategories(poi->file, index.filter).size());
}

int SearchEngine::PoiGetCategoryInitialTable(DWORD db, DWORD* table)
{
    std::lock_guard lock(m_lock);
    const Db* poi = Get(db, "GPI1");
    if (!poi || !table)
        return 0;
    DWORD counts[kAddrInitials] = {};
    for (const PoiCategoryEntry& e : IndexedCategories(poi->file, 0)) {
        ++counts[0];
        ++counts[AddressTree::InitialOf(e.szName)];
    }
    AddressTree::InitialTable(counts, table);
    return 1;
}

int SearchEngine::PoiReadIndexedCategory(DWORD db, PoiCategoryEntry* entry)
{
    std::lock_guard lock(m_lock);
    const Db* poi = Get(db, "GPI1");
    if (!poi || !entry)
        return 0;
    const CategoryIndex& index = m_categoryIndex[db];
    const std::vector<PoiCategoryEntry> entries = IndexedCategories(poi->file, index.filter);
    if (index.at >= entries.size())
        return 0;
    *entry = entries[index.at];
    return 1;
}

int SearchEngine::PoiNextIndexedCategory(DWORD db)
{
    // The entry after the cursor: past the last one the seek leaves the cursor past the end.
    std::size_t at = 0;
    {
        std::lock_guard lock(m_lock);
        if (const auto it = m_categoryIndex.find(db); it != m_categoryIndex.end())
            at = it->second.at;
    }
    return PoiSeekIndexedCategory(db, static_cast<int>(at + 1));
}

int SearchEngine::PoiSeekIndexedCategory(DWORD db, int at)
{
    std::lock_guard lock(m_lock);
    const Db* poi = Get(db, "GPI1");
    if (!poi)
        return 0;
    CategoryIndex& index = m_categoryIndex[db];
    const std::size_t count = IndexedCategories(poi->file, index.filter).size();
    const bool inside = at >= 0 && static_cast<std::size_t>(at) < count;
    index.at = inside ? static_cast<std::size_t>(at) : count;
    return inside ? 1 : 0;
}

int SearchEngine::TelHasProvince(DWORD db, BYTE province)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    const TelBook* book = province ? Book(db, province) : nullptr;
    for (std::uint32_t i = 0; book && i < book->Count(); ++i)
        if (InRegion(db, book->AdminCode(i)))
            return 1;
    return 0;
}
