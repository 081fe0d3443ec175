#include "SearchEngine.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "DemoPageCache.h"
#include "DemoTables.h"
#include "base/DebugLog.h"
#include "platform/Text.h"

NAV_ENGINE_EXPORTS(ISearch, SearchEngine)

// Handles count up from 1; a closed handle is never given out again.
DWORD SearchEngine::Add(std::unique_ptr<Db> db)
{
    const DWORD handle = m_dwNext++;
    m_dbs[handle] = std::move(db);
    return handle;
}

SearchEngine::Db* SearchEngine::Get(DWORD handle, const char* kind)
{
    auto it = m_dbs.find(handle);
    // A file cut while open is read as missing: its handle answers as a closed one.
    if (it == m_dbs.end() || std::strcmp(it->second->kind, kind) != 0 || it->second->file.Cut())
        return nullptr;
    return it->second.get();
}

// A closed handle's results and filter go with it.
void SearchEngine::Drop(DWORD handle, const char* kind)
{
    const auto it = m_dbs.find(handle);
    if (it == m_dbs.end() || std::strcmp(it->second->kind, kind) != 0)
        return;
    m_dbs.erase(handle);
    std::erase_if(m_cursors, [handle](const auto& c) { return c.first.first == handle; });
    m_filters.erase(handle);
    m_regions.erase(handle);
    m_telCursors.erase(handle);
    m_categoryIndex.erase(handle);
    m_banners.erase(handle);
}

std::unique_ptr<SearchEngine::Db> SearchEngine::NewDb(const char* kind, const char16_t* path)
{
    auto db = std::make_unique<Db>();
    std::memcpy(db->kind, kind, 5);
    db->path = path ? path : u"";
    return db;
}

std::u16string SearchEngine::FolderOf(const char16_t* path)
{
    std::u16string folder = path ? path : u"";
    const std::size_t cut = folder.find_last_of(u'\\');
    folder.erase(cut == std::u16string::npos ? 0 : cut);
    return folder;
}

DWORD SearchEngine::OpenFile(const char16_t* path, const char* kind, bool map)
{
    auto db = NewDb(kind, path);
    if ((map ? EngineMap(db->file, path, kind) : EngineLoad(db->file, path, kind)) != DEMO_OK)
        return 0;
    return Add(std::move(db));
}

DWORD SearchEngine::OpenPoiDb(const char16_t* path)
{
    std::lock_guard lock(m_lock);
    // The places are read record by record: mapped, checked once here.
    auto db = NewDb("GPI1", path);
    if (EngineMap(db->file, path, "GPI1") != DEMO_OK || db->file.Count("POI_", sizeof(DemoPoi)) == 0)
        return 0;
    // The first key typed costs what any other does: the name folding's tables are loaded and
    // the page cache made now.
    NameMatcher::Fold(u"가");
    DemoPageCache::Instance().Prepare();
    // Their index lies beside them, Korea.gpx for Korea.gpi.
    std::u16string index = db->path;
    const std::size_t dot = index.find_last_of(u'.');
    if (dot != std::u16string::npos && index.find(u'\\', dot) == std::u16string::npos) {
        index.replace(dot, std::u16string::npos, u".gpx");
        if (!db->index.Open(index.c_str(), db->file))
            DebugLog(u"MsU: no index %s for the places: they are scanned\n", index.c_str());
    }
    return Add(std::move(db));
}

void SearchEngine::CheckFiles()
{
    for (auto& [handle, db] : m_dbs) {
        db->file.Whole();
        db->index.Whole();
        for (auto& [province, book] : db->books)
            if (book)
                book->Whole();
    }
}

void SearchEngine::ReleasePages()
{
    // A search of a country's places builds and drops results of megabytes; the allocator keeps
    // what was freed for the next ones unless told: past kFreeKept it goes back to the system.
    // Memory given back still counts as free to the allocator, so the free memory is measured
    // from its least since it was last given back.
    const std::size_t free = mallinfo2().fordblks;
    m_freeGivenBack = std::min(m_freeGivenBack, free);
    if (free > m_freeGivenBack + kFreeKept) {
        malloc_trim(0);
        m_freeGivenBack = mallinfo2().fordblks;
    }
}

