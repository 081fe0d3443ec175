// The theme search over the around database (Korea.gth): the theme list ("THEM": the featured
// themes, the list's categories and the sub-themes), the places of a theme code ("APLC" festivals,
// courses and restaurants, or the Korea.gpi places of a theme's "ITEM"s), their linked places
// ("ALNK") and course points ("CPNT"); and the open theme or driver-course file (the theme handle,
// a "GTH1" container of one "THEM" and its "ITEM"s).
//
// Theme ids: below 100 a theme of the list, 100..9999 a sub-theme of the theme id / 100 (its
// festival list; it lists the places of its parent), from 10000 a category code of the list.
#include "SearchEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "DemoTables.h"
#include "PlaceDistance.h"
#include "platform/Text.h"

namespace {

constexpr DWORD kSubThemeFirst = 100, kCategoryFirst = 10000;
constexpr DWORD kRestaurants = 40000, kFestivals = 10200, kCourses = 60100;
constexpr std::uint8_t kNoCourse = 255;

bool IsListTheme(DWORD id) { return id < kSubThemeFirst || id >= kCategoryFirst; }

ThemeListRecord ListRecord(const DemoTheme& t)
{
    ThemeListRecord r{};
    std::memcpy(r.szName, t.name, sizeof t.name);
    r.dwCode = t.id;
    return r;
}

// Whether an "APLC" place belongs to the code searched.
bool InTheme(const DemoAroundPlace& p, DWORD code, int festival)
{
    if (festival)
        return code == kFestivals ? p.category / 100 == kFestivals / 100 : p.category == code;
    if (code == kRestaurants)
        return p.category / 10000 == kRestaurants / 10000;
    return p.category == code;
}

template <std::size_t N>
void CopyThemeText(char16_t (&to)[N], const char16_t* from, std::size_t units)
{
    std::memset(to, 0, sizeof to);
    for (std::size_t i = 0; i < units && i + 1 < N && from[i]; ++i)
        to[i] = from[i];
}

} // namespace

const DemoFile* SearchEngine::AroundFile(DWORD db)
{
    Db* around = Get(db, "GTH1");
    return around ? &around->file : nullptr;
}

std::vector<ThemeListRecord> SearchEngine::ThemeLists(DWORD db, DWORD parent)
{
    std::vector<ThemeListRecord> out;
    const DemoFile* file = AroundFile(db);
    if (!file)
        return out;
    for (const DemoTheme& t : DemoTable<DemoTheme>(*file, "THEM")) {
        const bool wanted = parent == kNoParent ? IsListTheme(t.id) : !IsListTheme(t.id) && t.id / 100 == parent;
        if (wanted)
            out.push_back(ListRecord(t));
    }
    return out;
}

int SearchEngine::AroundGetThemeList(DWORD db)
{
    std::lock_guard lock(m_lock);
    return static_cast<int>(ThemeLists(db, kNoParent).size());
}

int SearchEngine::AroundGetThemeItem(DWORD db, ThemeListRecord* records)
{
    std::lock_guard lock(m_lock);
    const std::vector<ThemeListRecord> list = ThemeLists(db, kNoParent);
    if (records)
        std::copy(list.begin(), list.end(), records);
    return static_cast<int>(list.size());
}

int SearchEngine::AroundGetFestivalCount(DWORD db, DWORD code)
{
    std::lock_guard lock(m_lock);
    return code < kSubThemeFirst ? static_cast<int>(ThemeLists(db, code).size()) : 0;
}

int SearchEngine::AroundGetFestivalItem(DWORD db, ThemeListRecord* records, DWORD code)
{
    std::lock_guard lock(m_lock);
    if (code >= kSubThemeFirst)
        return 0;
    const std::vector<ThemeListRecord> list = ThemeLists(db, code);
    if (records)
        std::copy(list.begin(), list.end(), records);
    return static_cast<int>(list.size());
}

// The demo data has no second-level course lists.
int SearchEngine::AroundGetCourseCount(DWORD, DWORD) { return 0; }
int SearchEngine::AroundGetCourseItem(DWORD, ThemeListRecord*, DWORD) { return 0; }

