// The unified keyword search of the search stand-in: a keyword is one or more words separated by
// blanks; a name search finds the places of Korea.gpi whose name holds every word, in any order
// (NameMatcher: folded, lone initials standing for their syllables). The fallback also looks at
// the address; the keyword search (set 2) at the category name and the tags of Korea.gkw. A name
// search that finds nothing offers the longest prefix of the keyword (at least two characters)
// that would find something as the replacement keyword.
#include "SearchEngine.h"

#include <algorithm>
#include <cstring>

#include "DemoSearchRecords.h"
#include "DemoTables.h"
#include "NameMatcher.h"
#include "platform/Text.h"

namespace {

constexpr std::size_t kMinAltUnits = 2;

} // namespace

std::vector<std::uint32_t> SearchEngine::NameMatches(const char16_t* keyword, bool address)
{
    const std::vector<NameMatcher> words = KeywordWords(keyword);
    std::vector<std::uint32_t> found;
    if (words.empty())
        return found;
    if (const PlaceIndex* index = Index()) {
        std::vector<const TextIndex*> texts{&index->Names()};
        if (address)
            texts.push_back(&index->Addresses());
        return RecordsWithEveryWord(words, texts, SIZE_MAX);
    }
    const PoiTable pois = Pois();
    for (std::uint32_t i = 0; i < pois.size(); ++i) {
        const DemoPoi p = pois[i];
        const bool hit = address ? std::all_of(words.begin(), words.end(),
                                               [&](const NameMatcher& w) {
                                                   return w.Matches(p.name, std::size(p.name)) ||
                                                          w.Matches(p.address, std::size(p.address));
                                               })
                                 : AllWordsIn(words, p.name);
        if (hit)
            found.push_back(i);
    }
    return found;
}

std::size_t SearchEngine::NameCount(const char16_t* keyword)
{
    const PlaceIndex* index = Index();
    if (!index)
        return std::min<std::size_t>(NameMatches(keyword, false).size(), PlaceCursor::kMaxRows);
    return CountWithEveryWord(KeywordWords(keyword), {&index->Names()}, PlaceCursor::kMaxRows);
}

int SearchEngine::KeepSet(DWORD db, int set, const std::vector<std::uint32_t>& found, bool around)
{
    // The old result goes first: the two are not held at once.
    CursorOf(db, around ? 0 : PoiSet(set)).Clear();
    const PoiTable pois = Pois();
    std::vector<PoiSearchRecord> rows;
    rows.reserve(found.size());
    for (std::uint32_t i : found) {
        rows.push_back(RowOf(pois[i], pois[i].lon, pois[i].lat));
        if (around)
            rows.back().dwDetailIndex = i + 1;
    }
    AddPlaceDetails(rows, found);
    PlaceCursor& cursor = CursorOf(db, around ? 0 : PoiSet(set));
    cursor.Replace(std::move(rows), found);
    if (around)
        FilterAround(db, cursor);
    else
        FilterPoi(db, cursor);
    return cursor.Count();
}

int SearchEngine::PoiMatchCategoryName(DWORD db, const char16_t* text)
{
    std::lock_guard lock(m_lock);
    const Db* poi = Get(db, "GPI1");
    if (!poi || !text || !text[0])
        return -1;
    for (const DemoCategoryNode& n : DemoTable<DemoCategoryNode>(poi->file, "CTRE"))
        if (u16nlen(n.name, std::size(n.name)) == u16len(text) && std::equal(text, text + u16len(text), n.name))
            return static_cast<int>(n.code);
    for (const DemoCategory& c : DemoTable<DemoCategory>(poi->file, "CATE"))
        if (u16nlen(c.name, std::size(c.name)) == u16len(text) && std::equal(text, text + u16len(text), c.name))
            return static_cast<int>(c.code);
    return -1;
}

int SearchEngine::PoiSearchKeyword(DWORD db, int, const char16_t* keyword, signed char)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    if (!Get(db, "GPI1"))
        return 0;
    return static_cast<int>(NameCount(keyword));
}

DWORD SearchEngine::PoiGetState(DWORD db)
{
    std::lock_guard lock(m_lock);
    auto it = m_altPending.find(db);
    return it != m_altPending.end() && it->second ? 2 : 0;
}

int SearchEngine::PoiGetAltKeyword(DWORD db, const char16_t* keyword, char16_t* out, DWORD capacity)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    if (out && capacity)
        out[0] = 0;
    if (!Get(db, "GPI1") || !keyword)
        return 0;
    std::u16string prefix = keyword;
    while (!prefix.empty() && prefix.back() == u' ')
        prefix.pop_back();
    if (NameCount(prefix.c_str()) != 0)
        return 0; // the keyword itself finds places: no replacement
    while (prefix.size() > kMinAltUnits) {
        prefix.pop_back();
        while (!prefix.empty() && prefix.back() == u' ')
            prefix.pop_back();
        if (prefix.size() >= kMinAltUnits && NameCount(prefix.c_str()) != 0) {
            if (out && capacity)
                u16cpy(out, capacity, prefix.c_str());
            return static_cast<int>(std::min<std::size_t>(prefix.size(), capacity ? capacity - 1 : 0));
        }
    }
    return 0;
}

