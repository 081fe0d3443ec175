// The traffic POI of the search stand-in: the traffic engine's file (TPEG\TPEGPOI.bin, kind "TPP1")
// and the user's box MyBox (UTPEGPOI.bin, kind "UTP1"), both a section "TPOI" of DemoTpegPoi
// records and a section "JPEG" of the pictures (record size 1; an entry's picture at its offset
// with its size). Each is read whole when its handle is opened (the traffic engine keeps its file
// still while the screen holds it, so the entries do not change under the listing).
//
// A record is taken as it is with its texts cut to their fields; a picture that reaches past the
// section is dropped; the traffic file's entries of a category outside 1-3 are never listed. MyBox
// keeps at most kUserTpegPoiMax entries in the order added and is written whole by replacement
// after each change. A MyBox file refused as damaged (or larger than fifty entries with their
// pictures can make it) is set aside as "UTPEGPOI.bin.bad" (one generation) and the box starts
// empty, so that new entries are saved again; one that cannot be read at all (a folder, a device,
// a read error) is left as it is, and nothing is added to or removed from the box in this run.
// An addition or a removal that could not be written (a full or read-only card) is undone and
// answered as a failure: the box in memory is always the one on the card.
#include "SearchEngine.h"

#include <algorithm>
#include <cstring>

#include "base/DebugLog.h"
#include "base/ReplacingFile.h"
#include "platform/Text.h"

namespace {

constexpr const char* kTpegKind = "TPP1";
constexpr const char* kUserKind = "UTP1";
constexpr const char* kEntrySection = "TPOI";
constexpr const char* kPictureSection = "JPEG";
constexpr std::uint32_t kUserVersion = 1;
// More entries than any broadcast carries: the rest of a damaged file is not listed.
constexpr std::size_t kTpegPoiLimit = 4096;
// The pictures a broadcast entry carries (a small JPEG) stay far below this.
constexpr std::size_t kPictureBound = 64 << 10;

template <std::size_t N>
void Terminate(char16_t (&text)[N])
{
    text[N - 1] = 0;
}

// Copies at most length units of text (stopping at a terminator) into a terminated field.
template <std::size_t N>
void CopyBounded(char16_t (&out)[N], const char16_t* text, std::size_t length)
{
    out[0] = 0;
    if (text)
        u16ncpy(out, N, text, length);
}

// A new[] copy of a text of length units (none when empty).
char16_t* OwnedText(const char16_t* text, std::size_t length)
{
    if (!length)
        return nullptr;
    auto* out = new char16_t[length];
    std::copy_n(text, length, out);
    return out;
}

bool SamePlace(const DemoTpegPoi& a, const TpegPoiDetail& d)
{
    return a.lon == d.lon && a.lat == d.lat && u16cmp(a.name, d.szName) == 0;
}

} // namespace

DWORD SearchEngine::OpenTpegPoiDb(const char16_t* path, DWORD) { return OpenTpegPoiStore(path, "TPOI"); }
DWORD SearchEngine::OpenUserTpegPoiDb(const char16_t* path) { return OpenTpegPoiStore(path, "UPOI"); }

DWORD SearchEngine::OpenTpegPoiStore(const char16_t* path, const char* kind)
{
    const DWORD handle = OpenSide(path, kind);
    std::lock_guard lock(m_lock);
    if (handle) {
        const bool box = std::strcmp(kind, "UPOI") == 0;
        TpegPoiStore& store = m_tpegPois[handle];
        store.path = path;
        LoadTpegPois(store, box ? kUserKind : kTpegKind, box ? kUserTpegPoiMax : kTpegPoiLimit, box);
    }
    return handle;
}

void SearchEngine::CloseTpegPoiDb(DWORD db)
{
    CloseSide(db, "TPOI");
    std::lock_guard lock(m_lock);
    m_tpegPois.erase(db);
}

void SearchEngine::CloseUserTpegPoiDb(DWORD db)
{
    CloseSide(db, "UPOI");
    std::lock_guard lock(m_lock);
    m_tpegPois.erase(db);
}

