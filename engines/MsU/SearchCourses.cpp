// What a unified-search row carries beyond itself (Korea.gpi "PDET"): the details bytes of its
// row, its texts (business hours, parking fee, bus numbers), its picture id, its theme places and
// its driver course. A row index names a row of the POI set paged
// last (PoiSeek), the set the results screen shows. The theme places of a place are, for each theme
// of the around database that lists it, the theme's next place (in the theme's order, wrapping);
// a driver course of n points runs east from the place in steps of 1224 units, its points named
// "코스 지점 k".
#include "SearchEngine.h"

#include <algorithm>
#include <cstring>

#include "DemoRecords.h"
#include "DemoSearchRecords.h"
#include "DemoTables.h"
#include "platform/Text.h"

namespace {

constexpr LONG kCourseStep = 1224;
constexpr std::uint8_t kPictureMark = 255;

// The "PDET" record of the place (read alone: a country has millions); false when there is none.
bool PlaceDetail(const DemoFile& file, std::uint32_t place, DemoPlaceDetail* detail)
{
    return place < file.Count("PDET", sizeof *detail) && file.CopyRecord("PDET", place, detail, sizeof *detail);
}

} // namespace

void SearchEngine::AddPlaceDetails(std::vector<PoiSearchRecord>& rows, const std::vector<std::uint32_t>& places)
{
    const DemoFile* file = PoiFile();
    if (!file)
        return;
    for (std::size_t i = 0; i < rows.size() && i < places.size(); ++i) {
        DemoPlaceDetail d;
        if (!PlaceDetail(*file, places[i], &d))
            continue;
        PoiSearchRecord& r = rows[i];
        r.byAttr139 = d.attr[0];
        r.byAttr140 = d.attr[1];
        r.byAttr143 = d.attr[2];
        r.byAttr144 = d.attr[3];
        r.byAttr145 = d.attr[5];
    }
}

bool SearchEngine::RowPlace(DWORD db, const PoiSearchRecord* out, int capacity, DWORD rowIndex, std::uint32_t* place)
{
    PlaceCursor* cursor = Get(db, "GPI1") ? FindCursor(db, LastPoiSet(db)) : nullptr;
    return out && capacity > 0 && cursor && cursor->Source(static_cast<int>(rowIndex), place);
}

int SearchEngine::PoiLoadThemePlaces(DWORD db, PoiSearchRecord* out, int capacity, DWORD rowIndex, int)
{
    std::lock_guard lock(m_lock);
    std::uint32_t place = 0;
    if (!RowPlace(db, out, capacity, rowIndex, &place))
        return 0;
    std::vector<DemoThemeItem> items;
    for (auto& [handle, around] : m_dbs)
        if (std::strcmp(around->kind, "GTH1") == 0) {
            items = DemoTable<DemoThemeItem>(around->file, "ITEM");
            break;
        }
    const PoiTable pois = Pois();
    std::vector<std::uint32_t> found;
    for (const DemoThemeItem& item : items) {
        if (item.poi != place)
            continue;
        std::vector<std::uint32_t> theme;
        for (const DemoThemeItem& other : items)
            if (other.theme == item.theme)
                theme.push_back(other.poi);
        const auto at = std::find(theme.begin(), theme.end(), place);
        const std::uint32_t next = at + 1 == theme.end() ? theme.front() : *(at + 1);
        if (next < pois.size())
            found.push_back(next);
    }
    if (found.empty())
        return 0;
    std::vector<PoiSearchRecord> rows;
    for (std::uint32_t i : found)
        rows.push_back(RowOf(pois[i], pois[place].lon, pois[place].lat));
    AddPlaceDetails(rows, found);
    const int n = std::min(capacity, static_cast<int>(rows.size()));
    std::copy(rows.begin(), rows.begin() + n, out);
    return 1;
}

int SearchEngine::PoiLoadCourse(DWORD db, PoiSearchRecord* out, int capacity, DWORD rowIndex, int)
{
    std::lock_guard lock(m_lock);
    std::uint32_t place = 0;
    if (!RowPlace(db, out, capacity, rowIndex, &place))
        return 0;
    const PoiTable pois = Pois();
    const DemoFile* file = PoiFile();
    DemoPlaceDetail detail;
    if (place >= pois.size() || !file || !PlaceDetail(*file, place, &detail))
        return 0;
    const int points = detail.attr[1];
    if (points == 0 || points == kPictureMark)
        return 0;
    const DemoPoi& start = pois[place];
    for (int k = 0; k < std::min(capacity, points); ++k) {
        PoiSearchRecord r{};
        u16snprintf(r.szName, std::size(r.szName), u"코스 지점 %d", k + 1);
        r.dwCategory = start.category;
        r.lon = start.lon + kCourseStep * k;
        r.lat = start.lat;
        r.dwAddrCode = start.adminCode;
        std::memcpy(r.szAddr, start.address, sizeof r.szAddr);
        r.byAddrKind = 2;
        out[k] = r;
    }
    return 1;
}

bool SearchEngine::RowDetail(DWORD db, DWORD rowIndex, DemoPlaceDetail* detail)
{
    PlaceCursor* cursor = Get(db, "GPI1") ? FindCursor(db, LastPoiSet(db)) : nullptr;
    const DemoFile* file = PoiFile();
    std::uint32_t place = 0;
    if (!cursor || !file || rowIndex > 0x7FFFFFFFu || !cursor->Source(static_cast<int>(rowIndex), &place))
        return false;
    return PlaceDetail(*file, place, detail);
}

int SearchEngine::RowText(DWORD db, char16_t* out, int capacity, DWORD rowIndex, int which)
{
    std::lock_guard lock(m_lock);
    DemoPlaceDetail d{};
    if (!out || capacity <= 0 || !RowDetail(db, rowIndex, &d))
        return 0;
    // The record's texts fill their fields without a terminator when they are that long.
    char16_t text[33] = {};
    if (which == 0)
        std::memcpy(text, d.hours, sizeof d.hours);
    else if (which == 1)
        std::memcpy(text, d.parkingFee, sizeof d.parkingFee);
    else
        std::memcpy(text, d.busNumbers, sizeof d.busNumbers);
    if (!text[0])
        return 0;
    u16cpy(out, static_cast<std::size_t>(capacity), text);
    return 1;
}

int SearchEngine::PoiGetBusinessInfo(DWORD db, char16_t* out, int capacity, DWORD rowIndex, int)
{
    return RowText(db, out, capacity, rowIndex, 0);
}

int SearchEngine::PoiGetParkingInfo(DWORD db, char16_t* out, int capacity, DWORD rowIndex, int)
{
    return RowText(db, out, capacity, rowIndex, 1);
}

int SearchEngine::PoiGetBusNumbers(DWORD db, char16_t* out, int capacity, DWORD rowIndex, int)
{
    return RowText(db, out, capacity, rowIndex, 2);
}

int SearchEngine::PoiGetPictureId(DWORD db, DWORD* id, DWORD rowIndex, int)
{
    std::lock_guard lock(m_lock);
    DemoPlaceDetail d{};
    if (!id || !RowDetail(db, rowIndex, &d))
        return 0;
    *id = d.pictureId;
    return 1;
}