void SearchEngine::PoiCancelSearch(DWORD db)
{
    std::lock_guard lock(m_lock);
    m_filters[db].clear();
    m_regions.erase(db);
}

void SearchEngine::PoiEndSearch(DWORD db)
{
    std::lock_guard lock(m_lock);
    for (int set : {0, 2})
        if (PlaceCursor* c = FindCursor(db, set))
            c->Clear();
    m_altPending.erase(db);
}

int SearchEngine::PoiUnitySearch(DWORD db, int alternative, const char16_t* keyword)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    if (!Get(db, "GPI1"))
        return 0;
    const std::vector<std::uint32_t> found = NameMatches(keyword, alternative != 0);
    bool alt = false;
    if (found.empty() && keyword) {
        std::u16string prefix = keyword;
        while (!alt && prefix.size() > kMinAltUnits) {
            prefix.pop_back();
            alt = prefix.size() >= kMinAltUnits && NameCount(prefix.c_str()) != 0;
        }
    }
    m_altPending[db] = alt;
    return KeepSet(db, 0, found);
}

int SearchEngine::PoiUnityGetCount(DWORD db, const char16_t* keyword)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    if (!Get(db, "GPI1"))
        return 0;
    return KeepSet(db, 0, NameMatches(keyword, true));
}

int SearchEngine::PoiUnityGetTotal(DWORD db, const char16_t* keyword)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    const Db* poi = Get(db, "GPI1");
    if (!poi)
        return 0;
    const std::vector<NameMatcher> words = KeywordWords(keyword);
    std::vector<std::uint32_t> found;
    if (!words.empty()) {
        const PoiTable pois = Pois();
        // The categories whose name holds every word, and the places tagged with every word.
        // A code named twice goes by its first name.
        std::vector<std::uint32_t> named, codes;
        for (const DemoCategory& c : DemoTable<DemoCategory>(poi->file, "CATE")) {
            if (std::find(named.begin(), named.end(), c.code) != named.end())
                continue;
            named.push_back(c.code);
            if (AllWordsIn(words, c.name))
                codes.push_back(c.code);
        }
        RecordSet tagged(static_cast<std::uint32_t>(pois.size()));
        for (auto& [handle, kw] : m_dbs)
            if (std::strcmp(kw->kind, "GKW1") == 0)
                for (const DemoKeyword& k : DemoTable<DemoKeyword>(kw->file, "TAGS"))
                    if (AllWordsIn(words, k.word))
                        tagged.Add(k.poi);
        if (const PlaceIndex* index = Index()) {
            for (std::uint32_t code : codes)
                index->AddCategory(code, tagged);
        } else {
            for (std::uint32_t i = 0; i < pois.size(); ++i)
                if (std::find(codes.begin(), codes.end(), pois[i].category) != codes.end())
                    tagged.Add(i);
        }
        tagged.ForEach([&](std::uint32_t i) {
            found.push_back(i);
            return true;
        });
    }
    return KeepSet(db, 2, found);
}

void SearchEngine::PoiSortByNameAt(DWORD db, LONG lon, LONG lat, int set)
{
    std::lock_guard lock(m_lock);
    if (PlaceCursor* c = FindCursor(db, PoiSet(set))) {
        c->MeasureFrom(lon, lat);
        c->SortByName();
    }
}

void SearchEngine::PoiSortByDistanceAt(DWORD db, LONG lon, LONG lat, int set)
{
    std::lock_guard lock(m_lock);
    if (PlaceCursor* c = FindCursor(db, PoiSet(set))) {
        c->MeasureFrom(lon, lat);
        c->SortByDistance();
    }
}

// The book of the province searched (Seoul without one) is opened and checked with the handle, so
// that the first key typed costs what any other does; another province's book when it is first
// searched.
DWORD SearchEngine::OpenTelDb(const char16_t* path)
{
    const DWORD handle = OpenSide(path, "TEL_");
    std::lock_guard lock(m_lock);
    if (handle)
        Book(handle);
    return handle;
}

const TelBook* SearchEngine::Book(DWORD db, BYTE province)
{
    Db* tel = Get(db, "TEL_");
    if (!tel)
        return nullptr;
    if (!province)
        province = m_byTelRegion ? m_byTelRegion : 9;
    std::unique_ptr<TelBook>& book = tel->books[province];
    if (!book) {
        book = std::make_unique<TelBook>();
        book->Open(tel->path, province);
    }
    return book.get();
}

std::vector<std::uint32_t> SearchEngine::TelRows(DWORD db, BYTE province)
{
    std::vector<std::uint32_t> rows;
    if (const TelBook* book = Book(db, province))
        for (std::uint32_t i = 0; i < book->Count(); ++i)
            if (InRegion(db, book->AdminCode(i)))
                rows.push_back(i);
    return rows;
}

