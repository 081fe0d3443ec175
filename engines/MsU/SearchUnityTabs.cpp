// The result tabs of the unified search in the search stand-in: the telephone result with its
// cursor and orders, the theme tab's name search over the around database, the stations of a
// station keyword, the combined search of an area and a name, and the single-list name search.
#include "SearchEngine.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <set>

#include "DemoTables.h"
#include "NameMatcher.h"
#include "base/ByteOrder.h"
#include "platform/Text.h"

namespace {

// The station group of the demo data (지하철역): its places lie in the categories under it.
constexpr std::uint32_t kStationCategory = 20100;
constexpr char16_t kStation = u'역';

// The keyword split at its first blank: the first word and the rest without leading blanks.
std::pair<std::u16string, std::u16string> SplitFirstWord(const char16_t* keyword)
{
    const std::u16string k = keyword ? keyword : u"";
    const std::size_t blank = k.find(u' ');
    if (blank == std::u16string::npos)
        return {k, u""};
    const std::size_t rest = k.find_first_not_of(u' ', blank);
    return {k.substr(0, blank), rest == std::u16string::npos ? u"" : k.substr(rest)};
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A lot number: optionally "산", digits, optionally '-' and digits.
bool IsLotNumber(const std::u16string& text)
{
    std::size_t i = text.starts_with(u"산") ? 1 : 0;
    const std::size_t first = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    if (i == first)
        return false;
    if (i < text.size() && text[i] == u'-') {
        const std::size_t sub = ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        if (i == sub)
            return false;
    }
    return i == text.size();
}

template <std::size_t N>
std::u16string FieldText(const char16_t (&field)[N])
{
    return std::u16string(field, u16nlen(field, N));
}


// A telephone result's row in its book (an empty row past the book's rows, as the search that
// kept it read it).
DemoTelRow BookRow(const TelBook& book, std::uint32_t row) { return row < book.Count() ? book.Row(row) : DemoTelRow{}; }

} // namespace

// ---- Telephone ----

SearchEngine::TelRow SearchEngine::TelRowOf(const TelBook& book, std::uint32_t row, const DemoTelRow& f)
{
    return TelRow{&book, row, f.lon, f.lat, f.distance, f.exchange, f.line};
}

TelRecord SearchEngine::TelRecordOf(const TelRow& r)
{
    static_assert(sizeof(DemoTelRow) == sizeof(TelRecord));
    const DemoTelRow f = BookRow(*r.book, r.row);
    TelRecord record;
    std::memcpy(&record, &f, sizeof record);
    PutLE32(reinterpret_cast<std::uint8_t*>(&record) + offsetof(TelRecord, dwDistance), r.dwDistance);
    return record;
}

int SearchEngine::KeepTel(DWORD db, const TelBook& book, const std::vector<std::uint32_t>& found)
{
    // The old result goes first: the two are not held at once.
    m_telCursors[db].Clear();
    std::vector<TelRow> rows;
    rows.reserve(found.size());
    std::size_t k = 0;
    book.ForEachRow(found, [&](const DemoTelRow& f) { rows.push_back(TelRowOf(book, found[k++], f)); });
    TelCursor& cursor = m_telCursors[db];
    cursor.Replace(std::move(rows), {});
    return cursor.Count();
}

void SearchEngine::TelUnityFirst(DWORD db)
{
    std::lock_guard lock(m_lock);
    m_telCursors.erase(db);
    m_filters.erase(db);
}

void SearchEngine::TelUnityNext(DWORD db)
{
    std::lock_guard lock(m_lock);
    if (auto it = m_telCursors.find(db); it != m_telCursors.end())
        it->second.Seek(0);
}

int SearchEngine::TelUnityGetCount(DWORD db, const char16_t* keyword)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    const TelBook* book = Book(db);
    return book ? KeepTel(db, *book, TelNamed(db, KeywordWords(keyword))) : 0;
}

