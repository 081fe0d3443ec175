#pragma once
// The search engine ("MsU.so"): every search database. Each database is opened into a handle (a
// u32, 0 = not open) that every operation on it takes first; results are read through a cursor
// of that handle. g_Modules keeps the handles.
//
// Conventions of every operation, which the search screens rely on:
// - The database handle comes first. An operation on a handle that is 0, closed or of another
//   database does nothing and answers 0.
// - A search builds its result inside the engine and answers its row count. Callers read counts
//   as 16 bits, so a result never holds more than 65535 rows.
// - A POI search is preceded by its category filter (PoiClearCategories, then PoiAddCategory of
//   one code or of each code of a group; code 0 or no code: every category), an around search by
//   its own (AroundReset, then AroundSetCategory). The filter applies when the search runs and
//   again when the result is counted (PoiGetCount, AroundSetPageSize), so one search (along the
//   route, say) serves several category tabs; setting the filter alone changes no result held.
// - One cursor per handle reads its result; the POI handle holds two results, sets 0 and 2 (set
//   2 is the keyword search's; any other set number means set 0), each with its cursor. A page is
//   read by seeking to the absolute index of its first row (PoiSeek, AroundSeek), then getting
//   the row under the cursor into a record the caller owns (PoiGetItem(db, record, set),
//   AroundGetItem(db, record, set)) and moving next (PoiMoveNext, AroundMoveNext) until the page
//   is full or move next answers 0, which it does on the last row and past it. A seek outside the
//   result answers 0 and leaves the cursor past the end, where get answers 0.
// - Beside the cursor the map screen reads rows by index (PoiGetItem(db, index, row),
//   AroundGetItem(db, index, row) and the route items), which never moves the cursor.
// - A new search replaces the result of its handle (and set) whole, cursor on its first row;
//   counting puts the cursor there when the filter changed the result; AroundBegin puts it there.
// - Sorting by name (the UTF-16 code units of the names, CompareWideStrings) or by distance
//   (nearest first) re-orders the result held, stably (equal keys keep their order), cursor on
//   its first row; the sorts ending in "At" first measure every row's distance from the
//   reference position they take.
// - Failure is a count of 0, or a handle of 0 from an open operation; the screens show their own
//   messages for either.
// - Records keep the byte offsets of their fields; the buffers a record owns are native pointers
//   (base/SearchRecords.h).
//
// Callers and what they rely on:
// - Module initialisation: OpenPoiDb (0 = failure), PoiOpenKeywordIndex (0 = failure, start-up
//   goes on), OpenAddressDb (not checked), OpenUserPointDb (the MyPoint folder; 0 = failure,
//   start-up goes on), PoiGetDataVersion, OpenAroundDb (Korea.gth).
// - CModules::CloseModules closes every open handle with its close operation.
// - Address look-ups: AddrGetNameByPos (non-zero = found), PoiGetCategoryName.
// - Recent places: OpenRecentDb, CloseRecentDb, RecentAdd.
// - Theme and driver-course files: OpenThemeDb(path, POI handle), CloseThemeDb.
// - Unified-search region filter and telephone province: TelSetCategory (alias TelSetProvince)
//   (telephone handle, province number).
// - Copy-data address query: PoiClearCategories, PoiAddCategory(0), PoiSearchAround(handle, lon,
//   lat, 100, 1, 1) (number found), PoiGetItem(handle, 0, row).
// - Shutdown: AroundCameraOp releases the camera items of the around database.
// - Map screen: the user-point list (LoadMyPoint, the registered places), UserPointAdd (user
//   cameras).
// - Menus: the user-data databases opened and closed by bit mask (OpenTelDb ... OpenOilPriceDb
//   and their close operations).
// The search menus add the operations they call.

#include "base/AddressRecords.h"
#include "base/Geometry.h"
#include "base/SearchRecords.h"
#include "base/SearchRows.h"
#include "base/ThemeRecords.h"
#include "platform/Types.h"

// Filled by AddrGetNameByPos: the caller sets the text empty, the four words 0 and the flag 1.
#pragma pack(push, 1)
struct AddressTextRecord {
    char16_t szText[64]; // 0
    DWORD dwWord[4];     // 128
    BYTE byFlag;         // 144
};
#pragma pack(pop)
static_assert(sizeof(AddressTextRecord) == 145);

// Filled by PoiGetCategoryName (76 bytes, zeroed by the caller): the name at offset 0, in a buffer
// of kPoiCategoryNameUnits units.
inline constexpr DWORD kPoiCategoryNameUnits = 38;
struct PoiCategoryRecord {
    char16_t szName[kPoiCategoryNameUnits];
};
static_assert(sizeof(PoiCategoryRecord) == 76);

// One entry of the category lists (PoiGetTopCategories and the levels below it): the name, the
// category code and whether the entry is offered (non-zero).
struct PoiCategoryEntry {
    char16_t szName[32]; // 0
    DWORD dwCode;        // 64
    DWORD dwPlaces;      // 68, places under the entry
    signed char byShown; // 72
    BYTE reserved73[3];
};
static_assert(sizeof(PoiCategoryEntry) == 76);

// Where a place's photo lies in Korea.gti: byte offset and byte count (GetPlaceInfo fills two).
struct PlacePhotoBlock {
    DWORD dwOffset;
    DWORD dwSize;
    DWORD dwWidth;
    DWORD dwHeight;
};
static_assert(sizeof(PlacePhotoBlock) == 16);

// A partner entry opened by AroundFindCamera: the handle to release, the id counted in the
// advertising statistics and the audio notice (UTF-16LE bytes, zero-terminated, at most 259).
struct PartnerEntryRecord {
    DWORD hEntry;
    DWORD dwId;
    BYTE audio[260];
};
static_assert(sizeof(PartnerEntryRecord) == 268);

// One keyword of the input history as the engine hands it out: the text (at most 47 units and a
// terminator), a byte the caller sets to 1 before asking, three spare bytes.
struct InputHistoryEntry {
    char16_t szKeyword[48];
    BYTE byFlag;
    BYTE reserved[3];
};
static_assert(sizeof(InputHistoryEntry) == 100);
inline constexpr int kInputHistoryMax = 50;
// The address history keeps at most this many addresses.
inline constexpr int kAdminHistoryMax = 50;

// Fuel kinds of the price records, in the order of OilStationRecord::wPrice.
inline constexpr int kOilKinds = 5;

// ---- The traffic POI screen's records ----
// One entry of a traffic POI or MyBox listing (TpegPoiGetInfo, UserTpegPoiGetItem): 0 name [64];
// 128 a byte the screen does not read; 132 i32 lon; 136 i32 lat (both 0: no position, as the
// expert columns); 140 u32 icon word.
#pragma pack(push, 1)
struct TpegPoiRecord {
    static constexpr int NAME_UNITS = 64;
    char16_t szName[NAME_UNITS]; // 0
    BYTE byUnused128;            // 128
    BYTE reserved129[3];
    LONG lon;     // 132
    LONG lat;     // 136
    DWORD dwIcon; // 140
};
#pragma pack(pop)
static_assert(sizeof(TpegPoiRecord) == 144);

