// The input history of the search stand-in (InputHistory.bin: a demo container of kind "INH1" with
// one section "INPH" of DemoInputHistory records, newest first): read when the database is opened,
// written whole by replacement after every change, as the recent places are. A damaged file is set
// aside as "<name>.bad" and the history starts empty; a file that cannot be read at all is left as it
// is and the keywords of this run are kept in memory only.
#include "SearchEngine.h"

#include <algorithm>
#include <cstring>

#include "base/DebugLog.h"
#include "base/ReplacingFile.h"
#include "platform/Text.h"

namespace {

constexpr const char* kHistoryKind = "INH1";
constexpr const char* kHistorySection = "INPH";
constexpr std::uint32_t kHistoryVersion = 1;

} // namespace

DWORD SearchEngine::OpenInputHistoryDb(const char16_t* path)
{
    const DWORD handle = OpenSide(path, "INPH");
    std::lock_guard lock(m_lock);
    if (Db* db = Get(handle, "INPH"))
        LoadHistory(*db);
    return handle;
}

void SearchEngine::LoadHistory(Db& db)
{
    DemoFile file;
    const DemoError error = EngineLoad(file, db.path.c_str(), kHistoryKind, DemoStoreBound(kInputHistoryMax, sizeof(DemoInputHistory)));
    if (error == DEMO_MISSING)
        return;
    if (error != DEMO_OK) {
        // A damaged file is set aside and the history starts empty, written again from now on.
        const std::u16string aside = db.path + u".bad";
        if (error >= DEMO_TOO_SHORT && ReplacingFile::SetAside(db.path.c_str(), aside.c_str())) {
            DebugLog(u"MsU: input history %s refused (%d): set aside as %s\n", db.path.c_str(), static_cast<int>(error),
                     aside.c_str());
            return;
        }
        DebugLog(u"MsU: input history %s refused (%d): kept unchanged, keywords of this run are not saved\n",
                 db.path.c_str(), static_cast<int>(error));
        db.historyWritable = false;
        return;
    }
    const std::uint32_t n =
        std::min<std::uint32_t>(file.Count(kHistorySection, sizeof(DemoInputHistory)), kInputHistoryMax);
    for (std::uint32_t i = 0; i < n; ++i) {
        DemoInputHistory h;
        std::memcpy(&h, file.Record(kHistorySection, i), sizeof h);
        h.keyword[47] = 0;
        if (h.keyword[0])
            db.history.push_back(h);
    }
}

void SearchEngine::SaveHistory(const Db& db)
{
    if (!db.historyWritable)
        return;
    DemoWriter writer(kHistoryKind, kHistoryVersion);
    writer.Add(kHistorySection, db.history);
    const std::vector<std::uint8_t> bytes = writer.Finish();
    if (!ReplacingFile::WriteWhole(db.path.c_str(), bytes.data(), bytes.size()))
        DebugLog(u"MsU: input history %s not written\n", db.path.c_str());
}

int SearchEngine::InputHistoryAdd(DWORD handle, int, int, const char16_t* keyword, int found, DWORD seconds)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "INPH");
    if (!db || !keyword || !keyword[0])
        return 0;
    DemoInputHistory h{};
    u16cpy(h.keyword, std::size(h.keyword), keyword);
    h.found = found ? 1 : 0;
    h.seconds = seconds;
    auto& list = db->history;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const DemoInputHistory& e) { return u16cmp(e.keyword, h.keyword) == 0; }),
               list.end());
    list.insert(list.begin(), h);
    if (list.size() > static_cast<std::size_t>(kInputHistoryMax))
        list.resize(kInputHistoryMax);
    db->historyAt = 0;
    SaveHistory(*db);
    return 1;
}

void SearchEngine::InputHistoryMoveFirst(DWORD handle)
{
    std::lock_guard lock(m_lock);
    if (Db* db = Get(handle, "INPH"))
        db->historyAt = 0;
}

int SearchEngine::InputHistoryGetCount(DWORD handle)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "INPH");
    return db ? static_cast<int>(db->history.size()) : 0;
}

int SearchEngine::InputHistoryGetItem(DWORD handle, InputHistoryEntry* entry)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "INPH");
    if (!db || !entry || db->historyAt >= db->history.size())
        return 0;
    u16cpy(entry->szKeyword, std::size(entry->szKeyword), db->history[db->historyAt].keyword);
    return 1;
}

int SearchEngine::InputHistoryMoveNext(DWORD handle)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "INPH");
    if (!db || db->historyAt >= db->history.size())
        return 0;
    ++db->historyAt;
    return db->historyAt < db->history.size() ? 1 : 0;
}

int SearchEngine::InputHistoryDelete(DWORD handle, int index)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "INPH");
    if (!db || index < 0 || index >= static_cast<int>(db->history.size()))
        return 0;
    db->history.erase(db->history.begin() + index);
    db->historyAt = 0;
    SaveHistory(*db);
    return 1;
}

int SearchEngine::InputHistoryClear(DWORD handle)
{
    std::lock_guard lock(m_lock);
    Db* db = Get(handle, "INPH");
    if (!db)
        return 0;
    db->history.clear();
    db->historyAt = 0;
    SaveHistory(*db);
    return 1;
}
