// The category lists of the business-category filter (Korea.gpi "CTRE"): the tops (level 1) in
// file order and a closing record, which the screens do not offer; under a top its groups (level
// 2); under a group its categories (level 3), led by "전체" with the group's own code (choosing it
// takes the whole group). Entries carry the node's shown byte and the places under it.
#include "SearchEngine.h"

#include <algorithm>
#include <cstring>

#include "DemoSearchRecords.h"
#include "DemoTables.h"
#include "platform/Text.h"

namespace {

constexpr std::uint8_t kTopLevel = 1, kDetailLevel = 3;
constexpr const char16_t* kWhole = u"전체";

PoiCategoryEntry EntryOf(const char16_t* name, std::size_t units, std::uint32_t code, std::uint8_t shown,
                         std::uint32_t places)
{
    PoiCategoryEntry e{};
    const std::size_t n = std::min(u16nlen(name, units), std::size(e.szName) - 1);
    std::copy(name, name + n, e.szName);
    e.dwCode = code;
    e.byShown = static_cast<signed char>(shown ? 1 : 0);
    e.dwPlaces = places;
    return e;
}

// The entries of one level: the tops (parent 0) with their closing record, or the children of
// parent (led by "전체" under a group).
std::vector<PoiCategoryEntry> LevelEntries(const DemoFile& file, std::uint32_t parent)
{
    std::vector<PoiCategoryEntry> out;
    const auto nodes = DemoTable<DemoCategoryNode>(file, "CTRE");
    if (parent) {
        const auto node = std::find_if(nodes.begin(), nodes.end(), [&](const DemoCategoryNode& n) {
            return n.code == parent && n.level < kDetailLevel;
        });
        if (node == nodes.end())
            return out;
        if (node->level == kDetailLevel - 1)
            out.push_back(EntryOf(kWhole, u16len(kWhole), parent, 1, node->count));
    }
    for (const DemoCategoryNode& n : nodes)
        if (parent ? n.parent == parent : n.level == kTopLevel)
            out.push_back(EntryOf(n.name, std::size(n.name), n.code, n.shown, n.count));
    if (!parent)
        out.push_back(EntryOf(kWhole, u16len(kWhole), 0, 0, 0));
    return out;
}

int CopyEntries(const std::vector<PoiCategoryEntry>& from, PoiCategoryEntry* out, int capacity)
{
    if (!out || capacity <= 0)
        return 0;
    const int n = std::min(capacity, static_cast<int>(from.size()));
    std::copy(from.begin(), from.begin() + n, out);
    return n;
}

} // namespace

int SearchEngine::PoiGetTopCategoryCount(DWORD db)
{
    std::lock_guard lock(m_lock);
    const Db* poi = Get(db, "GPI1");
    return poi ? static_cast<int>(LevelEntries(poi->file, 0).size()) : 0;
}

int SearchEngine::PoiGetTopCategories(DWORD db, PoiCategoryEntry* out, int capacity)
{
    std::lock_guard lock(m_lock);
    const Db* poi = Get(db, "GPI1");
    return poi ? CopyEntries(LevelEntries(poi->file, 0), out, capacity) : 0;
}

int SearchEngine::PoiGetSubCategoryCount(DWORD db, DWORD top)
{
    std::lock_guard lock(m_lock);
    const Db* poi = Get(db, "GPI1");
    return poi && top ? static_cast<int>(LevelEntries(poi->file, top).size()) : 0;
}

int SearchEngine::PoiGetSubCategories(DWORD db, PoiCategoryEntry* out, int capacity, DWORD top)
{
    std::lock_guard lock(m_lock);
    const Db* poi = Get(db, "GPI1");
    return poi && top ? CopyEntries(LevelEntries(poi->file, top), out, capacity) : 0;
}

int SearchEngine::PoiGetDetailCategoryCount(DWORD db, DWORD sub)
{
    return PoiGetSubCategoryCount(db, sub);
}

int SearchEngine::PoiGetDetailCategories(DWORD db, PoiCategoryEntry* out, int capacity, DWORD sub)
{
    return PoiGetSubCategories(db, out, capacity, sub);
}
