// The map screen's own searches over the demo places: inside a map area, around a position and
// along a route shape, each leaving its rows in the handle's cursor; the theme places of the
// around database; and the place information with the photo blocks of Korea.gti.
#include "SearchEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "DemoTables.h"
#include "PlaceDistance.h"
#include "platform/Text.h"

namespace {

// The nearest places a search around a position keeps.
constexpr std::size_t kAroundLimit = 50;

bool InArea(const RECT* area, LONG lon, LONG lat)
{
    return area && lon >= area->left && lon <= area->right && lat >= area->top && lat <= area->bottom;
}

// Where a position lies along a shape: the segment and the part of it (0..1) of the nearest point,
// and the distance in metres to that point.
struct OnShape {
    double along = 0;
    double metres = 1e18;
};

OnShape Project(const LonLat* shape, DWORD count, LONG lon, LONG lat)
{
    OnShape best;
    for (DWORD i = 0; i + 1 < count; ++i) {
        const double ax = shape[i].lon, ay = shape[i].lat;
        const double bx = shape[i + 1].lon, by = shape[i + 1].lat;
        // Projected in the program's metric, so the weights of the two axes apply.
        const double wx = 6.0, wy = 9.0;
        const double dx = bx - ax, dy = by - ay;
        const double len = wx * dx * dx + wy * dy * dy;
        double t = len > 0 ? (wx * (lon - ax) * dx + wy * (lat - ay) * dy) / len : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double m = PlaceMetres(static_cast<LONG>(std::lround(ax + t * dx)),
                                     static_cast<LONG>(std::lround(ay + t * dy)), lon, lat);
        if (m < best.metres) {
            best.metres = m;
            best.along = i + t;
        }
    }
    if (count == 1)
        best = {0, PlaceMetres(shape[0].lon, shape[0].lat, lon, lat)};
    return best;
}

} // namespace

const DemoFile* SearchEngine::PoiFile()
{
    for (auto& [handle, db] : m_dbs)
        if (std::strcmp(db->kind, "GPI1") == 0)
            return db->file.Cut() ? nullptr : &db->file;
    return nullptr;
}

PoiSearchRecord SearchEngine::RowOf(const DemoPoi& poi, LONG fromLon, LONG fromLat) const
{
    PoiSearchRecord row{};
    std::memcpy(row.szName, poi.name, sizeof row.szName);
    row.dwCategory = poi.category;
    row.lon = poi.lon;
    row.lat = poi.lat;
    row.dwAddrCode = poi.adminCode;
    row.dwDistance = static_cast<DWORD>(std::lround(PlaceMetres(poi.lon, poi.lat, fromLon, fromLat)));
    std::memcpy(row.szAddr, poi.address, sizeof row.szAddr);
    row.wTelArea = poi.telArea;
    // Exchanges of four digits carry the width class 3 in the top bits.
    row.wTelExchange = static_cast<WORD>((poi.telExchange & 0x3FFF) | (poi.telExchange >= 1000 ? 0xC000 : 0));
    row.wTelLine = poi.telLine;
    row.byAddrKind = 2;
    return row;
}

// The found places (key, POI index) in the order of their keys as the handle's new result, each
// row measured from (lon, lat) (around rows carry their place identifier, the POI index + 1),
// filtered by the handle's category filter; the number of rows.
int SearchEngine::Keep(DWORD db, std::vector<std::pair<double, std::uint32_t>> found, const PoiTable& pois,
                       LONG lon, LONG lat, bool around, std::size_t limit)
{
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // The old result goes first: the two are not held at once.
    CursorOf(db).Clear();
    std::vector<PoiSearchRecord> rows;
    std::vector<std::uint32_t> places;
    for (const auto& [key, i] : found) {
        PoiSearchRecord row = RowOf(pois[i], lon, lat);
        if (around)
            row.dwDetailIndex = i + 1;
        rows.push_back(row);
        places.push_back(i);
    }
    AddPlaceDetails(rows, places);
    PlaceCursor& cursor = CursorOf(db);
    cursor.Replace(std::move(rows), places, limit);
    if (around)
        FilterAround(db, cursor);
    else
        FilterPoi(db, cursor);
    return cursor.Count();
}

PoiTable SearchEngine::Pois()
{
    return PoiTable(PoiFile());
}

