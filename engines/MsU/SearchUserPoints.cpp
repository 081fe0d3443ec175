// The user points of the MyPoint folder, kept by UserPointStore (one file per group). The folder
// is read again for every list, so what another run wrote counts; the handle's list holds the
// points of its last opening.
#include "SearchEngine.h"

#include <cstring>

#include "UserPointStore.h"
#include "platform/Text.h"

void SearchEngine::LoadUserPoints(Db& db)
{
    UserPointStore store(db.path);
    store.Load();
    db.points = store.Points();
}

int SearchEngine::UserPointOpenList(DWORD handle, int)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "USER");
    if (!db)
        return 0;
    LoadUserPoints(*db);
    db->list.clear();
    for (std::size_t i = 0; i < db->points.size(); ++i)
        db->list.push_back(i);
    db->at = 0;
    return static_cast<int>(db->list.size());
}

// A special name ("우리집", "회사", "관심지") lists the points of "기본" so named or carrying its
// symbol; any other name lists that group.
int SearchEngine::UserPointOpenSpecial(DWORD handle, const char16_t* groupName, int, int)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "USER");
    if (!db || !groupName)
        return 0;
    LoadUserPoints(*db);
    db->list.clear();
    const std::u16string name = groupName;
    const int symbol = UserPointStore::SpecialSymbol(name);
    for (std::size_t i = 0; i < db->points.size(); ++i) {
        const UserPoint& p = db->points[i];
        bool wanted = p.group == name;
        if (symbol >= 0) {
            const auto* pointName = reinterpret_cast<const char16_t*>(&p.bytes[44]);
            wanted = p.group == UserPointStore::kDefaultGroup &&
                     (p.bytes[12] == symbol || std::u16string(pointName, u16nlen(pointName, 32)) == name);
        }
        if (wanted)
            db->list.push_back(i);
    }
    db->at = 0;
    return static_cast<int>(db->list.size());
}

int SearchEngine::UserPointListCount(DWORD handle)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "USER");
    return db ? static_cast<int>(db->list.size()) : 0;
}

int SearchEngine::UserPointListGetItem(DWORD handle, SearchItemRecord* item)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "USER");
    if (!db || !item || db->at >= db->list.size())
        return 0;
    std::memcpy(item->bytes, db->points[db->list[db->at]].bytes, sizeof item->bytes);
    return 1;
}

int SearchEngine::UserPointListNext(DWORD handle)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "USER");
    if (!db || db->at >= db->list.size())
        return 0;
    return ++db->at < db->list.size() ? 1 : 0;
}

void SearchEngine::UserPointListClose(DWORD handle)
{
    std::lock_guard lock(m_lock);
    if (Db* db = Get(handle, "USER")) {
        db->list.clear();
        db->at = 0;
    }
}

int SearchEngine::UserPointAdd(DWORD handle, const char16_t* groupName, const SearchItemRecord* item)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "USER");
    if (!db || !item || !groupName)
        return 0;
    UserPointStore store(db->path);
    store.Load();
    const std::uint32_t id = store.Add(groupName, item->bytes);
    db->points = store.Points();
    return id != 0 ? 1 : 0;
}