void SearchEngine::LoadTpegPois(TpegPoiStore& store, const char* kind, std::size_t limit, bool box)
{
    DemoFile file;
    const DemoError error =
        box ? EngineLoad(file, store.path.c_str(), kind, DemoStoreBound(limit, sizeof(DemoTpegPoi), limit * kPictureBound))
            : EngineLoad(file, store.path.c_str(), kind);
    if (error == DEMO_MISSING)
        return; // MyBox is made on its first save
    if (error != DEMO_OK) {
        const std::u16string aside = store.path + u".bad";
        if (box && error >= DEMO_TOO_SHORT && ReplacingFile::SetAside(store.path.c_str(), aside.c_str())) {
            DebugLog(u"MsU: MyBox %s refused (%d): set aside as %s\n", store.path.c_str(), static_cast<int>(error),
                     aside.c_str());
            return;
        }
        DebugLog(u"MsU: traffic POI file %s refused (%d)\n", store.path.c_str(), static_cast<int>(error));
        store.writable = false;
        return;
    }
    const std::uint32_t n = file.Count(kEntrySection, sizeof(DemoTpegPoi));
    const DemoFile::Section* pictures = file.Find(kPictureSection);
    const std::uint64_t pictureBytes = pictures && pictures->recordSize == 1 ? pictures->count : 0;
    for (std::uint32_t i = 0; i < n && store.entries.size() < limit; ++i) {
        TpegPoiEntry e;
        std::memcpy(&e.record, file.Record(kEntrySection, i), sizeof e.record);
        Terminate(e.record.name);
        Terminate(e.record.line1);
        Terminate(e.record.line2);
        Terminate(e.record.text);
        const std::uint64_t end = std::uint64_t{e.record.pictureOffset} + e.record.pictureSize;
        if (e.record.pictureSize && end <= pictureBytes) {
            const std::uint8_t* from = file.Data() + pictures->offset + e.record.pictureOffset;
            e.picture.assign(from, from + e.record.pictureSize);
        }
        e.record.pictureOffset = 0;
        e.record.pictureSize = static_cast<std::uint32_t>(e.picture.size());
        store.entries.push_back(std::move(e));
    }
}

bool SearchEngine::SaveUserTpegPois(const TpegPoiStore& store)
{
    if (!store.writable) {
        DebugLog(u"MsU: MyBox %s cannot be read: it is left as it is and not written\n", store.path.c_str());
        return false;
    }
    std::vector<DemoTpegPoi> records;
    std::vector<std::uint8_t> pictures;
    for (const TpegPoiEntry& e : store.entries) {
        DemoTpegPoi r = e.record;
        r.pictureOffset = static_cast<std::uint32_t>(pictures.size());
        r.pictureSize = static_cast<std::uint32_t>(e.picture.size());
        pictures.insert(pictures.end(), e.picture.begin(), e.picture.end());
        records.push_back(r);
    }
    DemoWriter writer(kUserKind, kUserVersion);
    writer.Add(kEntrySection, records);
    writer.Add(kPictureSection, 1, pictures.data(), static_cast<std::uint32_t>(pictures.size()));
    const std::vector<std::uint8_t> bytes = writer.Finish();
    if (ReplacingFile::WriteWhole(store.path.c_str(), bytes.data(), bytes.size()))
        return true;
    DebugLog(u"MsU: MyBox %s not written\n", store.path.c_str());
    return false;
}

SearchEngine::TpegPoiStore* SearchEngine::TpegPois(DWORD db, const char* kind)
{
    if (!Get(db, kind))
        return nullptr;
    auto it = m_tpegPois.find(db);
    return it == m_tpegPois.end() ? nullptr : &it->second;
}

int SearchEngine::TpegPoiGetCount(DWORD db, int category)
{
    // Only the three categories are listed.
    return ListTpegPoiOf(db, "TPOI", category >= 1 && category <= 3 ? category : -1);
}

