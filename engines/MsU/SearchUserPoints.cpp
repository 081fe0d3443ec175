// The user points of the MyPoint folder, kept by UserPointStore (one file per group). The folder
// is read again for every list, so what another run wrote counts; the handle's list holds the
// points of its last opening.
#include "SearchEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "NameMatcher.h"
#include "PlaceDistance.h"
#include "UserPointStore.h"
#include "base/ByteOrder.h"
#include "base/TextUtil.h"
#include "platform/Text.h"

void SearchEngine::LoadUserPoints(Db& db)
{
    UserPointStore store(db.path);
    store.Load();
    db.points = store.Points();
}

template <class Test>
int SearchEngine::ListUserPoints(Db& db, Test wanted)
{
    LoadUserPoints(db);
    db.pointsMeasured = false;
    db.list.clear();
    for (std::size_t i = 0; i < db.points.size(); ++i)
        if (wanted(db.points[i]))
            db.list.push_back(i);
    db.at = 0;
    return static_cast<int>(db.list.size());
}

int SearchEngine::UserPointOpenList(DWORD handle, int)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "USER");
    return db ? ListUserPoints(*db, [](const UserPoint&) { return true; }) : 0;
}

// A special name ("우리집", "회사", "관심지") lists the points of "기본" so named or carrying its
// symbol; any other name lists that group.
int SearchEngine::UserPointOpenSpecial(DWORD handle, const char16_t* groupName, int, int)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "USER");
    if (!db || !groupName)
        return 0;
    const std::u16string name = groupName;
    const int symbol = UserPointStore::SpecialSymbol(name);
    return ListUserPoints(*db, [&](const UserPoint& p) {
        if (symbol < 0)
            return p.group == name;
        const auto* pointName = reinterpret_cast<const char16_t*>(&p.bytes[44]);
        return p.group == UserPointStore::kDefaultGroup &&
               (p.bytes[12] == symbol || std::u16string(pointName, u16nlen(pointName, 32)) == name);
    });
}

int SearchEngine::UserPointOpenGroup(DWORD handle, const char16_t* groupName, int)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "USER");
    if (!db || !groupName)
        return 0;
    const std::u16string name = groupName;
    ListUserPoints(*db, [&](const UserPoint& p) { return p.group == name; });
    return 1;
}

int SearchEngine::UserPointOpenListByKind(DWORD handle, int symbol, int)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "USER");
    if (!db)
        return 0;
    ListUserPoints(*db, [&](const UserPoint& p) {
        return p.group == UserPointStore::kDefaultGroup && p.bytes[12] == symbol;
    });
    return 1;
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
    if (db->pointsMeasured)
        PutLE32(item->bytes + kPointDistanceAt, PointDistance(*db, item->bytes));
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

template <class Change>
int SearchEngine::ChangeUserPoints(DWORD handle, Change change)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "USER");
    if (!db)
        return 0;
    UserPointStore store(db->path);
    store.Load();
    const bool done = change(store);
    db->points = store.Points();
    return done ? 1 : 0;
}

namespace {

// The record's position (lon, lat at 4) and name (32 units at 44), which tell a point apart.
constexpr std::size_t kPointPosition = 4, kPointPositionBytes = 8, kPointNameAt = 44, kPointNameBytes = 64;

// The three owned buffers of an item.
struct ItemBlocks {
    explicit ItemBlocks(const SearchItemRecord* item)
    {
        for (int b = 0; b < 3; ++b)
            at[b] = GetSearchItemBuffer(item, b);
    }
    const void* at[3];
};

} // namespace

int SearchEngine::UserPointAdd(DWORD handle, const char16_t* groupName, const SearchItemRecord* item)
{
    if (!item || !groupName)
        return 0;
    const ItemBlocks blocks(item);
    return ChangeUserPoints(handle, [&](UserPointStore& s) { return s.Add(groupName, item->bytes, blocks.at) != 0; });
}

int SearchEngine::UserPointAddGroup(DWORD handle, const char16_t* name)
{
    return name ? ChangeUserPoints(handle, [&](UserPointStore& s) { return s.AddGroup(name); }) : 0;
}

int SearchEngine::UserPointRenameGroup(DWORD handle, const char16_t* oldName, const char16_t* newName)
{
    if (!oldName || !newName)
        return 0;
    return ChangeUserPoints(handle, [&](UserPointStore& s) { return s.RenameGroup(oldName, newName); });
}

int SearchEngine::UserPointDeleteGroup(DWORD handle, const char16_t* name)
{
    return name ? ChangeUserPoints(handle, [&](UserPointStore& s) { return s.DeleteGroup(name); }) : 0;
}

int SearchEngine::UserPointUpdatePoint(DWORD handle, const char16_t* groupName, DWORD id, const SearchItemRecord* item)
{
    if (!groupName || !item)
        return 0;
    const ItemBlocks blocks(item);
    return ChangeUserPoints(handle,
                            [&](UserPointStore& s) { return s.UpdatePoint(groupName, id, item->bytes, blocks.at); });
}