void SearchEngine::TelSortByName(DWORD db, int)
{
    std::lock_guard lock(m_lock);
    if (auto it = m_telCursors.find(db); it != m_telCursors.end())
        it->second.SortByNameOf([](const TelRow& r) { return FieldText(BookRow(*r.book, r.row).name); });
}

void SearchEngine::TelSortByNumber(DWORD db, int)
{
    std::lock_guard lock(m_lock);
    if (auto it = m_telCursors.find(db); it != m_telCursors.end())
        it->second.SortRows([](const TelRow& a, const TelRow& b) {
            return std::pair(a.wExchange, a.wLine) < std::pair(b.wExchange, b.wLine);
        });
}

void SearchEngine::TelSortByNameAt(DWORD db, LONG lon, LONG lat)
{
    std::lock_guard lock(m_lock);
    if (auto it = m_telCursors.find(db); it != m_telCursors.end()) {
        it->second.MeasureFrom(lon, lat);
        it->second.SortByNameOf([](const TelRow& r) { return FieldText(BookRow(*r.book, r.row).name); });
    }
}

void SearchEngine::TelSetPosition(DWORD db, LONG lon, LONG lat)
{
    std::lock_guard lock(m_lock);
    if (auto it = m_telCursors.find(db); it != m_telCursors.end()) {
        it->second.MeasureFrom(lon, lat);
        it->second.SortByDistance();
    }
}

// The result under the telephone filters now set: the business category (TelAddCategory) and
// the region (TelSetRegion / TelAddRegion).
int SearchEngine::TelBeginSearch(DWORD db)
{
    std::lock_guard lock(m_lock);
    auto it = m_telCursors.find(db);
    if (it == m_telCursors.end())
        return 0;
    const CategoryTree tree(PoiFile());
    it->second.Filter([&](const TelRow& r, std::uint32_t) {
        const DemoTelRow row = BookRow(*r.book, r.row);
        return Wanted(db, row.category, tree) && InRegion(db, row.adminCode);
    });
    return it->second.Count();
}

int SearchEngine::TelRunSearch(DWORD db)
{
    std::lock_guard lock(m_lock);
    auto it = m_telCursors.find(db);
    if (it == m_telCursors.end())
        return 0;
    it->second.Seek(0);
    return it->second.Count();
}

int SearchEngine::TelGetRecord(DWORD db, TelRecord* record)
{
    std::lock_guard lock(m_lock);
    auto it = m_telCursors.find(db);
    TelRow row{};
    if (it == m_telCursors.end() || !record || !it->second.Get(&row))
        return 0;
    *record = TelRecordOf(row);
    return 1;
}

int SearchEngine::TelMoveNext(DWORD db)
{
    std::lock_guard lock(m_lock);
    auto it = m_telCursors.find(db);
    return it == m_telCursors.end() ? 0 : it->second.MoveNext();
}

int SearchEngine::TelSeek(DWORD db, int index)
{
    std::lock_guard lock(m_lock);
    auto it = m_telCursors.find(db);
    return it == m_telCursors.end() ? 0 : it->second.Seek(index);
}

void SearchEngine::TelEndSearch(DWORD db)
{
    std::lock_guard lock(m_lock);
    m_telCursors.erase(db);
}

// ---- The theme tab ----

int SearchEngine::AroundUnityGetTotal(DWORD db, int alternative, const char16_t* keyword)
{
    std::lock_guard lock(m_lock);
    const Db* around = Get(db, "GTH1");
    if (!around)
        return 0;
    const std::vector<NameMatcher> words = KeywordWords(keyword);
    std::vector<std::uint32_t> found;
    if (!words.empty()) {
        std::map<std::uint32_t, std::u16string> themeNames;
        for (const DemoTheme& t : DemoTable<DemoTheme>(around->file, "THEM"))
            themeNames[t.id] = FieldText(t.name);
        const std::multimap<std::uint32_t, std::uint32_t> themes = ThemesByPlace();
        const PoiTable pois = Pois();
        for (std::uint32_t i : ThemePlaces()) {
            if (i >= pois.size())
                continue;
            const auto range = themes.equal_range(i);
            const bool hit = std::all_of(words.begin(), words.end(), [&](const NameMatcher& w) {
                if (w.Matches(pois[i].name, std::size(pois[i].name)))
                    return true;
                for (auto it = range.first; alternative && it != range.second; ++it)
                    if (w.Matches(themeNames[it->second]))
                        return true;
                return false;
            });
            if (hit)
                found.push_back(i);
        }
    }
    return KeepSet(db, 0, found, true);
}