int SearchEngine::TpegPoiGetInfo(DWORD db, TpegPoiRecord* record) { return ReadTpegPoiOf(db, "TPOI", record); }
int SearchEngine::TpegPoiNext(DWORD db) { return NextTpegPoiOf(db, "TPOI"); }
int SearchEngine::TpegPoiSeek(DWORD db, int index) { return SeekTpegPoiOf(db, "TPOI", index); }
int SearchEngine::TpegPoiGetDetail(DWORD db, TpegPoiDetail* detail, int index)
{
    return TpegPoiDetailOf(db, "TPOI", detail, index);
}

// The listing stays for the seeks and details that follow, until the next count.
void SearchEngine::TpegPoiEndQuery(DWORD) {}

int SearchEngine::UserTpegPoiGetCount(DWORD db, int) { return ListTpegPoiOf(db, "UPOI", 0); }

int SearchEngine::UserTpegPoiGetItem(DWORD db, TpegPoiRecord* record) { return ReadTpegPoiOf(db, "UPOI", record); }
int SearchEngine::UserTpegPoiNext(DWORD db) { return NextTpegPoiOf(db, "UPOI"); }
int SearchEngine::UserTpegPoiSeek(DWORD db, int index) { return SeekTpegPoiOf(db, "UPOI", index); }
int SearchEngine::UserTpegPoiGetDetail(DWORD db, TpegPoiDetail* detail, int index)
{
    return TpegPoiDetailOf(db, "UPOI", detail, index);
}

int SearchEngine::ListTpegPoiOf(DWORD db, const char* kind, int category)
{
    std::lock_guard lock(m_lock);
    TpegPoiStore* store = TpegPois(db, kind);
    if (!store)
        return 0;
    store->listing.clear();
    store->at = 0;
    for (std::size_t i = 0; i < store->entries.size(); ++i)
        if (category == 0 || store->entries[i].record.category == category)
            store->listing.push_back(i);
    return static_cast<int>(store->listing.size());
}

int SearchEngine::ReadTpegPoiOf(DWORD db, const char* kind, TpegPoiRecord* record)
{
    std::lock_guard lock(m_lock);
    const TpegPoiStore* store = TpegPois(db, kind);
    if (!store || !record || store->at >= store->listing.size())
        return 0;
    const DemoTpegPoi& e = store->entries[store->listing[store->at]].record;
    *record = TpegPoiRecord{};
    u16cpy(record->szName, TpegPoiRecord::NAME_UNITS, e.name);
    record->byUnused128 = e.category;
    record->lon = e.lon;
    record->lat = e.lat;
    record->dwIcon = e.icon;
    return 1;
}

int SearchEngine::NextTpegPoiOf(DWORD db, const char* kind)
{
    std::lock_guard lock(m_lock);
    TpegPoiStore* store = TpegPois(db, kind);
    if (!store || store->at >= store->listing.size())
        return 0;
    ++store->at;
    return store->at < store->listing.size() ? 1 : 0;
}

int SearchEngine::SeekTpegPoiOf(DWORD db, const char* kind, int index)
{
    std::lock_guard lock(m_lock);
    TpegPoiStore* store = TpegPois(db, kind);
    if (!store)
        return 0;
    const bool inside = index >= 0 && static_cast<std::size_t>(index) < store->listing.size();
    store->at = inside ? static_cast<std::size_t>(index) : store->listing.size();
    return inside ? 1 : 0;
}

int SearchEngine::TpegPoiDetailOf(DWORD db, const char* kind, TpegPoiDetail* detail, int index)
{
    std::lock_guard lock(m_lock);
    const TpegPoiStore* store = TpegPois(db, kind);
    if (!store || !detail || index < 0 || static_cast<std::size_t>(index) >= store->listing.size())
        return -1;
    const TpegPoiEntry& entry = store->entries[store->listing[static_cast<std::size_t>(index)]];
    const DemoTpegPoi& e = entry.record;
    FreeTpegPoiDetail(detail);
    u16cpy(detail->szName, TpegPoiDetail::NAME_UNITS, e.name);
    u16cpy(detail->szLine1, TpegPoiDetail::LINE1_UNITS, e.line1);
    u16cpy(detail->szLine2, TpegPoiDetail::LINE2_UNITS, e.line2);
    detail->lon = e.lon;
    detail->lat = e.lat;
    // The long text is text B; the engine hands no text A. Neither is terminated.
    const std::size_t length = u16nlen(e.text, std::size(e.text));
    detail->dwTextBLength = static_cast<DWORD>(length);
    detail->pTextB = OwnedText(e.text, length);
    if (!entry.picture.empty()) {
        detail->dwPictureSize = static_cast<DWORD>(entry.picture.size());
        detail->pPicture = new BYTE[entry.picture.size()];
        std::copy(entry.picture.begin(), entry.picture.end(), detail->pPicture);
    }
    return index;
}