PoiSearchRecord SearchEngine::AroundPlaceRow(const DemoFile& file, std::uint32_t index, LONG fromLon, LONG fromLat)
{
    const std::vector<DemoAroundPlace> places = DemoTable<DemoAroundPlace>(file, "APLC");
    PoiSearchRecord row{};
    if (index >= places.size())
        return row;
    const DemoAroundPlace& p = places[index];
    std::memcpy(row.szName, p.name, sizeof row.szName);
    row.dwCategory = p.category;
    row.lon = p.lon;
    row.lat = p.lat;
    row.dwAddrCode = p.adminCode;
    row.dwDistance = static_cast<DWORD>(std::lround(PlaceMetres(p.lon, p.lat, fromLon, fromLat)));
    row.wTelArea = p.telArea;
    row.wTelExchange = p.telExchange;
    row.wTelLine = p.telLine;
    row.byAddrKind = 2;
    std::uint8_t links = 0;
    for (const DemoAroundLink& l : DemoTable<DemoAroundLink>(file, "ALNK"))
        links += l.place == index ? 1 : 0;
    row.byAttr139 = links;
    row.byAttr140 = p.attr[1] == 0 ? kNoCourse : p.attr[1];
    row.byAttr143 = links ? 1 : 0;
    row.dwDetailIndex = (index | kAroundPlace) + 1;
    return row;
}

int SearchEngine::AroundGetTheme(DWORD db, DWORD code, DWORD region, int festival)
{
    AroundSetRegion(db, region);
    std::lock_guard lock(m_lock);
    const DemoFile* file = AroundFile(db);
    if (!file)
        return 0;
    std::vector<PoiSearchRecord> rows;
    std::vector<std::uint32_t> sources;
    const DWORD theme = !IsListTheme(code) ? code / 100 : code;
    if (theme < kSubThemeFirst) {
        const PoiTable pois = Pois();
        for (const DemoThemeItem& item : DemoTable<DemoThemeItem>(*file, "ITEM"))
            if (item.theme == theme && item.poi < pois.size()) {
                PoiSearchRecord row = RowOf(pois[item.poi], pois[item.poi].lon, pois[item.poi].lat);
                row.dwDetailIndex = item.poi + 1;
                rows.push_back(row);
                sources.push_back(item.poi);
            }
        AddPlaceDetails(rows, sources);
    } else {
        const std::vector<DemoAroundPlace> places = DemoTable<DemoAroundPlace>(*file, "APLC");
        for (std::uint32_t i = 0; i < places.size(); ++i)
            if (InTheme(places[i], code, festival)) {
                rows.push_back(AroundPlaceRow(*file, i, places[i].lon, places[i].lat));
                sources.push_back(i | kAroundPlace);
            }
    }
    PlaceCursor& cursor = CursorOf(db);
    cursor.Replace(std::move(rows), sources);
    cursor.Filter([&](const PoiSearchRecord& row, std::uint32_t) { return InRegion(db, row.dwAddrCode); });
    return cursor.Count();
}

bool SearchEngine::AroundPlaceInfo(const DemoFile& file, std::uint32_t place, PlaceInfoRecord* record,
                                   std::vector<DemoPhoto>* photos)
{
    const std::vector<DemoAroundPlace> places = DemoTable<DemoAroundPlace>(file, "APLC");
    const std::vector<DemoAroundInfo> infos = DemoTable<DemoAroundInfo>(file, "AINF");
    if (place >= places.size())
        return false;
    const DemoAroundPlace& p = places[place];
    CopyThemeText(record->text0, p.name, std::size(p.name));
    DemoAroundInfo info{};
    for (const DemoAroundInfo& i : infos)
        if (i.place == place)
            info = i;
    CopyThemeText(record->text128, info.secondLine, std::size(info.secondLine));
    char16_t third[30] = {};
    u16snprintf(third, 30, u"전화번호 0%d-%03d-%04d", p.telArea, p.telExchange, p.telLine);
    std::memcpy(record->block256, third, sizeof third);
    record->field316 = p.adminCode;
    record->field320 = p.category;
    record->field328 = static_cast<std::uint32_t>(p.lon);
    record->field332 = static_cast<std::uint32_t>(p.lat);
    record->limit336 = info.audioId;
    record->flag364 = info.badgeRate;
    record->flag365 = info.badgeKind;
    record->flag340 = info.photoCount == 0 ? 1 : 0;
    for (std::size_t k = 0; photos && k < std::min<std::size_t>(info.photoCount, 4); ++k)
        photos->push_back(DemoPhoto{place | kAroundPlace, info.photoOffset[k], info.photoSize[k], 160, 120});
    std::uint8_t* text = nullptr;
    std::memcpy(&text, &record->buffer, sizeof text);
    if (text) {
        char16_t body[201] = {};
        std::memcpy(body, info.text, sizeof info.text);
        u16snprintf(reinterpret_cast<char16_t*>(text), SEARCH_REQUEST_BUFFER_BYTES / sizeof(char16_t), u"%s", body);
    }
    return 1;
}