// The detail of one entry (TpegPoiGetDetail, UserTpegPoiGetDetail; UserTpegPoiAdd takes it back).
// The caller clears the record before asking; the engine allocates the texts and the picture with
// new[] and the caller frees them (FreeTpegPoiDetail). Texts A and B are handed with their lengths
// in units and need not be terminated. With 32-bit pointers the record has 348 bytes: 0 name
// [64]; 128 first line [64]; 256 second line [30]; 316 u16 length of text A (0 none); 318 text A;
// 322 i32 lon and 326 i32 lat (the engine's, kept by MyBox; the screen reads neither); 330 u32
// length of text B; 334 text B; 338 u32 picture size in bytes (0 none); 342 the JPEG picture;
// 346 u16 cleared with the record. Here the pointers are native.
#pragma pack(push, 1)
struct TpegPoiDetail {
    static constexpr int NAME_UNITS = 64;
    static constexpr int LINE1_UNITS = 64;
    static constexpr int LINE2_UNITS = 30;
    char16_t szName[NAME_UNITS];   // 0
    char16_t szLine1[LINE1_UNITS]; // 128
    char16_t szLine2[LINE2_UNITS]; // 256
    WORD wTextALength;             // 316
    char16_t* pTextA;              // 318
    LONG lon;
    LONG lat;
    DWORD dwTextBLength;
    char16_t* pTextB;
    DWORD dwPictureSize;
    BYTE* pPicture;
    WORD reserved;
};
#pragma pack(pop)
static_assert(offsetof(TpegPoiDetail, wTextALength) == 316);
static_assert(offsetof(TpegPoiDetail, pTextA) == 318);
static_assert(sizeof(TpegPoiDetail) == 348 - 3 * 4 + 3 * sizeof(void*));

// Frees the detail's owned buffers and clears the record.
inline void FreeTpegPoiDetail(TpegPoiDetail* detail)
{
    if (!detail)
        return;
    delete[] detail->pTextA;
    delete[] detail->pTextB;
    delete[] detail->pPicture;
    *detail = TpegPoiDetail{};
}
// MyBox (UTPEGPOI.bin) keeps at most this many entries.
inline constexpr int kUserTpegPoiMax = 50;
// The answers of UserTpegPoiAdd.
enum UserTpegPoiAddResult : int {
    USER_TPEG_POI_FULL = 0,
    USER_TPEG_POI_PRESENT = 1,
    USER_TPEG_POI_ADDED = 2,
    USER_TPEG_POI_NOT_SAVED = 3, // the box could not be written (a full or read-only card): not added
};

class ISearch {
public:
    virtual DWORD GetModuleVersion() = 0;

    // ---- POI database (Korea.gpi) ----
    virtual DWORD OpenPoiDb(const char16_t* path) = 0;
    virtual void ClosePoiDb(DWORD db) = 0;
    // The keyword index (Korea.gkw). Non-zero success.
    virtual int PoiOpenKeywordIndex(DWORD db, const char16_t* path) = 0;
    virtual DWORD PoiGetDataVersion(DWORD db) = 0;
    // The name of a POI category code into record: at most capacity units (at most
    // kPoiCategoryNameUnits), terminator included; always terminated when capacity is not 0.
    // Non-zero found.
    virtual int PoiGetCategoryName(DWORD db, PoiCategoryRecord* record, DWORD capacity, DWORD category) = 0;
    // The category filter of later searches: cleared, then codes added (0 = every category).
    virtual void PoiClearCategories(DWORD db) = 0;
    virtual void PoiAddCategory(DWORD db, DWORD category) = 0;
    // POI around a position within radius metres, nearest first; the number found.
    virtual int PoiSearchAround(DWORD db, LONG lon, LONG lat, DWORD radius, int sortByDistance, int page) = 0;
    // Row index of the last search. Non-zero when the row exists.
    virtual int PoiGetItem(DWORD db, int index, PoiSearchRecord* row) = 0;

    // ---- Addresses (Korea.gad) ----
    virtual DWORD OpenAddressDb(const char16_t* path) = 0;
    virtual void CloseAddressDb(DWORD db) = 0;
    // The address text of an administrative code into record. Non-zero found.
    virtual int AddrGetNameByPos(DWORD db, AddressTextRecord* record, DWORD adminCode, int reserved) = 0;
    virtual void CloseAddressIndexDb(DWORD db) = 0;
    virtual void CloseAdminHistoryDb(DWORD db) = 0;
    virtual void CloseRoadAddressDb(DWORD db) = 0;
    virtual void CloseRoadAddressIndexDb(DWORD db) = 0;

    // ---- User points (the MyPoint folder) ----
    virtual DWORD OpenUserPointDb(const char16_t* folder) = 0;
    virtual void CloseUserPointDb(DWORD db) = 0;
    // The user-point list of a handle: every point (group 0) or the points of one named group
    // (UserPointOpenSpecial: "우리집", "회사", "관심지", ...), read in order through the handle's
    // list cursor. Records are 120-byte user-point records (SearchItemRecord): i32 lon at 4, i32
    // lat at 8, the kind byte at 12 (0 home, 1 company, 2 favourite place; 30.. and 50.. user
    // cameras), the camera's heading / 2 at 14 and speed limit at 15, the name (32 units) at 44.
    // Opening answers non-zero when the list is open (possibly empty).
    virtual int UserPointOpenList(DWORD db, int group) = 0;
    virtual int UserPointOpenSpecial(DWORD db, const char16_t* groupName, int open, int kind) = 0;
    virtual int UserPointListCount(DWORD db) = 0;
    // The list's current point into item; non-zero when there was one.
    virtual int UserPointListGetItem(DWORD db, SearchItemRecord* item) = 0;
    virtual int UserPointListNext(DWORD db) = 0;
    virtual void UserPointListClose(DWORD db) = 0;
    // Adds a point to a named group (made when missing) and keeps it with its memo, picture and
    // third block (the item's owned buffers, of the sizes its record gives); non-zero success.
    virtual int UserPointAdd(DWORD db, const char16_t* groupName, const SearchItemRecord* item) = 0;
    // Groups (one file each): 1 when the group was made, renamed or deleted with its points. The
    // reserved groups "기본" and "사용자카메라" are never renamed or deleted; a name that exists
    // already is never made again.
    virtual int UserPointAddGroup(DWORD db, const char16_t* name) = 0;
    virtual int UserPointRenameGroup(DWORD db, const char16_t* oldName, const char16_t* newName) = 0;
    virtual int UserPointDeleteGroup(DWORD db, const char16_t* name) = 0;
    // Lists the points of one group, or the points of "기본" carrying a special symbol (0..2),
    // for the list operations above; non-zero when the list is open (possibly empty).
    virtual int UserPointOpenGroup(DWORD db, const char16_t* groupName, int open) = 0;
    virtual int UserPointOpenListByKind(DWORD db, int symbol, int open) = 0;
    // Replaces a point of a group (by its id) with the item's record from offset 4 and its blocks
    // (a null buffer keeps the stored block when the size is unchanged); non-zero when stored.
    virtual int UserPointUpdatePoint(DWORD db, const char16_t* groupName, DWORD id, const SearchItemRecord* item) = 0;
    virtual int UserPointDeletePoint(DWORD db, const char16_t* groupName, DWORD id) = 0;
    // Moves a point of a group (by its id) to another group (made when missing) as the item's
    // record and blocks, as UserPointAdd stores them: the point's new id there, 0 when nothing
    // changed. Both groups are written or neither, also across a power cut.
    virtual DWORD UserPointMovePoint(DWORD db, const char16_t* fromGroup, DWORD id, const char16_t* toGroup,
                                     const SearchItemRecord* item) = 0;
    // Every change is written at once; saving answers non-zero when the group is stored.
    virtual int UserPointSaveGroup(DWORD db, const char16_t* groupName) = 0;
    virtual void UserPointCloseGroup(DWORD db, const char16_t* groupName) = 0;
    // Copies a stored point's blocks into the item's buffers, which the caller allocated for the
    // sizes of the item's record (memo: length + 1 units, terminated here); a buffer whose size no
    // longer matches the stored block is left alone. Non-zero when the point was found.
    virtual int UserPointLoadExtras(DWORD db, const char16_t* groupName, SearchItemRecord* item) = 0;