std::vector<std::uint32_t> SearchEngine::TelNamed(DWORD db, const std::vector<NameMatcher>& words)
{
    std::vector<std::uint32_t> found;
    const TelBook* book = Book(db);
    if (!book || words.empty())
        return found;
    if (book->Names()) {
        found = RecordsWithEveryWord(words, {book->Names()}, SIZE_MAX);
        if (HasRegion(db))
            std::erase_if(found, [&](std::uint32_t i) { return !InRegion(db, book->AdminCode(i)); });
        return found;
    }
    for (std::uint32_t i : TelRows(db)) {
        // The rows are byte-packed (135 bytes): the name is copied out before it is read.
        const DemoTelRow row = book->Row(i);
        char16_t name[std::size(DemoTelRow{}.name)];
        std::memcpy(name, row.name, sizeof name);
        if (AllWordsIn(words, name))
            found.push_back(i);
    }
    return found;
}

int SearchEngine::TelSearchKeyword(DWORD db, const char16_t* keyword)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    return static_cast<int>(TelNamed(db, KeywordWords(keyword)).size());
}

namespace {

// Bit of a key in the two bytes of the scratch record: key 0 bit 1 and key 1 bit 0 of byte 0,
// keys 2..9 bits 7..0 of byte 1.
void AddNextKey(std::uint8_t keys[2], char16_t digit)
{
    const int key = digit - u'0';
    if (key < 0 || key > 9)
        return;
    if (key <= 1)
        keys[0] |= static_cast<std::uint8_t>(key == 0 ? 2 : 1);
    else
        keys[1] |= static_cast<std::uint8_t>(0x80 >> (key - 2));
}

} // namespace

int SearchEngine::TelCountDigits(DWORD db, const char16_t* local, bool prefix, char16_t* scratch)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    const std::u16string digits = local ? local : u"";
    std::uint8_t keys[2] = {};
    const auto writeKeys = [&] {
        if (scratch)
            std::memcpy(scratch, keys, sizeof keys);
    };
    const TelBook* book = Book(db);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }) ||
        !book) {
        writeKeys();
        return 0;
    }
    std::vector<std::uint32_t> found;
    if (const TextIndex* index = book->Digits()) {
        // Each number's digits follow a '#': a prefix is looked up after it.
        const std::u16string key = (prefix ? u"#" : u"") + digits;
        const std::vector<TextIndex::Range> ranges = index->FindExact(key);
        RecordSet rows(book->Count());
        if (HasRegion(db)) {
            // Every place the digits stand in a number of the region adds the digit after them.
            for (const TextIndex::Range& r : ranges)
                for (std::uint32_t e = r.first; e < r.end; ++e) {
                    std::uint32_t at, row;
                    if (!index->Entry(e, &at, &row) || !InRegion(db, book->AdminCode(row)))
                        continue;
                    rows.Add(row);
                    AddNextKey(keys, index->Unit(std::uint64_t{at} + key.size()));
                }
        } else {
            // Without a region every place counts: the digits that may follow are those the
            // index holds after them, looked up without reading the numbers.
            index->AddRecords(ranges, rows);
            for (char16_t next = u'0'; next <= u'9' && !ranges.empty(); ++next)
                if (!index->FindExact(key + next).empty())
                    AddNextKey(keys, next);
        }
        rows.ForEach([&](std::uint32_t i) {
            found.push_back(i);
            return true;
        });
    } else {
        for (std::uint32_t i : TelRows(db)) {
            const DemoTelRow row = book->Row(i);
            char16_t number[16];
            u16snprintf(number, std::size(number), u"%u%04u", row.exchange, row.line);
            const std::u16string n = number;
            bool match = false;
            // Every place the digits stand (only the start for a prefix) adds the digit after them.
            for (std::size_t at = n.find(digits); at != std::u16string::npos && !(prefix && at > 0);
                 at = n.find(digits, at + 1)) {
                match = true;
                if (const std::size_t next = at + digits.size(); next < n.size())
                    AddNextKey(keys, n[next]);
            }
            if (match)
                found.push_back(i);
        }
    }
    writeKeys();
    // The rows found become the telephone result, which the results screen pages.
    return KeepTel(db, *book, found);
}

int SearchEngine::TelCountShortNumber(DWORD db, const char16_t* local, char16_t* scratch)
{
    return TelCountDigits(db, local, true, scratch);
}

int SearchEngine::TelCountNumber(DWORD db, const char16_t* local, char16_t* scratch)
{
    return TelCountDigits(db, local, false, scratch);
}

// ---- Unified search scope and filters ----

std::vector<std::uint32_t> SearchEngine::RegionMatches(const char16_t* keyword)
{
    // The fallback's places (every word in the name or the address) with a word in the name.
    std::vector<std::uint32_t> found = NameMatches(keyword, true);
    const std::vector<NameMatcher> words = KeywordWords(keyword);
    const PoiTable pois = Pois();
    std::erase_if(found, [&](std::uint32_t i) {
        return std::none_of(words.begin(), words.end(),
                            [&](const NameMatcher& w) { return w.Matches(pois[i].name, std::size(pois[i].name)); });
    });
    return found;
}
