// The address history of the search stand-in (AdminHistory.bin: a demo container of kind "ADH1"
// with one section "ADMH" of DemoAdminHistory records, newest first): read when the database is
// opened, written whole by replacement after every change. A damaged file is set aside as
// "<name>.bad" and the history starts empty; a file that cannot be read at all is left as it is
// and the addresses of this run are kept in memory only.
#include "SearchEngine.h"

#include <algorithm>
#include <cstring>

#include "base/DebugLog.h"
#include <ctime>
#include "base/ReplacingFile.h"
#include "platform/Text.h"

namespace {

constexpr const char* kAdminKind = "ADH1";
constexpr const char* kAdminSection = "ADMH";
constexpr std::uint32_t kAdminVersion = 1;

} // namespace

DWORD SearchEngine::OpenAdminHistoryDb(const char16_t* path)
{
    const DWORD handle = OpenSide(path, "ADMH");
    std::lock_guard lock(m_lock);
    if (Db* db = Get(handle, "ADMH"))
        LoadAdminHistory(*db);
    return handle;
}

void SearchEngine::LoadAdminHistory(Db& db)
{
    DemoFile file;
    const DemoError error = EngineLoad(file, db.path.c_str(), kAdminKind, DemoStoreBound(kAdminHistoryMax, sizeof(DemoAdminHistory)));
    if (error == DEMO_MISSING)
        return;
    if (error != DEMO_OK) {
        // A damaged file is set aside and the history starts empty, written again from now on.
        const std::u16string aside = db.path + u".bad";
        if (error >= DEMO_TOO_SHORT && ReplacingFile::SetAside(db.path.c_str(), aside.c_str())) {
            DebugLog(u"MsU: address history %s refused (%d): set aside as %s\n", db.path.c_str(), static_cast<int>(error),
                     aside.c_str());
            return;
        }
        DebugLog(u"MsU: address history %s refused (%d): kept unchanged, addresses of this run are not saved\n",
                 db.path.c_str(), static_cast<int>(error));
        db.adminWritable = false;
        return;
    }
    const std::uint32_t n =
        std::min<std::uint32_t>(file.Count(kAdminSection, sizeof(DemoAdminHistory)), kAdminHistoryMax);
    for (std::uint32_t i = 0; i < n; ++i) {
        DemoAdminHistory h;
        std::memcpy(&h, file.Record(kAdminSection, i), sizeof h);
        h.name[31] = 0;
        if (h.name[0])
            db.adminHistory.push_back(h);
    }
}

void SearchEngine::SaveAdminHistory(const Db& db)
{
    if (!db.adminWritable)
        return;
    DemoWriter writer(kAdminKind, kAdminVersion);
    writer.Add(kAdminSection, db.adminHistory);
    const std::vector<std::uint8_t> bytes = writer.Finish();
    if (!ReplacingFile::WriteWhole(db.path.c_str(), bytes.data(), bytes.size()))
        DebugLog(u"MsU: address history %s not written\n", db.path.c_str());
}

int SearchEngine::AdminHistoryGetCount(DWORD handle)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "ADMH");
    return db ? static_cast<int>(db->adminHistory.size()) : 0;
}

void SearchEngine::AdminHistoryRewind(DWORD handle)
{
    std::lock_guard lock(m_lock);
    if (Db* db = Get(handle, "ADMH"))
        db->adminAt = 0;
}

int SearchEngine::AdminHistoryNext(DWORD handle)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "ADMH");
    if (!db || db->adminAt >= db->adminHistory.size())
        return 0;
    return ++db->adminAt < db->adminHistory.size() ? 1 : 0;
}

int SearchEngine::AdminHistoryGetItem(DWORD handle, AddressHistoryRecord* record)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "ADMH");
    if (!db || !record || db->adminAt >= db->adminHistory.size())
        return 0;
    const DemoAdminHistory& h = db->adminHistory[db->adminAt];
    *record = AddressHistoryRecord{};
    std::memcpy(record->szName, h.name, sizeof record->szName);
    record->lon = h.lon;
    record->lat = h.lat;
    record->dwLevelKey = h.levelKey;
    record->dwUpper = h.upper;
    record->dwLower = h.lower;
    record->byScheme = h.scheme;
    return 1;
}

// An address already listed (same name and key) moves to the front.
int SearchEngine::AdminHistoryAdd(DWORD handle, LONG lon, LONG lat, DWORD levelKey, DWORD upper, DWORD lower,
                                  const char16_t* name, BYTE scheme)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "ADMH");
    if (!db || !name || !name[0])
        return 0;
    DemoAdminHistory h{};
    u16cpy(h.name, std::size(h.name), name);
    h.lon = lon;
    h.lat = lat;
    h.levelKey = levelKey;
    h.upper = upper;
    h.lower = lower;
    h.scheme = scheme;
    h.seconds = static_cast<std::uint32_t>(std::time(nullptr));
    auto& list = db->adminHistory;
    std::erase_if(list, [&](const DemoAdminHistory& e) {
        return e.levelKey == h.levelKey && e.scheme == h.scheme && u16cmp(e.name, h.name) == 0;
    });
    list.insert(list.begin(), h);
    if (list.size() > static_cast<std::size_t>(kAdminHistoryMax))
        list.resize(kAdminHistoryMax);
    db->adminAt = 0;
    SaveAdminHistory(*db);
    return 1;
}

int SearchEngine::AdminHistoryDelete(DWORD handle, int index)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "ADMH");
    if (!db || index < 0 || index >= static_cast<int>(db->adminHistory.size()))
        return 0;
    db->adminHistory.erase(db->adminHistory.begin() + index);
    db->adminAt = 0;
    SaveAdminHistory(*db);
    return 1;
}

int SearchEngine::AdminHistoryDeleteAll(DWORD handle)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "ADMH");
    if (!db)
        return 0;
    db->adminHistory.clear();
    db->adminAt = 0;
    SaveAdminHistory(*db);
    return 1;
}