const PlaceIndex* SearchEngine::Index()
{
    for (auto& [handle, db] : m_dbs)
        if (std::strcmp(db->kind, "GPI1") == 0)
            return db->index.IsOpen() && !db->file.Cut() ? &db->index : nullptr;
    return nullptr;
}

void SearchEngine::ClosePoiDb(DWORD db)
{
    std::lock_guard lock(m_lock);
    Drop(db, "GPI1");
}

// The keyword index is kept with the POI database it indexes.
int SearchEngine::PoiOpenKeywordIndex(DWORD db, const char16_t* path)
{
    std::lock_guard lock(m_lock);
    if (!Get(db, "GPI1"))
        return 0;
    DemoFile index;
    if (EngineLoad(index, path, "GKW1") != DEMO_OK)
        return 0;
    auto keywords = NewDb("GKW1", path);
    keywords->file = std::move(index);
    Add(std::move(keywords));
    return 1;
}

DWORD SearchEngine::PoiGetDataVersion(DWORD db)
{
    std::lock_guard lock(m_lock);
    Db* d = Get(db, "GPI1");
    // The search data names its version by date without the century (yymmdd, 261201 for
    // 1 December 2026); the files carry the whole date.
    return d ? d->file.DataVersion() % 1000000u : 0;
}

int SearchEngine::PoiGetCategoryName(DWORD db, PoiCategoryRecord* record, DWORD capacity, DWORD category)
{
    std::lock_guard lock(m_lock);
    Db* d = Get(db, "GPI1");
    if (!d || !record || capacity == 0)
        return 0;
    for (const DemoCategory& c : DemoTable<DemoCategory>(d->file, "CATE")) {
        if (c.code == category) {
            char16_t name[17] = {};
            std::memcpy(name, c.name, sizeof c.name);
            u16cpy(record->szName, std::min<DWORD>(capacity, kPoiCategoryNameUnits), name);
            return 1;
        }
    }
    return 0;
}

DWORD SearchEngine::OpenAddressDb(const char16_t* path)
{
    std::lock_guard lock(m_lock);
    // The address items are read in place, the levels through their index (SearchAddressWalk.cpp).
    return OpenFile(path, "GAD1", true);
}

void SearchEngine::CloseAddressDb(DWORD db)
{
    std::lock_guard lock(m_lock);
    Drop(db, "GAD1");
}

// The user's points live in a folder of their own, which must exist.
DWORD SearchEngine::OpenUserPointDb(const char16_t* folder)
{
    std::lock_guard lock(m_lock);
    if (!EngineFolderExists(folder))
        return 0;
    auto db = NewDb("USER", folder);
    LoadUserPoints(*db);
    return Add(std::move(db));
}

void SearchEngine::CloseUserPointDb(DWORD db)
{
    std::lock_guard lock(m_lock);
    Drop(db, "USER");
}

// Recent places: the file is made on the first save, so a missing one opens empty; its folder
// must exist.
DWORD SearchEngine::OpenRecentDb(const char16_t* path)
{
    std::lock_guard lock(m_lock);
    if (!EngineFolderExists(FolderOf(path).c_str()))
        return 0;
    auto db = NewDb("RECN", path);
    LoadRecent(*db);
    return Add(std::move(db));
}

void SearchEngine::CloseRecentDb(DWORD db)
{
    std::lock_guard lock(m_lock);
    Drop(db, "RECN");
}

DWORD SearchEngine::OpenAroundDb(const char16_t* path)
{
    std::lock_guard lock(m_lock);
    return OpenFile(path, "GTH1");
}

void SearchEngine::CloseAroundDb(DWORD db)
{
    std::lock_guard lock(m_lock);
    Drop(db, "GTH1");
}

// A theme or driver-course file has the layout of Korea.gth; it is searched with the names of
// the POI database.
DWORD SearchEngine::OpenThemeDb(const char16_t* path, DWORD poiDb)
{
    std::lock_guard lock(m_lock);
    if (!Get(poiDb, "GPI1"))
        return 0;
    auto db = NewDb("THEM", path);
    if (EngineLoad(db->file, path, "GTH1") != DEMO_OK)
        return 0;
    return Add(std::move(db));
}

void SearchEngine::CloseThemeDb(DWORD db)
{
    std::lock_guard lock(m_lock);
    Drop(db, "THEM");
}
