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
    const std::vector<DemoPoi> pois = Pois();
    for (std::uint32_t i = 0; i < pois.size(); ++i) {
        const DemoPoi& p = pois[i];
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

int SearchEngine::KeepSet(DWORD db, int set, const std::vector<std::uint32_t>& found, bool around)
{
    const std::vector<DemoPoi> pois = Pois();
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
    if (!Get(db, "GPI1"))
        return 0;
    return static_cast<int>(std::min<std::size_t>(NameMatches(keyword, false).size(), PlaceCursor::kMaxRows));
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
    if (out && capacity)
        out[0] = 0;
    if (!Get(db, "GPI1") || !keyword)
        return 0;
    std::u16string prefix = keyword;
    while (!prefix.empty() && prefix.back() == u' ')
        prefix.pop_back();
    if (!NameMatches(prefix.c_str(), false).empty())
        return 0; // the keyword itself finds places: no replacement
    while (prefix.size() > kMinAltUnits) {
        prefix.pop_back();
        while (!prefix.empty() && prefix.back() == u' ')
            prefix.pop_back();
        if (prefix.size() >= kMinAltUnits && !NameMatches(prefix.c_str(), false).empty()) {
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
    if (!Get(db, "GPI1"))
        return 0;
    const std::vector<std::uint32_t> found = NameMatches(keyword, alternative != 0);
    bool alt = false;
    if (found.empty() && keyword) {
        std::u16string prefix = keyword;
        while (!alt && prefix.size() > kMinAltUnits) {
            prefix.pop_back();
            alt = prefix.size() >= kMinAltUnits && !NameMatches(prefix.c_str(), false).empty();
        }
    }
    m_altPending[db] = alt;
    return KeepSet(db, 0, found);
}

int SearchEngine::PoiUnityGetCount(DWORD db, const char16_t* keyword)
{
    std::lock_guard lock(m_lock);
    if (!Get(db, "GPI1"))
        return 0;
    return KeepSet(db, 0, NameMatches(keyword, true));
}

int SearchEngine::PoiUnityGetTotal(DWORD db, const char16_t* keyword)
{
    std::lock_guard lock(m_lock);
    const Db* poi = Get(db, "GPI1");
    if (!poi)
        return 0;
    const std::vector<NameMatcher> words = KeywordWords(keyword);
    std::vector<std::uint32_t> found;
    if (!words.empty()) {
        std::map<std::uint32_t, const char16_t*> names;
        const std::vector<DemoCategory> categories = DemoTable<DemoCategory>(poi->file, "CATE");
        for (const DemoCategory& c : categories)
            names.emplace(c.code, c.name);
        std::multimap<std::uint32_t, DemoKeyword> tags;
        for (auto& [handle, kw] : m_dbs)
            if (std::strcmp(kw->kind, "GKW1") == 0)
                for (const DemoKeyword& k : DemoTable<DemoKeyword>(kw->file, "TAGS"))
                    tags.emplace(k.poi, k);
        const std::vector<DemoPoi> pois = Pois();
        for (std::uint32_t i = 0; i < pois.size(); ++i) {
            const auto name = names.find(pois[i].category);
            bool hit = name != names.end() && std::all_of(words.begin(), words.end(), [&](const NameMatcher& w) {
                           return w.Matches(name->second, std::size(DemoCategory{}.name));
                       });
            const auto [first, last] = tags.equal_range(i);
            for (auto it = first; !hit && it != last; ++it)
                hit = AllWordsIn(words, it->second.word);
            if (hit)
                found.push_back(i);
        }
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

std::vector<DemoTelRow> SearchEngine::TelRows(DWORD db, BYTE province)
{
    const Db* tel = Get(db, "TEL_");
    if (!tel)
        return {};
    if (!province)
        province = m_byTelRegion ? m_byTelRegion : 9;
    char16_t path[300];
    u16snprintf(path, std::size(path), u"%s\\%02d.tel", tel->path.c_str(), province);
    DemoFile file;
    if (EngineLoad(file, path, "TEL1") != DEMO_OK)
        return {};
    std::vector<DemoTelRow> rows = DemoTable<DemoTelRow>(file, "TELR");
    std::erase_if(rows, [&](const DemoTelRow& row) {
        std::uint32_t code;
        std::memcpy(&code, &row.adminCode, sizeof code); // byte-packed
        return !InRegion(db, code);
    });
    return rows;
}

int SearchEngine::TelSearchKeyword(DWORD db, const char16_t* keyword)
{
    std::lock_guard lock(m_lock);
    const std::vector<NameMatcher> words = KeywordWords(keyword);
    if (words.empty())
        return 0;
    int count = 0;
    for (const DemoTelRow& row : TelRows(db)) {
        // The rows are byte-packed (135 bytes): the name is copied out before it is read.
        char16_t name[std::size(DemoTelRow{}.name)];
        std::memcpy(name, row.name, sizeof name);
        count += AllWordsIn(words, name) ? 1 : 0;
    }
    return count;
}

int SearchEngine::TelCountDigits(DWORD db, const char16_t* local, bool prefix, char16_t* scratch)
{
    std::lock_guard lock(m_lock);
    const std::u16string digits = local ? local : u"";
    std::uint8_t keys[2] = {};
    const auto writeKeys = [&] {
        if (scratch)
            std::memcpy(scratch, keys, sizeof keys);
    };
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
        writeKeys();
        return 0;
    }
    std::vector<DemoTelRow> found;
    for (const DemoTelRow& row : TelRows(db)) {
        char16_t number[16];
        u16snprintf(number, std::size(number), u"%u%04u", row.exchange, row.line);
        const std::u16string n = number;
        bool match = false;
        // Every place the digits stand (only the start for a prefix) adds the digit after them.
        for (std::size_t at = n.find(digits); at != std::u16string::npos && !(prefix && at > 0);
             at = n.find(digits, at + 1)) {
            match = true;
            if (const std::size_t next = at + digits.size(); next < n.size()) {
                const int key = n[next] - u'0';
                if (key <= 1)
                    keys[0] |= static_cast<std::uint8_t>(key == 0 ? 2 : 1);
                else
                    keys[1] |= static_cast<std::uint8_t>(0x80 >> (key - 2));
            }
        }
        if (match)
            found.push_back(row);
    }
    writeKeys();
    // The rows found become the telephone result, which the results screen pages.
    return KeepTel(db, found);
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
    const std::vector<DemoPoi> pois = Pois();
    std::erase_if(found, [&](std::uint32_t i) {
        return std::none_of(words.begin(), words.end(),
                            [&](const NameMatcher& w) { return w.Matches(pois[i].name, std::size(pois[i].name)); });
    });
    return found;
}