    // ---- Recent places (RecentData.bin) ----
    virtual DWORD OpenRecentDb(const char16_t* path) = 0;
    virtual void CloseRecentDb(DWORD db) = 0;
    // Adds a recent place: telephone text, position, category code, administrative code, entry
    // kind (1 start, 2 goal, 3 waypoint, ...), name, time in seconds since 1970, flags.
    virtual int RecentAdd(DWORD db, const char16_t* phone, LONG lon, LONG lat, DWORD category, DWORD adminCode,
                          BYTE kind, const char16_t* name, DWORD seconds, DWORD flags) = 0;

    // ---- Telephone, keyword history ----
    virtual void CloseTelDb(DWORD db) = 0;
    // The region filter of the unified search and the province of the telephone search: the
    // province number (1..17; 0 none).
    virtual void TelSetCategory(DWORD db, BYTE region) = 0;
    void TelSetProvince(DWORD db, BYTE province) { TelSetCategory(db, province); }
    virtual void CloseInputHistoryDb(DWORD db) = 0;

    // ---- Around, on-route and theme searches (Korea.gth) ----
    virtual DWORD OpenAroundDb(const char16_t* path) = 0;
    virtual void CloseAroundDb(DWORD db) = 0;
    // Releases what an earlier around-search operation returned (camera items).
    virtual void AroundCameraOp(DWORD db, void* items) = 0;
    // A theme or driver-course file, searched with the POI database's names.
    virtual DWORD OpenThemeDb(const char16_t* path, DWORD poiDb) = 0;
    virtual void CloseThemeDb(DWORD db) = 0;

    // ---- Traffic POI and fuel prices ----
    virtual void CloseTpegPoiDb(DWORD db) = 0;
    virtual void CloseUserTpegPoiDb(DWORD db) = 0;
    virtual void CloseOilPriceDb(DWORD db) = 0;

    // ---- The user-data and secondary databases the menus open on demand (each: a handle, 0 when
    // the file cannot be used) ----
    virtual DWORD OpenTelDb(const char16_t* path) = 0;
    virtual DWORD OpenAddressIndexDb(const char16_t* path) = 0;
    virtual DWORD OpenAdminHistoryDb(const char16_t* path) = 0;
    virtual DWORD OpenInputHistoryDb(const char16_t* path) = 0;
    virtual DWORD OpenRoadAddressDb(const char16_t* path) = 0;
    virtual DWORD OpenRoadAddressIndexDb(const char16_t* path) = 0;
    // Traffic POI: the traffic engine's file and that engine's open result.
    virtual DWORD OpenTpegPoiDb(const char16_t* path, DWORD tpegOpen) = 0;
    virtual DWORD OpenUserTpegPoiDb(const char16_t* path) = 0;
    // The fuel-price database is opened with OpenOilPriceDb (below).

    // ---- Places of the map screen ----
    // Areas are map rectangles as IMapDisplay::GetMapArea gives them (left/top the least
    // longitude/latitude). A search leaves its rows in the handle's result (set 0): PoiGetCount
    // answers their number and PoiGetItem reads a row by index.
    // Places of any category inside the area.
    virtual int PoiCountInRect(DWORD db, const RECT* area) = 0;
    // Drops every filter of earlier look-ups, the category filter among them.
    virtual void PoiResetFilter(DWORD db) = 0;
    // Places of the category filter inside the area, nearest the area's centre first; the number.
    virtual int PoiSearchInRect(DWORD db, const RECT* area) = 0;
    // Places of the category filter within width metres of the route shape (points, count) ahead
    // of (lon, lat), in route order; the number.
    virtual int PoiSearchOnRoute(DWORD db, LONG lon, LONG lat, const LonLat* shape, DWORD count, DWORD width) = 0;
    // The result of a set, filtered again by the category filter now set; its number of rows.
    virtual int PoiGetCount(DWORD db, int set) = 0;
    // The cursor of a set: onto a row (1), or past the end (0); the row under it.
    virtual int PoiSeek(DWORD db, int index, int set) = 0;
    virtual int PoiMoveNext(DWORD db, int set) = 0;
    virtual int PoiGetItem(DWORD db, PoiSearchRecord* record, int set) = 0;
    // Drops the rows of the last search (set 0).
    virtual void PoiCloseResult(DWORD db) = 0;
    // Ends a look-up of single places by identifier.
    virtual void PoiGetById(DWORD db) = 0;
    // The full record of a row of the last along-route search. Non-zero when the row exists.
    virtual int PoiGetRouteItem(DWORD db, int index, PoiSearchRecord* row) = 0;

