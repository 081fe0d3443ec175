// Recent places of the search stand-in: kept per open recent database, newest first, and written
// to its file (RecentData.bin: a demo container of kind "RCN1" with one section "RECN" of
// RecentEntry records) after every change (an addition or a removal), whole and by replacement
// (ReplacingFile::WriteWhole), so that a kill or a full disk leaves the last complete list. A file that is refused as damaged is set
// aside as "<name>_err<ext>" (one generation) and the list starts empty, so that new places are
// saved again; a file that cannot be read at all is left as it is and the entries of this run are
// kept in memory only.
#include "SearchEngine.h"

#include <algorithm>
#include <cstring>

#include "base/DebugLog.h"
#include "base/ReplacingFile.h"
#include "platform/Text.h"

namespace {

constexpr const char* kRecentKind = "RCN1";
constexpr const char* kRecentSection = "RECN";
constexpr std::uint32_t kRecentVersion = 1;

// "...\RecentData.bin" -> "...\RecentData_err.bin"
std::u16string AsidePath(const std::u16string& path)
{
    const std::size_t slash = path.find_last_of(u"\\/");
    const std::size_t dot = path.find_last_of(u'.');
    const std::size_t cut = dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash) ? dot : path.size();
    return path.substr(0, cut) + u"_err" + path.substr(cut);
}

template <std::size_t N>
void CopyText(char16_t (&out)[N], const char16_t* text)
{
    u16cpy(out, N, text ? text : u"");
}

} // namespace

void SearchEngine::LoadRecent(Db& db)
{
    DemoFile file;
    const DemoError error = EngineLoad(file, db.path.c_str(), kRecentKind, DemoStoreBound(kRecentMax, sizeof(RecentEntry)));
    if (error == DEMO_MISSING)
        return; // made on the first save
    if (error != DEMO_OK) {
        const std::u16string aside = AsidePath(db.path);
        if (error >= DEMO_TOO_SHORT && ReplacingFile::SetAside(db.path.c_str(), aside.c_str())) {
            DebugLog(u"MsU: recent places file %s refused (%d): set aside as %s\n", db.path.c_str(),
                     static_cast<int>(error), aside.c_str());
            return;
        }
        DebugLog(u"MsU: recent places file %s refused (%d): kept unchanged, places of this run are not saved\n",
                 db.path.c_str(), static_cast<int>(error));
        db.recentWritable = false;
        return;
    }
    const std::uint32_t n = std::min<std::uint32_t>(file.Count(kRecentSection, sizeof(RecentEntry)), kRecentMax);
    for (std::uint32_t i = 0; i < n; ++i) {
        RecentEntry e;
        std::memcpy(&e, file.Record(kRecentSection, i), sizeof e);
        e.phone[23] = 0;
        e.name[63] = 0;
        db.recent.push_back(e);
    }
}

void SearchEngine::SaveRecent(const Db& db)
{
    if (!db.recentWritable)
        return;
    DemoWriter writer(kRecentKind, kRecentVersion);
    writer.Add(kRecentSection, db.recent);
    const std::vector<std::uint8_t> bytes = writer.Finish();
    ReplacingFile::WriteWhole(db.path.c_str(), bytes.data(), bytes.size());
}

int SearchEngine::RecentAdd(DWORD handle, const char16_t* phone, LONG lon, LONG lat, DWORD category,
                            DWORD adminCode, BYTE kind, const char16_t* name, DWORD seconds, DWORD flags)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "RECN");
    if (!db || (lon == 0 && lat == 0))
        return 0;
    RecentEntry e{};
    e.lon = lon;
    e.lat = lat;
    e.category = category;
    e.adminCode = adminCode;
    e.kind = kind;
    e.seconds = seconds;
    e.flags = flags;
    CopyText(e.phone, phone);
    CopyText(e.name, name);
    auto& list = db->recent;
    // A row hands out at most kRowNameUnits of a name (RecentGetItem): a name of exactly that length
    // that begins a kept name of the same place is that place handed back, not another one. Names
    // may share their first units (two numbers of one office, "name : number"): the newest of them
    // is taken, which is the one just used when the recent list raised it (RecentRaise). Only the
    // one entry taken is replaced; the others stay as they are.
    const std::size_t length = u16nlen(e.name, std::size(e.name));
    const auto samePlace = [&](const RecentEntry& r) { return r.lon == e.lon && r.lat == e.lat; };
    auto old = std::find_if(list.begin(), list.end(),
                            [&](const RecentEntry& r) { return samePlace(r) && u16cmp(r.name, e.name) == 0; });
    if (old == list.end() && length == kRowNameUnits)
        old = std::find_if(list.begin(), list.end(), [&](const RecentEntry& r) {
            return samePlace(r) && std::equal(e.name, e.name + length, r.name);
        });
    // A place stored again without its phone, or with its name cut to a row's, keeps them.
    if (old != list.end()) {
        if (e.phone[0] == 0)
            std::memcpy(e.phone, old->phone, sizeof e.phone);
        if (length == kRowNameUnits)
            std::memcpy(e.name, old->name, sizeof e.name);
        list.erase(old);
    }
    list.insert(list.begin(), e);
    if (list.size() > static_cast<std::size_t>(kRecentMax))
        list.resize(kRecentMax);
    db->recentMarked.clear(); // the indexes marked no longer name the same entries
    SaveRecent(*db);
    return 1;
}

