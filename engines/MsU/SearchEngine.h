#pragma once
// The search engine stand-in (MsU.so). Operations that later screens give their real work
// answer "nothing" (0, null) until then.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BannerFile.h"
#include "CategoryTree.h"
#include "AddressTree.h"
#include "DemoFile.h"
#include "DemoRecords.h"
#include "DemoSearchRecords.h"
#include "DemoUserRecords.h"
#include "EngineModule.h"
#include "PlaceIndex.h"
#include "PoiTable.h"
#include "TelBook.h"
#include "ResultCursor.h"
#include "UserPointStore.h"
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
    void CloseAddressIndexDb(DWORD db) override { CloseSide(db, "AIDX"); }
    void CloseAdminHistoryDb(DWORD db) override { CloseSide(db, "ADMH"); }
    void CloseRoadAddressDb(DWORD db) override { CloseSide(db, "GADN"); }
    void CloseRoadAddressIndexDb(DWORD db) override { CloseSide(db, "RIDX"); }
    DWORD OpenUserPointDb(const char16_t* folder) override;
    void CloseUserPointDb(DWORD db) override;
    // The user points live in one file per group, "<folder>\<group>.mgf" (UserPointStore.h).
    int UserPointOpenList(DWORD db, int group) override;
    int UserPointOpenSpecial(DWORD db, const char16_t* groupName, int open, int kind) override;
    int UserPointListCount(DWORD db) override;
    int UserPointListGetItem(DWORD db, SearchItemRecord* item) override;
    int UserPointListNext(DWORD db) override;
    void UserPointListClose(DWORD db) override;
    int UserPointAdd(DWORD db, const char16_t* groupName, const SearchItemRecord* item) override;
    int UserPointAddGroup(DWORD db, const char16_t* name) override;
    int UserPointRenameGroup(DWORD db, const char16_t* oldName, const char16_t* newName) override;
    int UserPointDeleteGroup(DWORD db, const char16_t* name) override;
    int UserPointOpenGroup(DWORD db, const char16_t* groupName, int open) override;
    int UserPointOpenListByKind(DWORD db, int symbol, int open) override;
    int UserPointUpdatePoint(DWORD db, const char16_t* groupName, DWORD id, const SearchItemRecord* item) override;
    int UserPointDeletePoint(DWORD db, const char16_t* groupName, DWORD id) override;
    DWORD UserPointMovePoint(DWORD db, const char16_t* fromGroup, DWORD id, const char16_t* toGroup,
                             const SearchItemRecord* item) override;
    int UserPointSaveGroup(DWORD db, const char16_t* groupName) override;
    void UserPointCloseGroup(DWORD, const char16_t*) override {}
    int UserPointLoadExtras(DWORD db, const char16_t* groupName, SearchItemRecord* item) override;
    DWORD OpenRecentDb(const char16_t* path) override;
    void CloseRecentDb(DWORD db) override;
    // Keeps the entry first in the list (SearchRecent.cpp): an entry of the same place and name
    // moves up instead of being repeated; at most kRecentMax, the oldest dropped. 1 kept.
    int RecentAdd(DWORD db, const char16_t* phone, LONG lon, LONG lat, DWORD category, DWORD adminCode, BYTE kind,
                  const char16_t* name, DWORD seconds, DWORD flags) override;

    // One recent place as RecentData.bin keeps it (section "RECN" of a kind-"RCN1" file, newest
    // first).
    struct RecentEntry {
        std::int32_t lon, lat;
        std::uint32_t category, adminCode;
        std::uint8_t kind, pad[3];
        std::uint32_t seconds, flags;
        char16_t phone[24];
        char16_t name[64];
    };
    static constexpr int kRecentMax = 100;
    // The units of a name that a row (PoiSearchRecord) hands out.
    static constexpr std::size_t kRowNameUnits = 32;
    // The entries of an open recent database, newest first (what the recent-search menu lists).
    std::vector<RecentEntry> RecentEntries(DWORD db);
    void CloseTelDb(DWORD db) override { CloseSide(db, "TEL_"); }
    // The region of later telephone and keyword searches (0: every region) (SearchAddress.cpp).
    void TelSetCategory(DWORD db, BYTE region) override;
    BYTE TelCategory() const { return m_byTelRegion; }
    void CloseInputHistoryDb(DWORD db) override { CloseSide(db, "INPH"); }
    DWORD OpenAroundDb(const char16_t* path) override;
    void CloseAroundDb(DWORD db) override;
    void AroundCameraOp(DWORD db, void* items) override;
    DWORD OpenThemeDb(const char16_t* path, DWORD poiDb) override;
    void CloseThemeDb(DWORD db) override;
    // The traffic POI file and MyBox are read on opening (SearchTpegPois.cpp).
    void CloseTpegPoiDb(DWORD db) override;
    void CloseUserTpegPoiDb(DWORD db) override;
    // The side databases (SearchSideDb.cpp): a handle while the file's folder exists; the stand-in
    // keeps no records in them yet.
    DWORD OpenTelDb(const char16_t* path) override;
    DWORD OpenAddressIndexDb(const char16_t* path) override { return OpenSide(path, "AIDX"); }
    // The entries of AdminHistory.bin, read on opening (SearchAdminHistory.cpp).
    DWORD OpenAdminHistoryDb(const char16_t* path) override;
    // The keywords of InputHistory.bin, read on opening (SearchInputHistory.cpp).
    DWORD OpenInputHistoryDb(const char16_t* path) override;
    // Korea.gadn is mapped, as Korea.gad is (SearchAddressWalk.cpp).
    DWORD OpenRoadAddressDb(const char16_t* path) override;
    DWORD OpenRoadAddressIndexDb(const char16_t* path) override { return OpenSide(path, "RIDX"); }
    DWORD OpenTpegPoiDb(const char16_t* path, DWORD tpegOpen) override;
    DWORD OpenUserTpegPoiDb(const char16_t* path) override;
    void CloseOilPriceDb(DWORD db) override;

    // ---- Places of the map screen (SearchPlaces.cpp) ----
    int PoiCountInRect(DWORD db, const RECT* area) override;
    void PoiResetFilter(DWORD db) override;
    int PoiSearchInRect(DWORD db, const RECT* area) override;
    int PoiSearchOnRoute(DWORD db, LONG lon, LONG lat, const LonLat* shape, DWORD count, DWORD width) override;
    int PoiGetCount(DWORD db, int set) override;
    int PoiSeek(DWORD db, int index, int set) override;
    int PoiMoveNext(DWORD db, int set) override;
    int PoiGetItem(DWORD db, PoiSearchRecord* record, int set) override;
    void PoiCloseResult(DWORD db) override;
    void PoiGetById(DWORD db) override {}
    int PoiGetRouteItem(DWORD db, int index, PoiSearchRecord* row) override { return PoiGetItem(db, index, row); }
    int AroundCountInRect(DWORD db, const RECT* area) override;
    void AroundFreeResult(DWORD db) override { PoiCloseResult(db); }
    void AroundReset(DWORD db) override;
    int AroundSearchInRect(DWORD db, const RECT* area, int keepLevel) override;
    int AroundSearchOnRoute(DWORD db, LONG lon, LONG lat, const LonLat* shape, DWORD count, DWORD width) override;
    void AroundBegin(DWORD db) override;
    void AroundSetCategory(DWORD db, DWORD category) override;
    int AroundSetPageSize(DWORD db, int page) override;
    int AroundGetItem(DWORD db, int index, PoiSearchRecord* row) override { return PoiGetItem(db, index, row); }
    int AroundGetItem(DWORD db, PoiSearchRecord* record, int set) override;
    int AroundMoveNext(DWORD db, int set) override;
    void AroundGetById(DWORD db) override {}
    int AroundGetRouteItem(DWORD db, int index, PoiSearchRecord* row) override { return PoiGetItem(db, index, row); }
    int AroundSearch(DWORD db, LONG lon, LONG lat, DWORD radius, int sortByDistance, int page, int kind) override;
    int AroundSeek(DWORD db, int index, int page) override;
    int AroundFindCamera(DWORD db, PartnerEntryRecord* entry, const char16_t* path, DWORD placeId) override;
    int GetPlaceInfo(DWORD db, PlaceInfoRecord* record, DWORD rowOrId, PlacePhotoBlock* first, PlacePhotoBlock* second,
                     int byPlaceId) override;
    int GetPlaceInfo(DWORD db, PlaceInfoRecord* record, DWORD rowOrId, DWORD sizes[4], DWORD offsets[4],
                     int byPlaceId) override;

    // ---- Fuel prices (SearchOil.cpp) ----
    DWORD OpenOilPriceDb(const char16_t* path, int mode) override;
    int SearchAlongRoute(DWORD db, DWORD* stations, int kind, const PoiSearchRecord* rows, int count) override;
    int OilSearchAlongRoute(DWORD oilDb, OilStationRecord* record, LONG lon, LONG lat, const DWORD* stations,
                            int count) override;
    int OilGetRouteItem(DWORD oilDb, int cheapest[kOilKinds], const DWORD* codes, int codeCount, const DWORD* stations,
                        int count) override;
    // The stations around a position: within the radius, nearest first (equal distances in file
    // order), by brand codes when given; the counts by fuel kind are those of the result.
    int OilSearch(DWORD oilDb, const DWORD* codes, LONG lon, LONG lat, WORD radius, int codeCount) override;
    int OilMoveFirst(DWORD oilDb) override;
    int OilGetFuelCounts(DWORD oilDb, WORD counts[kOilKinds]) override;
    int OilGetItem(DWORD oilDb, OilStationRecord* record) override;
    int OilNext(DWORD oilDb) override;

    // ---- Unified keyword search (SearchUnity.cpp) and the input history (SearchInputHistory.cpp) ----
    int PoiMatchCategoryName(DWORD db, const char16_t* text) override;
    int PoiSearchKeyword(DWORD db, int set, const char16_t* keyword, signed char below) override;
    DWORD PoiGetState(DWORD db) override;
    int PoiGetAltKeyword(DWORD db, const char16_t* keyword, char16_t* out, DWORD capacity) override;
    void PoiCancelSearch(DWORD db) override;
    void PoiEndSearch(DWORD db) override;
    int PoiUnitySearch(DWORD db, int alternative, const char16_t* keyword) override;
    int PoiUnityGetCount(DWORD db, const char16_t* keyword) override;
    int PoiUnityGetTotal(DWORD db, const char16_t* keyword) override;
    void PoiSortByNameAt(DWORD db, LONG lon, LONG lat, int set) override;
    void PoiSortByDistanceAt(DWORD db, LONG lon, LONG lat, int set) override;
    int TelSearchKeyword(DWORD db, const char16_t* keyword) override;
    int TelCountShortNumber(DWORD db, const char16_t* local, char16_t* scratch) override;
    int TelCountNumber(DWORD db, const char16_t* local, char16_t* scratch) override;
    int InputHistoryAdd(DWORD db, int reserved1, int reserved2, const char16_t* keyword, int found,
                        DWORD seconds) override;
    void InputHistoryMoveFirst(DWORD db) override;
    int InputHistoryGetCount(DWORD db) override;
    int InputHistoryGetItem(DWORD db, InputHistoryEntry* entry) override;
    int InputHistoryMoveNext(DWORD db) override;
    int InputHistoryDelete(DWORD db, int index) override;
    int InputHistoryClear(DWORD db) override;
    // Unified search scope and filters (SearchRegions.cpp).
    void PoiSetRegion(DWORD db, DWORD code) override;
    void PoiAddRegion(DWORD db, DWORD code, int add) override;
    int PoiUnitySetFilter(DWORD db, int on, const char16_t* keyword) override;
    int PoiUnitySetRegion(DWORD db, int on, const char16_t* keyword) override;
    void TelSetRegion(DWORD db, DWORD code) override;
    void TelAddRegion(DWORD db, DWORD code, int add) override;
    // The telephone genre and the theme tab's regions (SearchRegions.cpp).
    void TelAddCategory(DWORD db, DWORD category) override;
    void AroundSetRegion(DWORD db, DWORD code) override;
    void AroundAddRegion(DWORD db, DWORD code, int add) override;

    // ---- Unified search: the telephone cursor, the theme tab, stations, the combined and
    // single-list searches (SearchUnityTabs.cpp), banners (SearchBanners.cpp) and registered
    // points by name (SearchUserPointNames.cpp) ----
    void TelUnityFirst(DWORD db) override;
    void TelUnityNext(DWORD db) override;
    int TelUnityGetCount(DWORD db, const char16_t* keyword) override;
    void TelSortByName(DWORD db, int reserved) override;
    void TelSortByNumber(DWORD db, int reserved) override;
    void TelSortByNameAt(DWORD db, LONG lon, LONG lat) override;
    void TelSetPosition(DWORD db, LONG lon, LONG lat) override;
    int TelBeginSearch(DWORD db) override;
    int TelRunSearch(DWORD db) override;
    int TelGetRecord(DWORD db, TelRecord* record) override;
    int TelMoveNext(DWORD db) override;
    int TelSeek(DWORD db, int index) override;
    void TelEndSearch(DWORD db) override;
    int AroundUnityGetTotal(DWORD db, int alternative, const char16_t* keyword) override;
    void AroundEndSearch(DWORD, int) override {}
    void AroundCancel(DWORD db) override;
    void AroundSortByNameAt(DWORD db, LONG lon, LONG lat) override;
    void AroundSortByDistanceAt(DWORD db, LONG lon, LONG lat) override;
    int PoiUnityNext(DWORD db, const char16_t* keyword) override;
    int PoiSearchAll(DWORD db, DWORD addressDb, DWORD aroundDb, const char16_t* keyword) override;
    int PoiSearchByName(DWORD db, int kind, int reserved, const char16_t* keyword) override;
    int OpenBannerImages(DWORD db, const char16_t* path) override;
    int GetBannerImageSize(DWORD db, int index, int variant) override;
    int GetBannerImage(DWORD db, int index, int variant, BYTE* buffer, DWORD* bannerId) override;
    int UserPointSearchName(DWORD db, const char16_t* keyword, int mode) override;
    // ---- Theme search (SearchThemes.cpp) ----
    int AroundGetThemeList(DWORD db) override;
    int AroundGetThemeItem(DWORD db, ThemeListRecord* records) override;
    int AroundGetFestivalCount(DWORD db, DWORD code) override;
    int AroundGetFestivalItem(DWORD db, ThemeListRecord* records, DWORD code) override;
    int AroundGetCourseCount(DWORD db, DWORD code) override;
    int AroundGetCourseItem(DWORD db, ThemeListRecord* records, DWORD code) override;
    int AroundGetTheme(DWORD db, DWORD code, DWORD region, int festival) override;
    int AroundGetLinkedPlaces(DWORD db, PoiSearchRecord* out, int capacity, DWORD row) override;
    int AroundGetCoursePlaces(DWORD db, PoiSearchRecord* out, int capacity, DWORD row) override;
    int AroundStartCourse(DWORD db, DriveCourseRecord* course, DWORD row) override;
    int ThemeReadHeader(DWORD db, ThemeDetailRecord* detail) override;
    void ThemeReset(DWORD db) override;
    void ThemeSetPath(DWORD db, const char16_t* path) override;
    int ThemeGetItemCount(DWORD db) override;
    int ThemeMoveFirst(DWORD db) override;
    int ThemeGetRecord(DWORD db, ThemeItemRecord* record) override;
    int ThemeMoveNext(DWORD db) override;
    int ThemeSeek(DWORD db, WORD index) override;
    int ThemeGetItem(DWORD db, ThemeDetailRecord* detail, WORD index, DWORD sizes[4], DWORD offsets[4]) override;
    int ThemeStartCourse(DWORD db, DriveCourseRecord* course) override;
    void UserPointSetPosition(DWORD db, LONG lon, LONG lat) override;

    // ---- Address search (SearchAddressWalk.cpp, AddressTree.h) and its history
    // (SearchAdminHistory.cpp) ----
    int AddrGoRoot(DWORD db) override { return OnTree(db, false, [](AddressTree& t) { return t.GoRoot(); }); }
    int AddrEnterByIndex(DWORD db, WORD i) override { return OnTree(db, false, [i](AddressTree& t) { return t.EnterByIndex(i); }); }
    int AddrEnterByNumber(DWORD db, DWORD n) override { return OnTree(db, false, [n](AddressTree& t) { return t.EnterByNumber(n); }); }
    int AddrGoUp(DWORD db) override { return OnTree(db, false, [](AddressTree& t) { return t.GoUp(); }); }
    int AddrSetInitialFilter(DWORD db, BYTE f) override { return OnTree(db, false, [f](AddressTree& t) { return t.SetFilter(f); }); }
    DWORD AddrGetLevelCount(DWORD db) override { return OnTree(db, false, [](AddressTree& t) { return t.Count(); }); }
    int AddrReadItem(DWORD db, AdminLevelRecord* r) override { return OnTree(db, false, [r](AddressTree& t) { return t.Read(r); }); }
    int AddrMoveNext(DWORD db) override { return OnTree(db, false, [](AddressTree& t) { return t.MoveNext(); }); }
    int AddrSeekItem(DWORD db, WORD i) override { return OnTree(db, false, [i](AddressTree& t) { return t.Seek(i); }); }
    int AddrMoveFirst(DWORD db) override { return OnTree(db, false, [](AddressTree& t) { return t.Rewind(); }); }
    int AddrGetInitialTable(DWORD db, DWORD* table) override { return OnTree(db, false, [table](AddressTree& t) { return t.Initials(table); }); }
    DWORD AddrGetLevelKey(DWORD db) override { return OnTree(db, false, [](AddressTree& t) { return t.LevelKey(); }); }
    int AddrOpenIndexFile(DWORD db, DWORD file) override { return OpenNumbers(db, false, file); }
    int AddrSearchNumber(DWORD db, DWORD key, int kind, WORD main, WORD sub, BYTE* status) override {
        return OnNumbers(db, false, [&](AddressNumbers& n) { return n.Search(key, kind, main, sub, status); });
    }
    int AddrGetNumberResult(DWORD db, AddressNumberRecord* r) override { return OnNumbers(db, false, [r](AddressNumbers& n) { return n.Get(r); }); }
    int AddrNextNumberResult(DWORD db) override { return OnNumbers(db, false, [](AddressNumbers& n) { return n.Next(); }); }
    int AddrSeekNumberResult(DWORD db, WORD i) override { return OnNumbers(db, false, [i](AddressNumbers& n) { return n.Seek(i); }); }
    void AddrEndNumberSearch(DWORD db) override { OnNumbers(db, false, [](AddressNumbers& n) { n.End(); return 0; }); }
    int AddrSearchName(DWORD db, const char16_t* text) override { return OnTree(db, false, [text](AddressTree& t) { return t.SearchName(text); }); }
    int AddrGetNameCount(DWORD db, const char16_t*, int) override { return OnTree(db, false, [](AddressTree& t) { return t.NameCount(); }); }
    void AddrEndNameSearch(DWORD) override {}
    int AddrGetNameResult(DWORD db, AddressNameRecord* r) override { return OnTree(db, false, [r](AddressTree& t) { return t.GetName(r); }); }
    int AddrNextNameResult(DWORD db) override { return OnTree(db, false, [](AddressTree& t) { return t.NextName(); }); }
    int AddrSeekNameResult(DWORD db, WORD i) override { return OnTree(db, false, [i](AddressTree& t) { return t.SeekName(i); }); }
    int RoadAddrGoRoot(DWORD db) override { return OnTree(db, true, [](AddressTree& t) { return t.GoRoot(); }); }
    int RoadAddrEnterByIndex(DWORD db, WORD i) override { return OnTree(db, true, [i](AddressTree& t) { return t.EnterByIndex(i); }); }
    int RoadAddrEnterByNumber(DWORD db, DWORD n) override { return OnTree(db, true, [n](AddressTree& t) { return t.EnterByNumber(n); }); }
    int RoadAddrGoUp(DWORD db) override { return OnTree(db, true, [](AddressTree& t) { return t.GoUp(); }); }
    int RoadAddrSetInitialFilter(DWORD db, BYTE f) override { return OnTree(db, true, [f](AddressTree& t) { return t.SetFilter(f); }); }
    DWORD RoadAddrGetLevelCount(DWORD db) override { return OnTree(db, true, [](AddressTree& t) { return t.Count(); }); }
    int RoadAddrReadItem(DWORD db, AdminLevelRecord* r) override { return OnTree(db, true, [r](AddressTree& t) { return t.Read(r); }); }
    int RoadAddrMoveNext(DWORD db) override { return OnTree(db, true, [](AddressTree& t) { return t.MoveNext(); }); }
    int RoadAddrSeekItem(DWORD db, WORD i) override { return OnTree(db, true, [i](AddressTree& t) { return t.Seek(i); }); }
    int RoadAddrRewind(DWORD db) override { return OnTree(db, true, [](AddressTree& t) { return t.Rewind(); }); }
    int RoadAddrGetInitialTable(DWORD db, DWORD* table) override { return OnTree(db, true, [table](AddressTree& t) { return t.Initials(table); }); }
    DWORD RoadAddrGetLevelKey(DWORD db) override { return OnTree(db, true, [](AddressTree& t) { return t.LevelKey(); }); }
    int RoadAddrOpenIndexFile(DWORD db, DWORD file) override { return OpenNumbers(db, true, file); }
    int RoadAddrSearchNumber(DWORD db, DWORD key, int kind, WORD main, WORD sub, BYTE* status) override {
        return OnNumbers(db, true, [&](AddressNumbers& n) { return n.Search(key, kind, main, sub, status); });
    }
    int RoadAddrGetNumberResult(DWORD db, AddressNumberRecord* r) override { return OnNumbers(db, true, [r](AddressNumbers& n) { return n.Get(r); }); }
    int RoadAddrNextNumberResult(DWORD db) override { return OnNumbers(db, true, [](AddressNumbers& n) { return n.Next(); }); }
    int RoadAddrSeekNumberResult(DWORD db, WORD i) override { return OnNumbers(db, true, [i](AddressNumbers& n) { return n.Seek(i); }); }
    void RoadAddrEndNumberSearch(DWORD db) override { OnNumbers(db, true, [](AddressNumbers& n) { n.End(); return 0; }); }
    int RoadAddrSearchName(DWORD db, const char16_t* text) override { return OnTree(db, true, [text](AddressTree& t) { return t.SearchName(text); }); }
    int RoadAddrGetNameCount(DWORD db, const char16_t*, int) override { return OnTree(db, true, [](AddressTree& t) { return t.NameCount(); }); }
    void RoadAddrEndNameSearch(DWORD) override {}
    int RoadAddrGetNameResult(DWORD db, AddressNameRecord* r) override { return OnTree(db, true, [r](AddressTree& t) { return t.GetName(r); }); }
    int RoadAddrNextNameResult(DWORD db) override { return OnTree(db, true, [](AddressTree& t) { return t.NextName(); }); }
    int RoadAddrSeekNameResult(DWORD db, WORD i) override { return OnTree(db, true, [i](AddressTree& t) { return t.SeekName(i); }); }
    int AdminHistoryGetCount(DWORD db) override;
    void AdminHistoryRewind(DWORD db) override;
    int AdminHistoryNext(DWORD db) override;
    int AdminHistoryGetItem(DWORD db, AddressHistoryRecord* record) override;
    int AdminHistoryAdd(DWORD db, LONG lon, LONG lat, DWORD levelKey, DWORD upper, DWORD lower, const char16_t* name,
                        BYTE scheme) override;
    int AdminHistoryDelete(DWORD db, int index) override;
    int AdminHistoryDeleteAll(DWORD db) override;
    int PoiSearchCategoryInArea(DWORD db, DWORD category, DWORD areaCode) override;
    // The around search's re-ordering (SearchAround.cpp) and its user points (SearchUserPoints.cpp).
    void PoiSortByName(DWORD db) override;
    void PoiSortByDistance(DWORD db) override;
    void AroundSortByName(DWORD db) override;
    void AroundSortByDistance(DWORD db) override;
    int PoiSetFilter(DWORD db, int set) override;
    DWORD UserPointSearchAround(DWORD db, LONG lon, LONG lat, DWORD radius, int sortByDistance) override;

    // ---- Category levels (SearchCategories.cpp), theme places and courses (SearchCourses.cpp) ----
    int PoiGetTopCategoryCount(DWORD db) override;
    int PoiGetTopCategories(DWORD db, PoiCategoryEntry* out, int capacity) override;
    int PoiGetSubCategoryCount(DWORD db, DWORD top) override;
    int PoiGetSubCategories(DWORD db, PoiCategoryEntry* out, int capacity, DWORD top) override;
    int PoiGetDetailCategoryCount(DWORD db, DWORD sub) override;
    int PoiGetDetailCategories(DWORD db, PoiCategoryEntry* out, int capacity, DWORD sub) override;
    int PoiLoadThemePlaces(DWORD db, PoiSearchRecord* out, int capacity, DWORD rowIndex, int reserved) override;
    int PoiLoadCourse(DWORD db, PoiSearchRecord* out, int capacity, DWORD rowIndex, int reserved) override;
    int PoiGetBusinessInfo(DWORD db, char16_t* out, int capacity, DWORD rowIndex, int reserved) override;
    int PoiGetParkingInfo(DWORD db, char16_t* out, int capacity, DWORD rowIndex, int reserved) override;
    int PoiGetBusNumbers(DWORD db, char16_t* out, int capacity, DWORD rowIndex, int reserved) override;
    int PoiGetPictureId(DWORD db, DWORD* id, DWORD rowIndex, int reserved) override;
    // The place details of Korea.gpi ("PDET") onto the rows of the places (POI indexes): theme
    // places, course points or picture, business hours, parking fee and bus numbers present.
    void AddPlaceDetails(std::vector<PoiSearchRecord>& rows, const std::vector<std::uint32_t>& places);
    // The POI set each handle sought in last (PoiSeek): the rows a theme or course load names.
    std::map<DWORD, int> m_lastPoiSet;
    int LastPoiSet(DWORD db) const
    {
        auto it = m_lastPoiSet.find(db);
        return it == m_lastPoiSet.end() ? 0 : it->second;
    }
    // The place (POI index) of a row of that set, for an output of some capacity.
    bool RowPlace(DWORD db, const PoiSearchRecord* out, int capacity, DWORD rowIndex, std::uint32_t* place);
    // The "PDET" record of a row of the POI set paged last; false when there is none.
    bool RowDetail(DWORD db, DWORD rowIndex, DemoPlaceDetail* detail);
    // One text of a row's details (which: 0 hours, 1 parking fee, 2 bus numbers) into out.
    int RowText(DWORD db, char16_t* out, int capacity, DWORD rowIndex, int which);