    // The theme places of the around database (Korea.gth), with the same cursor rules and one
    // result (the set arguments are not read).
    virtual int AroundCountInRect(DWORD db, const RECT* area) = 0;
    virtual void AroundFreeResult(DWORD db) = 0;
    // Drops the category filter (every place passes).
    virtual void AroundReset(DWORD db) = 0;
    virtual int AroundSearchInRect(DWORD db, const RECT* area, int keepLevel) = 0;
    virtual int AroundSearchOnRoute(DWORD db, LONG lon, LONG lat, const LonLat* shape, DWORD count, DWORD width) = 0;
    // Puts the cursor on the first row of the result.
    virtual void AroundBegin(DWORD db) = 0;
    // The category filter: a place passes when the code is its category or one of its themes
    // (0 every place).
    virtual void AroundSetCategory(DWORD db, DWORD category) = 0;
    // The result filtered again by the category filter now set; its number of rows.
    virtual int AroundSetPageSize(DWORD db, int page) = 0;
    virtual int AroundGetItem(DWORD db, int index, PoiSearchRecord* row) = 0;
    virtual int AroundGetItem(DWORD db, PoiSearchRecord* record, int set) = 0;
    virtual int AroundMoveNext(DWORD db, int set) = 0;
    virtual void AroundGetById(DWORD db) = 0;
    virtual int AroundGetRouteItem(DWORD db, int index, PoiSearchRecord* row) = 0;
    // The theme places within radius metres of (lon, lat), nearest first when sortByDistance is
    // set; kind 3 asks for partner places (places with an entry in a partner file), whatever the
    // category filter, which it drops. The number.
    virtual int AroundSearch(DWORD db, LONG lon, LONG lat, DWORD radius, int sortByDistance, int page, int kind) = 0;
    // Puts the cursor of the last around search on row index. Non-zero when the row exists.
    virtual int AroundSeek(DWORD db, int index, int page) = 0;
    // Opens the entry of the partner file (path) that belongs to the place placeId (a row's
    // dwDetailIndex): entry gets its handle (released with AroundCameraOp), id and audio text.
    // Non-zero when the file holds an entry for the place.
    virtual int AroundFindCamera(DWORD db, PartnerEntryRecord* entry, const char16_t* path, DWORD placeId) = 0;
    // Place information of a row of the last around search (byPlaceId 0) or of a place identifier
    // (byPlaceId 1) into record, with the photo's blocks in Korea.gti (zero without a photo: then
    // the record's byte 340 is 1). Non-zero found.
    virtual int GetPlaceInfo(DWORD db, PlaceInfoRecord* record, DWORD rowOrId, PlacePhotoBlock* first,
                             PlacePhotoBlock* second, int byPlaceId) = 0;
    // The same place information with up to four photos: sizes[k] and offsets[k] locate photo k
    // in Korea.gti, the photos first, size 0 for the slots without one (the byte 340 is then 1 as
    // above); either table may be null. Non-zero found.
    virtual int GetPlaceInfo(DWORD db, PlaceInfoRecord* record, DWORD rowOrId, DWORD sizes[4], DWORD offsets[4],
                             int byPlaceId) = 0;

    // ---- Fuel prices (the file the traffic engine names) ----
    virtual DWORD OpenOilPriceDb(const char16_t* path, int mode) = 0;
    // For count rows of a POI search: stations[i] = the price database's station key of row i
    // (0 when the row is not a station with prices). The number of stations.
    virtual int SearchAlongRoute(DWORD db, DWORD* stations, int kind, const PoiSearchRecord* rows, int count) = 0;
    // The prices of the first non-zero key of stations (count keys) into record, its distance
    // measured from (lon, lat). Non-zero found.
    virtual int OilSearchAlongRoute(DWORD oilDb, OilStationRecord* record, LONG lon, LONG lat, const DWORD* stations,
                                    int count) = 0;
    // For each fuel kind the row (index into stations) with the lowest price, -1 none; with codes
    // (codeCount brand codes) only stations of those brands count. Equal prices keep the earlier
    // row. Non-zero when any row has a price.
    virtual int OilGetRouteItem(DWORD oilDb, int cheapest[kOilKinds], const DWORD* codes, int codeCount,
                                const DWORD* stations, int count) = 0;

    // ---- Unified keyword search (the keyword screen and its result tabs) ----
    // A keyword is one or more words separated by blanks. A name search finds the places whose
    // name holds every word, in any order (lone initial consonants stand for their syllables, as
    // everywhere). Results go to the POI handle's sets as every search's do.
    // The business-category code whose name is exactly text (a top-level category is a multiple
    // of 10000); -1 when no category is so named.
    virtual int PoiMatchCategoryName(DWORD db, const char16_t* text) = 0;
    // The preview count of a keyword: the places the name search would find; no result changes.
    // below is the caller's results-below flag (not read by the stand-in).
    virtual int PoiSearchKeyword(DWORD db, int set, const char16_t* keyword, signed char below) = 0;
    // The state of the last name search: bit value 2 set when it found nothing and a replacement
    // keyword exists (PoiGetAltKeyword).
    virtual DWORD PoiGetState(DWORD db) = 0;
    // The replacement keyword of a keyword that finds nothing, into out (capacity units, always
    // terminated when capacity is not 0); empty when there is none. Its length.
    virtual int PoiGetAltKeyword(DWORD db, const char16_t* keyword, char16_t* out, DWORD capacity) = 0;
    // Cancel stops a search and drops the category filter (the results held stay until a search
    // replaces them, so that a screen can cancel before each tab's search and still page the
    // others); end drops the results of both sets.
    virtual void PoiCancelSearch(DWORD db) = 0;
    virtual void PoiEndSearch(DWORD db) = 0;
    // The name search into set 0 (alternative flag 1: the words may also stand in the address);
    // the count.
    virtual int PoiUnitySearch(DWORD db, int alternative, const char16_t* keyword) = 0;
    // The fallback search into set 0: every word in the name or in the address; the count.
    virtual int PoiUnityGetCount(DWORD db, const char16_t* keyword) = 0;
    // The keyword search into set 2: places whose category name or one of whose tags holds the
    // keyword; the count.
    virtual int PoiUnityGetTotal(DWORD db, const char16_t* keyword) = 0;
    // Re-order a set by name or by distance from (lon, lat) (the rows' distances are measured).
    virtual void PoiSortByNameAt(DWORD db, LONG lon, LONG lat, int set) = 0;
    virtual void PoiSortByDistanceAt(DWORD db, LONG lon, LONG lat, int set) = 0;
    // The telephone rows of the province set by TelSetCategory (Seoul when none) whose name holds
    // every word of the keyword; a count only.
    virtual int TelSearchKeyword(DWORD db, const char16_t* keyword) = 0;
    // The telephone rows of that province whose number (exchange, then the four line digits) begins
    // with the digits of a short local number (fewer than 6), or holds those of a longer one. The
    // first two bytes of the scratch record (64 units) get the keys that may follow the digits in
    // the rows found (byte 0 bit 1 key 0, bit 0 key 1; byte 1 bits 7..0 keys 2..9). The rows found
    // become the telephone result (the cursor below); the count.
    virtual int TelCountShortNumber(DWORD db, const char16_t* local, char16_t* scratch) = 0;
    virtual int TelCountNumber(DWORD db, const char16_t* local, char16_t* scratch) = 0;
    // The input history (InputHistory.bin): keywords newest first, each at most once (a keyword
    // typed again moves to the front), at most kInputHistoryMax. Add answers 1 when kept; the
    // cursor reads them (MoveFirst, GetItem into an entry whose flag byte the caller set to 1,
    // MoveNext answering 0 past the last); Delete removes one by index; Clear all. Every change is
    // written to the file at once.
    virtual int InputHistoryAdd(DWORD db, int reserved1, int reserved2, const char16_t* keyword, int found,
                                DWORD seconds) = 0;
    virtual void InputHistoryMoveFirst(DWORD db) = 0;
    virtual int InputHistoryGetCount(DWORD db) = 0;
    virtual int InputHistoryGetItem(DWORD db, InputHistoryEntry* entry) = 0;
    virtual int InputHistoryMoveNext(DWORD db) = 0;
    virtual int InputHistoryDelete(DWORD db, int index) = 0;
    virtual int InputHistoryClear(DWORD db) = 0;

