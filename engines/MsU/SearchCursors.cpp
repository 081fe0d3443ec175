// The result cursors of the search stand-in: one result per handle (POI handles: sets 0 and 2),
// read by seek, get and next or by index, and the category filters that narrow a result when a
// search runs and when it is counted.
#include "SearchEngine.h"

SearchEngine::PlaceCursor& SearchEngine::CursorOf(DWORD db, int set)
{
    return m_cursors[{db, set}];
}

SearchEngine::PlaceCursor* SearchEngine::FindCursor(DWORD db, int set)
{
    auto it = m_cursors.find({db, set});
    return it == m_cursors.end() ? nullptr : &it->second;
}

bool SearchEngine::Wanted(DWORD db, std::uint32_t category, const CategoryTree& tree) const
{
    auto it = m_filters.find(db);
    if (it == m_filters.end() || it->second.empty())
        return true;
    for (std::uint32_t code : it->second)
        if (code == 0 || tree.Takes(code, category))
            return true;
    return false;
}

void SearchEngine::FilterPoi(DWORD db, PlaceCursor& cursor)
{
    const CategoryTree tree(PoiFile());
    cursor.Filter([&](const PoiSearchRecord& row, std::uint32_t) {
        return Wanted(db, row.dwCategory, tree) && InRegion(db, row.dwAddrCode);
    });
}

void SearchEngine::FilterAround(DWORD db, PlaceCursor& cursor)
{
    const std::multimap<std::uint32_t, std::uint32_t> themes = ThemesByPlace();
    const CategoryTree tree(PoiFile());
    cursor.Filter([&](const PoiSearchRecord& row, std::uint32_t place) {
        if (!InRegion(db, row.dwAddrCode))
            return false;
        if (Wanted(db, row.dwCategory, tree))
            return true;
        const auto [first, last] = themes.equal_range(place);
        for (auto it = first; it != last; ++it)
            if (Wanted(db, it->second, tree))
                return true;
        return false;
    });
}

// ---- POI ----

void SearchEngine::PoiClearCategories(DWORD db)
{
    std::lock_guard lock(m_lock);
    m_filters[db].clear();
}

void SearchEngine::PoiAddCategory(DWORD db, DWORD category)
{
    std::lock_guard lock(m_lock);
    m_filters[db].push_back(category);
}

void SearchEngine::PoiResetFilter(DWORD db)
{
    std::lock_guard lock(m_lock);
    m_filters.erase(db);
}

int SearchEngine::PoiGetCount(DWORD db, int set)
{
    std::lock_guard lock(m_lock);
    PlaceCursor* cursor = FindCursor(db, PoiSet(set));
    if (!cursor)
        return 0;
    FilterPoi(db, *cursor);
    return cursor->Count();
}

int SearchEngine::PoiSeek(DWORD db, int index, int set)
{
    std::lock_guard lock(m_lock);
    PlaceCursor* cursor = FindCursor(db, PoiSet(set));
    // The theme and course loads read the row indexes of the set paged last.
    m_lastPoiSet[db] = PoiSet(set);
    return cursor ? cursor->Seek(index) : 0;
}

int SearchEngine::PoiMoveNext(DWORD db, int set)
{
    std::lock_guard lock(m_lock);
    PlaceCursor* cursor = FindCursor(db, PoiSet(set));
    return cursor ? cursor->MoveNext() : 0;
}

int SearchEngine::PoiGetItem(DWORD db, PoiSearchRecord* record, int set)
{
    std::lock_guard lock(m_lock);
    const PlaceCursor* cursor = FindCursor(db, PoiSet(set));
    return cursor ? cursor->Get(record) : 0;
}

int SearchEngine::PoiGetItem(DWORD db, int index, PoiSearchRecord* row)
{
    std::lock_guard lock(m_lock);
    const PlaceCursor* cursor = FindCursor(db);
    return cursor ? cursor->Row(index, row) : 0;
}

void SearchEngine::PoiCloseResult(DWORD db)
{
    std::lock_guard lock(m_lock);
    m_cursors.erase({db, 0});
}

// ---- Around ----

void SearchEngine::AroundReset(DWORD db)
{
    std::lock_guard lock(m_lock);
    m_filters.erase(db);
}

void SearchEngine::AroundSetCategory(DWORD db, DWORD category)
{
    std::lock_guard lock(m_lock);
    std::vector<std::uint32_t>& filter = m_filters[db];
    filter.clear();
    if (category != 0)
        filter.push_back(category);
}

void SearchEngine::AroundBegin(DWORD db)
{
    std::lock_guard lock(m_lock);
    if (PlaceCursor* cursor = FindCursor(db))
        cursor->Seek(0);
}

int SearchEngine::AroundSetPageSize(DWORD db, int)
{
    std::lock_guard lock(m_lock);
    PlaceCursor* cursor = FindCursor(db);
    if (!cursor)
        return 0;
    FilterAround(db, *cursor);
    return cursor->Count();
}

int SearchEngine::AroundSeek(DWORD db, int index, int)
{
    std::lock_guard lock(m_lock);
    PlaceCursor* cursor = FindCursor(db);
    return cursor ? cursor->Seek(index) : 0;
}

int SearchEngine::AroundMoveNext(DWORD db, int)
{
    std::lock_guard lock(m_lock);
    PlaceCursor* cursor = FindCursor(db);
    return cursor ? cursor->MoveNext() : 0;
}

int SearchEngine::AroundGetItem(DWORD db, PoiSearchRecord* record, int)
{
    std::lock_guard lock(m_lock);
    const PlaceCursor* cursor = FindCursor(db);
    return cursor ? cursor->Get(record) : 0;
}
