#pragma once
// The search engine stand-in (MsU.so). Operations that later screens give their real work
// answer "nothing" (0, null) until then.

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "DemoFile.h"
#include "DemoRecords.h"
#include "EngineModule.h"
#include "modules/ISearch.h"

class SearchEngine final : public ISearch {
public:
    DWORD GetModuleVersion() override { return 0x00070100; }
    DWORD OpenPoiDb(const char16_t* path) override;
    void ClosePoiDb(DWORD db) override;
    int PoiOpenKeywordIndex(DWORD db, const char16_t* path) override;
    DWORD PoiGetDataVersion(DWORD db) override;
    int PoiGetCategoryName(DWORD db, PoiCategoryRecord* record, DWORD capacity, DWORD category) override;
    void PoiClearCategories(DWORD db) override;
    void PoiAddCategory(DWORD db, DWORD category) override;
    int PoiSearchAround(DWORD db, LONG lon, LONG lat, DWORD radius, int sortByDistance, int page) override;
    int PoiGetItem(DWORD db, int index, PoiSearchRecord* row) override;
    DWORD OpenAddressDb(const char16_t* path) override;
    void CloseAddressDb(DWORD db) override;
    // The full name ("시 구 동") of a district code of Korea.gad (SearchAddress.cpp).
    int AddrGetNameByPos(DWORD db, AddressTextRecord* record, DWORD adminCode, int reserved) override;
    void CloseAddressIndexDb(DWORD db) override {}
    void CloseAdminHistoryDb(DWORD db) override {}
    void CloseRoadAddressDb(DWORD db) override {}
    void CloseRoadAddressIndexDb(DWORD db) override {}
    DWORD OpenUserPointDb(const char16_t* folder) override;
    void CloseUserPointDb(DWORD db) override;
    DWORD OpenRecentDb(const char16_t* path) override;
    void CloseRecentDb(DWORD db) override;
    int RecentAdd(DWORD db, const char16_t* phone, LONG lon, LONG lat, DWORD category, DWORD adminCode, BYTE kind,
                  const char16_t* name, DWORD seconds, DWORD flags) override {
        return 0;
    }
    void CloseTelDb(DWORD db) override {}
    // The region of later telephone and keyword searches (0: every region) (SearchAddress.cpp).
    void TelSetCategory(DWORD db, BYTE region) override;
    BYTE TelCategory() const { return m_byTelRegion; }
    void CloseInputHistoryDb(DWORD db) override {}
    DWORD OpenAroundDb(const char16_t* path) override;
    void CloseAroundDb(DWORD db) override;
    void AroundCameraOp(DWORD db, void* items) override {}
    DWORD OpenThemeDb(const char16_t* path, DWORD poiDb) override;
    void CloseThemeDb(DWORD db) override;
    void CloseTpegPoiDb(DWORD db) override {}
    void CloseUserTpegPoiDb(DWORD db) override {}
    void CloseOilPriceDb(DWORD db) override;

    // ---- Places of the map screen (SearchPlaces.cpp) ----
    int PoiCountInRect(DWORD db, const RECT* area) override;
    void PoiResetFilter(DWORD db) override {}
    int PoiSearchInRect(DWORD db, const RECT* area) override;
    int PoiSearchOnRoute(DWORD db, LONG lon, LONG lat, const LonLat* shape, DWORD count, DWORD width) override;
    int PoiGetCount(DWORD db, int page) override;
    int PoiMoveNext(DWORD db, int page) override { return 1; }
    void PoiCloseResult(DWORD db) override;
    void PoiGetById(DWORD db) override {}
    int PoiGetRouteItem(DWORD db, int index, PoiSearchRecord* row) override { return PoiGetItem(db, index, row); }
    int AroundCountInRect(DWORD db, const RECT* area) override;
    void AroundFreeResult(DWORD db) override { PoiCloseResult(db); }
    void AroundReset(DWORD db) override {}
    int AroundSearchInRect(DWORD db, const RECT* area, int keepLevel) override;
    int AroundSearchOnRoute(DWORD db, LONG lon, LONG lat, const LonLat* shape, DWORD count, DWORD width) override;
    void AroundBegin(DWORD db) override {}
    void AroundSetCategory(DWORD db, DWORD category) override {}
    int AroundSetPageSize(DWORD db, int page) override { return PoiGetCount(db, page); }
    int AroundGetItem(DWORD db, int index, PoiSearchRecord* row) override { return PoiGetItem(db, index, row); }
    int AroundMoveNext(DWORD db, int page) override { return 1; }
    void AroundGetById(DWORD db) override {}
    int AroundGetRouteItem(DWORD db, int index, PoiSearchRecord* row) override { return PoiGetItem(db, index, row); }
    int GetPlaceInfo(DWORD db, PlaceInfoRecord* record, DWORD rowOrId, PlacePhotoBlock* first, PlacePhotoBlock* second,
                     int byPlaceId) override;

    // ---- Fuel prices (SearchOil.cpp) ----
    DWORD OpenOilPriceDb(const char16_t* path, int mode) override;
    int SearchAlongRoute(DWORD db, DWORD* stations, int kind, const PoiSearchRecord* rows, int count) override;
    int OilSearchAlongRoute(DWORD oilDb, OilStationRecord* record, LONG lon, LONG lat, const DWORD* stations,
                            int count) override;
    int OilGetRouteItem(DWORD oilDb, int cheapest[kOilKinds], const DWORD* codes, int codeCount, const DWORD* stations,
                        int count) override;

    // ---- User-point lists (SearchUserPoints.cpp) ----
    int UserPointOpenList(DWORD db, int group) override;
    int UserPointOpenSpecial(DWORD db, const char16_t* group, int kind, int limit) override;
    int UserPointListCount(DWORD db) override;
    int UserPointListGetItem(DWORD db, SearchItemRecord* item) override;
    int UserPointListNext(DWORD db) override;
    void UserPointListClose(DWORD db) override;

private:
    // One open database: its kind and what it was opened from.
    struct Db {
        char kind[5];
        DemoFile file;
        std::u16string path;
    };
    DWORD Add(std::unique_ptr<Db> db);
    Db* Get(DWORD handle, const char* kind);
    void Drop(DWORD handle, const char* kind);
    DWORD OpenFile(const char16_t* path, const char* kind);

    // Places of the map screen (SearchPlaces.cpp): the rows of a handle's last search, its
    // category filter (empty: every category), and the POI database the around database and the
    // station keys refer to.
    struct Cursor {
        std::vector<PoiSearchRecord> rows;
        std::vector<std::uint32_t> places; // POI index of each row
    };
    const DemoFile* PoiFile();
    bool Wanted(DWORD db, std::uint32_t category) const;
    PoiSearchRecord RowOf(const DemoPoi& poi, LONG fromLon, LONG fromLat) const;
    std::vector<std::uint32_t> ThemePlaces();
    int Search(DWORD db, const std::vector<std::uint32_t>& candidates, const RECT* area, bool filtered);
    int SearchOnRoute(DWORD db, const std::vector<std::uint32_t>& candidates, LONG lon, LONG lat, const LonLat* shape,
                      DWORD count, DWORD width, bool filtered);
    std::map<DWORD, Cursor> m_cursors;
    std::map<DWORD, std::vector<std::uint32_t>> m_filters;
    // The open user-point list (SearchUserPoints.cpp).
    std::vector<std::vector<std::uint8_t>> m_userList;
    std::size_t m_nUserListAt = 0;

    std::mutex m_lock;
    std::map<DWORD, std::unique_ptr<Db>> m_dbs;
    DWORD m_dwNext = 1;
    BYTE m_byTelRegion = 0;
};