int SearchEngine::UserTpegPoiAdd(DWORD db, const TpegPoiDetail* detail)
{
    std::lock_guard lock(m_lock);
    TpegPoiStore* store = TpegPois(db, "UPOI");
    if (!store || !detail)
        return USER_TPEG_POI_FULL;
    TpegPoiDetail name{};
    u16ncpy(name.szName, TpegPoiDetail::NAME_UNITS, detail->szName, TpegPoiDetail::NAME_UNITS - 1);
    name.lon = detail->lon;
    name.lat = detail->lat;
    for (const TpegPoiEntry& e : store->entries)
        if (SamePlace(e.record, name))
            return USER_TPEG_POI_PRESENT;
    if (store->entries.size() >= static_cast<std::size_t>(kUserTpegPoiMax))
        return USER_TPEG_POI_FULL;

    TpegPoiEntry entry{};
    DemoTpegPoi& r = entry.record;
    // The broadcast entry the detail came from gives its id, category and icon.
    bool found = false;
    for (const auto& [handle, other] : m_tpegPois)
        for (const TpegPoiEntry& e : other.entries)
            if (!found && Get(handle, "TPOI") && SamePlace(e.record, name)) {
                r = e.record;
                found = true;
            }
    if (!found)
        r.category = detail->lon == 0 && detail->lat == 0 ? 3 : 0;
    CopyBounded(r.name, name.szName, TpegPoiDetail::NAME_UNITS);
    CopyBounded(r.line1, detail->szLine1, TpegPoiDetail::LINE1_UNITS);
    CopyBounded(r.line2, detail->szLine2, TpegPoiDetail::LINE2_UNITS);
    r.lon = detail->lon;
    r.lat = detail->lat;
    // The texts by their lengths: B, after A and a line break when there is an A.
    std::u16string text;
    if (detail->pTextA && detail->wTextALength) {
        text.assign(detail->pTextA, u16nlen(detail->pTextA, detail->wTextALength));
        text += u'\n';
    }
    if (detail->pTextB && detail->dwTextBLength)
        text.append(detail->pTextB, u16nlen(detail->pTextB, detail->dwTextBLength));
    CopyBounded(r.text, text.c_str(), text.size());
    if (detail->pPicture && detail->dwPictureSize)
        entry.picture.assign(detail->pPicture, detail->pPicture + detail->dwPictureSize);
    store->entries.push_back(std::move(entry));
    if (SaveUserTpegPois(*store))
        return USER_TPEG_POI_ADDED;
    store->entries.pop_back();
    return USER_TPEG_POI_NOT_SAVED;
}

int SearchEngine::UserTpegPoiDelete(DWORD db, const WORD* indexes, int count)
{
    std::lock_guard lock(m_lock);
    TpegPoiStore* store = TpegPois(db, "UPOI");
    if (!store || !indexes || count <= 0)
        return 0;
    std::vector<bool> gone(store->entries.size(), false);
    int last = -1;
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const int index = indexes[i];
        if (index <= last || static_cast<std::size_t>(index) >= gone.size())
            continue; // not ascending, or outside the box
        gone[static_cast<std::size_t>(index)] = true;
        last = index;
        any = true;
    }
    if (!any)
        return 0;
    std::vector<TpegPoiEntry> kept;
    for (std::size_t i = 0; i < store->entries.size(); ++i)
        if (!gone[i])
            kept.push_back(store->entries[i]);
    std::swap(store->entries, kept);
    if (!SaveUserTpegPois(*store)) {
        std::swap(store->entries, kept); // the box on the card still holds them
        return 0;
    }
    store->listing.clear();
    store->at = 0;
    return 1;
}
