// The around search's re-ordering: the result of the last search of a handle sorted again by name
// or by distance from that search's centre (each row carries its distance from it), and the POI
// category filter applied to a result again.
#include "SearchEngine.h"

void SearchEngine::PoiSortByName(DWORD db)
{
    std::lock_guard lock(m_lock);
    if (PlaceCursor* c = FindCursor(db))
        c->SortByName();
}

void SearchEngine::PoiSortByDistance(DWORD db)
{
    std::lock_guard lock(m_lock);
    if (PlaceCursor* c = FindCursor(db))
        c->SortByDistance();
}

void SearchEngine::AroundSortByName(DWORD db)
{
    PoiSortByName(db);
}

void SearchEngine::AroundSortByDistance(DWORD db)
{
    PoiSortByDistance(db);
}

int SearchEngine::PoiSetFilter(DWORD db, int set)
{
    std::lock_guard lock(m_lock);
    PlaceCursor* cursor = FindCursor(db, PoiSet(set));
    if (!cursor)
        return 0;
    FilterPoi(db, *cursor);
    cursor->Seek(0);
    return cursor->Count();
}
