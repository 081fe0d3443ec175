// The user points of the MyPoint folder: one file "UserPoint.mgf" holding every point with its
// group, read when the folder is opened and written whole after each addition.
//   0 "UPT1", 4 u32 count, then count entries of 140 bytes: UTF-16 group name [16] (zero-padded),
//   the 108 bytes of the point's record (lon at 4, lat at 8, kind at 12, name at 44).
// A file that is short or damaged opens as an empty list (the points it held are lost to the
// list, never read past the file's end). Without the file, the points of the demo data's
// MyPoint.dat (a demo container "UPT1" with "UPNT" records) are the starting list.
#include "SearchEngine.h"

#include "DemoTables.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/Text.h"

namespace {

constexpr char kMagic[4] = {'U', 'P', 'T', '1'};
constexpr std::size_t kGroupUnits = 16;
constexpr std::size_t kEntryBytes = kGroupUnits * 2 + 108;
constexpr std::size_t kMaxPoints = 2000;

std::u16string FilePath(const std::u16string& folder)
{
    return folder + u"\\UserPoint.mgf";
}

} // namespace

// The demo data's points in their 108-byte list record: position at 4 and 8, kind byte 12, name
// at 44.
void SearchEngine::LoadDemoUserPoints(Db& db)
{
    DemoFile file;
    const std::u16string path = db.path + u"\\MyPoint.dat";
    if (EngineLoad(file, path.c_str(), "UPT1") != DEMO_OK)
        return;
    for (const DemoUserPoint& d : DemoTable<DemoUserPoint>(file, "UPNT")) {
        UserPoint p;
        char16_t group[9] = {};
        std::memcpy(group, d.group, sizeof d.group);
        p.group = group;
        std::memset(p.bytes, 0, sizeof p.bytes);
        std::memcpy(&p.bytes[4], &d.lon, 4);
        std::memcpy(&p.bytes[8], &d.lat, 4);
        p.bytes[12] = d.kind;
        std::memcpy(&p.bytes[44], d.name, sizeof d.name);
        db.points.push_back(p);
    }
}

void SearchEngine::LoadUserPoints(Db& db)
{
    db.points.clear();
    std::ifstream in(EngineHostPath(FilePath(db.path).c_str()), std::ios::binary);
    if (!in) {
        LoadDemoUserPoints(db);
        return;
    }
    std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 8 || std::memcmp(data.data(), kMagic, 4) != 0)
        return;
    std::uint32_t count = 0;
    std::memcpy(&count, data.data() + 4, 4);
    if (count > kMaxPoints || data.size() < 8 + static_cast<std::size_t>(count) * kEntryBytes)
        return;
    for (std::uint32_t i = 0; i < count; ++i) {
        const char* e = data.data() + 8 + i * kEntryBytes;
        char16_t group[kGroupUnits + 1] = {};
        std::memcpy(group, e, kGroupUnits * 2);
        UserPoint p;
        p.group = group;
        std::memcpy(p.bytes, e + kGroupUnits * 2, sizeof p.bytes);
        db.points.push_back(p);
    }
}

bool SearchEngine::SaveUserPoints(const Db& db)
{
    std::vector<char> data(8 + db.points.size() * kEntryBytes, 0);
    std::memcpy(data.data(), kMagic, 4);
    const std::uint32_t count = static_cast<std::uint32_t>(db.points.size());
    std::memcpy(data.data() + 4, &count, 4);
    for (std::size_t i = 0; i < db.points.size(); ++i) {
        char* e = data.data() + 8 + i * kEntryBytes;
        const std::u16string& g = db.points[i].group;
        std::memcpy(e, g.data(), std::min(g.size(), kGroupUnits - 1) * 2);
        std::memcpy(e + kGroupUnits * 2, db.points[i].bytes, sizeof db.points[i].bytes);
    }
    std::ofstream out(EngineHostPath(FilePath(db.path).c_str()), std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

int SearchEngine::UserPointOpenList(DWORD handle, int)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "USER");
    if (!db)
        return 0;
    LoadUserPoints(*db); // the file is the store: what another run or the demo data wrote counts
    db->list.clear();
    for (std::size_t i = 0; i < db->points.size(); ++i)
        db->list.push_back(i);
    db->at = 0;
    return static_cast<int>(db->list.size());
}

int SearchEngine::UserPointOpenSpecial(DWORD handle, const char16_t* groupName, int, int)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "USER");
    if (!db || !groupName)
        return 0;
    LoadUserPoints(*db);
    db->list.clear();
    for (std::size_t i = 0; i < db->points.size(); ++i)
        if (db->points[i].group == groupName)
            db->list.push_back(i);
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
    if (!db || !item || !groupName || !groupName[0] || db->points.size() >= kMaxPoints)
        return 0;
    UserPoint p;
    p.group = groupName;
    std::memcpy(p.bytes, item->bytes, sizeof p.bytes);
    db->points.push_back(p);
    if (!SaveUserPoints(*db)) {
        db->points.pop_back();
        return 0;
    }
    return 1;
}