    // ---- Unified search scope and filters (the result tabs' region filters) ----
    // Administrative codes have 8 digits (2 province, 3 district, 3 sub-district); a code covers
    // what lies under it (a province code every place of the province, a district code every
    // place of the district). The region filter of a handle applies, like its category filter,
    // when a search runs and again when its result is counted; PoiCancelSearch drops the POI
    // handle's, TelSetRegion(db, 0) the telephone handle's.
    // The region filter: one code (0: none).
    virtual void PoiSetRegion(DWORD db, DWORD code) = 0;
    // Adds a code to the region filter (add 1; 0 and -1 are no region and change nothing).
    virtual void PoiAddRegion(DWORD db, DWORD code, int add) = 0;
    // The name search with the alternative flag set (every word in the name or the address) into
    // set 0 under the filters in force; the count.
    virtual int PoiUnitySetFilter(DWORD db, int on, const char16_t* keyword) = 0;
    // The region variant into set 0: the places where one word stands in the name and the others
    // in the name or the address (they may name the area); the count.
    virtual int PoiUnitySetRegion(DWORD db, int on, const char16_t* keyword) = 0;
    // The telephone rows' region filter (counts of TelSearchKeyword and TelCount*Number).
    virtual void TelSetRegion(DWORD db, DWORD code) = 0;
    virtual void TelAddRegion(DWORD db, DWORD code, int add) = 0;
    // ---- The result tabs' telephone genre and theme-tab regions ----
    // The telephone handle's business-category filter: adds a category (0 every category) to the
    // filter applied when the result is counted again (TelBeginSearch); TelUnityFirst drops it.
    virtual void TelAddCategory(DWORD db, DWORD category) = 0;
    // The around handle's region filter, as PoiSetRegion / PoiAddRegion; applied when the around
    // result is counted (AroundSetPageSize); AroundSetRegion(db, 0) and AroundCancel drop it.
    virtual void AroundSetRegion(DWORD db, DWORD code) = 0;
    virtual void AroundAddRegion(DWORD db, DWORD code, int add) = 0;
    // ---- Unified search: telephone cursor, theme tab, stations, combined and single-list
    // searches, banners and the registered-point search (the keyword screen and its tabs) ----
    // The telephone search of the province TelSetCategory chose (Seoul without one). First
    // drops the result held; Next puts the cursor on its first row. GetCount: the rows whose name
    // holds every word of the keyword become the result; the count. (TelCountShortNumber and
    // TelCountNumber, above, also leave their rows as the result.)
    virtual void TelUnityFirst(DWORD db) = 0;
    virtual void TelUnityNext(DWORD db) = 0;
    virtual int TelUnityGetCount(DWORD db, const char16_t* keyword) = 0;
    // Re-order the result: by name, by number (exchange, then line), by name after measuring the
    // rows' distances from (lon, lat), or nearest (lon, lat) first (TelSetPosition).
    virtual void TelSortByName(DWORD db, int reserved) = 0;
    virtual void TelSortByNumber(DWORD db, int reserved) = 0;
    virtual void TelSortByNameAt(DWORD db, LONG lon, LONG lat) = 0;
    virtual void TelSetPosition(DWORD db, LONG lon, LONG lat) = 0;
    // Begin counts the result again under the telephone filters now set (cursor on the first row
    // when that changed it); Run puts the cursor on the first row. Both answer the count.
    virtual int TelBeginSearch(DWORD db) = 0;
    virtual int TelRunSearch(DWORD db) = 0;
    // The cursor: the row under it (a TelRecord, 135 bytes), next (0 on the last row and past
    // it), seek to an absolute index (0 outside the result, cursor past the end).
    virtual int TelGetRecord(DWORD db, TelRecord* record) = 0;
    virtual int TelMoveNext(DWORD db) = 0;
    virtual int TelSeek(DWORD db, int index) = 0;
    // Drops the result.
    virtual void TelEndSearch(DWORD db) = 0;

    // The theme tab: the theme places of the around database whose name holds every word (with
    // alternative set a word may also stand in the name of one of the place's themes) become the
    // around result, in file order, under the around category filter; the count. End stops the
    // search and keeps its rows for reading; Cancel drops the rows and the category filter.
    virtual int AroundUnityGetTotal(DWORD db, int alternative, const char16_t* keyword) = 0;
    virtual void AroundEndSearch(DWORD db, int reserved) = 0;
    virtual void AroundCancel(DWORD db) = 0;
    virtual void AroundSortByNameAt(DWORD db, LONG lon, LONG lat) = 0;
    virtual void AroundSortByDistanceAt(DWORD db, LONG lon, LONG lat) = 0;

    // Stations: for a keyword whose first word names a station ("<name>역 ..."), the places of
    // the station category whose name holds that word, into set 0; the count.
    virtual int PoiUnityNext(DWORD db, const char16_t* keyword) = 0;
    // The combined search of a two-word keyword: the first word names an area (a city, district or
    // town of the address database), the rest is searched inside it: the places whose name holds
    // every other word go to set 0, the theme places that do to the around handle's result (when
    // it is open). The count of set 0; 0 for an unknown area; -1 when the rest is a lot number
    // (digits, "산" and digits, with one '-'): the address search serves that keyword.
    virtual int PoiSearchAll(DWORD db, DWORD addressDb, DWORD aroundDb, const char16_t* keyword) = 0;
    // The name search of the single-list mode into set 0: kind 0 every place, else the places
    // whose top category (code / 10000) is kind; the count.
    virtual int PoiSearchByName(DWORD db, int kind, int reserved, const char16_t* keyword) = 0;

    // Banners (Korea6.gav beside the map data): opening answers the number of images. An image is
    // read by index and variant (1 small, 2 large): its size in bytes (0 none), then its JPEG
    // bytes into a buffer of that size with its banner id; non-zero when read.
    virtual int OpenBannerImages(DWORD db, const char16_t* path) = 0;
    virtual int GetBannerImageSize(DWORD db, int index, int variant) = 0;
    virtual int GetBannerImage(DWORD db, int index, int variant, BYTE* buffer, DWORD* bannerId) = 0;

