#pragma once
// The search engine ("MsU.so"): every search database. Each database is opened into a handle (a
// u32, 0 = not open) that every operation on it takes first; results are read through a cursor
// of that handle. g_Modules keeps the handles.
//
// Callers and what they rely on:
// - Module initialisation: OpenPoiDb (0 = failure), PoiOpenKeywordIndex (0 = failure, start-up
//   goes on), OpenAddressDb (not checked), OpenUserPointDb (the MyPoint folder; 0 = failure,
//   start-up goes on), PoiGetDataVersion, OpenAroundDb (Korea.gth).
// - CModules::CloseModules closes every open handle with its close operation.
// - Address look-ups: AddrGetNameByPos (non-zero = found), PoiGetCategoryName.
// - Recent places: OpenRecentDb, CloseRecentDb, RecentAdd.
// - Theme and driver-course files: OpenThemeDb(path, POI handle), CloseThemeDb.
// - Unified-search region filter: TelSetCategory(telephone handle, region number).
// - Copy-data address query: PoiClearCategories, PoiAddCategory(0), PoiSearchAround(handle, lon,
//   lat, 100, 1, 1) (number found), PoiGetItem(handle, 0, row).
// - Shutdown: AroundCameraOp releases the camera items of the around database.
// - Map screen: the user-point list (LoadMyPoint, the registered places), UserPointAdd (user
//   cameras).
// - Menus: the user-data databases opened and closed by bit mask (OpenTelDb ... OpenOilPriceDb
//   and their close operations).
// The search menus add the operations they call.

#include "base/SearchRecords.h"
#include "base/SearchRows.h"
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
    // Adds a point to a named group (made when missing) and keeps it; non-zero success.
    virtual int UserPointAdd(DWORD db, const char16_t* groupName, const SearchItemRecord* item) = 0;

    // ---- Recent places (RecentData.bin) ----
    virtual DWORD OpenRecentDb(const char16_t* path) = 0;
    virtual void CloseRecentDb(DWORD db) = 0;
    // Adds a recent place: telephone text, position, category code, administrative code, entry
    // kind (1 start, 2 goal, 3 waypoint, ...), name, time in seconds since 1970, flags.
    virtual int RecentAdd(DWORD db, const char16_t* phone, LONG lon, LONG lat, DWORD category, DWORD adminCode,
                          BYTE kind, const char16_t* name, DWORD seconds, DWORD flags) = 0;

    // ---- Telephone, keyword history ----
    virtual void CloseTelDb(DWORD db) = 0;
    // The region filter of the unified search (engine region number; 0 none).
    virtual void TelSetCategory(DWORD db, BYTE region) = 0;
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
    virtual DWORD OpenOilPriceDb(const char16_t* path, DWORD reserved) = 0;

protected:
    ~ISearch() = default;
};