int SearchEngine::RecentGetCount(DWORD handle)
{
    std::lock_guard lock(m_lock);
    const Db* db = Get(handle, "RECN");
    return db ? static_cast<int>(db->recent.size()) : 0;
}

int SearchEngine::RecentMoveFirst(DWORD handle)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "RECN");
    if (!db)
        return 0;
    db->recentAt = 0;
    return db->recent.empty() ? 0 : 1;
}

int SearchEngine::RecentGetItem(DWORD handle, PoiSearchRecord* record)
{
    std::lock_guard lock(m_lock);
    const Db* db = Get(handle, "RECN");
    if (!db || !record || db->recentAt >= db->recent.size())
        return 0;
    const RecentEntry& e = db->recent[db->recentAt];
    // The name fills at most the row's 32 units; the caller's address-text kind (138) is kept.
    static_assert(sizeof(PoiSearchRecord::szName) / sizeof(char16_t) == kRowNameUnits);
    std::memset(record->szName, 0, sizeof record->szName);
    std::copy(e.name, e.name + std::min(u16nlen(e.name, std::size(e.name)), kRowNameUnits), record->szName);
    record->dwCategory = e.category;
    record->dwFlags = e.flags;
    record->lon = e.lon;
    record->lat = e.lat;
    record->dwAddrCode = e.adminCode;
    record->byAttr147 = e.kind;
    return 1;
}

int SearchEngine::RecentMoveNext(DWORD handle)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "RECN");
    if (!db || db->recentAt >= db->recent.size())
        return 0;
    ++db->recentAt;
    return db->recentAt < db->recent.size() ? 1 : 0;
}

int SearchEngine::RemoveRecent(Db& db, std::vector<bool> gone)
{
    gone.resize(db.recent.size());
    std::size_t i = 0;
    const std::size_t before = db.recent.size();
    std::erase_if(db.recent, [&](const RecentEntry&) { return gone[i++]; });
    db.recentMarked.clear();
    db.recentAt = 0;
    if (db.recent.size() == before)
        return 0;
    SaveRecent(db);
    return 1;
}

int SearchEngine::RecentDeleteList(DWORD handle, const WORD* indexes, int count)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "RECN");
    if (!db || !indexes || count <= 0)
        return 0;
    std::vector<bool> gone(db->recent.size());
    for (int k = 0; k < count; ++k)
        if (indexes[k] < gone.size())
            gone[indexes[k]] = true;
    return RemoveRecent(*db, std::move(gone));
}

int SearchEngine::RecentDeleteAt(DWORD handle, int index)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "RECN");
    if (!db || index < 0 || static_cast<std::size_t>(index) >= db->recent.size())
        return 0;
    db->recentMarked.resize(db->recent.size());
    db->recentMarked[static_cast<std::size_t>(index)] = true;
    return 1;
}

int SearchEngine::RecentEndDelete(DWORD handle)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "RECN");
    return db ? RemoveRecent(*db, db->recentMarked) : 0;
}

int SearchEngine::RecentRaise(DWORD handle, int index, LONG lon, LONG lat, const char16_t* rowName, DWORD seconds)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "RECN");
    if (!db || !rowName || index < 0 || static_cast<std::size_t>(index) >= db->recent.size())
        return 0;
    auto& list = db->recent;
    const auto at = list.begin() + index;
    const std::size_t length = u16nlen(rowName, kRowNameUnits);
    if (at->lon != lon || at->lat != lat || u16nlen(at->name, std::size(at->name)) < length ||
        !std::equal(rowName, rowName + length, at->name))
        return 0;
    at->seconds = seconds;
    std::rotate(list.begin(), at, at + 1);
    db->recentMarked.clear();
    SaveRecent(*db);
    return 1;
}

std::vector<SearchEngine::RecentEntry> SearchEngine::RecentEntries(DWORD handle)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "RECN");
    return db ? db->recent : std::vector<RecentEntry>{};
}
static_assert(sizeof(SearchEngine::RecentEntry) == 204, "RecentData.bin record");