    // Registered points by name: the points of every group whose name holds every word of the
    // keyword, as the user-point list (read with UserPointListCount ... UserPointListClose); mode
    // 1 nearest the position UserPointSetPosition gave first, 3 by name. The listed records carry
    // their distance from that position in metres at 14 (u32). Non-zero when the list is open
    // (possibly empty).
    virtual int UserPointSearchName(DWORD db, const char16_t* keyword, int mode) = 0;
    virtual void UserPointSetPosition(DWORD db, LONG lon, LONG lat) = 0;
    // ---- Address search: the administrative trees, numbers, names and history ----
    // Each address handle (lot numbers: OpenAddressDb, Korea.gad; road names: OpenRoadAddressDb,
    // Korea.gadn) walks its tree with one cursor: the root holds the country, the country the
    // provinces, then cities or districts, towns, villages; in the road-name scheme a district also
    // holds its roads (road-list items, byArea 0). Entering an item lists its children (the level);
    // entering one without children answers 0, stays on the level and keeps that item as the
    // chosen one (GetLevelKey answers its key). A level is filtered by an initial consonant (0
    // every item, 1..14 ㄱ ㄴ ㄷ ㄹ ㅁ ㅂ ㅅ ㅇ ㅈ ㅊ ㅋ ㅌ ㅍ ㅎ with their tense twins, 15 names that
    // do not begin with a Hangul syllable); indexes count in the filtered level, numbers (the
    // province, district, town or village part of the codes) in the whole level. Rewind and
    // MoveFirst put the cursor on the level's first item. Level keys carry the number index file in
    // their top 8 (lot) or 5 (road) bits.
    virtual int AddrGoRoot(DWORD db) = 0;
    virtual int AddrEnterByIndex(DWORD db, WORD index) = 0;
    virtual int AddrEnterByNumber(DWORD db, DWORD number) = 0;
    virtual int AddrGoUp(DWORD db) = 0;
    virtual int AddrSetInitialFilter(DWORD db, BYTE initial) = 0;
    virtual DWORD AddrGetLevelCount(DWORD db) = 0;
    virtual int AddrReadItem(DWORD db, AdminLevelRecord* record) = 0;
    virtual int AddrMoveNext(DWORD db) = 0;
    virtual int AddrSeekItem(DWORD db, WORD index) = 0;
    virtual int AddrMoveFirst(DWORD db) = 0;
    // kAddrInitials entries of 4 bytes (halfwords: consonant, items under it).
    virtual int AddrGetInitialTable(DWORD db, DWORD* table) = 0;
    virtual DWORD AddrGetLevelKey(DWORD db) = 0;
    // The number search on an index handle (OpenAddressIndexDb: the Address folder): open index
    // file number file (Lot<nn>.idx), then search the numbers of a level key: kind
    // ADDR_NUMBER_GENERAL or ADDR_NUMBER_MOUNTAIN, main number, sub number (0xFFFF none: every sub
    // number of the main one); status gets ADDR_STATUS_*. The count; the result is read through
    // the handle's cursor (Get, Next answering 0 on the last row, Seek) until End.
    virtual int AddrOpenIndexFile(DWORD indexDb, DWORD file) = 0;
    virtual int AddrSearchNumber(DWORD indexDb, DWORD levelKey, int kind, WORD main, WORD sub, BYTE* status) = 0;
    virtual int AddrGetNumberResult(DWORD indexDb, AddressNumberRecord* record) = 0;
    virtual int AddrNextNumberResult(DWORD indexDb) = 0;
    virtual int AddrSeekNumberResult(DWORD indexDb, WORD index) = 0;
    virtual void AddrEndNumberSearch(DWORD indexDb) = 0;
    // The name search: the items with a level key whose name holds the text (initials stand for
    // syllables). Search runs it, GetNameCount answers the count, EndNameSearch ends the search and
    // keeps the result for the cursor (Get, Next, Seek).
    virtual int AddrSearchName(DWORD db, const char16_t* text) = 0;
    virtual int AddrGetNameCount(DWORD db, const char16_t* text, int reserved) = 0;
    virtual void AddrEndNameSearch(DWORD db) = 0;
    virtual int AddrGetNameResult(DWORD db, AddressNameRecord* record) = 0;
    virtual int AddrNextNameResult(DWORD db) = 0;
    virtual int AddrSeekNameResult(DWORD db, WORD index) = 0;
    // The road-name twins (road address handle; index handle of OpenRoadAddressIndexDb, files
    // Road<nn>.idx).
    virtual int RoadAddrGoRoot(DWORD db) = 0;
    virtual int RoadAddrEnterByIndex(DWORD db, WORD index) = 0;
    virtual int RoadAddrEnterByNumber(DWORD db, DWORD number) = 0;
    virtual int RoadAddrGoUp(DWORD db) = 0;
    virtual int RoadAddrSetInitialFilter(DWORD db, BYTE initial) = 0;
    virtual DWORD RoadAddrGetLevelCount(DWORD db) = 0;
    virtual int RoadAddrReadItem(DWORD db, AdminLevelRecord* record) = 0;
    virtual int RoadAddrMoveNext(DWORD db) = 0;
    virtual int RoadAddrSeekItem(DWORD db, WORD index) = 0;
    virtual int RoadAddrRewind(DWORD db) = 0;
    virtual int RoadAddrGetInitialTable(DWORD db, DWORD* table) = 0;
    virtual DWORD RoadAddrGetLevelKey(DWORD db) = 0;
    virtual int RoadAddrOpenIndexFile(DWORD indexDb, DWORD file) = 0;
    virtual int RoadAddrSearchNumber(DWORD indexDb, DWORD levelKey, int kind, WORD main, WORD sub, BYTE* status) = 0;
    virtual int RoadAddrGetNumberResult(DWORD indexDb, AddressNumberRecord* record) = 0;
    virtual int RoadAddrNextNumberResult(DWORD indexDb) = 0;
    virtual int RoadAddrSeekNumberResult(DWORD indexDb, WORD index) = 0;
    virtual void RoadAddrEndNumberSearch(DWORD indexDb) = 0;
    virtual int RoadAddrSearchName(DWORD db, const char16_t* text) = 0;
    virtual int RoadAddrGetNameCount(DWORD db, const char16_t* text, int reserved) = 0;
    virtual void RoadAddrEndNameSearch(DWORD db) = 0;
    virtual int RoadAddrGetNameResult(DWORD db, AddressNameRecord* record) = 0;
    virtual int RoadAddrNextNameResult(DWORD db) = 0;
    virtual int RoadAddrSeekNameResult(DWORD db, WORD index) = 0;
    // The address history (AdminHistory.bin, OpenAdminHistoryDb): newest first, an address chosen
    // again moves to the front, at most kAdminHistoryMax; every change is written at once. The
    // cursor reads it (Rewind, GetItem, Next answering 0 past the last).
    virtual int AdminHistoryGetCount(DWORD db) = 0;
    virtual void AdminHistoryRewind(DWORD db) = 0;
    virtual int AdminHistoryNext(DWORD db) = 0;
    virtual int AdminHistoryGetItem(DWORD db, AddressHistoryRecord* record) = 0;
    virtual int AdminHistoryAdd(DWORD db, LONG lon, LONG lat, DWORD levelKey, DWORD upper, DWORD lower,
                                const char16_t* name, BYTE scheme) = 0;
    virtual int AdminHistoryDelete(DWORD db, int index) = 0;
    virtual int AdminHistoryDeleteAll(DWORD db) = 0;
    // POI of a category inside an administrative area (8-digit code; trailing zero parts take the
    // whole province or district) into set 0; the count.
    virtual int PoiSearchCategoryInArea(DWORD db, DWORD category, DWORD areaCode) = 0;
    // ---- The around search (menu 4): re-ordering a result without searching again ----
    // The result of the last search re-ordered by name or by distance from that search's centre.
    virtual void PoiSortByName(DWORD db) = 0;
    virtual void PoiSortByDistance(DWORD db) = 0;
    virtual void AroundSortByName(DWORD db) = 0;
    virtual void AroundSortByDistance(DWORD db) = 0;
    // Applies the handle's category filter to result set `set` again and puts the cursor on its
    // first row; the rows left.
    virtual int PoiSetFilter(DWORD db, int set) = 0;
    // The user points within radius metres of the position, nearest first with sortByDistance,
    // else in the store's order, as the user-point list (UserPointListCount ... UserPointListClose;
    // the distance at +14 of each item): the handle, 0 when it is not open.
    virtual DWORD UserPointSearchAround(DWORD db, LONG lon, LONG lat, DWORD radius, int sortByDistance) = 0;