private:
    // The walk of an address handle (lot numbers "GAD1", road names "GADN"), made on first use.
    AddressTree* Tree(DWORD handle, bool road);
    AddressNumbers* Numbers(DWORD handle, bool road);
    int OpenNumbers(DWORD handle, bool road, DWORD file);
    template <class F>
    auto OnTree(DWORD handle, bool road, F f) -> decltype(f(std::declval<AddressTree&>()))
    {
        std::lock_guard lock(m_lock);
        AddressTree* t = Tree(handle, road);
        return t ? f(*t) : 0;
    }
    template <class F>
    int OnNumbers(DWORD handle, bool road, F f)
    {
        std::lock_guard lock(m_lock);
        AddressNumbers* n = Numbers(handle, road);
        return n ? f(*n) : 0;
    }

public:
    // ---- Category search, telephone provinces and the recent places' cursor
    // (SearchCategoryIndex.cpp, SearchRecent.cpp) ----
    int PoiSetCategoryInitialFilter(DWORD db, BYTE initial) override;
    int PoiGetCategoryInitialTable(DWORD db, DWORD* table) override;
    int PoiRewindIndexedCategory(DWORD db) override { return PoiSeekIndexedCategory(db, 0); }
    int PoiReadIndexedCategory(DWORD db, PoiCategoryEntry* entry) override;
    int PoiNextIndexedCategory(DWORD db) override;
    int PoiSeekIndexedCategory(DWORD db, int index) override;
    int TelHasProvince(DWORD db, BYTE province) override;
    int RecentGetCount(DWORD db) override;
    int RecentMoveFirst(DWORD db) override;
    int RecentGetItem(DWORD db, PoiSearchRecord* record) override;
    int RecentMoveNext(DWORD db) override;
    int RecentDeleteList(DWORD db, const WORD* indexes, int count) override;
    int RecentDeleteAt(DWORD db, int index) override;
    int RecentEndDelete(DWORD db) override;
    int RecentRaise(DWORD db, int index, LONG lon, LONG lat, const char16_t* rowName, DWORD seconds) override;

