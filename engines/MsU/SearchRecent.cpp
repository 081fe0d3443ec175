// Recent places of the search stand-in: kept per open recent database, newest first, and written
// to its file (RecentData.bin: a demo container of kind "RCN1" with one section "RECN" of
// RecentEntry records) after every change. A file that cannot be read is left as it is: the entries
// of this run are kept in memory only, so nothing on disk is lost.
#include "SearchEngine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/Text.h"

namespace {

constexpr const char* kRecentKind = "RCN1";
constexpr const char* kRecentSection = "RECN";
constexpr std::uint32_t kRecentVersion = 1;

template <std::size_t N>
void CopyText(char16_t (&out)[N], const char16_t* text)
{
    u16cpy(out, N, text ? text : u"");
}

} // namespace

void SearchEngine::LoadRecent(Db& db)
{
    DemoFile file;
    const DemoError error = EngineLoad(file, db.path.c_str(), kRecentKind);
    if (error == DEMO_MISSING)
        return; // made on the first save
    if (error != DEMO_OK) {
        std::fprintf(stderr, "MsU: recent places file refused (%d); it is kept unchanged\n", static_cast<int>(error));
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
    std::ofstream out(EngineHostPath(db.path.c_str()), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const RecentEntry& r) {
                                  return r.lon == e.lon && r.lat == e.lat && u16cmp(r.name, e.name) == 0;
                              }),
               list.end());
    list.insert(list.begin(), e);
    if (list.size() > static_cast<std::size_t>(kRecentMax))
        list.resize(kRecentMax);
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