    // ---- Business categories, place texts, theme places and courses of the unified results ----
    // The category tree in three levels (top, sub, detail). Each list answers its records into
    // out, at most capacity of them (the count operation gives the number to allocate); the
    // number written. The tops' last record closes the list and is not offered; an entry whose
    // byShown is 0 is not offered either.
    virtual int PoiGetTopCategoryCount(DWORD db) = 0;
    virtual int PoiGetTopCategories(DWORD db, PoiCategoryEntry* out, int capacity) = 0;
    virtual int PoiGetSubCategoryCount(DWORD db, DWORD top) = 0;
    virtual int PoiGetSubCategories(DWORD db, PoiCategoryEntry* out, int capacity, DWORD top) = 0;
    virtual int PoiGetDetailCategoryCount(DWORD db, DWORD sub) = 0;
    virtual int PoiGetDetailCategories(DWORD db, PoiCategoryEntry* out, int capacity, DWORD sub) = 0;
    // The theme places (row byte 284 of them) and the driver-course points (byte 285, 1..254) of
    // the row index of POI set 0, into out (capacity records, each zeroed with byte 138 set to 2
    // by the caller). Non-zero when filled; 0 leaves out untouched.
    virtual int PoiLoadThemePlaces(DWORD db, PoiSearchRecord* out, int capacity, DWORD rowIndex, int reserved) = 0;
    virtual int PoiLoadCourse(DWORD db, PoiSearchRecord* out, int capacity, DWORD rowIndex, int reserved) = 0;
    // The texts of a row of the POI set paged last (row index in the whole result): business
    // hours (row byte 286), parking fees (287) and the buses of a bus stop (289), written into out
    // as a terminated text of at most capacity units (cut to fit). Non-zero when the place has
    // the text; 0 leaves out untouched.
    virtual int PoiGetBusinessInfo(DWORD db, char16_t* out, int capacity, DWORD rowIndex, int reserved) = 0;
    virtual int PoiGetParkingInfo(DWORD db, char16_t* out, int capacity, DWORD rowIndex, int reserved) = 0;
    virtual int PoiGetBusNumbers(DWORD db, char16_t* out, int capacity, DWORD rowIndex, int reserved) = 0;
    // The id of the row's picture in Korea6.gsa (a row whose byte 285 is 255) into id. Non-zero
    // when the row exists; id 0xFFFFFFFF (or 255) means none.
    virtual int PoiGetPictureId(DWORD db, DWORD* id, DWORD rowIndex, int reserved) = 0;

    // ---- Category search, telephone provinces and the recent places' cursor ----
    // The categories' name index: the detail categories of the tree (PoiGetDetailCategories'
    // entries but "전체") by name, filtered by an initial consonant as the address levels are (0
    // every name, 1..14 ㄱ .. ㅎ with their tense twins, 15 names that do not begin with a Hangul
    // syllable). SetCategoryInitialFilter answers the count under the filter, cursor on the first
    // entry; the table has kAddrInitials entries of 4 bytes (halfwords: consonant, entries under
    // it) over the whole index. Rewind puts the cursor on the first entry, Read copies the entry
    // under it (0 past the end), Next moves (0 on the last entry and past it), Seek goes to an
    // index (0 outside, cursor past the end).
    virtual int PoiSetCategoryInitialFilter(DWORD db, BYTE initial) = 0;
    virtual int PoiGetCategoryInitialTable(DWORD db, DWORD* table) = 0;
    virtual int PoiRewindIndexedCategory(DWORD db) = 0;
    virtual int PoiReadIndexedCategory(DWORD db, PoiCategoryEntry* entry) = 0;
    virtual int PoiNextIndexedCategory(DWORD db) = 0;
    virtual int PoiSeekIndexedCategory(DWORD db, int index) = 0;
    // Whether the telephone data hold numbers of the province (number as TelSetProvince takes it).
    virtual int TelHasProvince(DWORD db, BYTE province) = 0;
    // The recent places, newest first: the count; the cursor (MoveFirst, GetItem into a row the
    // caller zeroed, with the entry's kind at byte 147, MoveNext answering 0 on the last entry and
    // past it). DeleteList removes the entries of the indexes given at once; DeleteAt marks one
    // and EndDelete removes the marked ones, so that indexes stay valid while a caller walks
    // them. The file is written after each removal. Non-zero when something was removed.
    virtual int RecentGetCount(DWORD db) = 0;
    virtual int RecentMoveFirst(DWORD db) = 0;
    virtual int RecentGetItem(DWORD db, PoiSearchRecord* record) = 0;
    virtual int RecentMoveNext(DWORD db) = 0;
    virtual int RecentDeleteList(DWORD db, const WORD* indexes, int count) = 0;
    virtual int RecentDeleteAt(DWORD db, int index) = 0;
    virtual int RecentEndDelete(DWORD db) = 0;
    // Makes the entry at index (newest first, as the cursor reads them) the newest, stamped with
    // the time given, and keeps the rest of it (its whole name, its telephone text). Only when that
    // entry still lies at the position given and its name begins with the row's name (the units a
    // row hands out): otherwise nothing changes and the answer is 0. Names one entry where a row's
    // name may begin several entries of one place.
    virtual int RecentRaise(DWORD db, int index, LONG lon, LONG lat, const char16_t* rowName, DWORD seconds) = 0;