void SearchEngine::AroundCancel(DWORD db)
{
    std::lock_guard lock(m_lock);
    if (PlaceCursor* c = FindCursor(db))
        c->Clear();
    m_filters.erase(db);
    m_regions.erase(db);
}

// The around result is kept as a POI handle's set 0 is: the same orders serve it.
void SearchEngine::AroundSortByNameAt(DWORD db, LONG lon, LONG lat) { PoiSortByNameAt(db, lon, lat, 0); }

void SearchEngine::AroundSortByDistanceAt(DWORD db, LONG lon, LONG lat) { PoiSortByDistanceAt(db, lon, lat, 0); }

// ---- Stations, the combined search and the single-list search (POI set 0) ----

int SearchEngine::PoiUnityNext(DWORD db, const char16_t* keyword)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    if (!Get(db, "GPI1"))
        return 0;
    const std::u16string station = SplitFirstWord(keyword).first;
    std::vector<std::uint32_t> found;
    if (station.size() >= 2 && station.back() == kStation) {
        const NameMatcher word(station);
        const PoiTable pois = Pois();
        const CategoryTree tree(PoiFile());
        for (std::uint32_t i = 0; i < pois.size(); ++i)
            if (tree.Takes(kStationCategory, pois[i].category) && word.Matches(pois[i].name, std::size(pois[i].name)))
                found.push_back(i);
    }
    return KeepSet(db, 0, found);
}

int SearchEngine::PoiSearchAll(DWORD db, DWORD addressDb, DWORD aroundDb, const char16_t* keyword)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    if (!Get(db, "GPI1"))
        return 0;
    const auto [area, rest] = SplitFirstWord(keyword);
    if (IsLotNumber(rest))
        return -1;
    // The districts the area word names (city, district or town).
    std::set<std::uint32_t> codes;
    if (const Db* address = Get(addressDb, "GAD1"); address && !area.empty() && !rest.empty()) {
        const NameMatcher word(area);
        for (const DemoAdmin& a : DemoTable<DemoAdmin>(address->file, "ADMN"))
            if (word.Matches(a.city, std::size(a.city)) || word.Matches(a.district, std::size(a.district)) ||
                word.Matches(a.dong, std::size(a.dong)))
                codes.insert(a.code);
    }
    const std::vector<NameMatcher> words = KeywordWords(rest.c_str());
    const PoiTable pois = Pois();
    auto inside = [&](std::uint32_t i) {
        return i < pois.size() && codes.count(pois[i].adminCode) && AllWordsIn(words, pois[i].name);
    };
    std::vector<std::uint32_t> places, themePlaces;
    if (!codes.empty() && !words.empty()) {
        for (std::uint32_t i = 0; i < pois.size(); ++i)
            if (inside(i))
                places.push_back(i);
        for (std::uint32_t i : ThemePlaces())
            if (inside(i))
                themePlaces.push_back(i);
    }
    if (Get(aroundDb, "GTH1"))
        KeepSet(aroundDb, 0, themePlaces, true);
    return KeepSet(db, 0, places);
}

int SearchEngine::PoiSearchByName(DWORD db, int kind, int, const char16_t* keyword)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    if (!Get(db, "GPI1"))
        return 0;
    std::vector<std::uint32_t> found = NameMatches(keyword, false);
    if (kind != 0) {
        const PoiTable pois = Pois();
        std::erase_if(found, [&](std::uint32_t i) { return pois[i].category / 10000 != static_cast<std::uint32_t>(kind); });
    }
    return KeepSet(db, 0, found);
}