int SearchEngine::UserPointDeletePoint(DWORD handle, const char16_t* groupName, DWORD id)
{
    return groupName ? ChangeUserPoints(handle, [&](UserPointStore& s) { return s.DeletePoint(groupName, id); }) : 0;
}

DWORD SearchEngine::UserPointMovePoint(DWORD handle, const char16_t* fromGroup, DWORD id, const char16_t* toGroup,
                                       const SearchItemRecord* item)
{
    if (!fromGroup || !toGroup || !item)
        return 0;
    const ItemBlocks blocks(item);
    DWORD moved = 0;
    ChangeUserPoints(handle, [&](UserPointStore& s) {
        moved = s.MovePoint(fromGroup, id, toGroup, item->bytes, blocks.at);
        return moved != 0;
    });
    return moved;
}

// Every change was written when it was made: saving answers whether the group is stored.
int SearchEngine::UserPointSaveGroup(DWORD handle, const char16_t* groupName)
{
    return groupName ? ChangeUserPoints(handle, [&](UserPointStore& s) { return s.HasGroup(groupName); }) : 0;
}

int SearchEngine::UserPointLoadExtras(DWORD handle, const char16_t* groupName, SearchItemRecord* item)
{
    if (!groupName || !item)
        return 0;
    std::uint32_t id = 0;
    std::memcpy(&id, item->bytes, 4);
    return ChangeUserPoints(handle, [&](UserPointStore& s) {
        // A point listed from every group (the name search) need not be in the group named: then
        // the point of that id whose position and name are the record's is taken, in any group.
        auto same = [&](const UserPoint& p) {
            return std::memcmp(p.bytes + kPointPosition, item->bytes + kPointPosition, kPointPositionBytes) == 0 &&
                   std::memcmp(p.bytes + kPointNameAt, item->bytes + kPointNameAt, kPointNameBytes) == 0;
        };
        const UserPoint* p = s.FindPoint(groupName, id);
        if (!p || !same(*p))
            for (const std::u16string& group : s.Groups())
                if (const UserPoint* other = s.FindPoint(group, id); other && same(*other)) {
                    p = other;
                    break;
                }
        if (!p)
            return false;
        for (int b = 0; b < 3; ++b) {
            auto* to = static_cast<std::uint8_t*>(GetSearchItemBuffer(item, b));
            const std::size_t size = UserPointStore::BlockSize(item->bytes, b);
            if (!to || size != p->blocks[b].size())
                continue;
            std::memcpy(to, p->blocks[b].data(), size);
            if (b == 0)
                std::memset(to + size, 0, 2);
        }
        return true;
    });
}

// ---- Registered points by name (the unified search's last tab) ----

DWORD SearchEngine::PointDistance(const Db& db, const std::uint8_t* bytes)
{
    const LONG lon = static_cast<LONG>(GetLE32(bytes + 4));
    const LONG lat = static_cast<LONG>(GetLE32(bytes + 8));
    return static_cast<DWORD>(std::lround(PlaceMetres(lon, lat, db.pointLon, db.pointLat)));
}

void SearchEngine::UserPointSetPosition(DWORD handle, LONG lon, LONG lat)
{
    std::lock_guard lock(m_lock);
    if (Db* db = Get(handle, "USER")) {
        db->pointLon = lon;
        db->pointLat = lat;
    }
}

// Mode 3 lists by name (UTF-16 units), any other mode nearest first; equal keys keep the store's
// order.
int SearchEngine::UserPointSearchName(DWORD handle, const char16_t* keyword, int mode)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "USER");
    if (!db)
        return 0;
    const std::vector<NameMatcher> words = KeywordWords(keyword);
    auto name = [](const UserPoint& p) {
        const auto* n = reinterpret_cast<const char16_t*>(&p.bytes[44]);
        return std::u16string(n, u16nlen(n, 32));
    };
    ListUserPoints(*db, [&](const UserPoint& p) {
        const std::u16string n = name(p);
        return !words.empty() && std::all_of(words.begin(), words.end(), [&](const NameMatcher& w) { return w.Matches(n); });
    });
    constexpr int kByName = 3;
    std::stable_sort(db->list.begin(), db->list.end(), [&](std::size_t a, std::size_t b) {
        if (mode == kByName)
            return CompareWideStrings(name(db->points[a]).c_str(), name(db->points[b]).c_str()) < 0;
        return PointDistance(*db, db->points[a].bytes) < PointDistance(*db, db->points[b].bytes);
    });
    db->pointsMeasured = true;
    return 1;
}

// The points within radius metres of the position; the list's records carry their distance.
DWORD SearchEngine::UserPointSearchAround(DWORD handle, LONG lon, LONG lat, DWORD radius, int sortByDistance)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "USER");
    if (!db)
        return 0;
    db->pointLon = lon;
    db->pointLat = lat;
    ListUserPoints(*db, [&](const UserPoint& p) { return PointDistance(*db, p.bytes) <= radius; });
    if (sortByDistance)
        std::stable_sort(db->list.begin(), db->list.end(), [&](std::size_t a, std::size_t b) {
            return PointDistance(*db, db->points[a].bytes) < PointDistance(*db, db->points[b].bytes);
        });
    db->pointsMeasured = true;
    return handle;
}