std::uint32_t SearchEngine::AroundRowPlace(DWORD db, DWORD row, const DemoFile** file)
{
    *file = AroundFile(db);
    const PlaceCursor* cursor = *file ? FindCursor(db) : nullptr;
    std::uint32_t place = 0;
    if (!cursor || row > 0xFFFF || !cursor->Source(static_cast<int>(row), &place) || !(place & kAroundPlace))
        return kNoPlace;
    return place & ~kAroundPlace;
}

int SearchEngine::AroundGetLinkedPlaces(DWORD db, PoiSearchRecord* out, int capacity, DWORD row)
{
    std::lock_guard lock(m_lock);
    const DemoFile* file = nullptr;
    const std::uint32_t place = out ? AroundRowPlace(db, row, &file) : kNoPlace;
    if (place == kNoPlace)
        return 0;
    const PoiTable pois = Pois();
    const std::vector<DemoAroundPlace> places = DemoTable<DemoAroundPlace>(*file, "APLC");
    int n = 0;
    for (const DemoAroundLink& l : DemoTable<DemoAroundLink>(*file, "ALNK"))
        if (l.place == place && l.poi < pois.size() && n < capacity) {
            std::vector<PoiSearchRecord> one{RowOf(pois[l.poi], places[place].lon, places[place].lat)};
            AddPlaceDetails(one, {l.poi});
            one[0].dwDetailIndex = l.poi + 1;
            out[n++] = one[0];
        }
    return n;
}

std::vector<DemoCoursePoint> SearchEngine::CoursePoints(const DemoFile& file, std::uint32_t place)
{
    std::vector<DemoCoursePoint> points;
    for (const DemoCoursePoint& p : DemoTable<DemoCoursePoint>(file, "CPNT"))
        if (p.course == place)
            points.push_back(p);
    std::stable_sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.order < b.order; });
    return points;
}

int SearchEngine::AroundGetCoursePlaces(DWORD db, PoiSearchRecord* out, int capacity, DWORD row)
{
    std::lock_guard lock(m_lock);
    const DemoFile* file = nullptr;
    const std::uint32_t place = out ? AroundRowPlace(db, row, &file) : kNoPlace;
    if (place == kNoPlace)
        return 0;
    int n = 0;
    for (const DemoCoursePoint& p : CoursePoints(*file, place)) {
        if (n >= capacity)
            break;
        PoiSearchRecord r{};
        std::memcpy(r.szName, p.name, sizeof r.szName);
        r.dwCategory = kCourses;
        r.lon = p.lon;
        r.lat = p.lat;
        r.byAddrKind = 2;
        r.byAttr188 = 1; // a plain point: no detail of its own
        out[n++] = r;
    }
    return n;
}

namespace {

void WriteCourse(DriveCourseRecord* course, const std::vector<LonLat>& points)
{
    *course = DriveCourseRecord{};
    const std::size_t n = std::min<std::size_t>(points.size(), DriveCourseRecord::POINTS);
    course->countA = static_cast<BYTE>(n);
    for (std::size_t i = 0; i < n; ++i)
        std::memcpy(&course->pointsA[i], &points[i], sizeof(LonLat));
}

} // namespace

int SearchEngine::AroundStartCourse(DWORD db, DriveCourseRecord* course, DWORD row)
{
    std::lock_guard lock(m_lock);
    const DemoFile* file = nullptr;
    const std::uint32_t place = course ? AroundRowPlace(db, row, &file) : kNoPlace;
    if (place == kNoPlace)
        return 0;
    std::vector<LonLat> points;
    for (const DemoCoursePoint& p : CoursePoints(*file, place))
        points.push_back(LonLat{p.lon, p.lat});
    if (points.empty())
        return 0;
    WriteCourse(course, points);
    return 1;
}

// ---- The open theme or driver-course file ----

std::vector<SearchEngine::ThemeFileItem> SearchEngine::ThemeFileItems(DWORD db)
{
    std::vector<ThemeFileItem> out;
    Db* theme = Get(db, "THEM");
    if (!theme)
        return out;
    const PoiTable pois = Pois();
    for (const DemoThemeItem& item : DemoTable<DemoThemeItem>(theme->file, "ITEM"))
        if (item.poi < pois.size())
            out.push_back({pois[item.poi], item.poi});
    return out;
}