// The candidates inside the area (or all, without an area), nearest the area's centre first.
int SearchEngine::Search(DWORD db, const std::vector<std::uint32_t>& candidates, const RECT* area, bool around)
{
    const PoiTable pois = Pois();
    const LONG cx = area ? (area->left + area->right) / 2 : 0;
    const LONG cy = area ? (area->top + area->bottom) / 2 : 0;
    std::vector<std::pair<double, std::uint32_t>> found;
    for (std::uint32_t i : candidates)
        if (i < pois.size() && (!area || InArea(area, pois[i].lon, pois[i].lat)))
            found.push_back({PlaceMetres(pois[i].lon, pois[i].lat, cx, cy), i});
    return Keep(db, std::move(found), pois, cx, cy, around);
}

namespace {

std::vector<std::uint32_t> AllPlaces(const DemoFile* file)
{
    std::vector<std::uint32_t> all(file ? file->Count("POI_", sizeof(DemoPoi)) : 0);
    for (std::uint32_t i = 0; i < all.size(); ++i)
        all[i] = i;
    return all;
}

} // namespace

int SearchEngine::PoiCountInRect(DWORD db, const RECT* area)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    const DemoFile* file = PoiFile();
    if (!Get(db, "GPI1") || !file || !area)
        return 0;
    int n = 0;
    const PoiTable pois(file);
    for (std::size_t i = 0; i < pois.size(); ++i)
        n += InArea(area, pois[i].lon, pois[i].lat) ? 1 : 0;
    return n;
}

int SearchEngine::PoiSearchInRect(DWORD db, const RECT* area)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    if (!Get(db, "GPI1") || !area)
        return 0;
    return Search(db, AllPlaces(PoiFile()), area, false);
}

// The places of the filter within radius metres, nearest first, at most 50.
int SearchEngine::PoiSearchAround(DWORD db, LONG lon, LONG lat, DWORD radius, int, int)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    const DemoFile* file = PoiFile();
    if (!Get(db, "GPI1") || !file)
        return 0;
    const PoiTable pois(file);
    std::vector<std::pair<double, std::uint32_t>> found;
    const auto consider = [&](std::uint32_t i) {
        const DemoPoi p = pois[i];
        const double m = PlaceMetres(p.lon, p.lat, lon, lat);
        if (m <= radius)
            found.push_back({m, i});
        return true;
    };
    // With the index: the places of the cells of the box that holds the circle (PlaceMetres:
    // 0.3 metre a latitude unit, 0.245 a longitude unit), in place order.
    const auto clampUnits = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    const std::int64_t dLat = static_cast<std::int64_t>(std::ceil(radius * 10.0 / 3.0)) + 1;
    const std::int64_t dLon = static_cast<std::int64_t>(std::ceil(radius * 10.0 / std::sqrt(6.0))) + 1;
    const PlaceIndex* index = Index();
    RecordSet places(static_cast<std::uint32_t>(pois.size()));
    if (index && index->AddCells(clampUnits(std::int64_t{lon} - dLon), clampUnits(std::int64_t{lat} - dLat),
                                 clampUnits(std::int64_t{lon} + dLon), clampUnits(std::int64_t{lat} + dLat), places)) {
        places.ForEach(consider);
    } else {
        for (std::uint32_t i = 0; i < pois.size(); ++i)
            consider(i);
    }
    return Keep(db, std::move(found), pois, lon, lat, false, kAroundLimit);
}

// The theme places within radius metres, nearest first; kind 3 keeps the partner places (those
// with an entry in the Korea.gpu beside the around database). Each row's dwDetailIndex is its
// place identifier (the POI index + 1), which GetPlaceInfo and AroundFindCamera take.
int SearchEngine::AroundSearch(DWORD db, LONG lon, LONG lat, DWORD radius, int, int, int kind)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    const DemoFile* file = PoiFile();
    Db* around = Get(db, "GTH1");
    if (!around || !file)
        return 0;
    std::vector<std::uint32_t> candidates = ThemePlaces();
    if (kind == kPartnerKind) {
        const std::vector<std::uint32_t> partners = PartnerPlaces(around->path);
        std::erase_if(candidates, [&](std::uint32_t i) {
            return std::find(partners.begin(), partners.end(), i) == partners.end();
        });
        // The partner search takes every partner place, whatever category filter was set.
        m_filters.erase(db);
    }
    const PoiTable pois(file);
    std::vector<std::pair<double, std::uint32_t>> found;
    for (std::uint32_t i : candidates)
        if (i < pois.size()) {
            const double m = PlaceMetres(pois[i].lon, pois[i].lat, lon, lat);
            if (m <= radius)
                found.push_back({m, i});
        }
    return Keep(db, std::move(found), pois, lon, lat, true);
}