private:
    // The name index of a POI handle: its filter and cursor; the entries under the filter.
    struct CategoryIndex {
        BYTE filter = 0;
        std::size_t at = 0;
    };
    std::map<DWORD, CategoryIndex> m_categoryIndex;
    static std::vector<PoiCategoryEntry> IndexedCategories(const DemoFile& file, BYTE filter);

    // A user point: its group and its record bytes (the owned buffers are not kept).
    using UserPoint = UserPointStore::Point;
    // One open database: its kind and what it was opened from; a user-point database also holds
    // its points and the open list (indexes into them) with its cursor.
    struct Db {
        char kind[5];
        DemoFile file;
        std::u16string path;
        std::vector<UserPoint> points;
        std::vector<std::size_t> list;
        std::size_t at = 0;
        std::vector<RecentEntry> recent; // recent places, newest first
        bool recentWritable = true;      // false: the file on disk could not be read and is kept
        std::size_t recentAt = 0;        // the recent cursor
        std::vector<bool> recentMarked;  // entries marked by RecentDeleteAt, by index
        std::vector<DemoInputHistory> history; // input history, newest first
        std::size_t historyAt = 0;
        bool historyWritable = true;
        // The reference position of the registered-point search and whether the open list is
        // that search's (its records then carry their distance).
        LONG pointLon = 0, pointLat = 0;
        bool pointsMeasured = false;
        // Address search: the walk of an address handle, the number index of an index handle,
        // the entries of the address history (newest first).
        std::unique_ptr<AddressTree> tree;
        std::unique_ptr<AddressNumbers> numbers;
        std::vector<DemoAdminHistory> adminHistory;
        std::size_t adminAt = 0;
        bool adminWritable = true;
        // A fuel-price handle: the stations of its last search around a position and the cursor.
        std::vector<OilStationRecord> oilStations;
        std::size_t oilAt = 0;
        // A POI handle: the index of its places (Korea.gpx), when there is one of that file.
        PlaceIndex index;
        // A telephone handle: the provinces searched so far (a file is checked once).
        std::map<int, std::unique_ptr<TelBook>> books;
    };
    void LoadHistory(Db& db);
    void SaveHistory(const Db& db);
    void LoadAdminHistory(Db& db);
    void SaveAdminHistory(const Db& db);
    // The places (POI indexes) whose name (and, with address set, address) holds every word.
    std::vector<std::uint32_t> NameMatches(const char16_t* keyword, bool address);
    // The number of places whose name holds every word, at most the rows of a result.
    std::size_t NameCount(const char16_t* keyword);
    // The found places as the set's new result, in their index order; the count. Around: the
    // around handle's result (rows carry their place identifier, the around filter applies).
    int KeepSet(DWORD db, int set, const std::vector<std::uint32_t>& found, bool around = false);
    // The telephone book of the province given, else of the one TelSetCategory chose (Seoul
    // without one), opened on first use; null without a telephone handle.
    const TelBook* Book(DWORD db, BYTE province = 0);
    // The rows of that book under the telephone region filter, in file order (each a row index).
    std::vector<std::uint32_t> TelRows(DWORD db, BYTE province = 0);
    // The rows of the book (under the region filter) whose name holds every word.
    std::vector<std::uint32_t> TelNamed(DWORD db, const std::vector<NameMatcher>& words);
    // The index of the open places, null without one.
    const PlaceIndex* Index();
    // The searches over the opened files (places, their index, telephone books, addresses) begin
    // by checking that none of them was cut while open (CheckFiles: a cut file is logged and read
    // as missing, its handle as closed) and end here (under the lock, before it is released),
    // giving back to the system what the allocator keeps of what they freed.
    void CheckFiles();
    void ReleasePages();
    // The memory freed by searches the allocator may keep for later ones.
    static constexpr std::size_t kFreeKept = 4u << 20;
    // The allocator's free memory when it was last given back, or its least since.
    std::size_t m_freeGivenBack = 0;
    struct PagesReleased {
        explicit PagesReleased(SearchEngine& e) : engine(e) { engine.CheckFiles(); }
        PagesReleased(const PagesReleased&) = delete;
        PagesReleased& operator=(const PagesReleased&) = delete;
        ~PagesReleased() { engine.ReleasePages(); }
        SearchEngine& engine;
    };
    // Counts the rows whose number begins with (prefix) or holds the digits and keeps them as the
    // result; the keys that may follow go to the scratch record's first two bytes.
    int TelCountDigits(DWORD db, const char16_t* local, bool prefix, char16_t* scratch);
    // Last name search of a POI handle found nothing while a shorter keyword would.
    std::map<DWORD, bool> m_altPending;
    static void LoadUserPoints(Db& db);
    // Lists the points of the handle that pass the test; the number listed.
    template <class Test>
    static int ListUserPoints(Db& db, Test wanted);
    // Runs a change on the handle's store read afresh and keeps its points; 1 when it succeeded.
    template <class Change>
    int ChangeUserPoints(DWORD handle, Change change);
    void LoadRecent(Db& db);
    void SaveRecent(const Db& db);
    // Removes the entries flagged (by index), forgets the marks, writes the file when one went; 1
    // then.
    int RemoveRecent(Db& db, std::vector<bool> gone);
    // A database of the kind (four letters) for the file or folder at path.
    static std::unique_ptr<Db> NewDb(const char* kind, const char16_t* path);
    // The folder of the file at path: the path before its last backslash, empty without one.
    static std::u16string FolderOf(const char16_t* path);
    DWORD Add(std::unique_ptr<Db> db);
    Db* Get(DWORD handle, const char* kind);
    void Drop(DWORD handle, const char* kind);
    // map: the file is mapped (read record by record in place) instead of read whole.
    DWORD OpenFile(const char16_t* path, const char* kind, bool map = false);
    DWORD OpenSide(const char16_t* path, const char* kind);
    void CloseSide(DWORD handle, const char* kind);

    // Places of the map screen (SearchPlaces.cpp) and the result cursors (SearchCursors.cpp):
    // the result of each handle's last search (POI handles: one per result set, 0 and 2), whose
    // sources are POI indexes; each handle's category filter (empty: every category); the POI
    // database the around database and the station keys refer to.
    using PlaceCursor = ResultCursor<PoiSearchRecord>;
    // The result set a POI operation names: 2, or 0 for any other number.
    static int PoiSet(int set) { return set == 2 ? 2 : 0; }
    // The cursor of a handle's set, made empty when missing; null when there is none.
    PlaceCursor& CursorOf(DWORD db, int set = 0);
    PlaceCursor* FindCursor(DWORD db, int set = 0);
    // Filters a handle's result by its category filter: the POI rule (the row's category) or the
    // around rule (the row's category or one of its place's themes).
    void FilterPoi(DWORD db, PlaceCursor& cursor);
    void FilterAround(DWORD db, PlaceCursor& cursor);
    const DemoFile* PoiFile();
    // Whether the handle's category filter takes a place of the category (the tree of the POI file).
    bool Wanted(DWORD db, std::uint32_t category, const CategoryTree& tree) const;
    PoiSearchRecord RowOf(const DemoPoi& poi, LONG fromLon, LONG fromLat) const;
    std::vector<std::uint32_t> ThemePlaces();
    // Both forms of GetPlaceInfo: fills the record's texts and position for a row of the last
    // around search or a place identifier and answers the place's photos (at most four, in file
    // order); false when there is no such place.
    // Fills the record of a row or place and collects its photos; aroundPlace tells a place of the
    // around database (its record holds its own badges, audio id and description).
    bool FillPlaceInfo(DWORD db, PlaceInfoRecord* record, DWORD rowOrId, int byPlaceId, std::vector<DemoPhoto>* photos,
                       bool* aroundPlace = nullptr);
    // The themes of the around database by place (POI index).
    std::multimap<std::uint32_t, std::uint32_t> ThemesByPlace();
    PoiTable Pois();
    int Keep(DWORD db, std::vector<std::pair<double, std::uint32_t>> found, const PoiTable& pois, LONG lon,
             LONG lat, bool around, std::size_t limit = PlaceCursor::kMaxRows);
    int Search(DWORD db, const std::vector<std::uint32_t>& candidates, const RECT* area, bool around);
    int SearchOnRoute(DWORD db, const std::vector<std::uint32_t>& candidates, LONG lon, LONG lat, const LonLat* shape,
                      DWORD count, DWORD width, bool around);
    // The theme search (SearchThemes.cpp): the list records under a parent theme (kNoParent: the
    // theme list itself); an around row made of an "APLC" place; the "APLC" place of a row of the
    // around result with the around database's file (kNoPlace when the row is not one); a
    // course's points in driving order; the items of an open theme file with their POI indexes.
    static constexpr DWORD kNoParent = 0xFFFFFFFF;
    static constexpr std::uint32_t kNoPlace = 0xFFFFFFFF;
    // Sources and place identifiers (less 1) of around rows made of "APLC" places carry this bit.
    static constexpr std::uint32_t kAroundPlace = 0x80000000u;
    // The detail of an "APLC" place: name, second line, telephone, codes, position, audio id at
    // 336 (none: all bits), badge rate and kind at 364/365, the text in the owned buffer; its
    // photos (at most four).
    static bool AroundPlaceInfo(const DemoFile& file, std::uint32_t place, PlaceInfoRecord* record,
                                std::vector<DemoPhoto>* photos);
    const DemoFile* AroundFile(DWORD db);
    std::vector<ThemeListRecord> ThemeLists(DWORD db, DWORD parent);
    static PoiSearchRecord AroundPlaceRow(const DemoFile& file, std::uint32_t index, LONG fromLon, LONG fromLat);
    std::uint32_t AroundRowPlace(DWORD db, DWORD row, const DemoFile** file);
    static std::vector<DemoCoursePoint> CoursePoints(const DemoFile& file, std::uint32_t place);
    struct ThemeFileItem {
        DemoPoi poi;
        std::uint32_t index;
    };
    std::vector<ThemeFileItem> ThemeFileItems(DWORD db);
    std::map<std::pair<DWORD, int>, PlaceCursor> m_cursors;
    std::map<DWORD, std::vector<std::uint32_t>> m_filters;
    // Partner entries opened by AroundFindCamera (SearchPartners.cpp): handle -> entry id.
    std::map<DWORD, DWORD> m_partners;
    // The places (POI indexes) with an entry in the Korea.gpu beside the around database (path).
    static std::vector<std::uint32_t> PartnerPlaces(const std::u16string& aroundPath);
    static constexpr int kPartnerKind = 3;
    DWORD m_dwNextPartner = 1;

    // Region filters of the unified search (SearchRegions.cpp): each handle's codes (empty: every
    // region); a place passes when one of them covers its administrative code.
    std::map<DWORD, std::vector<std::uint32_t>> m_regions;
    bool InRegion(DWORD db, std::uint32_t adminCode) const;
    // The handle has a region filter (InRegion may refuse a code).
    bool HasRegion(DWORD db) const
    {
        auto it = m_regions.find(db);
        return it != m_regions.end() && !it->second.empty();
    }
    // The places (POI indexes) where one word is in the name and every word in the name or the
    // address (the others may name the area).
    std::vector<std::uint32_t> RegionMatches(const char16_t* keyword);
    // The telephone result of each telephone handle (SearchUnityTabs.cpp): where each row lies in
    // its book, with what the result is ordered and measured by; the 135-byte record handed out is
    // read from the book when the row is read or filtered. A digit typed on a country's keypad
    // finds tens of thousands of numbers (one digit of Seoul's book at a million places, 45,000):
    // their records held whole took 9.5 MB, their places here 1.4 MB. The book belongs to the
    // handle and outlives its result (Drop erases both).
    struct TelRow {
        const TelBook* book;
        std::uint32_t row; // in the book
        LONG lon, lat;
        DWORD dwDistance;
        WORD wExchange, wLine;
    };
    using TelCursor = ResultCursor<TelRow>;
    // The result's row of a telephone file's row.
    static TelRow TelRowOf(const TelBook& book, std::uint32_t row, const DemoTelRow& record);
    // The record handed out for a result's row: the book's row with the result's distance.
    static TelRecord TelRecordOf(const TelRow& row);
    std::map<DWORD, TelCursor> m_telCursors;
    // Keeps the telephone rows (of TelRows) as the handle's result; the count.
    int KeepTel(DWORD db, const TelBook& book, const std::vector<std::uint32_t>& rows);
    // The distance in metres of a point (record bytes) from the handle's reference position,
    // which the registered-point search writes into its records at kPointDistanceAt.
    static constexpr std::size_t kPointDistanceAt = 14;
    static DWORD PointDistance(const Db& db, const std::uint8_t* bytes);
    // The banners of Korea6.gav by POI handle (BannerFile.h).
    std::map<DWORD, std::vector<BannerImage>> m_banners;

    std::mutex m_lock;
    std::map<DWORD, std::unique_ptr<Db>> m_dbs;
    DWORD m_dwNext = 1;
    BYTE m_byTelRegion = 0;