    // ---- Theme search (the theme screen): the around database's theme lists, its theme results,
    // and the open theme or driver-course file (the theme handle) ----
    // The theme categories: their number, then all of them into records (the caller allocates the
    // number); the first three are the featured themes. Festival and course sub-lists of a code
    // the same way (0: the code has no such list).
    virtual int AroundGetThemeList(DWORD db) = 0;
    virtual int AroundGetThemeItem(DWORD db, ThemeListRecord* records) = 0;
    virtual int AroundGetFestivalCount(DWORD db, DWORD code) = 0;
    virtual int AroundGetFestivalItem(DWORD db, ThemeListRecord* records, DWORD code) = 0;
    virtual int AroundGetCourseCount(DWORD db, DWORD code) = 0;
    virtual int AroundGetCourseItem(DWORD db, ThemeListRecord* records, DWORD code) = 0;
    // The places of a theme code as the around result (cursor reads, sorts): restaurants 40000
    // (all kinds) or 40000 + 100 * kind, festivals 10200 + month (festival 1; month 0 all), courses
    // 60100, or a theme of the list; region code 0 the whole country. The number found.
    virtual int AroundGetTheme(DWORD db, DWORD code, DWORD region, int festival) = 0;
    // The linked places / the course points of a row of the around result into out (at most
    // capacity records, each zeroed with byte 138 set to 2 by the caller): the number written.
    virtual int AroundGetLinkedPlaces(DWORD db, PoiSearchRecord* out, int capacity, DWORD row) = 0;
    virtual int AroundGetCoursePlaces(DWORD db, PoiSearchRecord* out, int capacity, DWORD row) = 0;
    // The course of a row of the around result as a drive course: non-zero when written.
    virtual int AroundStartCourse(DWORD db, DriveCourseRecord* course, DWORD row) = 0;
    // The open file's header: its texts and position (the name is the caller's, kept unless the
    // file names itself). Non-zero read.
    virtual int ThemeReadHeader(DWORD db, ThemeDetailRecord* detail) = 0;
    // Drops the file's item list; the path (an empty text) selects the file's whole list.
    virtual void ThemeReset(DWORD db) = 0;
    virtual void ThemeSetPath(DWORD db, const char16_t* path) = 0;
    // The items' cursor: count, first, the item under the cursor (non-zero copied), next (non-zero
    // while a further item follows), seek to an index (non-zero inside the list).
    virtual int ThemeGetItemCount(DWORD db) = 0;
    virtual int ThemeMoveFirst(DWORD db) = 0;
    virtual int ThemeGetRecord(DWORD db, ThemeItemRecord* record) = 0;
    virtual int ThemeMoveNext(DWORD db) = 0;
    virtual int ThemeSeek(DWORD db, WORD index) = 0;
    // The detail of item index and its photos in the file (sizes and offsets, four entries, 0
    // none); negative when there is no such item. The detail's text buffer is the caller's.
    virtual int ThemeGetItem(DWORD db, ThemeDetailRecord* detail, WORD index, DWORD sizes[4], DWORD offsets[4]) = 0;
    // The open driver-course file's course: non-zero when written.
    virtual int ThemeStartCourse(DWORD db, DriveCourseRecord* course) = 0;

    // ---- Traffic POI (the traffic engine's file, OpenTpegPoiDb) and MyBox (UTPEGPOI.bin,
    // OpenUserTpegPoiDb) ----
    // A listing of one category (1 restaurants, 2 travel, 3 expert columns): the count, cursor on
    // its first entry; GetInfo copies the entry under the cursor (0 past the end), Next moves (0 on
    // the last entry and past it), Seek goes to an index (0 outside: cursor past the end), EndQuery
    // ends the listing. GetDetail fills the detail of an entry of the listing by index (negative:
    // no such entry).
    virtual int TpegPoiGetCount(DWORD db, int category) = 0;
    virtual int TpegPoiGetInfo(DWORD db, TpegPoiRecord* record) = 0;
    virtual int TpegPoiNext(DWORD db) = 0;
    virtual void TpegPoiEndQuery(DWORD db) = 0;
    virtual int TpegPoiSeek(DWORD db, int index) = 0;
    virtual int TpegPoiGetDetail(DWORD db, TpegPoiDetail* detail, int index) = 0;
    // MyBox in the order kept, through the same kind of cursor (count puts it on the first entry;
    // the second argument is unused, 0).
    virtual int UserTpegPoiGetCount(DWORD db, int reserved) = 0;
    virtual int UserTpegPoiGetItem(DWORD db, TpegPoiRecord* record) = 0;
    virtual int UserTpegPoiNext(DWORD db) = 0;
    virtual int UserTpegPoiSeek(DWORD db, int index) = 0;
    virtual int UserTpegPoiGetDetail(DWORD db, TpegPoiDetail* detail, int index) = 0;
    // Keeps the entry of a detail (its name and position name it) at the end of MyBox, with its
    // texts and picture: USER_TPEG_POI_FULL, USER_TPEG_POI_PRESENT, USER_TPEG_POI_ADDED or, when
    // the file could not be written, USER_TPEG_POI_NOT_SAVED (the entry is not kept). The file is
    // written whole by replacement after each change.
    virtual int UserTpegPoiAdd(DWORD db, const TpegPoiDetail* detail) = 0;
    // Removes the entries of the indexes (ascending; others are ignored); non-zero when one went
    // and the file was written (0 leaves the box as it was).
    virtual int UserTpegPoiDelete(DWORD db, const WORD* indexes, int count) = 0;

    // ---- Fuel prices around a position (the fuel-price screen) ----
    // Finds the stations of the price database within radius metres of (lon, lat), measured as
    // the program measures (100 x isqrt(9 dLat^2 + 6 dLon^2) mm), nearest first; with codes only
    // the stations whose brand (category) code is one of the codeCount codes; with codes null
    // every brand (callers pass a count of 1 then). The result replaces the handle's last one,
    // cursor on its first station. The number found.
    virtual int OilSearch(DWORD oilDb, const DWORD* codes, LONG lon, LONG lat, WORD radius, int codeCount) = 0;
    // The cursor back on the first station of the result. Non-zero when the result has one.
    virtual int OilMoveFirst(DWORD oilDb) = 0;
    // How many stations of the result sell each fuel kind (a price not 0), in price order
    // (premium gasoline, gasoline, diesel, kerosene, LPG). Non-zero when the handle is open.
    virtual int OilGetFuelCounts(DWORD oilDb, WORD counts[kOilKinds]) = 0;
    // The station under the cursor into record (its distance from the search position). Non-zero
    // when read; 0 past the end.
    virtual int OilGetItem(DWORD oilDb, OilStationRecord* record) = 0;
    // The cursor on the next station: 0 on the last station and past it.
    virtual int OilNext(DWORD oilDb) = 0;

protected:
    ~ISearch() = default;
};