int SearchEngine::SearchOnRoute(DWORD db, const std::vector<std::uint32_t>& candidates, LONG lon, LONG lat,
                                const LonLat* shape, DWORD count, DWORD width, bool around)
{
    const PoiTable pois = Pois();
    std::vector<std::pair<double, std::uint32_t>> found;
    if (shape && count > 0) {
        const double from = Project(shape, count, lon, lat).along;
        for (std::uint32_t i : candidates) {
            if (i >= pois.size())
                continue;
            const OnShape at = Project(shape, count, pois[i].lon, pois[i].lat);
            if (at.metres <= width && at.along >= from)
                found.push_back({at.along, i});
        }
    }
    return Keep(db, std::move(found), pois, lon, lat, around);
}

int SearchEngine::PoiSearchOnRoute(DWORD db, LONG lon, LONG lat, const LonLat* shape, DWORD count, DWORD width)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    if (!Get(db, "GPI1"))
        return 0;
    return SearchOnRoute(db, AllPlaces(PoiFile()), lon, lat, shape, count, width, false);
}

std::multimap<std::uint32_t, std::uint32_t> SearchEngine::ThemesByPlace()
{
    std::multimap<std::uint32_t, std::uint32_t> themes;
    for (auto& [handle, db] : m_dbs) {
        if (std::strcmp(db->kind, "GTH1") != 0)
            continue;
        for (const DemoThemeItem& item : DemoTable<DemoThemeItem>(db->file, "ITEM"))
            themes.emplace(item.poi, item.theme);
        break;
    }
    return themes;
}

// The places that belong to a theme of the around database, each once, in file order.
std::vector<std::uint32_t> SearchEngine::ThemePlaces()
{
    std::vector<std::uint32_t> out;
    for (auto& [handle, db] : m_dbs) {
        if (std::strcmp(db->kind, "GTH1") != 0)
            continue;
        for (const DemoThemeItem& item : DemoTable<DemoThemeItem>(db->file, "ITEM"))
            if (std::find(out.begin(), out.end(), item.poi) == out.end())
                out.push_back(item.poi);
        break;
    }
    return out;
}

int SearchEngine::AroundCountInRect(DWORD db, const RECT* area)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    const DemoFile* file = PoiFile();
    if (!Get(db, "GTH1") || !file || !area)
        return 0;
    const PoiTable pois(file);
    int n = 0;
    for (std::uint32_t i : ThemePlaces())
        n += i < pois.size() && InArea(area, pois[i].lon, pois[i].lat) ? 1 : 0;
    return n;
}

int SearchEngine::AroundSearchInRect(DWORD db, const RECT* area, int)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    if (!Get(db, "GTH1") || !area)
        return 0;
    return Search(db, ThemePlaces(), area, true);
}

int SearchEngine::AroundSearchOnRoute(DWORD db, LONG lon, LONG lat, const LonLat* shape, DWORD count, DWORD width)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    if (!Get(db, "GTH1"))
        return 0;
    return SearchOnRoute(db, ThemePlaces(), lon, lat, shape, count, width, true);
}

// The place of a row of the last around search, or of an identifier (the POI index + 1).
bool SearchEngine::FillPlaceInfo(DWORD db, PlaceInfoRecord* record, DWORD rowOrId, int byPlaceId,
                                 std::vector<DemoPhoto>* photos, bool* aroundPlace)
{
    if (aroundPlace)
        *aroundPlace = false;
    Db* around = Get(db, "GTH1");
    const DemoFile* file = PoiFile();
    if (!around || !file || !record)
        return false;
    std::uint32_t place = 0;
    if (byPlaceId) {
        if (rowOrId == 0)
            return false;
        place = rowOrId - 1;
    } else {
        const PlaceCursor* cursor = FindCursor(db);
        if (!cursor || rowOrId > 0x7FFFFFFFu || !cursor->Source(static_cast<int>(rowOrId), &place))
            return false;
    }
    if (place & kAroundPlace) {
        if (aroundPlace)
            *aroundPlace = true;
        return AroundPlaceInfo(around->file, place & ~kAroundPlace, record, photos);
    }
    const PoiTable pois(file);
    if (place >= pois.size())
        return false;
    const DemoPoi& p = pois[place];
    char16_t name[33] = {};
    std::memcpy(name, p.name, sizeof p.name);
    u16cpy(record->text0, 64, name);
    char16_t address[33] = {};
    std::memcpy(address, p.address, sizeof p.address);
    u16cpy(record->text128, 64, address);
    char16_t third[30] = {};
    u16snprintf(third, 30, u"전화번호 0%d-%03d-%04d", p.telArea, p.telExchange, p.telLine);
    std::memcpy(record->block256, third, sizeof third);
    record->field328 = static_cast<std::uint32_t>(p.lon);
    record->field332 = static_cast<std::uint32_t>(p.lat);
    record->flag340 = 1;
    for (const DemoPhoto& photo : DemoTable<DemoPhoto>(around->file, "PHOT"))
        if (photo.poi == place && photos->size() < 4)
            photos->push_back(photo);
    record->flag340 = photos->empty() ? 1 : 0;
    return true;
}