public:
    // ---- Traffic POI and MyBox (SearchTpegPois.cpp) ----
    int TpegPoiGetCount(DWORD db, int category) override;
    int TpegPoiGetInfo(DWORD db, TpegPoiRecord* record) override;
    int TpegPoiNext(DWORD db) override;
    void TpegPoiEndQuery(DWORD db) override;
    int TpegPoiSeek(DWORD db, int index) override;
    int TpegPoiGetDetail(DWORD db, TpegPoiDetail* detail, int index) override;
    int UserTpegPoiGetCount(DWORD db, int reserved) override;
    int UserTpegPoiGetItem(DWORD db, TpegPoiRecord* record) override;
    int UserTpegPoiNext(DWORD db) override;
    int UserTpegPoiSeek(DWORD db, int index) override;
    int UserTpegPoiGetDetail(DWORD db, TpegPoiDetail* detail, int index) override;
    int UserTpegPoiAdd(DWORD db, const TpegPoiDetail* detail) override;
    int UserTpegPoiDelete(DWORD db, const WORD* indexes, int count) override;

private:
    // One entry of the traffic POI file or of MyBox, with its picture.
    struct TpegPoiEntry {
        DemoTpegPoi record;
        std::vector<std::uint8_t> picture;
    };
    // The entries of an open traffic POI or MyBox handle; the listing (indexes into them) with its
    // cursor; MyBox: whether its file may be written (false when it was refused).
    struct TpegPoiStore {
        std::vector<TpegPoiEntry> entries;
        std::vector<std::size_t> listing;
        std::size_t at = 0;
        std::u16string path;
        bool writable = true;
    };
    std::map<DWORD, TpegPoiStore> m_tpegPois;
    TpegPoiStore* TpegPois(DWORD db, const char* kind);
    DWORD OpenTpegPoiStore(const char16_t* path, const char* kind);
    static void LoadTpegPois(TpegPoiStore& store, const char* kind, std::size_t limit, bool box);
    // Writes MyBox whole; false (logged) when it was not written.
    bool SaveUserTpegPois(const TpegPoiStore& store);
    // The listing (category 0: every entry), cursor and details of either kind of handle ("TPOI",
    // "UPOI").
    int ListTpegPoiOf(DWORD db, const char* kind, int category);
    int ReadTpegPoiOf(DWORD db, const char* kind, TpegPoiRecord* record);
    int NextTpegPoiOf(DWORD db, const char* kind);
    int SeekTpegPoiOf(DWORD db, const char* kind, int index);
    int TpegPoiDetailOf(DWORD db, const char* kind, TpegPoiDetail* detail, int index);
};