int SearchEngine::ThemeReadHeader(DWORD db, ThemeDetailRecord* detail)
{
    std::lock_guard lock(m_lock);
    Db* theme = Get(db, "THEM");
    if (!theme || !detail)
        return 0;
    const std::vector<DemoTheme> themes = DemoTable<DemoTheme>(theme->file, "THEM");
    const std::vector<ThemeFileItem> items = ThemeFileItems(db);
    if (!themes.empty())
        CopyThemeText(detail->szSecond, themes[0].name, std::size(themes[0].name));
    u16snprintf(detail->szThird, ThemeDetailRecord::THIRD_UNITS, u"%d곳", static_cast<int>(items.size()));
    detail->lon = items.empty() ? 0 : items[0].poi.lon;
    detail->lat = items.empty() ? 0 : items[0].poi.lat;
    return 1;
}

void SearchEngine::ThemeReset(DWORD db)
{
    std::lock_guard lock(m_lock);
    if (Db* theme = Get(db, "THEM"))
        theme->at = 0;
}

void SearchEngine::ThemeSetPath(DWORD, const char16_t*) {}

int SearchEngine::ThemeGetItemCount(DWORD db)
{
    std::lock_guard lock(m_lock);
    return static_cast<int>(std::min<std::size_t>(ThemeFileItems(db).size(), PlaceCursor::kMaxRows));
}

int SearchEngine::ThemeMoveFirst(DWORD db)
{
    std::lock_guard lock(m_lock);
    Db* theme = Get(db, "THEM");
    if (!theme)
        return 0;
    theme->at = 0;
    return ThemeFileItems(db).empty() ? 0 : 1;
}

int SearchEngine::ThemeGetRecord(DWORD db, ThemeItemRecord* record)
{
    std::lock_guard lock(m_lock);
    Db* theme = Get(db, "THEM");
    const std::vector<ThemeFileItem> items = ThemeFileItems(db);
    if (!theme || !record || theme->at >= items.size())
        return 0;
    const DemoPoi& p = items[theme->at].poi;
    record->wAdminCode = static_cast<WORD>(p.adminCode / 100 % 0x10000);
    record->lon = p.lon;
    record->lat = p.lat;
    CopyThemeText(record->szName, p.name, std::size(p.name));
    return 1;
}

int SearchEngine::ThemeMoveNext(DWORD db)
{
    std::lock_guard lock(m_lock);
    Db* theme = Get(db, "THEM");
    const std::size_t count = ThemeFileItems(db).size();
    if (!theme || theme->at >= count)
        return 0;
    ++theme->at;
    return theme->at < count ? 1 : 0;
}

int SearchEngine::ThemeSeek(DWORD db, WORD index)
{
    std::lock_guard lock(m_lock);
    Db* theme = Get(db, "THEM");
    const std::size_t count = ThemeFileItems(db).size();
    if (!theme)
        return 0;
    theme->at = std::min<std::size_t>(index, count);
    return index < count ? 1 : 0;
}

int SearchEngine::ThemeGetItem(DWORD db, ThemeDetailRecord* detail, WORD index, DWORD sizes[4], DWORD offsets[4])
{
    std::lock_guard lock(m_lock);
    for (int k = 0; k < 4; ++k) {
        if (sizes)
            sizes[k] = 0;
        if (offsets)
            offsets[k] = 0;
    }
    const std::vector<ThemeFileItem> items = ThemeFileItems(db);
    if (!detail || index >= items.size())
        return -1;
    const DemoPoi& p = items[index].poi;
    CopyThemeText(detail->szName, p.name, std::size(p.name));
    CopyThemeText(detail->szSecond, p.address, std::size(p.address));
    u16snprintf(detail->szThird, ThemeDetailRecord::THIRD_UNITS, u"전화번호 0%d-%03d-%04d", p.telArea, p.telExchange,
                p.telLine);
    detail->lon = p.lon;
    detail->lat = p.lat;
    return 1;
}

int SearchEngine::ThemeStartCourse(DWORD db, DriveCourseRecord* course)
{
    std::lock_guard lock(m_lock);
    const std::vector<ThemeFileItem> items = ThemeFileItems(db);
    if (!course || items.empty())
        return 0;
    std::vector<LonLat> points;
    for (const ThemeFileItem& item : items)
        points.push_back(LonLat{item.poi.lon, item.poi.lat});
    WriteCourse(course, points);
    return 1;
}