namespace {

constexpr DWORD kAudioBase = 4000;
constexpr std::uint8_t kBadgeDiscount = 1, kBadgeFestival = 2;
constexpr std::size_t kDescriptionUnits = SEARCH_REQUEST_BUFFER_BYTES / sizeof(char16_t);

// The record's owned text buffer (the map screen's photo caption, the results' description).
char16_t* RecordText(PlaceInfoRecord* record)
{
    std::uint8_t* buffer = nullptr;
    std::memcpy(&buffer, reinterpret_cast<std::uint8_t*>(record) + offsetof(PlaceInfoRecord, buffer), sizeof buffer);
    return reinterpret_cast<char16_t*>(buffer);
}

} // namespace

// The map screen's form: both blocks name the first photo of a place; a place of the around
// database gives its first two photos, and its text stays its own description.
int SearchEngine::GetPlaceInfo(DWORD db, PlaceInfoRecord* record, DWORD rowOrId, PlacePhotoBlock* first,
                               PlacePhotoBlock* second, int byPlaceId)
{
    std::lock_guard lock(m_lock);
    std::vector<DemoPhoto> photos;
    bool aroundPlace = false;
    if (!FillPlaceInfo(db, record, rowOrId, byPlaceId, &photos, &aroundPlace))
        return 0;
    if (aroundPlace) {
        PlacePhotoBlock* blocks[2] = {first, second};
        for (std::size_t k = 0; k < 2; ++k)
            if (blocks[k] && k < photos.size())
                *blocks[k] = PlacePhotoBlock{photos[k].offset, photos[k].size, photos[k].width, photos[k].height};
        return 1;
    }
    if (!photos.empty()) {
        const DemoPhoto& photo = photos.front();
        const PlacePhotoBlock block{photo.offset, photo.size, photo.width, photo.height};
        if (first)
            *first = block;
        if (second)
            *second = block;
        char16_t name[65] = {};
        std::memcpy(name, record->text0, sizeof record->text0);
        if (char16_t* caption = RecordText(record))
            u16snprintf(caption, 64, u"%s 사진", name);
    }
    return 1;
}

int SearchEngine::GetPlaceInfo(DWORD db, PlaceInfoRecord* record, DWORD rowOrId, DWORD sizes[4], DWORD offsets[4],
                               int byPlaceId)
{
    std::lock_guard lock(m_lock);
    std::vector<DemoPhoto> photos;
    bool aroundPlace = false;
    if (!FillPlaceInfo(db, record, rowOrId, byPlaceId, &photos, &aroundPlace))
        return 0;
    for (std::size_t k = 0; k < 4; ++k) {
        if (sizes)
            sizes[k] = k < photos.size() ? photos[k].size : 0;
        if (offsets)
            offsets[k] = k < photos.size() ? photos[k].offset : 0;
    }
    if (aroundPlace)
        return 1;
    // The results' page of a theme place: the demo's places with four photos have an audio guide
    // (id 4000 + the place identifier) and are recommended festivals, those with one photo are
    // discount member stores (5, 10 or 15 %); the description names the place and its address.
    if (photos.size() == 4) {
        record->limit336 = kAudioBase + photos.front().poi + 1;
        record->flag365 = kBadgeFestival;
    } else if (photos.size() == 1) {
        record->flag365 = kBadgeDiscount;
        record->flag364 = static_cast<std::uint8_t>(5 + 5 * (photos.front().poi % 3));
    }
    char16_t name[65] = {}, address[65] = {};
    std::memcpy(name, record->text0, sizeof record->text0);
    std::memcpy(address, record->text128, sizeof record->text128);
    if (char16_t* text = RecordText(record))
        u16snprintf(text, kDescriptionUnits, u"%s\n%s에 있는 테마 장소입니다.", name, address);
    return 1;
}
